#pragma once
// The record handed down the scene graph by every drawing: the drawing mode and show
// flags, picking, the projection, the background, the animation time, a one-shot extra
// rotation and the event that asks a long drawing to stop.
#include "afx/CObject.h"
#include "color/CColor.h"
#include "math/CVector.h"

#include <cstdint>

class CProjection;
class wxWindow;
namespace platform {
class Event;
}

class CDrawingParameters : public CObject {
public:
    // The low byte is the drawing mode.
    enum : std::uint32_t {
        Render = 0x1,
        FastRender = 0x2,
        Outline = 0x4,
        ExtentsBox = 0x8,
        RayTrace = 0x10,
        ModeMask = 0xFF,
        ShowLights = 0x100,
        ShowSelectedOnly = 0x200,
        ShowTextures = 0x400,
        ClearAndReturn = 0x800,
        ForceSolidBackground = 0x1000,
        AccurateSelection = 0x2000,
        ShowBackgroundTexture = 0x4000,
        NoTerminate = 0x8000,
        Accumulate = 0x20000,
        FirstFrame = 0x40000,
        ShowAnimations = 0x80000,
        DrawingShadows = 0x100000,
        ShowShadows = 0x200000,
        ShowObject = 0x400000,
        ShowChildren = 0x800000,
        ShowExtentsAndHandles = 0x1000000,
        Selecting = 0x2000000,
        ApplyProjection = 0x4000000,
        DoubleBuffer = 0x8000000,
    };

    CDrawingParameters() = default;
    CDrawingParameters(const CDrawingParameters& other) : CObject(other) { Copy(other); }
    CDrawingParameters& operator=(const CDrawingParameters& other)
    {
        if (this != &other)
            Copy(other);
        return *this;
    }
    ~CDrawingParameters() override = default;
    void Copy(const CDrawingParameters& other);

    int GetColorResolution() const { return m_colorResolution; }
    void SetColorResolution(int bits) { m_colorResolution = bits; }
    std::uint32_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint32_t flags) { m_flags = flags; }
    CProjection* GetProjection() const { return m_projection; }
    void SetProjection(CProjection* projection) { m_projection = projection; }
    CColor GetSolidBackgroundColor() const { return m_solidBackgroundColor; }
    void SetSolidBackgroundColor(const CColor& color) { m_solidBackgroundColor = color; }
    // Not owned; nullptr never asks drawing to stop.
    platform::Event* GetTerminationEvent() const { return m_terminationEvent; }
    void SetTerminationEvent(platform::Event* event) { m_terminationEvent = event; }
    wxWindow* GetMessageWindow() const { return m_messageWindow; }
    void SetMessageWindow(wxWindow* window) { m_messageWindow = window; }
    wxWindow* GetMessageWindowHandle() const { return m_messageWindowHandle; }
    void SetMessageWindowHandle(wxWindow* window) { m_messageWindowHandle = window; }
    double GetBackgroundAlpha() const { return m_backgroundAlpha; }
    void SetBackgroundAlpha(double alpha) { m_backgroundAlpha = alpha; }
    double GetForegroundAlpha() const { return m_foregroundAlpha; }
    void SetForegroundAlpha(double alpha) { m_foregroundAlpha = alpha; }
    CVector GetTextureScale() const { return m_textureScale; }
    void SetTextureScale(const CVector& scale) { m_textureScale = scale; }
    double GetAddedAnimationAngle() const { return m_addedAnimationAngle; }
    void SetAddedAnimationAngle(double degrees) { m_addedAnimationAngle = degrees; }
    CVector GetAddedAnimationAxis() const { return m_addedAnimationAxis; }
    void SetAddedAnimationAxis(const CVector& axis) { m_addedAnimationAxis = axis; }
    double GetCurrentAnimationTime() const { return m_currentAnimationTime; }
    void SetCurrentAnimationTime(double time) { m_currentAnimationTime = time; }
    double GetFrameDecayFactor() const { return m_frameDecayFactor; }
    void SetFrameDecayFactor(double factor) { m_frameDecayFactor = factor; }
    // Drawing into a window's back buffer hands the renderer its work in parts: a flush
    // after about this many triangles lets the renderer's own threads draw what was sent
    // while the rest of the scene is sent. 0, the default, never flushes: an off-screen
    // surface copies its whole picture out at every flush, and a window's front buffer
    // would show the frame half drawn. A copy of the parameters does not take it over.
    void SetFlushInterval(int triangles)
    {
        m_flushInterval = triangles;
        m_trianglesSinceFlush = 0;
    }
    int GetFlushInterval() const { return m_flushInterval; }
    // Counts triangles sent to the renderer; true when a flush is due.
    bool CountTrianglesSent(int triangles);
    // The triangles of the meshes drawn since the count was last reset, whether sent or
    // left out by culling: what the frame holds. A copy starts from none.
    long GetTrianglesCounted() const { return m_trianglesCounted; }
    void ResetTrianglesCounted() { m_trianglesCounted = 0; }
    // Drawing into an off-screen surface hands the renderer the frame's background as
    // soon as it is drawn, so that the renderer fills it while the shadows and objects
    // are sent (see platform::OffscreenContext::HandOverDrawing). The surface sets this
    // when it prepares a band; a copy of the parameters does not take it over.
    void SetHandOverBackground(bool handOver) { m_handOverBackground = handOver; }
    bool ShouldHandOverBackground() const { return m_handOverBackground; }

    // How this walk shares the frame with others. A frame drawn in bands at once, each
    // band by its own thread and context, is first walked once on one thread (Preparing):
    // that walk places every node for the frame, builds what drawing builds when first
    // needed and puts the extents boxes on the window, but leaves unused textures to be
    // released by its caller once the bands are done. Each band's walk (Band) then only
    // reads the scene: nodes keep the placing the preparing walk gave them, and nothing
    // shared is written. Alone, the default, is every other walk. A copy takes it over.
    enum class Sharing { Alone, Preparing, Band };
    void SetSharing(Sharing sharing) { m_sharing = sharing; }
    Sharing GetSharing() const { return m_sharing; }
    bool IsBandWalk() const { return m_sharing == Sharing::Band; }
    // Raised by drawing a surface with its texture shown: textures belong to the context
    // they were made in, so a frame whose preparing walk raised it is drawn whole. A copy
    // of the parameters does not take it over.
    void NoteTextureShown() { m_textureShown = true; }
    bool WasTextureShown() const { return m_textureShown; }
    void ClearTextureShown() { m_textureShown = false; }
    // Raised by drawing a mesh for the first time since it was built or changed, before
    // it has a plan to be sent from: a frame whose preparing walk raised it is drawn whole,
    // so that the mesh is sent once, a call per corner, and not once by every band. A copy
    // of the parameters does not take it over.
    void NoteFirstDrawing() { m_firstDrawing = true; }
    bool WasFirstDrawing() const { return m_firstDrawing; }
    void ClearFirstDrawing() { m_firstDrawing = false; }

    // The mode setters replace the whole low byte; SetExtentsBox adds its bit to it;
    // SetSelecting empties the low byte and raises the selecting bit.
    void SetRender() { SetMode(Render); }
    void SetFastRender() { SetMode(FastRender); }
    void SetOutline() { SetMode(Outline); }
    void SetRayTrace() { SetMode(RayTrace); }
    void SetExtentsBox() { m_flags |= ExtentsBox; }
    void SetSelecting() { m_flags = (m_flags & ~std::uint32_t(ModeMask)) | Selecting; }

#define KV_DRAWING_FLAG(reader, name)                                                              \
    std::uint32_t reader##name() const { return m_flags & name; }                                  \
    void Clear##name() { m_flags &= ~std::uint32_t(name); }
#define KV_DRAWING_FLAG_SET(reader, name)                                                          \
    KV_DRAWING_FLAG(reader, name)                                                                  \
    void Set##name() { m_flags |= name; }

    KV_DRAWING_FLAG(Is, Render)
    KV_DRAWING_FLAG(Is, FastRender)
    KV_DRAWING_FLAG(Is, Outline)
    KV_DRAWING_FLAG(Is, ExtentsBox)
    KV_DRAWING_FLAG(Is, RayTrace)
    KV_DRAWING_FLAG(Is, Selecting)
    KV_DRAWING_FLAG_SET(Should, ShowLights)
    KV_DRAWING_FLAG_SET(Should, ShowSelectedOnly)
    KV_DRAWING_FLAG_SET(Should, ShowTextures)
    KV_DRAWING_FLAG_SET(Should, ClearAndReturn)
    KV_DRAWING_FLAG_SET(Should, ForceSolidBackground)
    KV_DRAWING_FLAG_SET(Is, AccurateSelection)
    KV_DRAWING_FLAG_SET(Should, ShowBackgroundTexture)
    KV_DRAWING_FLAG_SET(Is, NoTerminate)
    KV_DRAWING_FLAG_SET(Should, Accumulate)
    KV_DRAWING_FLAG_SET(Is, FirstFrame)
    KV_DRAWING_FLAG_SET(Should, ShowAnimations)
    KV_DRAWING_FLAG_SET(Is, DrawingShadows)
    KV_DRAWING_FLAG_SET(Should, ShowShadows)
    KV_DRAWING_FLAG_SET(Should, ShowObject)
    KV_DRAWING_FLAG_SET(Should, ShowChildren)
    KV_DRAWING_FLAG_SET(Should, ShowExtentsAndHandles)
    KV_DRAWING_FLAG_SET(Should, ApplyProjection)
    KV_DRAWING_FLAG_SET(Should, DoubleBuffer)
#undef KV_DRAWING_FLAG_SET
#undef KV_DRAWING_FLAG

    // 1 when drawing is to end: the termination event is raised (a wait with no
    // time-out) and the no-terminate bit is clear.
    int ShouldTerminate() const;

private:
    void SetMode(std::uint32_t mode) { m_flags = (m_flags & ~std::uint32_t(ModeMask)) | mode; }

    int m_colorResolution = 0;
    std::uint32_t m_flags = 0;
    CProjection* m_projection = nullptr;
    CColor m_solidBackgroundColor; // black, opaque
    platform::Event* m_terminationEvent = nullptr;
    wxWindow* m_messageWindow = nullptr;
    wxWindow* m_messageWindowHandle = nullptr;
    double m_backgroundAlpha = 1.0;
    double m_foregroundAlpha = 1.0;
    CVector m_textureScale{1.0, 1.0, 1.0};
    double m_addedAnimationAngle = 0.0;
    CVector m_addedAnimationAxis{0.0, 0.0, 0.0};
    double m_currentAnimationTime = 0.0;
    double m_frameDecayFactor = 1.0;
    int m_flushInterval = 0;
    int m_trianglesSinceFlush = 0;
    long m_trianglesCounted = 0;
    bool m_handOverBackground = false;
    Sharing m_sharing = Sharing::Alone;
    bool m_textureShown = false;
    bool m_firstDrawing = false;
};
