#pragma once
// The view of the export, print, preview and effects editor. It never draws with OpenGL:
// every picture it shows is rendered off-screen by the document at the picture's output
// size and colour depth and kept as a bitmap, one per frame slot of the document's
// animation, shown one at a time pixel for pixel, clipped to the picture's crop
// rectangle. Without a generated animation only the working frame's slot is filled (the
// still preview). The view generates the animation's frames, applies effects, plays the
// frames on its own worker thread, exports frames and animations, and steps through them.
//
// Painting never renders: the shown slot is composed once, when it becomes the shown one
// or changes, and painting blits the part of it inside the window. The playback worker
// composes each frame it plays into its own picture and hands it to the UI thread, which
// alone draws.
#include "views/CKorvaneView.h"

#include "image/CLeadBitmap.h"
#include "picture/PlaybackThread.h"

#include "afx/CRect.h"
#include "render/ExtentObject.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CBitmapEffect;
class CFileExportBitmap;
class CFramePrintout;
class CKorvanePrintDialog;
struct CPrintInfo;
class wxCloseEvent;
class wxThreadEvent;

class CKVPreviewView : public CKorvaneView {
    wxDECLARE_DYNAMIC_CLASS(CKVPreviewView);

public:
    // Bits of the state flags.
    enum : std::uint32_t {
        kFramesReady = 0x2,
        kGenerating = 0x4,
        kBackgroundLoaded = 0x8,
        kBuffersReady = 0x10,
        kRefreshPending = 0x20,
        // A still picture (or its background buffer) is being made; Esc stops it.
        kRenderingStill = 0x40,
    };
    // Commands and notifications.
    enum : int {
        ID_APPLY_NOW = 12321,
        ID_STOP_PLAYING = 33006,
        ID_PLAY = 33007,
        ID_FIRST_FRAME = 33009,
        ID_LAST_FRAME = 33010,
        ID_NEXT_FRAME = 33013,
        ID_PREVIOUS_FRAME = 33014,
        ID_UNDO_LAST_EFFECT = 33054,
        ID_EFFECTS_LIST = 33055,
        ID_EXPORT_FRAME = 33064,
        ID_EXPORT_ANIMATION = 33065,
        ID_DISPLAY_PREVIEW_FRAME = 33091,
        ID_GENERATE_ANIMATION = 33093,
        ID_DISPLAY_WORKING_FRAME = 33106,
        ID_SET_WORKING_FRAME = 33108,
        ID_PRINT_FRAME = 57607,
        ID_FIRST_EFFECT = 32975,
        ID_LAST_EFFECT = 32990,
        ID_TIME_LINE = 33005,
        ID_FRAME_STRIP = 33104,
        // The posted end of a playback (the window message WM_USER + 100).
        ID_PLAYBACK_DONE = 0x464,
    };
    // Messages and texts.
    enum : unsigned {
        kPreviewMemoryLow = 3011,
        kAnimationMemoryLow = 3012,
        kAnimationFailed = 3013,
        kPreviewFailed = 3014,
        kPreviewFailedMessage = 3015,
        kGeneratingBackground = 570,
        kSavingFile = 558,
        kGeneratingPreviewFrame = 593,
        kGeneratingFrame = 594,
        kGeneratingFirstFrameBlur = 595,
        kExportSelected = 1770,
        kExportEntire = 1771,
    };
    // Status panes.
    enum : int {
        ID_INDICATOR_WIDTH = 59151,
        ID_INDICATOR_HEIGHT = 59152,
        ID_INDICATOR_PREVIEW = 59153,
        ID_INDICATOR_RGB = 59155,
        ID_INDICATOR_INDEX = 59156,
        ID_INDICATOR_ANIMATION = 59157,
        ID_INDICATOR_PICTURE_FRAME = 59159,
    };

    CKVPreviewView();
    ~CKVPreviewView() override;

    bool CreateViewWindow(wxWindow* parent) override;
    void DestroyViewWindow() override;
    wxWindow* GetViewWindow() const override { return m_window; }
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

    // The picture's size in pixels: the view shows it pixel for pixel.
    CSize GetPictureSize() override;
    // The picture view keeps its scroll offset to itself (the camera offset of painting
    // and the mouse); the document's camera stays as the editors left it.
    void UpdateProjection() override {}
    void SetViewOffset(int x, int y) override;
    void Redraw() override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool GetPaneText(int paneId, std::string* text) override;

    // ---- Frames and the still preview ----
    int GeneratePreviewFrame();
    // The document's picture size changed: a shown view makes the picture again, at the
    // new size, when idle; a hidden one does when it is shown.
    void PictureSizeChanged() override
    {
        if (m_active)
            m_flags |= kRefreshPending;
    }
    int ShowFrame(int index, bool selectInStrip);
    void ResetFrames();
    bool AllocateFrames(int count);
    void FreeFrames();
    void UpdateMemoryEstimate();
    bool CheckPictureSize();
    CRect GetCropRectangle(bool shiftByOffset);
    void DrawCropLines(wxDC& dc);
    // False when the user stopped it; the buffers are then released.
    bool PrepareDisplayBuffers();
    void PaintBackgroundBuffer();
    void ReleaseDisplayBuffers();
    void UpdateFrameThumbnail(int index, bool select);
    void AttachFrameStrip();
    void UpdatePreviewOnIdle();
    void ReapplyEffects(platform::Bitmap* bitmap);
    void ApplyEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append);
    void RestoreWorkingFrame();
    // The imaging layer's progress: the main frame's progress position, or the abort
    // answer while a print job runs with the cancel flag set.
    static int ImagingStatusCallback(int percent);
    // "Apply Now" of the picture editor.
    void OnApplyNow();

    // ---- Generation and effects ----
    void OnGenerateAnimation();
    // The effect command `command` (32975 to 32990).
    void OnEffectCommand(int command);
    void OnUndoLastEffect();
    void OnEffectsList();
    // After the effect list was edited: the frames go and the working frame comes back
    // with the new list; the document is modified, its picture not stale.
    void EffectsListEdited();
    // Esc while generating or printing.
    void OnEscape();
    // Nothing closes under a generation: while one runs it is cancelled, `close` is kept
    // to run once it has stopped, and the answer is true. False (and `close` dropped)
    // when no generation runs.
    bool CloseAfterGeneration(std::function<void()> close) override;

    // ---- Playback ----
    void OnPlayAnimation();
    void OnStopPlayingAnimation();
    void StopPlayback();
    int OnPlaybackDone(int frame);
    bool IsPlaying() const { return m_playback.IsPlaying(); }
    bool IsPlaybackIdle() const { return m_playback.IsIdle(); }
    // Replaces the worker's clock (tests); nullptr brings the system clock back.
    void SetPlaybackClock(picture::PlaybackClock* clock);

    // ---- Export ----
    void OnExportFrame();
    void OnExportAnimation();
    // Writes one frame to `path`; a failure is told naming `shownPath` (the file the user
    // chose) when the frame goes into a scratch file standing in for it, else `path`. The
    // scratch file is written in place, keeping its lock.
    int SaveFrameToFile(CLeadBitmap& frame, const std::string& path, bool append, const std::string& shownPath = {});
    int WriteAviFile(const std::string& path);
    // The slots an animation export writes: the strip's selection when it holds more than
    // one, else every slot (less the last of a cyclic animation).
    std::vector<int> GetExportSlots();
    // Replaces the export dialog (tests): the hook gets the dialog and the path to fill and
    // returns wxID_OK or wxID_CANCEL. An empty hook brings the dialog back.
    using ExportDialogHook = std::function<int(CFileExportBitmap& dialog, std::string& path)>;
    static void SetExportDialogHook(ExportDialogHook hook);

    // ---- Printing ----
    // "Print Frame": the print dialog, then the current frame printed to the chosen queue
    // or PDF file. A direct print asks nothing and goes to the named queue, else the
    // default one.
    void OnFilePrint(bool direct = false, const std::string& printerName = {});
    // Makes the print dialog for the current frame and runs it (a direct print only
    // chooses its queue); false when there is nothing to print or the user cancelled.
    bool OnPreparePrinting(CPrintInfo* info);
    // Prints the frame on the job's device at the dialog's position.
    void OnPrint(wxDC* dc, CPrintInfo* info);
    void OnEndPrinting(wxDC* dc, CPrintInfo* info);
    // The job's abort procedure: non-zero to go on.
    static int PrintAbortProc(wxDC* dc, int code);
    // The printout of a prepared job, printed by a back end or shown by a preview.
    std::unique_ptr<CFramePrintout> CreateFramePrintout(CPrintInfo* info, const std::string& documentName);
    // The title a print job goes by: its first 31 characters.
    static std::string SpoolerDocumentName(const std::string& title);
    const std::string& GetPrintTitle() const { return m_printTitle; }
    // Replace the print dialog and the question for the PDF file (tests); the dialog hook
    // returns wxID_OK or wxID_CANCEL, the file hook false for a cancel. Empty hooks bring
    // the dialogs back.
    using PrintDialogHook = std::function<int(CKorvanePrintDialog& dialog)>;
    static void SetPrintDialogHook(PrintDialogHook hook);
    using PrintFileHook = std::function<bool(std::string& path)>;
    static void SetPrintFileHook(PrintFileHook hook);

    // ---- Navigation and mouse ----
    void OnFirstFrame();
    void OnPreviousFrame();
    void OnNextFrame();
    void OnLastFrame();
    void OnDisplayPreviewFrame();
    void OnSetWorkingFrame();
    void OnDisplayWorkingFrame();
    void OnFrameStripClick();
    void OnTimeLineChange();
    // Whether the command is enabled now (the update handlers' rules).
    bool IsCommandEnabled(int command);
    // The mouse at a client point: cursor, crop-edge drags and the colour pick.
    void MouseDown(const wxPoint& point);
    void MouseMove(const wxPoint& point);
    // The cursor the last mouse move chose: 178 horizontal edge, 176 vertical, 0 arrow.
    int GetCursorId() const { return m_cursorId; }

    // ---- State ----
    std::uint32_t GetPreviewFlags() const { return m_flags; }
    int GetCurrentFrame() const { return m_currentFrame; }
    int GetWorkingFrame() const { return m_workingFrame; }
    int GetFrameCount() const { return m_frameCount; }
    CLeadBitmap* GetFrame(int index);
    CLeadBitmap& GetWorkingPicture() { return m_workingPicture; }
    const CLeadBitmap& GetBackgroundPicture() const { return m_backgroundPicture; }
    const wxImage& GetBackgroundImage() const { return m_backgroundImage; }
    // Pictures rendered by the view (each slot, pre-roll and still preview counted).
    int GetRenderCount() const { return m_renderCount; }
    int GetPaletteIndexUnderMouse() const { return m_paletteIndexUnderMouse; }
    platform::ColorRef GetColorUnderMouse() const { return m_colorUnderMouse; }
    wxPoint GetViewOffset() const { return m_offset; }
    // The part of the picture last made into a screen bitmap, in picture pixels.
    wxRect GetScreenBitmapArea() const { return m_shownBitmapArea; }
    // The shared cancel flag of the still preview, generation and printing.
    static int s_cancel;
    // Whether a print job runs (the imaging progress may then abort it).
    static bool s_printing;
    // The picture last shown (the still preview's working picture, for older callers).
    wxImage GetPicture() const;

private:
    void BindCommands();
    void BindPlaybackEvents();
    void BindPrintCommands();
    bool AskPrintFile(std::string& path);
    void OnCommandEvent(wxCommandEvent& event);
    void OnUpdateCommandEvent(wxUpdateUIEvent& event);
    void OnPaintEvent(wxPaintEvent& event);
    void OnEraseEvent(wxEraseEvent& event);
    void OnMouseDownEvent(wxMouseEvent& event);
    void OnMouseMoveEvent(wxMouseEvent& event);
    void OnContextMenuEvent(wxContextMenuEvent& event);
    void OnCharEvent(wxKeyEvent& event);
    void OnWindowDestroyed(wxWindowDestroyEvent& event);
    void OnPlaybackDoneEvent(wxThreadEvent& event);
    void OnPresentEvent(wxThreadEvent& event);
    void OnStripNotify(wxCommandEvent& event);

    // Renders the document's picture at `time` into `bitmap` (or none), counted.
    int RenderSlot(double time, platform::Bitmap* bitmap, int resetAccumulation);
    // The colour of the transparent mark a slot takes under the settings; clears it for
    // settings without transparency.
    void MarkTransparency(CLeadBitmap& slot);
    // Lets the main window's progress draw and take its Cancel, Esc and a close now
    // (DrawDuringWork), for a job step that reports no progress of its own.
    static void KeepProgressResponsive();
    // Tells why the document's rendering could not be prepared: the picture size it
    // refuses, else message 3015.
    void ShowPrepareFailure();
    // The main window asked to close while generating.
    void OnMainWindowClose(wxCloseEvent& event);
    // The shown slot's screen bitmap goes; the next paint makes it again.
    void InvalidateShown();
    // The crop area of slot `index` as the screen shows it.
    wxImage ComposeSlot(int index, const CRect& crop, const wxColour& fill);
    int PlayOnWorker();
    void PresentOnWorker(int slot);
    void ColorPick(const wxPoint& point, bool pick);
    bool RunExportDialog(CFileExportBitmap& dialog, std::string& path);
    CKorvaneDoc* Doc() const { return GetKorvaneDocument(); }

    wxWindow* m_window = nullptr;
    wxPoint m_offset;
    picture::PlaybackThread m_playback;
    picture::SystemPlaybackClock m_systemClock;
    std::atomic<picture::PlaybackClock*> m_clock{nullptr};
    // The worker's composed frame, handed whole to the UI thread to draw: wx pictures
    // share their data without locking, so only one thread ever holds one.
    std::mutex m_presentMutex;
    std::unique_ptr<wxImage> m_presented;
    wxPoint m_presentedAt;
    std::atomic<long> m_presentSerial{0};
    platform::Event m_presentedEvent{platform::Event::Mode::autoReset};
    // Read by the worker while it plays (fixed between start and idle).
    CRect m_playCrop;
    wxPoint m_playOffset;
    bool m_playCyclic = false;
    // The button face around a frame, read from the toolkit by the UI thread.
    platform::ColorRef m_playFill = 0;

    float m_animationMemoryEstimate = 0;
    std::string m_animationEstimateText;
    CLeadBitmap m_backgroundPicture;
    wxImage m_backgroundImage;
    platform::ColorRef m_colorUnderMouse = 0;
    int m_paletteIndexUnderMouse = -1;
    int m_currentFrame = -1;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    std::vector<std::unique_ptr<CLeadBitmap>> m_frames;
    std::string m_heightText;
    std::string m_previewEstimateText;
    float m_previewSize = 0;
    CLeadBitmap m_workingPicture;
    std::atomic<std::uint32_t> m_flags{0};
    int m_workingFrame = -1;
    int m_frameCount = 0;
    float m_previewMemoryNeed = 0;
    std::string m_widthText;
    int m_renderCount = 0;
    // A close that came while generating, run once the generation has stopped.
    std::function<void()> m_closeAfterGeneration;
    // Set by Esc and the progress's Cancel button while a still picture is made.
    int m_stillCancel = 0;
    int m_cursorId = 0;
    bool m_active = false;
    bool m_counted = false;
    // The shown slot as composed for the screen and where it lies in the picture; the
    // screen bitmap of its part inside the window and where that part lies.
    wxImage m_shownImage;
    int m_shownSlot = -1;
    wxRect m_shownArea;
    wxBitmap m_shownBitmap;
    wxRect m_shownBitmapArea;

    static int s_liveViews;
    // The print job's title and frame.
    std::string m_printTitle;
    CLeadBitmap* m_printFrame = nullptr;
    // The document's extents at the picture's resolution, as the print dialog shows them.
    ExtentObject m_printExtents;
};
