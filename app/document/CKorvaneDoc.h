#pragma once
// The program's document: one picture or animation of 3-D text. It owns the scene, the
// camera, the undo stack shared by every object of the scene, the picture extents, the
// picture, print and animation settings and the effect list. The views ask it for the
// three views, the animation time and status-bar progress, and tell it when the scene
// changed; they get their bars from their frame's window. It also renders the scene
// off-screen into pictures of any size.
//
// The bars, views and frames are made above the document: it reaches them through the
// faces they take on for it (DocumentBars, DocumentView, DocumentFrame), and tells what
// happens to it to those who follow it (DocumentObserver).
#include "document/DocumentBars.h"
#include "document/DocumentObserver.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffectList.h"
#include "picturedata/CPrintData.h"

#include "animation/CAnimationParameters.h"
#include "imaging/Bitmap.h"
#include "color/CColor.h"
#include "scene/CCameraObject.h"
#include "render/CProjection.h"
#include "render/ExtentObject.h"
#include "scene/C3DObjectStack.h"
#include "render/CDrawingParameters.h"
#include "scene/CSceneObject.h"
#include "system/FileStamp.h"

#include <wx/dataobj.h>
#include <wx/docview.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAnimation;
class CAnimationList;
class CArchive;
class CBitmapEffect;
class CDocSummaryInfo;
class CGLMemoryDIB;
class CMaterial;
class CMaterialList;
class CMemoryMappedDIB;
class DocumentApply;
class wxUpdateUIEvent;
namespace platform {
class Storage;
}

// What the views hear once a file has been read into their document: they and the bars
// they attached were made before the reading, with a new document's camera and scene.
class DocumentReadHint : public wxObject {};

class CKorvaneDoc : public wxDocument {
    wxDECLARE_DYNAMIC_CLASS(CKorvaneDoc);

public:
    // Bits of the document flags.
    enum : std::uint32_t {
        kAlignWithSelected = 0x2,
        kDragSource = 0x4,
        kNewDocument = 0x8,
        kSettingsChanged = 0x10,
        kCreatedFromTemplate = 0x20,
        kTemplateMode = 0x40,
        kPreviewStale = 0x80,
    };
    // The file version this program writes.
    static constexpr std::uint32_t kCurrentFileVersion = 0x20000;
    // Bit of the render state: the render target and output picture are made.
    static constexpr std::uint32_t kRenderingPrepared = 0x1;
    // Values of the motion drawing mode (drawing-mode bits of the drawing parameters).
    enum MotionDrawingMode : int { motionRender = 0, motionOutline = 1, motionBox = 2 };

    // Extents 300 x 300 pixels with the crop marks on them; new, picture stale; scene
    // and camera on the undo stack and attached to each other; the clipboard formats
    // registered by the first document.
    CKorvaneDoc();
    CKorvaneDoc(const CKorvaneDoc&) = delete;
    CKorvaneDoc& operator=(const CKorvaneDoc&) = delete;
    // Detaches the scene from the camera and empties the undo stack without deleting its
    // entries (they belong to the objects).
    ~CKorvaneDoc() override;

    // ---- Framework ----
    // A fresh summary information (open and created now, one page, "Korvane"); a
    // document made from a template records the template's name, modified. Then new and
    // picture stale.
    bool OnNewDocument() override;
    // A fresh summary information, the new flag cleared, the framework's open, then
    // template mode from the file name.
    bool OnOpenDocument(const wxString& filename) override;
    // Records the save in the summary information, asks for the summary of a new
    // document, clears new and settings-changed, takes the file title, then saves.
    bool OnSaveDocument(const wxString& filename) override;
    // Clears the selection, detaches the bars, closes, and takes the temporary materials
    // of an older program's file back out of the material library.
    bool OnCloseDocument() override;
    // While the picture view generates an animation the document stays: the generation
    // is cancelled, and the close comes again once it has stopped.
    bool Close() override;
    // "Do you want to save changes to NAME?" with Yes, No and Cancel: wxYES, wxNO or
    // wxCANCEL. Asking changes nothing.
    int AskToSaveChanges() const;
    // The question of a closing document, modified: Yes saves (true when saved), No
    // drops the changes (true), Cancel keeps the document (false).
    bool OnSaveModified() override;
    // Plain access to the framework's modified flag.
    bool IsModified() const override { return wxDocument::IsModified(); }
    void SetModifiedFlag(bool modified = true) { Modify(modified); }
    // No document is ever embedded in another program's document here.
    bool IsEmbedded() const { return false; }
    bool IsInPlaceActive() const { return false; }

    // The update rule of Save: without undo snapshots, summary edits or settings changes
    // the document is unmodified again; Save is enabled while the document is modified.
    void OnUpdateFileSave(wxUpdateUIEvent& event);

    // ---- Views and frames ----
    // The first, second and third view of the document (edit, animation, picture);
    // nullptr when absent.
    wxView* GetEditView() const { return GetViewAt(0); }
    wxView* GetAnimationView() const { return GetViewAt(1); }
    wxView* GetPreviewView() const { return GetViewAt(2); }
    // Activates the view's frame; nothing without the view.
    void ActivateEditFrame() { ActivateViewFrame(GetEditView()); }
    void ActivateAnimationFrame() { ActivateViewFrame(GetAnimationView()); }
    void ActivatePreviewFrame() { ActivateViewFrame(GetPreviewView()); }

    // ---- Followers ----
    // `observer` is told what happens to the document from now on, until it unsubscribes
    // or the document closes; subscribing twice changes nothing.
    void Subscribe(DocumentObserver* observer);
    void Unsubscribe(DocumentObserver* observer);
    bool IsSubscribed(const DocumentObserver* observer) const;

    // ---- Bars ----
    // The main window's services to the document; none until the main window exists.
    DocumentBars* GetBars() const;
    // The scene, selected and camera tool windows take this camera and selection, and
    // the previews the rotation increment and the motion drawing mode.
    void OnShowControlBars(CCameraObject* camera, C3DObject* selection);

    // ---- Status-bar progress ----
    // Forwarded to the main window's status-bar progress: 1, or 0 without a main window
    // (so storage and rendering call them unconditionally).
    int BeginProgress(bool showCancel = false, int* cancelFlag = nullptr);
    int ShowProgressControl();
    int HideProgressControl();
    int SetProgressText(const std::string& text);
    int SetProgressTextId(unsigned id);
    int SetProgressSecondaryText(const std::string& text);
    int SetProgressSecondaryTextId(unsigned id);
    int SetProgressRange(int low, int high);
    int SetProgressPosition(int position);
    int EndProgress();
    // The progress window of the visible status bar of the main window; nullptr when
    // none is visible. Geometry construction reports through it.
    CProgressTextWindow* GetProgressWindow() const;

    // ---- Changes ----
    // Sets the modified flag; with `pictureStale` also marks the picture stale.
    void SetModified(bool modified, bool pictureStale);
    void InvalidatePreview() { m_flags |= kPreviewStale; }
    // Modified with the picture stale, all views updated, tool-bar previews refreshed.
    void SceneChanged();
    // The lighting tool bar changed the lights: modified with the picture stale, all
    // views updated.
    void LightsChanged();
    // Tells the followers the selection; with `updateViews` also updates all views.
    void UpdateSelectionBars(int updateViews);
    // Tells the followers that an undo took the document back.
    void RefreshBarsAfterUndo();

    // ---- Apply ----
    // "Apply Now" of each editor mode runs the command its property bar made (none
    // without the bar). The scene editor's writes the pages, rebuilds the selection's
    // geometry with progress and rolls the command back when that build is stopped or
    // fails (the document then stays as it was), else zooms or notifies; the document
    // is modified.
    void ApplySceneSettings(DocumentApply* apply = nullptr);
    // The animation editor's writes the pages; the document is modified.
    void ApplyAnimationSettings(DocumentApply* apply = nullptr);
    // The picture editor's writes the pages unless the shown page refuses a value; the
    // document is then modified, its picture stale when the command changes it.
    void ApplyPreviewSettings(DocumentApply* apply = nullptr);

    // ---- Animation time ----
    // The stored times while the animation has a total time, else 0.
    double GetCurrentAnimationTime() const;
    double GetWorkingTime() const;
    // Stores a new time and passes it to the bars; the same time does nothing.
    void SetCurrentAnimationTime(double time);
    // Stores a new working time; the document is then modified with its picture stale.
    void SetWorkingTime(double time);
    // Frame numbers of the times, mirrored for a reversed animation; 0 without total time.
    int GetCurrentFrame() const;
    int GetWorkingFrame() const;
    // Tells the followers the current time (the tool-bar previews show the scene at it).
    virtual void PassCurrentTimeToBars();

    // ---- Increments and drawing while moving ----
    double GetPanIncrement() const { return m_panIncrement; }
    void SetPanIncrement(double increment) { m_panIncrement = increment; }
    double GetRotationIncrement() const { return m_rotationIncrement; }
    void SetRotationIncrement(double degrees);
    // 0 render, 1 outline, 2 box; other values are ignored.
    void SetMotionDrawingMode(int mode);
    int GetMotionDrawingMode() const;
    // The drawing-mode bits themselves.
    std::uint32_t GetMotionDrawingFlags() const { return m_motionDrawingMode; }

    // ---- Template mode ----
    void SetTemplateMode();
    void ClearTemplateMode();
    bool IsTemplateMode() const { return (m_flags & kTemplateMode) != 0; }
    // On for the extension "kvt" in any case, off for any other; no extension changes
    // nothing.
    void UpdateTemplateModeFromPath(const std::string& path);
    const std::string& GetTemplateName() const { return m_templateName; }

    // ---- Selection ----
    C3DObject* GetSelection() const { return m_selection; }
    // A single pick; see the selection rules in the source.
    int SelectObject(C3DObject* object);
    // A pick with the add-to-selection modifier.
    int ToggleObjectInSelection(C3DObject* object);
    // Puts the selection into a new temporary group node in its place.
    void WrapSelectionInGroup();
    // 1 when a temporary group was dissolved, else 0.
    int ClearSelection();
    bool IsAlignWithSelected() const { return (m_flags & kAlignWithSelected) != 0; }
    void SetAlignWithSelected() { m_flags |= kAlignWithSelected; }

    // ---- Contents ----
    CSceneObject* GetScene() { return &m_scene; }
    CCameraObject* GetCamera() { return &m_camera; }
    C3DObjectStack* GetUndoStack() { return &m_undoStack; }
    CDocSummaryInfo* GetSummaryInfo() const { return m_summaryInfo.get(); }
    const ExtentObject& GetExtents() const { return m_extents; }
    ExtentObject* GetExtentsPointer() { return &m_extents; }
    // Copies the extents, sizes the camera's picture to them and re-lays out the frames.
    void SetExtents(const ExtentObject& extents);
    CAnimationParameters* GetAnimationParameters() { return &m_animationParameters; }
    CPrintData* GetPrintData() { return &m_printData; }
    // Takes print settings that differ; modified without making the picture stale.
    void SetPrintData(const CPrintData* printData);
    std::uint32_t GetFileVersion() const { return m_fileVersion; }
    void SetFileVersion(std::uint32_t version) { m_fileVersion = version; }
    int IsFirstObjectPending() const { return m_firstObjectPending; }
    void SetFirstObjectPending(int pending) { m_firstObjectPending = pending; }
    int IsSelectionArchive() const { return m_selectionArchive; }
    void SetSelectionArchive(int on) { m_selectionArchive = on; }
    int IsContentsOnly() const { return m_contentsOnly; }
    void SetContentsOnly(int on) { m_contentsOnly = on; }
    const std::string& GetFileTitle() const { return m_fileTitle; }
    std::uint32_t& Flags() { return m_flags; }
    std::uint32_t GetFlags() const { return m_flags; }
    bool IsSettingsChanged() const { return (m_flags & kSettingsChanged) != 0; }
    std::string GetTitleText() const { return GetTitle().utf8_string(); }

    // ---- Picture settings and effects ----
    // The picture settings after filling their gaps: an empty folder becomes the folder
    // pictures were last exported to, an empty file name the title up to its last ".",
    // a negative picture type BMP.
    CBitmapData* GetBitmapData();
    // A document's name up to its last "." (the whole name without one): the picture
    // name it gives.
    static std::string NameStem(std::string name);
    // Takes settings that differ: modified with the picture stale, settings changed.
    void SetBitmapData(const CBitmapData* settings);
    CBitmapEffectList* GetBitmapEffectList() { return &m_bitmapEffectList; }
    // Shows the effect's progress text as the second progress line and applies it; with
    // `append` the effect joins the tail of the list, which then owns it, and the
    // document is modified. Returns 1.
    int ApplyBitmapEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append);
    // Every effect of the list, head to tail, without appending; a stop asked for
    // (IsStopRequested) ends it between two effects. Returns 1.
    int ApplyBitmapEffects(platform::Bitmap* bitmap);

    // ---- Off-screen rendering ----
    int PrepareRendering();
    // Renders one frame at `time` into the output picture and, when given, the bitmap.
    // Returns 0, with the bitmap freed, when a stop was asked for (IsStopRequested).
    int RenderPicture(double time, platform::Bitmap* bitmap, int firstFrame);
    // Asked between the steps of RenderPicture (bands, transfer) and while anti-aliasing
    // whether the render is to stop; an empty function renders to the end.
    void SetRenderInterrupt(std::function<bool()> interrupted) { m_renderInterrupt = std::move(interrupted); }
    // Whether the work in progress is to stop: the render interrupt says so, or the
    // progress's Cancel (or Esc, or a close) set the progress's stop flag. Asked between
    // the bands of a render, the rows of the anti-aliasing shrink, the frames of a motion
    // blur's accumulation and the effects of a picture.
    bool IsStopRequested() const;
    int FreeRendering();
    int ResetRenderFlags();
    // The picture's width and height in whole pixels at the picture resolution.
    CSize GetPictureSizeInPixels() const;
    // Colour reduction and GIF transparency of a rendered picture. Returns 1.
    int ApplyPictureColorSettings(platform::Bitmap* bitmap);
    // For palette settings 1 to 3: the colour becomes the nearest entry of that fixed
    // palette, whose index is returned.
    int SnapToPaletteColor(CColor* color) const;
    // The index of the bitmap's palette entry nearest to the colour; -1 without a bitmap
    // or above 8 bits.
    static int FindNearestPaletteIndex(std::uint32_t color, const platform::Bitmap* bitmap);
    // The product palette (red + 8 x green + 64 x blue), in which 8-bit targets render.
    static std::vector<platform::RgbQuad> GetProductPalette();
    bool IsRenderingPrepared() const { return (m_renderState & kRenderingPrepared) != 0; }
    int GetOutputWidth() const { return m_outputWidth; }
    int GetOutputHeight() const { return m_outputHeight; }
    const CColor& GetRenderBackground() const { return m_renderBackground; }
    int GetTransparentIndex() const { return m_transparentIndex; }
    CDrawingParameters* GetRenderParameters() { return &m_renderParameters; }
    CGLMemoryDIB* GetRenderTarget() const { return m_renderTarget; }
    CMemoryMappedDIB* GetOutputPicture() const { return m_outputPicture; }

    // ---- Storage (CKorvaneDocFile.cpp) ----
    // Stores or loads the contents: the header (version, selection flag, program
    // version), the settings, the camera, the three views' states and the scene, or
    // only the selected object with the scene's settings. A whole store also writes the
    // summary information and the preview into the root storage when one is open. An
    // archive failure is shown to the user here (one of the load or save messages) and
    // leaves as CUserException (shell/CUserException.h), which callers take as a failure
    // already reported.
    void Serialize(CArchive& ar);
    // Serialize with `object` as the selection and the selection flag set; both are
    // restored afterwards. Clipboard and drag data.
    void SerializeSelection(CArchive& ar, C3DObject* object);
    // Serialize without progress, summary information or preview.
    void SerializeContentsOnly(CArchive& ar);
    // The readers of the body of each document version.
    void DeserializeVersion1(CArchive& ar, std::uint32_t version);
    void DeserializeVersion2(CArchive& ar, std::uint32_t version);
    void DeserializeVersion3(CArchive& ar, std::uint32_t version);
    void DeserializeVersion4(CArchive& ar, std::uint32_t version);
    void DeserializeVersion5(CArchive& ar, std::uint32_t version);
    void DeserializeVersion6(CArchive& ar, std::uint32_t version);
    void DeserializeVersion7(CArchive& ar, std::uint32_t version);
    void DeserializeVersion8(CArchive& ar, std::uint32_t version);
    void DeserializeVersion9(CArchive& ar, std::uint32_t version);
    // The framework's save logic: without a path, asks for one (Save As for `replace`,
    // Save Copy otherwise); then saves; with `replace` the path becomes the document's.
    bool DoSave(const std::string& path, bool replace);
    // File Save and Save As.
    bool Save() override;
    bool SaveAs() override;
    // Whether a surface of the scene is bound to this very material.
    bool UsesMaterial(const CMaterial* material) const { return m_scene.UsesMaterial(material); }
    // Loads a template file into this document as a new, modified document made from
    // the template `name`. 0 when the file cannot be read (nothing is shown).
    int LoadFromTemplate(const std::string& path, const std::string& name);
    // The root storage of the file being read or written; nullptr outside a save or load.
    platform::Storage* GetRootStorage() const { return m_rootStorage; }

    // ---- Clipboard ----
    // "Korvane Image", "Korvane Animation" and "Korvane Animation List", registered by
    // the first document constructed.
    static const wxDataFormat& GetImageClipboardFormat() { return s_imageFormat; }
    static const wxDataFormat& GetAnimationClipboardFormat() { return s_animationFormat; }
    static const wxDataFormat& GetAnimationListClipboardFormat() { return s_animationListFormat; }

    // ---- Edit commands and the clipboard (CKorvaneDocEdit.cpp, CKorvaneDocClipboard.cpp) ----
    // A new empty text, undoable, added last to the scene and selected.
    void CreateText();
    // The temporary group of several picked objects becomes a permanent group, or a
    // permanent group goes back to being a temporary one.
    void GroupSelection();
    void UngroupSelection();
    // The draw-order commands (Draw First, Last, Sooner, Later) on the selection.
    void MoveSelectionInDrawOrder(int commandId);
    // Marks the selection deleted (it stays in the tree until the next save); with
    // `snapshot` first cleared of its selection marks and saved to undo, with `refresh`
    // the bars and views show the change.
    void DeleteSelection(int snapshot, int refresh);
    // Takes back the newest undo snapshot.
    void Undo();
    void ClearSelectedRotation();
    // Asks for a 3D Studio file and imports it.
    void Import();
    // Imports the file as a new undoable object of the scene, selected; 1 on success.
    // A file that cannot be read shows the import error and changes nothing.
    int Import3DStudioFile(const std::string& path);
    // Copy puts the selection on the clipboard as "Korvane Image", or without a
    // selection the picture of the whole scene; Cut copies, then deletes the selection.
    void Copy();
    void Cut();
    // Adds the clipboard's "Korvane Image" to the scene.
    void Paste();
    // Reads one object from a "Korvane Image" payload and adds it, undoable, as the
    // scene's last child, selected. 0, changing nothing, for a payload that does not
    // hold exactly one scene object.
    int PasteObject(const std::vector<std::uint8_t>& payload);
    // The animation clipboard: the animation of the time line's selected row, else the
    // selection's whole animation list.
    void DeleteAnimation();
    void CopyAnimation();
    void CutAnimation();
    void PasteAnimation();
    // Appends the animations of a "Korvane Animation" (`list` false) or "Korvane
    // Animation List" payload to the selection; 0, adding nothing, for a damaged payload
    // or without a selection.
    int PasteAnimationPayload(const std::vector<std::uint8_t>& payload, bool list);
    // After the user agreed, removes every animation of the scene.
    void DeleteAllAnimations();
    // Hands a saved copy of the document to the desktop's mail program as an attachment.
    // False when the copy cannot be saved or the mail program cannot be started.
    bool SendMail();
    // True when the clipboard offered that format at its last change, as the toolkit
    // reported it; it never waits for the clipboard, so update handlers may ask.
    static bool ClipboardOffers(const wxDataFormat& format);
    // The animation of the time line's selected row; none while no row is selected.
    virtual CAnimation* GetSelectedTimeLineAnimation() const;

protected:
    // The compound file: "Contents", the summary information and "Preview Image".
    bool DoSaveDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;

private:
    // Binds the edit, clipboard, animation, import and mail commands and their updates.
    void BindEditCommands();
    // Appends an animation to the selection's animation set, which takes it.
    void AddAnimationToSelection(CAnimation* animation);
    // Reads the animations of a payload onto the end of `scratch`, which owns nothing;
    // false, adding nothing, for a damaged payload.
    bool ReadAnimationPayload(const std::vector<std::uint8_t>& payload, bool list, CAnimationList& scratch);
    // Appends the animations of `scratch` to the selection as one undoable edit and
    // empties it; without a selection they are deleted.
    void AppendAnimations(CAnimationList& scratch);
    // Adds a new object to the scene as an undoable creation (undo marks it deleted
    // again), selected.
    void AddCreatedObject(C3DObject* object);
    // Every view zooms to the scene when the new object is its only one; the tool-bar
    // previews show it.
    void ZoomToOnlyObject();

    wxView* GetViewAt(int index) const;
    // Parts of Serialize and the readers (CKorvaneDocFile.cpp).
    void StoreContents(CArchive& ar);
    void LoadContents(CArchive& ar);
    void StoreViewStates(CArchive& ar);
    void ReadViewStates(CArchive& ar, int count);
    void ReadScene(CArchive& ar, bool older);
    // Reads the contents stream and the summary of an open compound file's root, telling
    // `progress` (when given) how much of the contents it has read, in percent.
    void LoadFromRoot(platform::Storage& root, const std::function<void(int percent)>& progress = {});
    // Before a save to `path`: false, with a message, when another open document shows
    // that file; false when the file is this document's own, another program has changed
    // it since it was opened or saved here, and the user would not replace it.
    bool MaySaveTo(const std::string& path) const;
    // Remembers the file as it is on disk now, as this document's file just read or written.
    void StampFile(const std::string& path);
    // Pixels per inch of the picture: the custom, else the predefined, else the screen's.
    int GetPictureResolution() const;
    static void ActivateViewFrame(wxView* view);
    // A summary information with the open and creation times now, one page, "Korvane".
    void ResetSummaryInfo();
    // Tells the followers that the scene changed (the tool-bar previews draw it again).
    void RefreshToolbarPreviews();
    // Zooms every view to the scene's extents ("Extents - All Views").
    void ZoomAllViewsToExtents();
    // Tells the followers the rotation increment and the motion drawing mode with fast
    // render (the tool-window previews turn and draw drags by them).
    void PassIncrementsToPreviews();
    // The frames' titles and the document's tab follow the document's title.
    void RefreshFrameTitles();
    // Tells the followers to let go of the document's camera, selection and picture
    // (the main window's bars); the animation's are let go earlier, in DetachAnimationBars.
    void DetachBars();
    // Tells the followers to let go of the document's animations, camera and parameters
    // (the time line and the animation property bar, dropping their unapplied edits).
    void DetachAnimationBars();
    // The material list of an older program's scene, taken out of the library on close.
    // Takes the temporary materials of the list out of the library and empties the list.
    void RemoveTemporaryMaterials(CMaterialList* materials);
    // Tells every follower, in the order they subscribed; one that unsubscribes meanwhile
    // is told nothing more.
    void Publish(const std::function<void(DocumentObserver&)>& notify);
    // Every follower leaves the list and is told that the document closed.
    void ReleaseObservers();

    std::unique_ptr<CDocSummaryInfo> m_summaryInfo;
    std::vector<DocumentObserver*> m_observers;
    std::uint32_t m_fileVersion = kCurrentFileVersion;
    std::uint32_t m_flags = 0;
    C3DObject* m_selection = nullptr;
    CSceneObject m_scene;
    CCameraObject m_camera;
    int m_firstObjectPending = 0;
    int m_selectionArchive = 0;
    int m_contentsOnly = 0;
    // Indexed: a node going away takes its own entries off without a walk over the
    // stack, which holds an entry for every character of every text snapshot.
    C3DObjectStack m_undoStack{10, true};
    ExtentObject m_extents;
    std::string m_templateName;
    std::string m_fileTitle;
    CBitmapData m_bitmapData;
    CBitmapEffectList m_bitmapEffectList{10};
    CPrintData m_printData;
    double m_panIncrement = 0.1;
    double m_rotationIncrement = 5.0;
    std::uint32_t m_motionDrawingMode = CDrawingParameters::Render;
    CAnimationParameters m_animationParameters;
    double m_currentAnimationTime = 0.0;
    double m_workingTime = 0.0;
    CColor m_renderBackground;
    int m_transparentIndex = -1;
    CGLMemoryDIB* m_renderTarget = nullptr;
    std::uint32_t m_renderState = 0;
    CDrawingParameters m_renderParameters;
    CProjection m_renderProjection;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    CMemoryMappedDIB* m_outputPicture = nullptr;
    std::function<bool()> m_renderInterrupt;
    platform::Storage* m_rootStorage = nullptr;
    // The document's file as it was on disk when it was last read or written here.
    std::string m_stampedPath;
    platform::FileStamp m_fileStamp;
    bool m_stampedBySave = false;
    // The file being opened, while its contents are read: named when they are cut short.
    const std::string* m_openingFile = nullptr;

    static wxDataFormat s_imageFormat;
    static wxDataFormat s_animationFormat;
    static wxDataFormat s_animationListFormat;
};
