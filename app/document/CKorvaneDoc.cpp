#include "document/CKorvaneDoc.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/DocumentBars.h"
#include "document/DocumentFrame.h"
#include "document/DocumentSheet.h"
#include "document/DocumentView.h"
#include "document/SummarySheet.h"
#include "dialogs/AppMessageBox.h"
#include "program/ApplicationServices.h"
#include "program/ProgramGlobals.h"

#include "image/CMemoryMappedDIB.h"
#include "imaging/PictureFile.h"
#include "material/CMaterialList.h"
#include "render/CGLMemoryDIB.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

wxIMPLEMENT_DYNAMIC_CLASS(CKorvaneDoc, wxDocument);

wxDataFormat CKorvaneDoc::s_imageFormat;
wxDataFormat CKorvaneDoc::s_animationFormat;
wxDataFormat CKorvaneDoc::s_animationListFormat;

namespace {

constexpr float kNewExtent = 300.0f;
// The longest file title kept, as the system's path limit.
constexpr std::size_t kMaxFileTitle = 260;

// Puts the imaging status callback back as it was, however the work ends.
struct StatusCallbackRestore {
    platform::StatusCallback callback;
    ~StatusCallbackRestore() { platform::SetStatusCallback(callback); }
};

} // namespace

CKorvaneDoc::CKorvaneDoc()
{
    m_extents.SetDefinedExtents(CSVector2D(kNewExtent, kNewExtent));
    m_extents.SetUnits(ExtentObject::pixels);
    m_extents.SetCropMarksToExtents();
    m_flags |= kNewDocument;
    InvalidatePreview();
    m_scene.AttachExternalUndoStack(&m_undoStack);
    m_camera.AttachExternalUndoStack(&m_undoStack);
    m_camera.AttachScene(&m_scene);
    m_camera.SetShowTextures();
    m_camera.SetShowAnimations();
    if (s_imageFormat.GetType() == wxDF_INVALID) {
        s_imageFormat.SetId("Korvane Image");
        s_animationFormat.SetId("Korvane Animation");
        s_animationListFormat.SetId("Korvane Animation List");
    }
    BindEditCommands();
    BindDocumentSheetCommand(this);
    BindSummarySheetCommand(this);
}

CKorvaneDoc::~CKorvaneDoc()
{
    ReleaseObservers();
    FreeRendering();
    m_camera.AttachScene(nullptr);
    // The entries belong to the objects; the objects must not reach the stack once it
    // has gone, whichever of them is destroyed first. Their snapshots keep the stack's
    // address too, and are dropped while the stack still exists.
    while (C3DObject* object = m_undoStack.Pop())
        object->ClearUndo();
    m_undoStack.RemoveAll();
    m_scene.AttachExternalUndoStack(nullptr);
    m_camera.AttachExternalUndoStack(nullptr);
}

// ---- Framework ----

void CKorvaneDoc::ResetSummaryInfo()
{
    m_summaryInfo = std::make_unique<CDocSummaryInfo>();
    m_summaryInfo->RecordOpenTime();
    m_summaryInfo->RecordCreateDate();
    m_summaryInfo->SetPageCount(1);
    m_summaryInfo->SetAppName("Korvane");
}

bool CKorvaneDoc::OnNewDocument()
{
    // The framework's step names the document; it needs the document manager.
    if (GetDocumentManager() && !wxDocument::OnNewDocument())
        return false;
    // The framework also makes that name the file name, a relative path that Save would
    // write without asking; a new document has no file until the user names one.
    SetFilename(wxString(), false);
    // A document the user asks for (File New, through the document manager) is set up by
    // the New File wizard; without templates it stays as constructed.
    if (GetDocumentManager() && !IsEmbedded())
        TheApplication().RunNewFileWizard(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, this);
    RefreshToolbarPreviews();
    ResetSummaryInfo();
    if (m_flags & kCreatedFromTemplate) {
        m_summaryInfo->SetTemplate(m_templateName);
        m_summaryInfo->SetChanged(true);
        m_flags |= kSettingsChanged;
        SetModified(true, true);
        m_flags &= ~std::uint32_t(kCreatedFromTemplate);
    }
    m_flags |= kNewDocument;
    InvalidatePreview();
    return true;
}

bool CKorvaneDoc::OnOpenDocument(const wxString& filename)
{
    ResetSummaryInfo();
    m_flags &= ~std::uint32_t(kNewDocument);
    if (!wxDocument::OnOpenDocument(filename))
        return false;
    UpdateTemplateModeFromPath(filename.utf8_string());
    DocumentReadHint read;
    UpdateAllViews(nullptr, &read);
    return true;
}

bool CKorvaneDoc::OnSaveDocument(const wxString& filename)
{
    if (!m_summaryInfo)
        ResetSummaryInfo();
    CDocSummaryInfo& info = *m_summaryInfo;
    info.RecordSaveDate();
    info.IncrementRevision();
    info.AddEditTime();
    info.RecordOpenTime();
    info.SetWordCount(std::uint32_t(m_scene.GetEditableDescendentCount()));
    info.SetCharCount(std::uint32_t(m_scene.GetTemplateDescendentCount()));
    if ((m_flags & kNewDocument) && !IsEmbedded()) {
        UpdateTemplateModeFromPath(filename.utf8_string());
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        if (parent)
            SummarySheet::Run(parent, info, IsTemplateMode());
    }
    // After the first save's summary sheet, so that the author named there is the one
    // recorded as having saved.
    info.SetLastAuthor(info.GetAuthor());
    m_flags &= ~std::uint32_t(kNewDocument | kSettingsChanged);
    if (!filename.empty()) {
        m_fileTitle = std::filesystem::path(filename.utf8_string()).filename().string();
        if (m_fileTitle.size() > kMaxFileTitle)
            m_fileTitle.resize(kMaxFileTitle);
    }
    return wxDocument::OnSaveDocument(filename);
}

bool CKorvaneDoc::Close()
{
    if (DocumentView* preview = DocumentView::Of(GetPreviewView())) {
        if (preview->CloseAfterGeneration([this] {
                wxDocManager* manager = GetDocumentManager();
                if (manager && manager->GetDocuments().Member(this))
                    manager->CloseDocument(this);
            }))
            return false;
    }
    return wxDocument::Close();
}

int CKorvaneDoc::AskToSaveChanges() const
{
    return AppMessageBox("Do you want to save changes to " + GetUserReadableName().utf8_string() + "?",
                         wxYES_NO | wxCANCEL | wxICON_QUESTION, GetDocumentWindow());
}

bool CKorvaneDoc::OnSaveModified()
{
    if (!IsModified())
        return true;
    switch (AskToSaveChanges()) {
    case wxYES:
        return Save();
    case wxNO:
        Modify(false);
        return true;
    default:
        return false;
    }
}

bool CKorvaneDoc::OnCloseDocument()
{
    // While the document closes, its frames' activations change no editor mode.
    DocumentBars* bars = IsInPlaceActive() ? nullptr : DocumentBars::OfMainWindow();
    if (bars)
        bars->BeginDocumentClose(this);
    // The materials an older program's file brought into the library were added when
    // the file was read; unless a save kept them (it records the current version), they
    // leave the library with the document.
    CMaterialList temporary;
    if (m_fileVersion < kCurrentFileVersion)
        m_scene.GetTemporaryMaterialList(&temporary);
    // The bars show the document in front. A document that closes behind it (a tab
    // closed in the background, or a file that failed to open and was never shown)
    // leaves them to that one.
    const wxDocManager* manager = GetDocumentManager();
    const wxDocument* front = manager ? manager->GetCurrentDocument() : nullptr;
    const bool shown = !front || front == this;
    // The animation bars may show an animation of the selection, and clearing a temporary
    // group selection deletes it with its animations: they let go first, dropping edits
    // that could no longer be applied to anything.
    if (shown)
        DetachAnimationBars();
    if (m_selection)
        ClearSelection();
    if (shown) {
        // The bars forget this document's objects (each skipped while it does not exist).
        UpdateSelectionBars(0);
        DetachBars();
    }
    const bool closed = wxDocument::OnCloseDocument();
    if (bars)
        bars->EndDocumentClose(this);
    RemoveTemporaryMaterials(&temporary);
    ReleaseObservers();
    return closed;
}

void CKorvaneDoc::DetachBars()
{
    Publish([](DocumentObserver& observer) { observer.DocumentDetached(); });
}

void CKorvaneDoc::DetachAnimationBars()
{
    Publish([](DocumentObserver& observer) { observer.AnimationDetached(); });
}

void CKorvaneDoc::RemoveTemporaryMaterials(CMaterialList* materials)
{
    if (materials->IsEmpty())
        return;
    // The scene's slots still name these materials, but nothing draws the scene of a
    // closed document; the library is the materials' only owner.
    TheApplication().RemoveDocumentMaterialsFromLibrary(materials);
    materials->RemoveAll();
    if (DocumentBars* bars = GetBars())
        bars->RefreshMaterialCategories();
}

void CKorvaneDoc::OnUpdateFileSave(wxUpdateUIEvent& event)
{
    const bool summaryChanged = m_summaryInfo && m_summaryInfo->IsChanged();
    if (m_undoStack.IsEmpty() && !summaryChanged && !(m_flags & kSettingsChanged))
        SetModifiedFlag(false);
    event.Enable(IsModified());
}

// ---- Views and frames ----

wxView* CKorvaneDoc::GetViewAt(int index) const
{
    const wxList& views = GetViews();
    if (index < 0 || std::size_t(index) >= views.GetCount())
        return nullptr;
    return static_cast<wxView*>(views.Item(std::size_t(index))->GetData());
}

void CKorvaneDoc::ActivateViewFrame(wxView* view)
{
    if (!view)
        return;
    // A document's own frames come to the front in its tab of the main window.
    if (DocumentFrame* child = DocumentFrame::Of(view->GetFrame())) {
        child->MDIActivate();
        return;
    }
    if (wxWindow* frame = view->GetFrame()) {
        frame->Show();
        frame->Raise();
        frame->SetFocus();
    }
    view->Activate(true);
}

void CKorvaneDoc::RefreshFrameTitles()
{
    for (wxList::compatibility_iterator node = GetViews().GetFirst(); node; node = node->GetNext()) {
        auto* view = static_cast<wxView*>(node->GetData());
        if (DocumentFrame* child = DocumentFrame::Of(view ? view->GetFrame() : nullptr))
            child->OnUpdateFrameTitle(true);
    }
}

// ---- Changes ----

void CKorvaneDoc::SetModified(bool modified, bool pictureStale)
{
    SetModifiedFlag(modified);
    if (pictureStale)
        InvalidatePreview();
}

void CKorvaneDoc::SceneChanged()
{
    SetModified(true, true);
    UpdateAllViews();
    RefreshToolbarPreviews();
}

void CKorvaneDoc::LightsChanged()
{
    SetModified(true, true);
    UpdateAllViews();
}

void CKorvaneDoc::UpdateSelectionBars(int updateViews)
{
    // The followers learn the selection (the main window's property bar, selected tool
    // bar and, once made, time line while the document is in front).
    Publish([this](DocumentObserver& observer) { observer.SelectionChanged(m_selection); });
    if (updateViews)
        UpdateAllViews();
}

void CKorvaneDoc::RefreshToolbarPreviews()
{
    // The followers draw the scene again (the main window's tool-bar previews).
    Publish([](DocumentObserver& observer) { observer.SceneChanged(); });
}

void CKorvaneDoc::RefreshBarsAfterUndo()
{
    // The followers reload what they show of the document.
    Publish([](DocumentObserver& observer) { observer.UndoDone(); });
}

// ---- Animation time ----

double CKorvaneDoc::GetCurrentAnimationTime() const
{
    return m_animationParameters.GetTotalTime() > 0.0 ? m_currentAnimationTime : 0.0;
}

double CKorvaneDoc::GetWorkingTime() const
{
    return m_animationParameters.GetTotalTime() > 0.0 ? m_workingTime : 0.0;
}

void CKorvaneDoc::SetCurrentAnimationTime(double time)
{
    if (time == m_currentAnimationTime)
        return;
    m_currentAnimationTime = time;
    PassCurrentTimeToBars();
}

void CKorvaneDoc::PassCurrentTimeToBars()
{
    // The followers show the scene at the current time.
    const double time = GetCurrentAnimationTime();
    Publish([time](DocumentObserver& observer) { observer.AnimationTimeChanged(time); });
}

void CKorvaneDoc::SetWorkingTime(double time)
{
    if (time == m_workingTime)
        return;
    m_workingTime = time;
    m_flags |= kSettingsChanged;
    SetModified(true, true);
}

namespace {

int FrameOfTime(const CAnimationParameters& parameters, double time)
{
    if (parameters.GetTotalTime() <= 0.0)
        return 0;
    return parameters.FrameFromUnitTime(parameters.ShouldReverseAnimation() ? 1.0 - time : time);
}

} // namespace

int CKorvaneDoc::GetCurrentFrame() const
{
    return FrameOfTime(m_animationParameters, m_currentAnimationTime);
}

int CKorvaneDoc::GetWorkingFrame() const
{
    return FrameOfTime(m_animationParameters, m_workingTime);
}

// ---- Increments and drawing while moving ----

void CKorvaneDoc::SetRotationIncrement(double degrees)
{
    m_rotationIncrement = degrees;
    // The followers' trackballs turn by the new increment.
    Publish([degrees](DocumentObserver& observer) { observer.RotationIncrementChanged(degrees); });
    PassIncrementsToPreviews();
}

void CKorvaneDoc::SetMotionDrawingMode(int mode)
{
    static constexpr std::uint32_t kModeBits[] = {CDrawingParameters::Render, CDrawingParameters::Outline,
                                                  CDrawingParameters::ExtentsBox};
    if (mode < 0 || mode > 2)
        return;
    m_motionDrawingMode = kModeBits[mode];
    // The scene and selected tool bars' trackballs draw with these bits and fast render.
    PassIncrementsToPreviews();
}

int CKorvaneDoc::GetMotionDrawingMode() const
{
    if (m_motionDrawingMode & CDrawingParameters::Render)
        return motionRender;
    if (m_motionDrawingMode & CDrawingParameters::Outline)
        return motionOutline;
    return motionBox;
}

// ---- Template mode ----

void CKorvaneDoc::SetTemplateMode()
{
    m_flags |= kTemplateMode;
}

void CKorvaneDoc::ClearTemplateMode()
{
    m_flags &= ~std::uint32_t(kTemplateMode);
}

void CKorvaneDoc::UpdateTemplateModeFromPath(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (extension.size() < 2)
        return;
    extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == "kvt")
        SetTemplateMode();
    else
        ClearTemplateMode();
}

// ---- Contents ----

void CKorvaneDoc::SetExtents(const ExtentObject& extents)
{
    m_extents = extents;
    const CSize pixels = m_extents.GetPixelExtents();
    m_camera.SetUnscaledSize(pixels.cx, pixels.cy);
    // The frames of the edit and animation views lay the picture out again.
    for (wxView* view : {GetEditView(), GetAnimationView()})
        if (view && view->GetFrame())
            view->GetFrame()->SendSizeEvent();
    SetModified(true, true);
    m_flags |= kSettingsChanged;
    RefreshToolbarPreviews();
    if (DocumentView* preview = DocumentView::Of(GetPreviewView()))
        preview->PictureSizeChanged();
}

void CKorvaneDoc::SetPrintData(const CPrintData* printData)
{
    if (!printData || !(*printData != m_printData))
        return;
    m_printData = *printData;
    SetModified(true, false);
    m_flags |= kSettingsChanged;
}

// ---- Picture settings and effects ----

std::string CKorvaneDoc::NameStem(std::string name)
{
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

CBitmapData* CKorvaneDoc::GetBitmapData()
{
    if (m_bitmapData.m_folder.empty())
        m_bitmapData.m_folder = g_lastBitmapsFolder;
    if (m_bitmapData.m_fileName.empty())
        m_bitmapData.m_fileName = NameStem(GetTitleText());
    if (m_bitmapData.m_pictureType < 0)
        m_bitmapData.m_pictureType = CBitmapData::typeBmp;
    return &m_bitmapData;
}

void CKorvaneDoc::SetBitmapData(const CBitmapData* settings)
{
    if (!settings || !(*settings != m_bitmapData))
        return;
    m_bitmapData = *settings;
    SetModified(true, true);
    m_flags |= kSettingsChanged;
}

int CKorvaneDoc::ApplyBitmapEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append)
{
    if (!effect)
        return 1;
    SetProgressSecondaryText(effect->GetProgressText());
    effect->Apply(bitmap);
    if (append) {
        m_bitmapEffectList.AddTail(effect);
        SetModified(true, false);
    }
    return 1;
}

int CKorvaneDoc::ApplyBitmapEffects(platform::Bitmap* bitmap)
{
    // An effect asks the imaging status as it goes: while the effects of a render run, a
    // stop asked for ends the effect part way (it puts the picture back) as well as
    // between two effects.
    const platform::StatusCallback outer = platform::GetStatusCallback();
    const StatusCallbackRestore restore{outer};
    platform::SetStatusCallback([this, outer](int percent) {
        const int answer = outer ? outer(percent) : 1;
        return answer == 1 && IsStopRequested() ? platform::kUserAbort : answer;
    });
    for (POSITION pos = m_bitmapEffectList.GetHeadPosition(); pos && !IsStopRequested();)
        ApplyBitmapEffect(m_bitmapEffectList.GetNext(pos), bitmap, false);
    return 1;
}
