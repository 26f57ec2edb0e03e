// The document on disk: the contents stream with its header and the items of every file
// version, the summary information and the preview written beside it in the compound
// file, the upgrade of files of the older program, and the messages of a failed read or
// write.
#include "document/CKorvaneDoc.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/DocumentProgress.h"
#include "document/DocumentView.h"
#include "picturedata/FormatText.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/ApplicationServices.h"
#include "dialogs/CUserException.h"
#include "dialogs/FileErrorText.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"
#include "image/CMipmapImage.h"
#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"
#include "text/CharacterMeshReading.h"
#include "system/FileReplacement.h"
#include "system/FileStamp.h"
#include "system/WriteError.h"
#include "ui/CProgressTextWindow.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The document version written; older files carry 1 to 8.
constexpr std::uint32_t kDocumentVersion = 9;

// Messages of a failed read or write, and the progress text of a save.
constexpr unsigned kLoadFailed = 500;
constexpr unsigned kLoadNewerProgram = 503;
constexpr unsigned kSaveFailed = 504;
constexpr unsigned kLoadBadVersion = 505;
constexpr unsigned kSavingFile = 558;
const char* const kLoadingFile = "Loading file %s";

const char* const kContentsStream = "Contents";
const char* const kPreviewImageElement = "Preview Image";
const char* const kOlderPreviewElement = "Preview";
constexpr int kPreviewSide = 200;

// Titles of the save prompt (the framework's) and the dialog options it is given.
constexpr unsigned kSaveAsTitle = 61441;
constexpr unsigned kSaveCopyTitle = 61444;
constexpr long kOfnHideReadOnly = 0x4;
constexpr long kOfnPathMustExist = 0x800;

// The view-state record a view writes when it has never been zoomed: version 2, fit
// to window, zoom 1:1. A document without views writes it so that its files keep the
// layout of every other.
constexpr std::int32_t kDefaultFit = 1;
constexpr double kDefaultZoom = 1.0;


// Sets a value for the length of a scope and puts the old value back.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& value, T during) : m_value(value), m_old(value) { m_value = during; }
    ~ScopedValue() { m_value = m_old; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_value;
    T m_old;
};

unsigned LoadMessageFor(int cause)
{
    switch (cause) {
    case CArchiveException::badSchema:
        return kLoadBadVersion;
    case CArchiveException::badIndex:
        return kLoadNewerProgram;
    default:
        return kLoadFailed;
    }
}

// A message of a document that cannot be opened: the heading, the file and what it is.
std::string LoadErrorText(const std::string& path, const std::string& what)
{
    return "Error Loading File:\n\n" + path + "\n" + what;
}

void ShowMessage(unsigned id)
{
    AppMessageBoxId(id, wxOK | wxICON_EXCLAMATION);
}

// A save that failed: message 504 when the disk is full (or the file would grow past what
// the system allows), else the cause the system gives for writing at the path.
void ShowSaveFailure(const std::string& path, int status)
{
    if (status == platform::StorageStatus::mediumFull) {
        ShowMessage(kSaveFailed);
        return;
    }
    const std::error_code error = platform::WriteError(path);
    if (error == std::errc::no_space_on_device) {
        ShowMessage(kSaveFailed);
        return;
    }
    AppMessageBox("Error Saving File:\n\nAn error has occurred attempting to save the file\n" + path + "\n\n" +
                      (error ? FileErrorText(error) : std::string("The file could not be written.")),
                  wxOK | wxICON_EXCLAMATION);
}

// Whether two paths lead to one file: the same file on disk, or, while either is not
// there, the same path once made absolute and plain.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    const bool same = std::filesystem::equivalent(a, b, error);
    if (!error)
        return same;
    const auto plain = [](const std::string& path) {
        std::error_code ignored;
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
    };
    return plain(a) == plain(b);
}

// Tells which materials of a document just read the library no longer holds: their
// surfaces have the default material in their place.
void ShowReplacedMaterials(const std::string& path, const std::vector<std::string>& names)
{
    if (names.empty())
        return;
    std::string list;
    for (const std::string& name : names)
        list += "\n    " + name;
    AppMessageBox("Materials Replaced\n\nThe document\n" + path +
                      "\nuses materials that are not in the material library:" + list +
                      "\n\nTheir surfaces have the default material in their place.",
                  wxOK | wxICON_INFORMATION);
}

} // namespace

// ---- Serialize ----

void CKorvaneDoc::Serialize(CArchive& ar)
{
    const bool storing = ar.IsStoring();
    try {
        if (storing)
            StoreContents(ar);
        else
            LoadContents(ar);
    } catch (const CArchiveException& error) {
        // A selection read or written half must not leave the next save writing only
        // a selection.
        m_selectionArchive = 0;
        if (!storing && error.m_cause == CArchiveException::endOfFile && m_openingFile && ar.GetFile())
            // The document's contents end before all they announce is read.
            AppMessageBox(LoadErrorText(*m_openingFile, "is damaged (its contents are cut short at byte " +
                                                           std::to_string(ar.GetFile()->GetLength()) + ")."),
                          wxOK | wxICON_EXCLAMATION);
        else
            ShowMessage(storing ? kSaveFailed : LoadMessageFor(error.m_cause));
        throw CUserException();
    } catch (...) {
        m_selectionArchive = 0;
        throw;
    }
}

void CKorvaneDoc::SerializeSelection(CArchive& ar, C3DObject* object)
{
    C3DObject* const oldSelection = m_selection;
    m_selection = object;
    try {
        ScopedValue<int> selection(m_selectionArchive, 1);
        Serialize(ar);
    } catch (...) {
        m_selection = oldSelection;
        throw;
    }
    m_selection = oldSelection;
}

void CKorvaneDoc::SerializeContentsOnly(CArchive& ar)
{
    ScopedValue<int> contentsOnly(m_contentsOnly, 1);
    Serialize(ar);
}

void CKorvaneDoc::StoreContents(CArchive& ar)
{
    // The materials an older program's file brought with it join the library for good.
    if (m_fileVersion < kCurrentFileVersion) {
        CMaterialList temporary;
        m_scene.GetTemporaryMaterialList(&temporary);
        TheApplication().AddDocumentMaterialsToLibrary(&temporary);
        temporary.RemoveAll();
    }
    const bool whole = !IsEmbedded() && !m_selectionArchive && !m_contentsOnly;
    DocumentProgress progress(*this, whole, FormatText(LoadAppString(kSavingFile), GetFileTitle().c_str()));

    ar << kDocumentVersion << std::uint32_t(m_selectionArchive) << kCurrentFileVersion;
    m_fileVersion = kCurrentFileVersion;
    m_animationParameters.Serialize(ar);
    m_bitmapEffectList.Serialize(ar);
    m_bitmapData.Serialize(ar);
    m_extents.Serialize(ar);
    ar << m_flags << m_panIncrement << m_workingTime;
    m_printData.Serialize(ar);
    ar << m_rotationIncrement << m_motionDrawingMode;
    m_camera.ClearUndo();
    m_camera.Serialize(ar);
    StoreViewStates(ar);

    if (m_selectionArchive) {
        m_scene.SelectionSerialize(ar);
        ar.WriteObject(m_selection);
        m_selectionArchive = 0;
    } else {
        m_undoStack.RemoveAll();
        m_scene.RemoveDeletedChildren();
        m_scene.ClearUndoAll();
        m_scene.Serialize(ar);
        // Only a save makes the document match its file: a copy of the whole scene
        // for another program leaves the document as modified as it was.
        if (!m_contentsOnly)
            wxDocument::Modify(false);
    }

    if (whole && m_rootStorage) {
        if (m_summaryInfo)
            m_summaryInfo->WriteToStorage(m_rootStorage);
        if (DocumentView* edit = DocumentView::Of(GetEditView())) {
            progress.SetPosition(50);
            std::unique_ptr<CMipmapImage> preview(edit->RenderPreviewImage(kPreviewSide, kPreviewSide));
            if (preview) {
                if (m_rootStorage->HasStream(kOlderPreviewElement) || m_rootStorage->HasStorage(kOlderPreviewElement))
                    m_rootStorage->Remove(kOlderPreviewElement);
                preview->SaveToStorage(m_rootStorage, kPreviewImageElement);
            }
        }
        progress.SetPosition(100);
    }
}

void CKorvaneDoc::StoreViewStates(CArchive& ar)
{
    DocumentView* edit = DocumentView::Of(GetEditView());
    for (wxView* view : {GetEditView(), GetAnimationView(), GetPreviewView()}) {
        DocumentView* writer = DocumentView::Of(view);
        if (!writer)
            writer = edit;
        if (writer)
            writer->Serialize(ar);
        else
            ar << DocumentView::kViewStateVersion << kDefaultFit << kDefaultZoom << kDefaultZoom;
    }
}

void CKorvaneDoc::LoadContents(CArchive& ar)
{
    std::uint32_t version = 0;
    std::uint32_t selection = 0;
    ar >> version >> selection;
    m_selectionArchive = selection != 0 ? 1 : 0;
    if (version >= 4) {
        ar >> m_fileVersion;
        if (m_fileVersion > kCurrentFileVersion)
            throw CArchiveException(CArchiveException::badIndex);
    }
    switch (version) {
    case 1: DeserializeVersion1(ar, version); break;
    case 2: DeserializeVersion2(ar, version); break;
    case 3: DeserializeVersion3(ar, version); break;
    case 4: DeserializeVersion4(ar, version); break;
    case 5: DeserializeVersion5(ar, version); break;
    case 6: DeserializeVersion6(ar, version); break;
    case 7: DeserializeVersion7(ar, version); break;
    case 8: DeserializeVersion8(ar, version); break;
    case 9: DeserializeVersion9(ar, version); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
    InvalidatePreview();
    const ExtentObject extents = m_extents;
    SetExtents(extents);
    SetCurrentAnimationTime(m_workingTime);
    UpdateSelectionBars(1);
}

// Reads `count` view-state records: the edit view's, then the animation and picture
// views'. A view that is missing, or is no scene view, has its record read past by the
// edit view; without any view the records are read past here the same way.
void CKorvaneDoc::ReadViewStates(CArchive& ar, int count)
{
    DocumentView* edit = DocumentView::Of(GetEditView());
    wxView* const views[] = {GetEditView(), GetAnimationView(), GetPreviewView()};
    for (int i = 0; i < count && i < 3; ++i) {
        if (DocumentView* view = DocumentView::Of(views[i])) {
            view->Serialize(ar);
        } else if (edit) {
            edit->ReadViewState(ar);
        } else {
            std::uint32_t stateVersion = 0;
            ar >> stateVersion;
            if (stateVersion == 1 && i == 0) {
                // The older program kept the camera in the edit view's record.
                m_camera.DeserializeAsCameraObject(ar);
            } else if (stateVersion == DocumentView::kViewStateVersion) {
                std::int32_t fit = 0;
                double zoomX = 0.0;
                double zoomY = 0.0;
                ar >> fit >> zoomX >> zoomY;
            } else {
                throw CArchiveException(CArchiveException::badSchema);
            }
        }
    }
}

void CKorvaneDoc::ReadScene(CArchive& ar, bool older)
{
    // The meshes of the texts' characters are built once the whole scene is read, the
    // glyphs new to it on several cores at once.
    CharacterMeshReading reading;
    if (m_selectionArchive) {
        m_scene.SelectionSerialize(ar);
        std::unique_ptr<CObject> object(ar.ReadOwnedObject(KV_RUNTIME_CLASS(C3DObject)));
        reading.Finish();
        if (object)
            m_scene.AddChild(static_cast<C3DObject*>(object.release()));
        m_scene.CalculateBounds(0.0);
        m_selectionArchive = 0;
        ZoomAllViewsToExtents();
        return;
    }
    if (older)
        m_scene.DeserializeVersion3AndEarlier(ar);
    else
        m_scene.Serialize(ar);
    reading.Finish();
    m_scene.CalculateBounds(0.0);
    m_scene.AttachExternalUndoStack(&m_undoStack);
}

void CKorvaneDoc::DeserializeVersion9(CArchive& ar, std::uint32_t)
{
    m_animationParameters.Serialize(ar);
    m_bitmapEffectList.Serialize(ar);
    m_bitmapData.Serialize(ar);
    m_extents.Serialize(ar);
    ar >> m_flags >> m_panIncrement >> m_workingTime;
    m_printData.Serialize(ar);
    ar >> m_rotationIncrement >> m_motionDrawingMode;
    m_camera.Serialize(ar);
    ReadViewStates(ar, 3);
    ReadScene(ar, false);
    if (!IsEmbedded() && m_rootStorage && m_summaryInfo)
        m_summaryInfo->ReadFromStorage(m_rootStorage);
}

// ---- Files of the older program ----

void CKorvaneDoc::DeserializeVersion1(CArchive& ar, std::uint32_t version)
{
    if (version <= 7) {
        std::uint32_t ignored[2] = {};
        ar >> ignored[0] >> ignored[1];
    }
    ar >> m_flags;
    ReadViewStates(ar, 1);
    // The older views kept their zoom in the camera's projection.
    const CProjection& projection = *m_camera.GetProjectionPointer();
    for (wxView* view : {GetEditView(), GetAnimationView()}) {
        if (DocumentView* sceneView = DocumentView::Of(view)) {
            sceneView->SetFitToWindow(projection.ShouldFitToWindow() ? 1 : 0);
            sceneView->SetZoomFactors(projection.GetScaleX(), projection.GetScaleY());
        }
    }
    if (version <= 2) {
        for (int i = 0; i < 3; ++i) {
            std::uint32_t ignored = 0;
            ar >> ignored;
            CCameraObject scratch;
            scratch.Serialize(ar);
        }
    }
    ReadScene(ar, true);

    BeginProgress();
    ShowProgressControl();
    m_scene.ConvertToVersion200(GetProgressWindow());
    EndProgress();
    // The material gallery shows the Compatibility category the upgrade filled once the
    // gallery exists.
}

void CKorvaneDoc::DeserializeVersion2(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion1(ar, version);
    if (!IsEmbedded() && m_rootStorage && m_summaryInfo)
        m_summaryInfo->ReadFromStorage(m_rootStorage);
}

void CKorvaneDoc::DeserializeVersion3(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion2(ar, version);
    m_extents.Serialize(ar);
}

void CKorvaneDoc::DeserializeVersion4(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion3(ar, version);
    double ignored = 0.0;
    ar >> m_panIncrement >> m_rotationIncrement >> ignored;
}

namespace {

// Files of the older program stored the fast-render bit (4 then) in the motion drawing
// mode; such a mode draws rendered.
std::uint32_t OlderMotionDrawingMode(std::uint32_t mode)
{
    return (mode & 0x4) ? CDrawingParameters::Render : mode;
}

} // namespace

void CKorvaneDoc::DeserializeVersion5(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion4(ar, version);
    std::uint32_t mode = 0;
    ar >> mode;
    m_motionDrawingMode = OlderMotionDrawingMode(mode);
}

void CKorvaneDoc::DeserializeVersion6(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion3(ar, version);
    std::uint32_t mode = 0;
    ar >> m_panIncrement >> m_rotationIncrement >> mode;
    m_motionDrawingMode = OlderMotionDrawingMode(mode);
    if (version == 6)
        ar >> m_bitmapData.m_fileName >> m_bitmapData.m_folder;
}

void CKorvaneDoc::DeserializeVersion7(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion6(ar, version);
    m_bitmapData.Serialize(ar);
    m_printData.Serialize(ar);
}

void CKorvaneDoc::DeserializeVersion8(CArchive& ar, std::uint32_t version)
{
    DeserializeVersion7(ar, version);
    m_bitmapEffectList.Serialize(ar);
}

// ---- The compound file ----

bool CKorvaneDoc::DoSaveDocument(const wxString& file)
{
    const std::string path = file.utf8_string();
    try {
        // A save to the document's own file keeps the elements it does not write, as a
        // save into the open storage does; any other target starts empty.
        std::unique_ptr<platform::CompoundFile> compound;
        std::error_code error;
        const std::string own = GetFilename().utf8_string();
        if (GetDocumentSaved() && !own.empty() && std::filesystem::equivalent(own, path, error) &&
            platform::CompoundFile::Probe(path) == platform::CompoundFile::FileKind::compound) {
            try {
                compound = platform::CompoundFile::Open(path, platform::CompoundFile::Access::readWrite);
            } catch (const COleException&) {
                compound.reset(); // unreadable: written anew
            }
        }
        if (!compound)
            compound = platform::CompoundFile::Create(path);
        platform::Storage& root = compound->Root();
        {
            const std::unique_ptr<platform::StreamFile> stream = root.CreateStream(kContentsStream);
            ScopedValue<platform::Storage*> storage(m_rootStorage, &root);
            CArchive ar(stream.get(), CArchive::store);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        }
        // Nothing reaches the disk before this: the file is replaced whole or not at all.
        compound->Commit();
        return true;
    } catch (const CUserException&) {
    } catch (const COleException& error) {
        ShowSaveFailure(path, error.m_sc);
    } catch (const std::exception&) {
        ShowSaveFailure(path, 0);
    }
    SetModifiedFlag(true);
    return false;
}

bool CKorvaneDoc::DoOpenDocument(const wxString& file)
{
    const std::string path = file.utf8_string();
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        // Not there (or a folder on the way is not): no talk of a damaged file.
        AppMessageBox("Error Loading File:\n\nThe file\n" + path + "\ndoes not exist.", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // A folder (dropped, or on the command line) and an empty file are said to be what
    // they are, not to be damaged files.
    std::error_code kind;
    if (std::filesystem::is_directory(path, kind)) {
        AppMessageBox("Error Loading File:\n\n" + path + "\nis a folder, not a file.", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    if (std::filesystem::is_regular_file(path, kind) && std::filesystem::file_size(path, kind) == 0 && !kind) {
        AppMessageBox("Error Loading File:\n\nThe file\n" + path + "\nis empty.", wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // What a save of this file that was killed half way left beside it goes now.
    platform::RemoveLeftoverTemporaries(path);
    // A file cut short (a copy or download that stopped) and a file of another kind (a
    // picture, a text) are told apart from other damage: the user can act on each.
    if (const std::optional<std::uint64_t> end = platform::CompoundFile::CutShortAt(path)) {
        AppMessageBox(LoadErrorText(path, "is damaged (cut short at byte " + std::to_string(*end) + ")."),
                      wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // Taken before the reading: a change made while it reads is one the next save asks about.
    const platform::FileStamp stamp = platform::FileStamp::Of(path);
    CMaterialCategoryList& library = *GetMaterialCategoryList();
    library.TakeMissingMaterials();
    try {
        switch (platform::CompoundFile::Probe(path)) {
        case platform::CompoundFile::FileKind::compound:
            break;
        case platform::CompoundFile::FileKind::flat:
            AppMessageBox(LoadErrorText(path, "is not a Korvane document."), wxOK | wxICON_EXCLAMATION);
            return false;
        case platform::CompoundFile::FileKind::missing:
            // There, but not a file that can be read: a pipe or a device, or a file the
            // user may not read.
            AppMessageBox(LoadErrorText(path, std::filesystem::is_regular_file(path, kind)
                                                  ? "cannot be read: you do not have permission to read it."
                                                  : "is not a file (a pipe or a device has that name)."),
                          wxOK | wxICON_EXCLAMATION);
            return false;
        }
        const std::unique_ptr<platform::CompoundFile> compound =
            platform::CompoundFile::Open(path, platform::CompoundFile::Access::readOnly);
        // A compound file without the document's contents is another program's.
        if (!compound->Root().HasStream(kContentsStream)) {
            AppMessageBox(LoadErrorText(path, "is not a Korvane document."), wxOK | wxICON_EXCLAMATION);
            return false;
        }
        ScopedValue<const std::string*> opening(m_openingFile, &path);
        DocumentProgress progress(*this, true,
                                  FormatText(kLoadingFile, std::filesystem::path(path).filename().string().c_str()));
        LoadFromRoot(compound->Root(), [&](int percent) { progress.SetPosition(percent); });
        progress.SetPosition(100);
    } catch (const CUserException&) {
        library.TakeMissingMaterials();
        return false;
    } catch (const std::exception&) {
        library.TakeMissingMaterials();
        AppMessageBox(LoadAppString(kLoadFailed) + "\n\n" + path, wxOK | wxICON_EXCLAMATION);
        return false;
    }
    // What was read is the file's: neither modified nor changed settings.
    m_flags &= ~std::uint32_t(kSettingsChanged);
    SetModifiedFlag(false);
    m_stampedPath = path;
    m_fileStamp = stamp;
    m_stampedBySave = false;
    ShowReplacedMaterials(path, library.TakeMissingMaterials());
    return true;
}

void CKorvaneDoc::LoadFromRoot(platform::Storage& root, const std::function<void(int percent)>& progress)
{
    // A file without contents reads as an empty stream, which fails as a damaged file.
    std::unique_ptr<platform::StreamFile> stream;
    if (root.HasStream(kContentsStream))
        stream = root.OpenStream(kContentsStream);
    else
        stream = std::make_unique<platform::StreamFile>(kContentsStream,
                                                        std::make_shared<platform::StreamFile::Bytes>(), true);
    ScopedValue<platform::Storage*> storage(m_rootStorage, &root);
    CArchive ar(stream.get(), CArchive::load);
    ar.m_pDocument = this;
    // The objects are made (their geometry built) as they are read: the share of the
    // stream read stands for the share of the work done. Each whole percent is shown once.
    int shown = -1;
    if (progress)
        ar.SetReadProgress([&](double fraction) {
            const int percent = int(fraction * 99.0);
            if (percent != shown)
                progress(shown = percent);
        });
    Serialize(ar);
}

bool CKorvaneDoc::DoSave(const std::string& pathName, bool replace)
{
    std::string path = pathName;
    if (path.empty()) {
        path = GetFilename().utf8_string();
        if (replace && path.empty()) {
            path = GetTitle().utf8_string();
            const std::size_t bad = path.find_first_of(" #%;/\\");
            if (bad != std::string::npos)
                path.resize(bad);
            if (wxDocTemplate* docTemplate = GetDocumentTemplate()) {
                const std::string extension = docTemplate->GetDefaultExtension().utf8_string();
                if (!extension.empty())
                    path += (extension.front() == '.' ? "" : ".") + extension;
            }
        }
        if (!TheApplication().PromptFileName(path, replace ? kSaveAsTitle : kSaveCopyTitle,
                                   kOfnHideReadOnly | kOfnPathMustExist, false, nullptr))
            return false;
    }
    if (!MaySaveTo(path))
        return false;
    std::error_code error;
    const bool existed = std::filesystem::exists(path, error);
    const wxString oldFile = GetFilename();
    const bool ownFile = !m_stampedPath.empty() && SameFile(m_stampedPath, path);
    // A picture name that was only the document's name follows it to its new name, so
    // that export offers the name the document has now.
    const std::string pictureName = m_bitmapData.m_fileName;
    if (replace && !pictureName.empty() && pictureName == NameStem(GetTitleText()))
        m_bitmapData.m_fileName = NameStem(std::filesystem::path(path).filename().string());
    if (!OnSaveDocument(wxString::FromUTF8(path))) {
        m_bitmapData.m_fileName = pictureName;
        // A save never leaves a partial file, but a new name must not be left behind
        // by a failed save either; a file that was there stays as it was.
        if (pathName.empty() && !existed)
            std::filesystem::remove(path, error);
        return false;
    }
    // The file as this save left it: only a later change by another program is asked about.
    if (replace || ownFile)
        StampFile(path);
    // A template saved into the Templates folder is offered by File > New at once.
    TheApplication().SceneTemplateSaved(path);
    if (replace) {
        // The title first: the views' frames and the document's tab read it when told
        // of the new file name.
        SetTitle(wxString::FromUTF8(std::filesystem::path(path).filename().string()));
        SetFilename(wxString::FromUTF8(path), true);
        RefreshFrameTitles();
        // The file saved under a name becomes the latest recent file.
        if (wxDocManager* manager = GetDocumentManager())
            manager->AddFileToHistory(wxString::FromUTF8(path));
    } else {
        SetFilename(oldFile);
    }
    return true;
}

bool CKorvaneDoc::MaySaveTo(const std::string& path) const
{
    // Two windows must never show one file: the older one's next save would silently
    // overwrite what this one wrote.
    if (const wxDocManager* manager = GetDocumentManager()) {
        for (const wxDocument* other : manager->GetDocumentsVector()) {
            const std::string file = other->GetFilename().utf8_string();
            if (other == this || file.empty() || !SameFile(file, path))
                continue;
            AppMessageBox("Error Saving File:\n\nThe file\n" + path + "\nis open in the window \"" +
                              other->GetUserReadableName().utf8_string() +
                              "\".\n\nClose that window first, or save this document under another name.",
                          wxOK | wxICON_EXCLAMATION);
            return false;
        }
    }
    if (m_stampedPath.empty() || !SameFile(m_stampedPath, path))
        return true;
    const platform::FileStamp now = platform::FileStamp::Of(path);
    if (!now.exists || now == m_fileStamp)
        return true;
    return AppMessageBox("Warning: File Changed\n\nThe file\n" + path +
                             "\nhas been changed by another program since it was " +
                             (m_stampedBySave ? "saved" : "opened") +
                             " here.\n\nWould you like to replace it with this document?",
                         wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES;
}

void CKorvaneDoc::StampFile(const std::string& path)
{
    m_stampedPath = path;
    m_fileStamp = platform::FileStamp::Of(path);
    m_stampedBySave = true;
}

bool CKorvaneDoc::Save()
{
    // An unnamed document, or one whose file cannot be written, asks for a name.
    const std::string path = GetFilename().utf8_string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    const bool writable = !path.empty() && GetDocumentSaved() && std::filesystem::exists(status) &&
                          (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    return DoSave(writable ? path : std::string(), true);
}

bool CKorvaneDoc::SaveAs()
{
    const bool wasNew = (m_flags & kNewDocument) != 0;
    m_flags |= kNewDocument;
    InvalidatePreview();
    if (!m_summaryInfo)
        ResetSummaryInfo();
    m_summaryInfo->ResetRevision();
    m_summaryInfo->ResetEditTime();
    m_summaryInfo->RecordCreateDate();
    m_bitmapData.m_fileName.clear();
    const bool saved = DoSave(std::string(), true);
    if (!saved && !wasNew)
        m_flags &= ~std::uint32_t(kNewDocument);
    UpdateTemplateModeFromPath(GetFilename().utf8_string());
    return saved;
}

int CKorvaneDoc::LoadFromTemplate(const std::string& path, const std::string& name)
{
    try {
        if (platform::CompoundFile::Probe(path) != platform::CompoundFile::FileKind::compound)
            return 0;
        const std::unique_ptr<platform::CompoundFile> compound =
            platform::CompoundFile::Open(path, platform::CompoundFile::Access::readOnly);
        ResetSummaryInfo();
        LoadFromRoot(compound->Root());
    } catch (const std::exception&) {
        return 0;
    }
    SetModified(true, true);
    m_flags |= kSettingsChanged;
    m_templateName = name;
    m_flags |= kCreatedFromTemplate;
    return 1;
}
