#include "paths/CPathsDialog.h"

#include "controls/CPickListBox.h"
#include "controls/CancelToClose.h"
#include "dialogs/LibraryFileRemoval.h"
#include "dialogs/LibraryWriteFailure.h"
#include "path/CBezierPath.h"
#include "paths/CBezierPathEditorDialog.h"
#include "paths/CPathPreviewWnd.h"
#include "dialogs/AppMessageBox.h"
#include "program/ApplicationServices.h"
#include "program/ProgramGlobals.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr unsigned kAddPathFailed = 3030;
constexpr unsigned kRemovePathQuestion = 3031;
// The preview is square, as wide as the list is tall.
constexpr int kPreviewSide = 180;

// Whether writing the path to `target` would replace a file that is not the path's own:
// another path whose name maps to the same file, or a file the library did not load.
bool TakesAnotherFile(const std::string& target, const CBezierPath& path)
{
    std::error_code error;
    if (!std::filesystem::exists(target, error))
        return false;
    return path.GetFilename().empty() || !std::filesystem::equivalent(target, path.GetFilename(), error);
}

void ShowAddFailed(wxWindow* parent)
{
    AppMessageBoxId(kAddPathFailed, wxOK | wxICON_ERROR, parent);
}

// Makes `path` the editor's finished path once the file of its name holds it. When that
// file is another one's (message 3030) or the write fails (the file and why), `path`
// stays as it was, which the page behind the message keeps showing, and the message goes
// over the editor, which stays open with the edit.
bool KeepWritten(CBezierPath& path, const CBezierPath& finished, wxWindow* editor)
{
    const std::string target = g_pathsFolder + "/" + CPathsDialog::PathFileName(finished.GetName());
    // The path's own file (its file name is not copied) decides what is another file.
    const CBezierPath before(path);
    path = finished;
    const bool another = TakesAnotherFile(target, path);
    if (!another && path.SaveAs(target.c_str()))
        return true;
    path = before;
    if (another)
        ShowAddFailed(editor);
    else
        ShowLibraryWriteFailure("Korvane failed to add the requested Path.", target, editor);
    return false;
}

// Runs the Path Editor on `path` (listed at `index`, -1 for a new one) until the path is
// written to its file or the editing is cancelled; true when written.
bool EditUntilWritten(CBezierPath& path, int index)
{
    CBezierPathEditorDialog editor(&path, index, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    editor.SetKeeper([&](const CBezierPath& finished) { return KeepWritten(path, finished, &editor); });
    return editor.ShowModal() == wxID_OK;
}

} // namespace

CPathsDialog::CPathsDialog(wxWindow* parent) : wxPanel(parent, kTemplateId)
{
    SetName(kCaption);
    auto* list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, kPreviewSide));
    auto* buttons = new wxGridSizer(2, 2, 6, 6);
    buttons->Add(new wxButton(this, kAddId, "Add ..."), 0, wxEXPAND);
    buttons->Add(new wxButton(this, kEditId, "Edit ..."), 0, wxEXPAND);
    buttons->Add(new wxButton(this, kRemoveId, "Remove"), 0, wxEXPAND);
    buttons->Add(new wxButton(this, kCopyId, "Copy ..."), 0, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Installed Paths"), 0, wxBOTTOM, 2);
    left->Add(list, 1, wxEXPAND | wxBOTTOM, 8);
    left->Add(buttons, 0, wxEXPAND);

    m_preview = new CPathPreviewWnd;
    m_preview->Create(this, kPreviewId, wxRect(0, 0, kPreviewSide, kPreviewSide));
    m_preview->SetMinSize(wxSize(kPreviewSide, kPreviewSide));
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, kPreviewLabelId, "Preview"), 0, wxBOTTOM, 2);
    right->Add(m_preview);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, 10);
    all->Add(right, 0, wxALL, 10);
    SetSizerAndFit(all);

    m_list = std::make_unique<CPickListBox>(this, kListId, 0, 0);
    if (g_pathLibrary.IsEmpty() && wxTheApp)
        if (auto* app = dynamic_cast<ApplicationServices*>(wxTheApp))
            app->LoadPaths();
    FillList();

    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kEditId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, kCopyId);
}

CPathsDialog::~CPathsDialog() = default;

std::string CPathsDialog::PathFileName(const std::string& name)
{
    static const std::string replaced = ":;\\/.()[]{}";
    std::string file = name;
    for (char& c : file)
        if (replaced.find(c) != std::string::npos)
            c = '_';
    return file + ".kvp";
}

wxListBox* CPathsDialog::GetList() const
{
    return m_list->GetList();
}

CBezierPath* CPathsDialog::CurrentPath() const
{
    if (m_current < 0)
        return nullptr;
    const POSITION pos = g_pathLibrary.FindIndex(m_current);
    return pos ? dynamic_cast<CBezierPath*>(g_pathLibrary.GetAt(pos)) : nullptr;
}

void CPathsDialog::FillList()
{
    wxListBox* list = GetList();
    list->Clear();
    if (!g_pathLibrary.IsEmpty()) {
        // Each path by the name the rest of the program shows for it: its display name,
        // or its name while it has none.
        for (POSITION pos = g_pathLibrary.GetHeadPosition(); pos;) {
            const auto* path = g_pathLibrary.GetNext(pos);
            list->Append(wxString::FromUTF8(path->GetDisplayName().empty() ? path->GetName() : path->GetDisplayName()));
        }
        const int last = static_cast<int>(list->GetCount()) - 1;
        if (m_current > last)
            m_current = last;
        if (m_current < 0)
            m_current = 0;
        list->SetSelection(m_current);
    }
    OnSelChange();
}

void CPathsDialog::OnSelChange()
{
    m_current = GetList()->GetSelection();
    const bool havePaths = !g_pathLibrary.IsEmpty();
    if (!havePaths)
        m_current = -1;
    CBezierPath* path = CurrentPath();
    m_preview->SetPath(path);
    if (havePaths && path) {
        const bool editable = path->IsEditable() != 0;
        FindWindow(kAddId)->Enable(true);
        FindWindow(kCopyId)->Enable(true);
        FindWindow(kEditId)->Enable(editable);
        FindWindow(kRemoveId)->Enable(editable);
    } else {
        FindWindow(kCopyId)->Enable(false);
        FindWindow(kEditId)->Enable(false);
        FindWindow(kRemoveId)->Enable(false);
        if (!havePaths)
            FindWindow(kAddId)->Enable(true);
    }
}

void CPathsDialog::ShowAfterChange(CBezierPath* path)
{
    m_current = g_pathLibrary.WhichIndex(path);
    FillList();
    CancelToClose(this);
}

void CPathsDialog::AddWritten(std::unique_ptr<CBezierPath> path)
{
    if (!g_pathLibrary.InsertAlphabetically(path.get())) {
        ShowAddFailed(this);
        return;
    }
    ShowAfterChange(path.release());
}

void CPathsDialog::OnAdd()
{
    auto path = std::make_unique<CBezierPath>();
    path->SetPathType(0);
    if (EditUntilWritten(*path, -1))
        AddWritten(std::move(path));
}

void CPathsDialog::OnCopy()
{
    CBezierPath* original = CurrentPath();
    if (!original)
        return;
    std::unique_ptr<CBezierPath> copy(static_cast<CBezierPath*>(original->Duplicate()));
    copy->SetName("Copy Of " + original->GetName());
    if (EditUntilWritten(*copy, -1))
        AddWritten(std::move(copy));
}

void CPathsDialog::OnEdit()
{
    CBezierPath* path = CurrentPath();
    if (!path)
        return;
    // The path takes the edit only once its file holds it, so that the list and the
    // files keep telling the same story.
    const std::string oldFile = path->GetFilename();
    if (!EditUntilWritten(*path, m_current))
        return;
    std::error_code error;
    if (!oldFile.empty() && !std::filesystem::equivalent(oldFile, path->GetFilename(), error))
        std::filesystem::remove(oldFile, error);
    // Its new name may sort elsewhere.
    g_pathLibrary.RemoveAt(g_pathLibrary.FindIndex(m_current));
    if (!g_pathLibrary.InsertAlphabetically(path))
        g_pathLibrary.AddTail(path);
    ShowAfterChange(path);
}

void CPathsDialog::OnRemove()
{
    CBezierPath* path = CurrentPath();
    if (!path || AppMessageBoxId(kRemovePathQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (!RemoveLibraryFile(path->GetFilename(), this))
        return;
    g_pathLibrary.RemoveAt(g_pathLibrary.FindIndex(m_current));
    delete path;
    FillList();
    CancelToClose(this);
}
