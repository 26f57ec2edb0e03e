#pragma once
// The ball of the lighting tool bar: a grey ball with the scene's lights drawn on a sphere
// just inside its surface. A click picks a light; a drag anywhere on the ball turns the
// selected light about the ball's centre, with the drag modes, locks and rotation step
// of the direction ball. It works on the scene of the camera it is given and reports to
// its owner (else its parent) through three notifications carrying its control id:
//   kNotifyLightTurned   after every drag step that turned the selected light
//   kNotifyLightReleased when the button is released after a drag that turned it
//   kNotifyLightSelected when the selection changed (another light picked, or a click
//                        on empty space cleared it)
#include "controls/CDirectionBall.h"
#include "math/CTransform.h"
#include "render/CDrawingParameters.h"

#include <GL/gl.h>

class C3DObject;
class CCameraObject;
class CSceneObject;

class CLightingBall : public CDirectionBall {
public:
    enum NotifyCode : int {
        kNotifyLightTurned = 0x401,
        kNotifyLightReleased = 0x402,
        kNotifyLightSelected = 0x40A,
    };
    // Drawing flags: show object, show lights and render; during a drag only the
    // selected light is shown.
    static constexpr std::uint32_t kNormalFlags = 0x400101;
    static constexpr std::uint32_t kDragFlags = 0x400301;
    static constexpr int kSelectBufferSize = 100;

    CLightingBall(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    ~CLightingBall() override;

    // Attaches the camera and the scene it is attached to, and repaints. The selected
    // light stays (the owner clears it next).
    void SetCamera(CCameraObject* camera);
    // Camera, scene and selected light become none; repaints.
    void ClearCamera();
    // Clears the selected flag of the previous selection, selects the light (or none)
    // and repaints.
    void SetSelectedLight(C3DObject* light);
    C3DObject* GetSelectedLight() const { return m_selectedLight; }
    // The light under the mouse at the last press; none when the press hit no light.
    C3DObject* GetPickedLight() const { return m_pickedLight; }
    CCameraObject* GetCamera() const { return m_camera; }
    CSceneObject* GetScene() const { return m_scene; }
    // Invalidates the whole window and paints it at once.
    void Repaint();
    // Paints the ball and the lights into the window's context.
    void PaintBall();
    // The inner sphere, turned by the inner-ball rotation, in the current context.
    void DrawInnerBall();
    // Picks the light at a window point through OpenGL selection with a 3 x 3 pixel
    // region; with a camera attached the hits are processed. The hit count.
    int PickLight(int x, int y);
    // The nearest hit (ties keep the earlier record) becomes the picked and selected
    // light; no hits leave the selection as it is.
    void ProcessHits();

    std::uint32_t GetCurrentDrawingFlags() const { return m_currentFlags; }
    const CTransform& GetInnerRotation() const { return m_innerRotation; }
    int GetHitCount() const { return m_hitCount; }
    // The window the notifications go to instead of the parent.
    void SetOwner(wxWindow* owner) { m_owner = owner; }

protected:
    void OnPaint(wxPaintEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);

private:
    void Notify(int code);
    // Moves the model-view to the ball's centre and, when the lights turn with the
    // scene, by the camera's rotation.
    void ApplyLightFrame();

    std::uint32_t m_currentFlags = kNormalFlags;
    CDrawingParameters m_parameters;
    std::uint32_t m_dragFlags = kDragFlags;
    C3DObject* m_pickedLight = nullptr;
    std::uint32_t m_normalFlags = kNormalFlags;
    CSceneObject* m_scene = nullptr;
    C3DObject* m_selectedLight = nullptr;
    int m_selectionChanged = 0;
    CTransform m_innerRotation;
    CCameraObject* m_camera = nullptr;
    const GLuint* m_chosenHit = nullptr;
    GLuint m_selectBuffer[kSelectBufferSize] = {};
    int m_hitCount = 0;
    wxWindow* m_owner = nullptr;
};
