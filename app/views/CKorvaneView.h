#pragma once
// The window that shows one document's scene through the document's camera with
// OpenGL: it draws the scene on every paint, picks objects under the mouse in selection
// mode, keeps a zoom factor or "fit to window", shows the picture's crop area and the
// selected object's extents box over the frame, feeds the status-bar panes, stores its
// state in the document file and renders the document's preview picture.
//
// The window is an OpenGL canvas with two contexts, one for painting and one for
// picking, each made current only for one paint or one pick. The marks drawn over the
// frame (crop shading, extents boxes, crop guide lines) invert pixels, so drawing a mark
// twice takes it away again. They are drawn in OpenGL with a logic operation over a kept
// copy of the last rendered frame: a change of marks alone puts the kept frame back and
// draws the marks, without rendering the scene again.
//
// The view never owns the scene or the camera: both belong to the document.
#include "document/DocumentView.h"

#include "afx/CSize.h"
#include "gl/PixelFormat.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "system/Event.h"
#include "system/IdleCoreMeter.h"
#include "views/BandChoice.h"
#include "views/ViewBars.h"

#include <GL/gl.h>
#include <wx/cursor.h>
#include <wx/dnd.h>
#include <wx/docview.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class BandedFrame;
}
class C3DObject;
class CArchive;
class CCameraObject;
class CKorvaneDoc;
class CMipmapImage;
class ViewDropData;
class wxGLCanvas;
class wxGLContext;
class wxMenu;

class CKorvaneView : public wxView, public DocumentView {
    wxDECLARE_DYNAMIC_CLASS(CKorvaneView);

public:
    // Bits of the view state flags.
    enum : std::uint32_t {
        kButtonDown = 0x1,    // left button down, mouse captured
        kBarsAttached = 0x100, // the bars show this view's document
        kAttaching = 0x800,    // the bars are being attached
    };
    // The modifier keys of the last mouse message.
    enum ModifierMode : int { modifierNone = 0, modifierShift = 1, modifierControl = 2 };
    // Drawing flags for picking: apply projection, selecting, show extents and handles,
    // show children, show object, fast render.
    static constexpr std::uint32_t kPickingFlags = 0x07C00002;
    // Drawing flags while something is dragged: apply projection, show children, show
    // object, show background texture, fast render.
    static constexpr std::uint32_t kMotionFlags = 0x04C04002;
    static constexpr int kSelectionBufferSize = 1000;

    // Commands.
    enum : int {
        ID_CANCEL_EDIT_SRVR = 32769,
        ID_ZOOM_FIT = 33094,
        ID_ZOOM_200 = 33095,
        ID_ZOOM_150 = 33096,
        ID_ZOOM_100 = 33097,
        ID_ZOOM_75 = 33098,
        ID_ZOOM_50 = 33099,
        ID_ZOOM_25 = 33100,
        ID_ZOOM_CUSTOM = 32920,
    };
    // Status-bar panes the view feeds.
    enum : int {
        ID_INDICATOR_CROP_LEFT = 59144,
        ID_INDICATOR_CROP_RIGHT = 59145,
        ID_INDICATOR_CROP_TOP = 59146,
        ID_INDICATOR_CROP_BOTTOM = 59147,
        ID_INDICATOR_ZOOM = 59148,
        ID_INDICATOR_UNITS = 59149,
        ID_INDICATOR_EXTENTS = 59150,
        ID_INDICATOR_FRAME = 59159,
        ID_INDICATOR_TIME = 59160,
    };

    CKorvaneView();
    ~CKorvaneView() override;
    CKorvaneView(const CKorvaneView&) = delete;
    CKorvaneView& operator=(const CKorvaneView&) = delete;

    // ---- Creation ----
    // The framework's creation: the window is made in the view's frame when the frame
    // is set (the child frames set it before), else by CreateViewWindow later.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Makes the view's OpenGL window in `parent` with its draw and pick contexts. No
    // rendering context: fatal message 19002 (the program ends).
    virtual bool CreateViewWindow(wxWindow* parent);
    // Deletes the window with both contexts.
    virtual void DestroyViewWindow();

    wxGLCanvas* GetCanvas() const { return m_canvas; }
    // The bars of the window the view's frame sits in; see ViewBars.
    ViewBars& FrameBars() { return m_barsLink.Of(GetFrame()); }
    // The view's window in its frame (the OpenGL window here); nullptr before it is made.
    virtual wxWindow* GetViewWindow() const;
    wxGLContext* GetDrawContext() const { return m_drawContext.get(); }
    CKorvaneDoc* GetKorvaneDocument() const;
    // The document's camera; nullptr without a document.
    CCameraObject* GetCamera() const;
    const platform::PixelFormatDescriptor& GetFormatDescriptor() const { return m_formatDescriptor; }

    // ---- Virtual operations ----
    // Reads past one stored view state of version 2 without applying it; any other
    // version throws the archive exception with cause badSchema.
    void ReadViewState(CArchive& ar) override;
    // The camera projection's width and height, truncated.
    virtual CSize GetPictureSize();
    // Repaints the whole window.
    virtual void Redraw();
    // The document is modified with its preview out of date, and all views updated.
    virtual void OnSceneChanged();
    // Negative values become 0; the camera projection's view offset; Redraw.
    virtual void SetViewOffset(int x, int y);
    // The camera's drawing flags with apply projection, show extents and handles, show
    // children, show object and show background texture.
    virtual std::uint32_t GetDrawingFlags();
    // The view state record: version, fit to window, zoom x, zoom y. Version 1 (files
    // of the older program) holds a camera, read into the document's camera.
    void Serialize(CArchive& ar) override;

    // ---- Painting ----
    // A window of no height paints nothing; otherwise the document's animation time,
    // then RenderScene.
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // Draws the scene through the camera, keeps the frame and draws the marks over it.
    void RenderScene();
    // Puts the kept frame back and draws the current marks over it, without rendering
    // the scene; a full paint when no frame of the window's size is kept.
    void RedrawOverlays();
    // Inverts, in a halftone pattern, the part of the picture outside the crop marks.
    void DrawCropShading();
    // Inverts the object's extents box as the last drawing left it; nothing for none or
    // for a box that reaches behind the eye.
    void DrawExtentsBox(C3DObject* object);
    // Inverts a dotted line across the window: vertical at x, else horizontal at y, each
    // less the projection's view offset. 0 when the window cannot be drawn in.
    int DrawCropGuideLine(int x, int y, int vertical);
    // The marks now drawn over the kept frame.
    std::size_t GetOverlayCount() const { return m_overlays.size(); }
    // How many times the scene has been rendered (full paints), for callers that check
    // a change of marks alone does not render it again.
    unsigned long GetRenderCount() const { return m_renderCount; }
    // How shaded frames are drawn: in bands at once where the measured times say it pays
    // (the default, see BandChoice), in bands whenever they can be, or always whole.
    enum class BandedDrawing { whenItPays, always, never };
    void SetBandedDrawing(BandedDrawing drawing) { m_bandedDrawing = drawing; }
    // How many of the frames rendered were drawn in bands.
    unsigned long GetBandedRenderCount() const { return m_bandedRenderCount; }
    // Triangles sent between two flushes of a frame drawn in the back buffer; 0 sends
    // each frame whole.
    void SetTrianglesPerFlush(int triangles) { m_trianglesPerFlush = triangles; }
    int GetTrianglesPerFlush() const { return m_trianglesPerFlush; }

    // ---- Projection and zoom ----
    virtual void UpdateProjection();
    void SetZoomFactors(double zx, double zy) override;
    // Fit to window, or both zoom factors := factor; recorded in the camera's undo, the
    // frame laid out again, the document modified with its preview out of date.
    void SetZoom(int fit, double factor);
    // Frames the scene at the current animation time.
    void ZoomExtents(int saveUndo);
    int IsFitToWindow() const { return m_fitToWindow; }
    void SetFitToWindow(int fit) override { m_fitToWindow = fit; }
    double GetZoomX() const { return m_zoomX; }
    double GetZoomY() const { return m_zoomY; }

    // ---- Picking ----
    // Picks at a client point: hit object, click target and drag cursor.
    void PickAtPoint(int x, int y);
    // The object under a client point with accurate selection, and in `part` the surface
    // part hit (-1 for none); nullptr when nothing is hit.
    C3DObject* PickObjectAt(int x, int y, int* part);
    C3DObject* GetHitObject() const { return m_hitObject; }
    C3DObject* GetClickTarget() const { return m_clickTarget; }
    int GetHitCount() const { return m_hitCount; }
    // The chosen hit record: name count, minimum depth, maximum depth, names.
    const GLuint* GetChosenHit() const { return m_chosenHit; }
    const wxCursor& GetDragCursor() const { return m_dragCursor; }
    int GetModifierMode() const { return m_modifierMode; }
    // Chooses and resolves the hit from the selection buffer as a pick leaves it: with
    // a negative count (the buffer overflowed) only the records wholly inside it count.
    void ResolveSelectionBuffer(const GLuint* buffer, int hitCount, int modifier);

    // ---- Preview ----
    // A new preview picture of the scene (rendered at twice the size and halved), or
    // nullptr when it cannot be made.
    CMipmapImage* RenderPreviewImage(int width, int height) override;
    // The OpenGL window takes the keyboard focus, when it is made.
    void FocusViewWindow() override;

    // ---- Status panes ----
    // The text of a status-bar pane the view feeds; false for another pane. Without a
    // document the text is empty.
    virtual bool GetPaneText(int paneId, std::string* text);

    // ---- Drops ----
    // A drag over the window (the window's drop target forwards it): the effect to show.
    // The base view takes nothing.
    virtual wxDragResult OnDragEnter(ViewDropData& data, unsigned keyState, const wxPoint& point);
    virtual wxDragResult OnDragOver(ViewDropData& data, unsigned keyState, const wxPoint& point);
    virtual void OnDragLeave();
    // The drop itself; true when the drop is reported to the source as done.
    virtual bool OnDrop(ViewDropData& data, wxDragResult effect, const wxPoint& point);
    C3DObject* GetDropHighlight() const { return m_dropHighlight; }

    // ---- State ----
    std::uint32_t GetViewStateFlags() const { return m_viewStateFlags; }
    std::uint32_t GetOverrideDrawingFlags() const { return m_overrideDrawingFlags; }
    void SetOverrideDrawingFlags(std::uint32_t flags) { m_overrideDrawingFlags = flags; }
    CDrawingParameters& GetDrawingParameters() { return m_drawingParameters; }
    int m_cropGuideX = 0;
    int m_cropGuideY = 0;

protected:
    // Mouse and window messages; the derived views extend them.
    virtual void OnLButtonDown(wxMouseEvent& event);
    virtual void OnLButtonUp(wxMouseEvent& event);
    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    // Modifier mode from the keys held: Shift wins over Ctrl.
    void SetModifierMode(const wxMouseState& state);
    // Makes the draw (or pick) context current on the window; false when it cannot be.
    bool MakeDrawCurrent();
    bool MakePickCurrent();
    static void ReleaseContext();
    wxWindow* GetParentFrame() const;
    // Appends the submenu "Zoom View P&ort" with the eight zoom commands.
    static void AppendZoomMenu(wxMenu& menu);

    // A mark over the frame: an extents box (8 corners), the crop shading (picture and
    // crop rectangles) or a guide line, in client pixels.
    struct OverlayMark {
        enum Kind : int { box, cropShading, guideLine } kind;
        std::array<int, 16> values{};
        bool operator==(const OverlayMark&) const = default;
    };
    // Adds the mark, or takes it away when it is drawn already, and redraws the marks.
    void ToggleOverlay(const OverlayMark& mark);
    OverlayMark CropShadingMark();
    // The outline of an object's box as the last frame placed it; none for a box that
    // reaches behind the eye.
    std::optional<OverlayMark> ExtentsBoxMark(C3DObject* object);
    void DrawOverlayMarks(int width, int height);
    // Device pixels per window pixel of the canvas: 2 on a screen at twice the scale.
    double GetDeviceScale() const;

    wxGLCanvas* m_canvas = nullptr;
    std::unique_ptr<wxGLContext> m_drawContext;
    std::unique_ptr<wxGLContext> m_pickContext;
    platform::PixelFormatDescriptor m_formatDescriptor;
    platform::PixelFormatDescriptor m_requestedDescriptor;
    int m_pixelFormat = 0;
    int m_fitToWindow = 1;
    double m_zoomX = 1.0;
    double m_zoomY = 1.0;
    std::uint32_t m_overrideDrawingFlags = 0;
    wxCursor m_dragCursor;
    CDrawingParameters m_drawingParameters;
    platform::Event m_terminationEvent{platform::Event::Mode::autoReset};
    C3DObject* m_dropHighlight = nullptr;
    std::uint32_t m_viewStateFlags = 0;
    std::uint32_t m_defaultOverrideFlags = 0;
    C3DObject* m_hitObject = nullptr;
    const GLuint* m_chosenHit = nullptr;
    C3DObject* m_clickTarget = nullptr;
    std::uint32_t m_pickingFlags = kPickingFlags;
    GLuint m_selectionBuffer[kSelectionBufferSize] = {};
    int m_hitCount = 0;
    int m_chosenNameCount = 0;
    int m_pickModifier = 0;
    int m_modifierMode = 0;
    wxPoint m_mouseDownPoint;
    std::uint32_t m_motionFlags = kMotionFlags;

private:
    ViewBarsLink m_barsLink;
    void OnPaintEvent(wxPaintEvent& event);
    void OnCanvasDestroyed(wxWindowDestroyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnZoomCommand(wxCommandEvent& event);
    void OnUpdateZoom(wxUpdateUIEvent& event);
    void OnZoomCustom(wxCommandEvent& event);
    void OnUpdateZoomCustom(wxUpdateUIEvent& event);
    void OnCancelEditServer(wxCommandEvent& event);
    // One selection pass at the camera's pick point (window pixels); the hit count.
    int RunSelectionPass(int x, int y, std::uint32_t flags);
    // The camera's projection over the canvas's device pixels, for drawing and picking
    // into a drawable larger than the client size; nullptr at a scale of 1, where the
    // camera's own projection fits the drawable as it is.
    CProjection* DeviceProjection(CCameraObject* camera);
    // Descends from the scene's top-level child named first; nullptr when that name is
    // out of range. `part` receives the first name that is no child index, -1 for none.
    C3DObject* DescendHit(const GLuint* record, int* part, C3DObject** topLevel) const;

    // The frame's end: the marks over the frame drawn, the buffers swapped.
    void FinishFrame(int result, std::uint32_t flags, const wxSize& client, bool doubleBuffer);
    // The marks drawn over what the drawable holds, then the buffers swapped (or the
    // drawing flushed) and the context released.
    void PresentFrame(const wxSize& client, bool doubleBuffer);
    // Draws the kept frame over the whole drawable.
    void DrawKeptFrame(int width, int height);
    // Whether the frame can be drawn in bands at once: a shaded frame whose walks write
    // nothing they share, into a window whose buffer the bands' contexts match.
    bool CanDrawInBands(CCameraObject* camera, std::uint32_t flags) const;
    // Whether a frame that can be drawn in bands is: as the view is told, or as the times
    // measured say pays for a frame of that many device pixels.
    bool ShouldDrawInBands(double pixels);
    // The bands a frame is drawn in: one for each usable core, at most kMostBands.
    static unsigned BandCount();
    // Draws the frame in bands into the kept frame: a preparing walk in this window's
    // context, then each band's walk in its own; `result` as the camera's drawing gives
    // it. False, with nothing drawn, when the bands' contexts cannot be had.
    bool DrawInBands(CCameraObject* camera, int width, int height, int& result);

    std::vector<std::uint8_t> m_keptFrame; // BGRA, bottom row first, device pixels
    int m_keptWidth = 0;  // device pixels
    int m_keptHeight = 0; // device pixels
    CProjection m_deviceProjection;
    bool m_keptDoubleBuffer = true;
    std::vector<OverlayMark> m_overlays;
    unsigned long m_renderCount = 0;
    int m_trianglesPerFlush = 0;
    static constexpr unsigned kMostBands = 4;
    // The bands' threads and contexts, made by the first frame drawn in bands.
    std::unique_ptr<platform::BandedFrame> m_bands;
    bool m_bandsUnavailable = false;
    // Whether the window's buffer is one the bands' contexts match, asked of OpenGL once:
    // the buffer's format is the context's for its whole life.
    mutable std::optional<bool> m_bufferFitsBands;
    BandedDrawing m_bandedDrawing = BandedDrawing::whenItPays;
    BandChoice m_bandChoice;
    // What the machine's other work leaves idle, asked before bands are tried.
    platform::IdleCoreMeter m_idleCores;
    // The triangles the last frame that could be drawn in bands held; -1 before the first.
    long m_lastFrameTriangles = -1;
    // The size in device pixels of the last frame drawn in bands.
    wxSize m_bandsSize;
    unsigned long m_bandedRenderCount = 0;
};
