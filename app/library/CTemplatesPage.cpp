#include "library/CTemplatesPage.h"

#include "dialogs/LibraryWriteFailure.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CPickListBox.h"
#include "controls/CancelToClose.h"
#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "image/CMipmapImage.h"
#include "dialogs/LibraryFileRemoval.h"
#include "library/ListIndex.h"
#include "library/SceneTemplateFiles.h"
#include "resources/AppStrings.h"
#include "scene/SceneTemplateList.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/CFileManagement.h"
#include "program/ApplicationServices.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kNameTaken = 338;
constexpr unsigned kNotATemplate = 339;
constexpr unsigned kRemoveQuestion = 348;
constexpr unsigned kNotCopied = 363;
// The first line of that message, over a cause of the system's.
const std::string kNotCopiedHeading = "Korvane failed to add the requested template.";
constexpr unsigned kBannerPicture = 164;
// The document preview's size, with the preview box's edge.
constexpr int kPreviewSide = 200 + 4;

// The answer to an Add of a template file that is installed already.
std::string FormatAlreadyInstalled(const std::string& path)
{
    return "The template file \"" + fs::path(path).filename().string() +
           "\" is already installed: it is in the Templates folder and listed here.";
}

SceneTemplate* TemplateAt(int index)
{
    if (index < 0)
        return nullptr;
    const POSITION pos = g_sceneTemplates.FindIndex(index);
    return pos ? g_sceneTemplates.GetAt(pos) : nullptr;
}

} // namespace

CTemplatesPage::CTemplatesPage(wxWindow* parent) : wxPanel(parent, kTemplateId)
{
    SetName(kCaption);
    if (g_sceneTemplates.IsEmpty())
        TheApplication().LoadSceneTemplates();

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Installed Templates"), 0, wxBOTTOM, 2);
    left->Add(new wxListBox(this, kListId, wxDefaultPosition, wxSize(200, 200)), 1, wxEXPAND | wxBOTTOM, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAddId, "Add ..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kRemoveId, "Remove"));
    left->Add(buttons);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // The label stands 5 pixels above the preview.
    right->Add(new wxStaticText(this, kPreviewLabelId, "Preview"), 0, wxBOTTOM, 5);
    right->Add(new wxWindow(this, kPreviewId, wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide)));
    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, 10);
    all->Add(right, 0, wxALL, 10);
    SetSizerAndFit(all);

    m_list = std::make_unique<CPickListBox>(this, kListId, 0, 0);
    m_preview = std::make_unique<CImagePreviewButton>(this, kPreviewId);
    m_remembered = -1;
    FillList();

    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelChange(); }, kListId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kAddId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, kRemoveId);
}

CTemplatesPage::~CTemplatesPage() = default;

wxListBox* CTemplatesPage::GetList() const
{
    return m_list->GetList();
}

void CTemplatesPage::FillList()
{
    wxListBox* list = GetList();
    list->Clear();
    for (POSITION pos = g_sceneTemplates.GetHeadPosition(); pos;)
        list->Append(wxString::FromUTF8(g_sceneTemplates.GetNext(pos)->GetName()));
    m_remembered = ClampListIndex(m_remembered, int(list->GetCount()));
    if (m_remembered >= 0)
        list->SetSelection(m_remembered);
    OnSelChange();
}

void CTemplatesPage::OnSelChange()
{
    SceneTemplate* entry = TemplateAt(GetList()->GetSelection());
    if (!entry || !m_preview->SetImageData(entry->GetPreview()))
        m_preview->SetImageData(nullptr);
    FindWindow(kRemoveId)->Enable(entry != nullptr);
}

void CTemplatesPage::OnAdd()
{
    CFileManagement dialog(true, "kvt", "", CFileManagement::kOfnHideReadOnly | CFileManagement::kOfnOverwritePrompt,
                           "Korvane Template Files (*.kvt)|*.kvt", this);
    dialog.SetMessage("Install Template");
    dialog.SetButtonCaption("Add");
    dialog.SetSidePicture(kBannerPicture);
    dialog.SetInitialFolder(g_lastTemplateImportFolder);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = dialog.GetPath().utf8_string();
    g_lastTemplateImportFolder = fs::path(path).parent_path().string();
    InstallTemplate(path);
}

bool CTemplatesPage::InstallTemplate(const std::string& path)
{
    const fs::path copy = fs::path(g_templatesFolder) / fs::path(path).filename();
    std::error_code error;
    // A file of the Templates folder itself is not copied onto itself: it is installed
    // already, or is installed where it stands.
    const bool inFolder = fs::equivalent(path, copy, error);
    if (inFolder && FindInstalledTemplate(path)) {
        AppMessageBox(FormatAlreadyInstalled(path), wxOK | wxICON_INFORMATION, this);
        return false;
    }
    if (!inFolder && !fs::copy_file(path, copy, fs::copy_options::none, error)) {
        // The library's own message names a file of the same name in the folder or a
        // full disk; a chosen file that is gone (a dangling link) or a folder that
        // refuses the copy is said as it is.
        // A copy cut short (a full disk) is not left in the folder; a file of the same
        // name that was there is never touched.
        std::error_code ignored;
        if (error != std::errc::file_exists)
            fs::remove(copy, ignored);
        std::error_code source;
        if (!fs::is_regular_file(path, source))
            AppMessageBox(kNotCopiedHeading + "\n\nThe file\n" + path + "\ndoes not exist.", wxOK | wxICON_ERROR, this);
        else if (error == std::errc::file_exists)
            AppMessageBoxId(kNotCopied, wxOK | wxICON_ERROR, this);
        else
            ShowLibraryWriteFailure(kNotCopiedHeading, copy.string(), this);
        return false;
    }
    std::unique_ptr<SceneTemplate> entry = ReadSceneTemplateEntry(copy.string());
    const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(copy.string()));
    std::string refusal;
    long icon = wxICON_INFORMATION;
    if (!entry->GetPreview() || !info || info->GetTemplate().empty()) {
        // Named, as the file chosen may not be the one the user meant.
        refusal = "The file\n" + path + "\n\n" + LoadAppString(kNotATemplate);
    } else if (g_sceneTemplates.FindName(info->GetTemplate())) {
        char text[2048];
        std::snprintf(text, sizeof text, LoadAppString(kNameTaken).c_str(), info->GetTemplate().c_str());
        refusal = text;
    }
    if (!refusal.empty()) {
        // The copy goes again: left in the folder it would block installing a corrected
        // file of the same name. A file that was in the folder already stays.
        if (!inFolder)
            fs::remove(copy, error);
        AppMessageBox(refusal, wxOK | icon, this);
        return false;
    }
    entry->SetName(info->GetTemplate());
    SceneTemplate* added = g_sceneTemplates.InsertAlphabetically(entry.get());
    if (!added) {
        if (!inFolder)
            fs::remove(copy, error);
        return false;
    }
    entry.release();
    m_remembered = g_sceneTemplates.WhichIndex(added);
    FillList();
    CancelToClose(this);
    return true;
}

void CTemplatesPage::OnRemove()
{
    const int index = GetList()->GetSelection();
    SceneTemplate* entry = TemplateAt(index);
    if (!entry || AppMessageBoxId(kRemoveQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    if (!RemoveLibraryFile(entry->GetFilename(), this))
        return;
    g_sceneTemplates.RemoveAt(g_sceneTemplates.Find(entry));
    delete entry;
    FillList();
    CancelToClose(this);
}
