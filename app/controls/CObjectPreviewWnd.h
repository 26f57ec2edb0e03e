#pragma once
// The ball at the top of the scene and selected tool windows: one object, centred and
// scaled to fill the ball, turned as the camera sees it, at the document's animation
// time. Dragging on it turns the object about its centre by the direction ball's drag
// modes, locks and rotation step. Given the camera itself as the object it shows the
// whole scene and a drag turns the camera.
//
// It tells its owner (else its parent) kNotifyDragStep after each drag step that turned
// the object and kNotifyDragReleased when the button comes up after such a drag, both as
// KV_EVT_COMMAND carrying the control id.
#include "controls/CDirectionBall.h"
#include "render/CDrawingParameters.h"

#include <cstdint>

class C3DObject;
class CCameraObject;

class CObjectPreviewWnd : public CDirectionBall {
public:
    CObjectPreviewWnd(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CObjectPreviewWnd() override;

    // Shows `object` seen through `camera` with the normal drawing flags. Returns 1.
    int SetObject(CCameraObject* camera, C3DObject* object);
    // Back to the plain ball. Returns 1.
    int ClearObject();
    // Fits the ball to the object's bounds at the animation time and repaints. Returns 1.
    int Render();
    // A time outside 0 to 1 (or not a number) is refused with 0 and changes nothing;
    // otherwise it is kept, the preview re-rendered, and 1 returned.
    int SetAnimationTime(double time);
    double GetAnimationTime() const { return m_animationTime; }
    // How many times the preview was fitted and repainted.
    int GetRenderCount() const { return m_renderCount; }
    // Draws the preview into the window and shows it; nothing when the window has no
    // context to draw with.
    void PaintPreview();

    CCameraObject* GetCamera() const { return m_camera; }
    C3DObject* GetObject() const { return m_object; }
    std::uint32_t GetCurrentFlags() const { return m_currentFlags; }
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The flags drawn with while dragging and otherwise; show children is always added
    // when they become current. The document sets the drag flags to its motion drawing
    // mode plus fast render.
    std::uint32_t m_dragFlags = CDrawingParameters::FastRender;
    std::uint32_t m_normalFlags = CDrawingParameters::FastRender;

private:
    void OnPreviewPaint(wxPaintEvent& event);
    void OnPreviewButtonDown(wxMouseEvent& event);
    void OnPreviewButtonUp(wxMouseEvent& event);
    void OnPreviewMouseMove(wxMouseEvent& event);
    void MakeFlagsCurrent(std::uint32_t flags);
    void Notify(int code);
    // Draws the object centred at the origin with the current flags.
    void DrawObjectCentred();

    CCameraObject* m_camera = nullptr;
    double m_animationTime = 0.0;
    std::uint32_t m_currentFlags = CDrawingParameters::ShowChildren | CDrawingParameters::FastRender;
    C3DObject* m_object = nullptr;
    CDrawingParameters m_parameters;
    wxWindow* m_owner = nullptr;
    int m_renderCount = 0;
};
