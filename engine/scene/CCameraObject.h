#pragma once
// The root of every drawing: a scene node whose transform is the viewing transform and
// whose one child is the scene, which it draws but does not own. It owns the
// projection, remembers the drawing mode and show options that the views turn into
// drawing flags, the view's zoom fraction, and what picking needs (the pick position,
// and the viewport and projection matrix of the last drawing that was not a pick). It
// reaches the scene's saved views, frames the scene and keeps its own undo copies.
//
// Each frame sets OpenGL state in one order: projection and viewport, lights fixed to
// the eye, depth clear, background, cast shadows, shading and the stencil alpha mask,
// then the objects.
#include "afx/CPoint.h"
#include "afx/CSize.h"
#include "math/CVector2D.h"
#include "render/CProjection.h"
#include "scene/C3DObject.h"

#include <cstdint>
#include <string>

class CSceneObject;
class NamedViewList;

class CCameraObject : public C3DObject {
    KV_DECLARE_SERIAL(CCameraObject)
public:
    // The flag word uses the bits of the drawing flags.
    enum : std::uint32_t {
        DrawingModeMask = 0xFF,
        ModeRender = 0x1,
        ModeFastRender = 0x2,
        ModeOutline = 0x4,
        ModeExtentsBox = 0x8,
        ModeRayTrace = 0x10,
        ShowLightsMode = 0x100,
        ShowTextures = 0x400,
        ShowMotionBlur = 0x20000,
        ShowAnimations = 0x80000,
        ShowShadows = 0x200000,
        DoubleBuffer = 0x8000000,
        DefaultFlags = DoubleBuffer | ShowShadows | ModeRender,
        // Apply projection, show extents and handles, children, object and background
        // texture.
        StandardDrawingFlags = 0x5C04000,
    };

    // Default flags and projection, zoom 1/1, and the eye 5 units back from the scene.
    CCameraObject();
    CCameraObject(const CCameraObject& other);
    CCameraObject& operator=(const CCameraObject& other);
    ~CCameraObject() override;

    // Flags, projection, scene pointer and zoom fractions (not the picking arrays).
    void Copy(const CCameraObject& other);
    // The node part, the flags and the lens length, then the field of view from it.
    void CopyFromUndo(const CCameraObject& other);

    // Flags.
    std::uint32_t GetCameraFlags() const { return m_cameraFlags; }
    void SetCameraFlags(std::uint32_t flags) { m_cameraFlags = flags; }
    std::uint32_t GetStandardDrawingFlags() const { return m_cameraFlags | StandardDrawingFlags; }
    std::uint32_t GetDrawingMode() const { return m_cameraFlags & DrawingModeMask; }
    void SetDrawingMode(std::uint32_t mode) { m_cameraFlags = (m_cameraFlags & ~DrawingModeMask) | (mode & DrawingModeMask); }
    void SetDrawingModeRender() { SetDrawingMode(ModeRender); }
    void SetDrawingModeOutline() { SetDrawingMode(ModeOutline); }
    void SetDrawingModeExtentsBox() { SetDrawingMode(ModeExtentsBox); }
    void SetDrawingModeRayTrace() { SetDrawingMode(ModeRayTrace); }
    // 0 render, 1 fast render, 2 outline, 3 anything else.
    int GetDrawingModeIndex() const;
    // Mode 1 << index for an index from 0 to 4; other indexes change nothing.
    void SetDrawingModeIndex(int index);
#define KV_CAMERA_FLAG(name)                                                                       \
    void Set##name() { m_cameraFlags |= name; }                                                    \
    void Clear##name() { m_cameraFlags &= ~std::uint32_t(name); }
    KV_CAMERA_FLAG(ShowLightsMode)
    KV_CAMERA_FLAG(ShowTextures)
    KV_CAMERA_FLAG(ShowMotionBlur)
    KV_CAMERA_FLAG(ShowAnimations)
    KV_CAMERA_FLAG(ShowShadows)
    KV_CAMERA_FLAG(DoubleBuffer)
#undef KV_CAMERA_FLAG
    std::uint32_t ShouldShowLightsMode() const { return m_cameraFlags & ShowLightsMode; }
    std::uint32_t ShouldShowTextures() const { return m_cameraFlags & ShowTextures; }
    std::uint32_t ShouldShowMotionBlur() const { return m_cameraFlags & ShowMotionBlur; }
    std::uint32_t ShouldShowAnimations() const { return m_cameraFlags & ShowAnimations; }
    std::uint32_t ShouldShowShadows() const { return m_cameraFlags & ShowShadows; }
    std::uint32_t ShouldDoubleBuffer() const { return m_cameraFlags & DoubleBuffer; }

    // The projection and what passes through to it.
    CProjection GetProjection() const { return m_projection; }
    CProjection* GetProjectionPointer() { return &m_projection; }
    void SetProjection(const CProjection& projection) { m_projection = projection; }
    void SetProjectionFieldOfViewAngle(double degrees);
    void SetProjectionLensLength(double millimetres);
    void SetProjectionOrthographic() { m_projection.SetOrthographic(); }
    void ClearProjectionOrthographic() { m_projection.ClearOrthographic(); }
    bool IsProjectionOrthographic() const { return m_projection.IsOrthographic(); }
    void SetProjectionOrthographicWidth(double width) { m_projection.SetOrthographicWidth(width); }
    void SetProjectionOrthographicHeight(double height) { m_projection.SetOrthographicHeight(height); }
    double GetProjectionOrthographicWidth() const { return m_projection.GetOrthographicWidth(); }
    double GetProjectionOrthographicHeight() const { return m_projection.GetOrthographicHeight(); }
    void SetFitToWindow() { m_projection.SetFitToWindow(); }
    void ClearFitToWindow() { m_projection.ClearFitToWindow(); }
    bool ShouldFitToWindow() const { return m_projection.ShouldFitToWindow(); }
    void SetScale(double sx, double sy) { m_projection.SetScale(sx, sy); }
    double GetScaleX() const { return m_projection.GetScaleX(); }
    double GetScaleY() const { return m_projection.GetScaleY(); }
    void SetScaledSize(double width, double height) { m_projection.SetScaledSize(width, height); }
    void SetUnscaledSize(double width, double height) { m_projection.SetUnscaledSize(width, height); }
    void SetViewOffset(double x, double y) { m_projection.SetViewOffset(x, y); }
    void SetViewSize(double width, double height) { m_projection.SetViewSize(width, height); }
    CVector2D GetViewOffset() const;
    void SaveReferenceAspect() { m_projection.SaveReferenceAspect(); }
    void Resize(int width, int height) { m_projection.ResizeAndMaintainView(width, height); }

    // The scene.
    int AttachScene(CSceneObject* scene);
    CSceneObject* GetScene() const { return m_scene; }
    // The scene's saved views; nullptr without a scene.
    NamedViewList* GetSavedViews() const;
    void SaveCurrentView(const std::string& name);
    int RestoreSavedView(const std::string& name);
    int RestoreSavedView(int index);
    int DeleteSavedView(const std::string& name);
    int DeleteSavedView(int index);
    int IsSavedViewNameUsed(const std::string& name) const;

    // Picking: the pick position in window pixels, y downwards.
    void SetSelectionPoint(const CPoint& point) { m_selectionPoint = point; }
    CPoint GetSelectionPoint() const { return m_selectionPoint; }
    // OpenGL's viewport and projection matrix after the last drawing that was not a pick.
    const int* GetViewport() const { return m_viewport; }
    const double* GetProjectionMatrix() const { return m_projectionMatrix; }

    CSize GetZoomNumerator() const { return m_zoomNumerator; }
    CSize GetZoomDenominator() const { return m_zoomDenominator; }
    void SetZoomNumerator(const CSize& size) { m_zoomNumerator = size; }
    void SetZoomDenominator(const CSize& size) { m_zoomDenominator = size; }

    // Frames the scene at `time`: the box of its extents just fills the view, its front
    // face nearest the eye; an orthographic camera also sizes its box to it.
    void ZoomExtents(double time);
    void ZoomPerspectiveExtents(double time);
    void ZoomOrthographicExtents(double time);

    // Drawing: projection, the lights fixed to the eye, then the frame and the scene.
    int Draw(CDrawingParameters* parameters) override;
    int DrawChildren(CDrawingParameters* parameters) override;
    // Prepares the frame: depth, background, shadows, shading and the alpha mask.
    int DrawObject(CDrawingParameters* parameters) override;

    int SaveToUndo() override;
    int RestoreFromUndo() override;

    // Version 7; reads 6 and 7.
    void Serialize(CArchive& ar) override;
    // The camera of files of the older program version: the node part, then a version
    // word from 1 to 5.
    void DeserializeAsCameraObject(CArchive& ar);

protected:
    int CalculateChildBounds(double time) override;
    void DeserializeVersion6(CArchive& ar);
    void DeserializeVersion7(CArchive& ar);

private:
    void ReadZoom(CArchive& ar);

    std::uint32_t m_cameraFlags = DefaultFlags;
    CProjection m_projection;
    double m_projectionMatrix[16] = {};
    CSceneObject* m_scene = nullptr;
    CPoint m_selectionPoint;
    int m_viewport[4] = {};
    CSize m_zoomDenominator{1, 1};
    CSize m_zoomNumerator{1, 1};
};
