// The document's edit commands: creating text, grouping, drawing order, deleting, undo,
// clearing a rotation, zooming every view, 3D Studio import, the animation commands and
// sending the document by mail, with the update rules of their menu items.
#include "document/CKorvaneDoc.h"

#include "document/DocumentBars.h"
#include "document/DocumentCommands.h"
#include "document/DocumentProgress.h"
#include "document/DocumentView.h"
#include "picturedata/FormatText.h"
#include "picturedata/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/CFileImport.h"
#include "filedialogs/CFileManagement.h"
#include "program/ProgramGlobals.h"
#include "program/WaitCursor.h"

#include "animation/CAnimation.h"
#include "import/ThreeDStudioObject.h"
#include "mesh/TriangularMeshObject.h"
#include "text/CStringObject.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/glcanvas.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr unsigned kImportError = 506;
constexpr unsigned kImportFilter = 162;
constexpr const char* kImportExtension = "3ds";
const char* const kImportingFile = "Importing file %s";
constexpr unsigned kDeleteAllAnimationsWarning = 3048;

// The menu texts the animation clipboard commands take in their three states: a row of
// the time line selected, a non-empty animation set, nothing to work on. A menu item's
// key is part of its text, so a text without one keeps the command's key.
struct AnimationCommandTexts {
    int id;
    unsigned row;
    unsigned set;
    unsigned none;
    const char* key;
};
constexpr AnimationCommandTexts kAnimationCommandTexts[] = {
    {ID_ANIMATION_DELETE, 2012, 2011, 2010, "Del"},
    {ID_ANIMATION_COPY, 2017, 2016, 2015, ""},
    {ID_ANIMATION_CUT, 2027, 2026, 2025, ""},
};
constexpr unsigned kPasteSingleAnimation = 2022;
constexpr unsigned kPasteMultipleAnimations = 2021;
constexpr unsigned kPasteAnimation = 2020;
constexpr unsigned kCopyEntireScene = 2000;
constexpr unsigned kCopySelectedOnly = 2001;

void SetText(wxUpdateUIEvent& event, unsigned stringId, const char* key = "")
{
    std::string text = LoadAppString(stringId);
    if (*key && text.find('\t') == std::string::npos)
        text += std::string("\t") + key;
    event.SetText(wxString::FromUTF8(text));
}

// Whether an import brought at least one triangle to draw: a file whose main chunk is
// empty, or holds only lights, cameras or meshes without faces, reads without a fault
// and yet has nothing to add to the scene.
bool HoldsFaces(const C3DObject& imported)
{
    for (POSITION pos = imported.GetChildren().GetHeadPosition(); pos;) {
        const auto* mesh = dynamic_cast<const TriangularMeshObject*>(imported.GetChildren().GetNext(pos));
        if (mesh && mesh->GetFaces().GetSize() > 0)
            return true;
    }
    return false;
}

// Faces a 3D Studio file gives with a corner their mesh does not have.
std::string FacesOutsideText(int count)
{
    return count == 1 ? std::string("1 face that names a corner its mesh does not have")
                      : std::to_string(count) + " faces that name corners their mesh does not have";
}

// Every import message names the file it is about, below its caption.
std::string ImportErrorText(const std::string& path)
{
    const std::string& text = LoadAppString(kImportError);
    const std::size_t body = text.find("\n\n");
    if (body == std::string::npos)
        return text + "\n\n" + path;
    return text.substr(0, body + 2) + "The file\n" + path + "\n\n" + text.substr(body + 2);
}

std::string NothingToImportText(const std::string& path, int refusedFaces)
{
    if (refusedFaces > 0)
        return "Error Importing File:\n\nThe file\n" + path + "\nholds no faces Korvane can import, only " +
               FacesOutsideText(refusedFaces) + ".\n\nNothing was imported.";
    return "Error Importing File:\n\nThe file\n" + path +
           "\nholds no objects.  Korvane imports the triangle meshes of a\n3D Studio file, and this file has none.\n\n"
           "Nothing was imported.";
}

std::string RefusedFacesText(const std::string& path, int refusedFaces)
{
    return "Faces Left Out:\n\nThe file\n" + path + "\nholds " + FacesOutsideText(refusedFaces) + ".\n" +
           (refusedFaces == 1 ? "It was" : "They were") + " left out; the rest of the file was imported.";
}

// The program the desktop sends mail with.
const char* const kMailProgram = "xdg-email";

} // namespace

void CKorvaneDoc::BindEditCommands()
{
    auto command = [this](int id, auto action) {
        Bind(wxEVT_MENU, [action](wxCommandEvent&) { action(); }, id);
    };
    auto update = [this](int id, auto rule) { Bind(wxEVT_UPDATE_UI, rule, id); };
    auto needsSelection = [this](wxUpdateUIEvent& event) { event.Enable(m_selection != nullptr); };

    auto always = [](wxUpdateUIEvent& event) { event.Enable(true); };
    command(ID_EDIT_CREATE_TEXT, [this] { CreateText(); });
    update(ID_EDIT_CREATE_TEXT, always);
    command(ID_EDIT_GROUP, [this] { GroupSelection(); });
    update(ID_EDIT_GROUP, [this](wxUpdateUIEvent& event) {
        // Only the temporary group of several picked objects becomes a permanent group.
        event.Enable(m_selection && m_selection->GetChildCount() >= 2 && !m_selection->IsGrouped() &&
                     !m_selection->IsEditable());
    });
    command(ID_EDIT_UNGROUP, [this] { UngroupSelection(); });
    update(ID_EDIT_UNGROUP, [this](wxUpdateUIEvent& event) { event.Enable(m_selection && m_selection->IsGrouped()); });
    for (int id : {ID_EDIT_DRAW_FIRST, ID_EDIT_DRAW_LAST, ID_EDIT_DRAW_SOONER, ID_EDIT_DRAW_LATER}) {
        command(id, [this, id] { MoveSelectionInDrawOrder(id); });
        update(id, [this, id](wxUpdateUIEvent& event) {
            C3DObject* parent = m_selection ? m_selection->GetParent() : nullptr;
            const bool towardsFront = id == ID_EDIT_DRAW_FIRST || id == ID_EDIT_DRAW_SOONER;
            event.Enable(parent && parent->GetChildCount() >= 2 &&
                         !(towardsFront ? parent->IsChildFirst(m_selection) : parent->IsChildLast(m_selection)));
        });
    }
    command(ID_EDIT_DELETE, [this] { DeleteSelection(1, 1); });
    update(ID_EDIT_DELETE, needsSelection);
    command(ID_EDIT_CUT, [this] { Cut(); });
    update(ID_EDIT_CUT, needsSelection);
    command(ID_EDIT_COPY, [this] { Copy(); });
    update(ID_EDIT_COPY, [this](wxUpdateUIEvent& event) {
        const bool selectedOnly = m_selection || IsEmbedded();
        SetText(event, selectedOnly ? kCopySelectedOnly : kCopyEntireScene);
        event.Enable(!IsEmbedded() || m_selection);
    });
    command(ID_EDIT_PASTE, [this] { Paste(); });
    update(ID_EDIT_PASTE, [](wxUpdateUIEvent& event) { event.Enable(ClipboardOffers(s_imageFormat)); });
    command(ID_EDIT_UNDO, [this] { Undo(); });
    update(ID_EDIT_UNDO, [this](wxUpdateUIEvent& event) { event.Enable(!m_undoStack.IsEmpty()); });
    command(ID_EDIT_ALIGN_WITH_SELECTED, [this] { SetAlignWithSelected(); });
    update(ID_EDIT_ALIGN_WITH_SELECTED, [this](wxUpdateUIEvent& event) {
        event.Enable(m_selection != nullptr);
        event.Check(IsAlignWithSelected());
    });
    command(ID_EDIT_CLEAR_SELECTED_ROTATION, [this] { ClearSelectedRotation(); });
    update(ID_EDIT_CLEAR_SELECTED_ROTATION, needsSelection);
    command(ID_EDIT_EXTENTS_ALL_VIEWS, [this] { ZoomAllViewsToExtents(); });
    update(ID_EDIT_EXTENTS_ALL_VIEWS, always);
    command(ID_FILE_IMPORT, [this] { Import(); });
    update(ID_FILE_IMPORT, always);
    command(ID_FILE_SEND_MAIL, [this] { SendMail(); });
    update(ID_FILE_SEND_MAIL, [](wxUpdateUIEvent& event) {
        wxPathList path;
        path.AddEnvList("PATH");
        event.Enable(!path.FindAbsoluteValidPath(kMailProgram).empty());
    });

    command(ID_ANIMATION_DELETE, [this] { DeleteAnimation(); });
    command(ID_ANIMATION_COPY, [this] { CopyAnimation(); });
    command(ID_ANIMATION_CUT, [this] { CutAnimation(); });
    for (const AnimationCommandTexts& texts : kAnimationCommandTexts) {
        update(texts.id, [this, texts](wxUpdateUIEvent& event) {
            if (m_selection && GetSelectedTimeLineAnimation()) {
                SetText(event, texts.row, texts.key);
                event.Enable(true);
            } else if (m_selection && m_selection->GetAnimationSet().DoesContainAnimations()) {
                SetText(event, texts.set, texts.key);
                event.Enable(true);
            } else {
                SetText(event, texts.none, texts.key);
                event.Enable(false);
            }
        });
    }
    command(ID_ANIMATION_PASTE, [this] { PasteAnimation(); });
    update(ID_ANIMATION_PASTE, [this](wxUpdateUIEvent& event) {
        const bool single = ClipboardOffers(s_animationFormat);
        const bool multiple = !single && ClipboardOffers(s_animationListFormat);
        SetText(event, single ? kPasteSingleAnimation : multiple ? kPasteMultipleAnimations : kPasteAnimation);
        event.Enable((single || multiple) && m_selection);
    });
    command(ID_ANIMATION_DELETE_ALL, [this] { DeleteAllAnimations(); });
    update(ID_ANIMATION_DELETE_ALL, [this](wxUpdateUIEvent& event) { event.Enable(m_scene.DoesContainAnimations(1)); });
    command(ID_ANIMATION_DISPLAY_WORKING_FRAME, [this] { SetCurrentAnimationTime(GetWorkingTime()); });
    command(ID_ANIMATION_SET_WORKING_FRAME, [this] { SetWorkingTime(GetCurrentAnimationTime()); });
    for (int id : {ID_ANIMATION_DISPLAY_WORKING_FRAME, ID_ANIMATION_SET_WORKING_FRAME})
        update(id, [this](wxUpdateUIEvent& event) { event.Enable(GetCurrentAnimationTime() != GetWorkingTime()); });
}

// ---- Objects ----

void CKorvaneDoc::AddCreatedObject(C3DObject* object)
{
    // Created deleted, saved, then undeleted: undo marks it deleted again.
    object->AttachExternalUndoStack(&m_undoStack);
    object->SetDeleted();
    object->SaveToUndo();
    object->ClearDeleted();
    m_scene.AddChild(object);
    SelectObject(object);
}

void CKorvaneDoc::ZoomToOnlyObject()
{
    if (m_scene.GetChildCount() == 1)
        ZoomAllViewsToExtents();
    RefreshToolbarPreviews();
}

void CKorvaneDoc::CreateText()
{
    // The first apply of a text in an empty scene zooms every view to it.
    if (!m_scene.HasChildren())
        m_firstObjectPending = 1;
    AddCreatedObject(new CStringObject);
}

void CKorvaneDoc::GroupSelection()
{
    if (!m_selection)
        return;
    m_selection->SaveToUndo();
    m_selection->SetGrouped();
    UpdateSelectionBars(0);
    SetModified(true, true);
}

void CKorvaneDoc::UngroupSelection()
{
    if (!m_selection)
        return;
    m_selection->SaveToUndo();
    m_selection->ClearGrouped();
    UpdateSelectionBars(0);
    SetModified(true, true);
}

void CKorvaneDoc::MoveSelectionInDrawOrder(int commandId)
{
    C3DObject* parent = m_selection ? m_selection->GetParent() : nullptr;
    if (!parent)
        return;
    switch (commandId) {
    case ID_EDIT_DRAW_FIRST: parent->MoveChildToTop(m_selection); break;
    case ID_EDIT_DRAW_LAST: parent->MoveChildToBottom(m_selection); break;
    case ID_EDIT_DRAW_SOONER: parent->MoveChildUpOnePosition(m_selection); break;
    case ID_EDIT_DRAW_LATER: parent->MoveChildDownOnePosition(m_selection); break;
    default: return;
    }
    SceneChanged();
}

void CKorvaneDoc::DeleteSelection(int snapshot, int refresh)
{
    C3DObject* selection = m_selection;
    if (!selection)
        return;
    if (snapshot) {
        selection->ClearSelected();
        selection->ClearShowScalingBox();
        selection->SaveToUndo();
    }
    selection->SetDeleted();
    m_selection = nullptr;
    SetModified(true, true);
    if (!refresh)
        return;
    UpdateSelectionBars(1);
    RefreshToolbarPreviews();
    if (DocumentView* view = DocumentView::Of(GetEditView()))
        view->FocusViewWindow();
}

void CKorvaneDoc::Undo()
{
    if (m_undoStack.IsEmpty())
        return;
    // Taking back a long text builds every letter's mesh again, which takes seconds.
    const auto cursor = WaitCursor();
    C3DObject* head = m_undoStack.Peek();
    if (m_selection && m_selection == head && !m_selection->IsEditable() && !m_selection->IsGrouped()) {
        // A temporary group with a snapshot of its own (a pasted or moved selection of
        // several objects): dissolving it first would drop that snapshot with the group
        // and undo an older edit instead, so the group takes its snapshot back first.
        m_undoStack.Pop();
        head->RestoreFromUndo();
        if (head->IsDeleted()) {
            m_selection = nullptr;
            head->ClearSelected();
            head->ClearShowExtentsBox();
        } else {
            ClearSelection();
        }
        UpdateSelectionBars(0);
    } else {
        ClearSelection();
        UpdateSelectionBars(0);
        if (C3DObject* object = m_undoStack.Pop())
            object->RestoreFromUndo();
    }
    RefreshBarsAfterUndo();
    UpdateAllViews();
}

void CKorvaneDoc::ClearSelectedRotation()
{
    if (!m_selection)
        return;
    m_selection->SaveToUndo();
    m_selection->ResetOrientation();
    // The change is kept like any other edit: without it a close would not ask to save.
    SetModified(true, true);
    UpdateAllViews();
    RefreshBarsAfterUndo();
}

// ---- 3D Studio import ----

void CKorvaneDoc::Import()
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    // The import dialog opens in the folder of the last import.
    CFileImport dialog(true, kImportExtension, "",
                       CFileManagement::kOfnFileMustExist | CFileManagement::kOfnHideReadOnly,
                       FilterWildcard(FilterEntries(LoadAppString(kImportFilter))), parent);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::string path = dialog.GetPath().utf8_string();
    if (path.find('/') != std::string::npos)
        g_lastImportFolder = PathFolder(path);
    Import3DStudioFile(path);
}

int CKorvaneDoc::Import3DStudioFile(const std::string& path)
{
    auto object = std::make_unique<ThreeDStudioObject>();
    // The status bar shows the import while it reads the file and adds its meshes.
    DocumentProgress progress(*this, true, FormatText(kImportingFile, std::filesystem::path(path).filename().string().c_str()));
    int imported = 0;
    try {
        imported = object->CreateFromFile(path);
    } catch (const std::exception&) {
        imported = 0; // a file too damaged to hold in memory is refused like any other
    }
    progress.SetPosition(50);
    if (!imported) {
        progress.End();
        AppMessageBox(ImportErrorText(path), wxOK | wxICON_EXCLAMATION);
        return 0;
    }
    const int refusedFaces = object->GetRefusedFaceCount();
    if (!HoldsFaces(*object)) {
        progress.End();
        AppMessageBox(NothingToImportText(path, refusedFaces), wxOK | wxICON_EXCLAMATION);
        return 0;
    }
    AddCreatedObject(object.release());
    ZoomToOnlyObject();
    // An import is an edit like any other: a close asks to save it.
    SetModified(true, true);
    UpdateAllViews();
    progress.SetPosition(100);
    progress.End();
    if (refusedFaces > 0)
        AppMessageBox(RefusedFacesText(path, refusedFaces), wxOK | wxICON_WARNING);
    return 1;
}

// ---- Animations ----

CAnimation* CKorvaneDoc::GetSelectedTimeLineAnimation() const
{
    // Rows are selected in the animation editor's time line, which shows the selection.
    DocumentBars* bars = GetBars();
    return bars && m_selection ? bars->GetTimeLineSelectedAnimation(m_selection) : nullptr;
}

void CKorvaneDoc::AddAnimationToSelection(CAnimation* animation)
{
    // The set shown by the time line is the selection's own.
    DocumentBars* bars = GetBars();
    if (m_selection && bars && bars->AddTimeLineAnimation(m_selection, animation))
        return;
    if (!m_selection || !m_selection->GetAnimationSet().AddAnimation(animation))
        delete animation;
}

void CKorvaneDoc::DeleteAnimation()
{
    if (!m_selection || !m_selection->GetAnimationSet().DoesContainAnimations())
        return;
    // Undo brings the deleted animations back.
    m_selection->SaveToUndo();
    // The time line that shows the selection lets go of the animations before they are
    // freed.
    DocumentBars* bars = GetBars();
    CAnimation* animation = GetSelectedTimeLineAnimation();
    if (!bars || !bars->DeleteTimeLineAnimation(m_selection, animation)) {
        if (animation)
            m_selection->GetAnimationSet().DeleteAnimation(animation);
        else
            m_selection->GetAnimationSet().Clear();
    }
    UpdateAllViews();
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

void CKorvaneDoc::CutAnimation()
{
    CopyAnimation();
    DeleteAnimation();
}

void CKorvaneDoc::DeleteAllAnimations()
{
    if (AppMessageBoxId(kDeleteAllAnimationsWarning, wxYES_NO | wxICON_EXCLAMATION) == wxNO)
        return;
    // The time line lets go of its selected animation before every set is cleared.
    DocumentBars* bars = GetBars();
    if (bars)
        bars->DeselectTimeLineRow();
    m_scene.ClearAllAnimationSets(1);
    if (bars)
        bars->RefreshTimeLineRows();
    UpdateAllViews();
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

// ---- Mail ----

bool CKorvaneDoc::SendMail()
{
    // A copy under the document's title in a folder of its own, which the mail program
    // reads after this call has returned.
    const wxString folder = wxFileName::CreateTempFileName("korvane-mail-");
    if (folder.empty() || !wxRemoveFile(folder) || !wxFileName::Mkdir(folder, 0700))
        return false;
    wxString title = GetUserReadableName();
    title.Replace("/", "_");
    wxString extension = "kvd";
    if (wxDocTemplate* docTemplate = GetDocumentTemplate(); docTemplate && !docTemplate->GetDefaultExtension().empty())
        extension = docTemplate->GetDefaultExtension();
    wxFileName file(folder, title);
    if (!file.HasExt())
        file.SetExt(extension);
    const wxString path = file.GetFullPath();
    if (!DoSaveDocument(path))
        return false;
    // An argument vector, never a shell: the title cannot change what is run.
    std::string program = kMailProgram;
    std::string attach = "--attach";
    std::string attachment = path.utf8_string();
    char* argv[] = {program.data(), attach.data(), attachment.data(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC) > 0;
}
