#pragma once
// The lighting tool bar ("Lighting Tools"): the tool window that places and colours the
// scene's lights. It holds the lighting ball for picking and turning lights, nine image
// buttons (add, remove, switch and shadow light, lights turning with the scene, the
// viewer's position, the ball's three locks), a swatch showing and editing the selected
// light's colour and a well for the scene's global ambient colour.
//
// It edits the lights and flags of the scene that the camera it is handed is attached to,
// takes an undo snapshot of what it changes, and after every change tells its owner
// (else its parent) with kNotifyLightsChanged, which the frame hands to the document.
#include "bars/CKVControlBar.h"

#include <array>

class C3DObject;
class CCameraObject;
class CColorSwatchWnd;
class CImageButton;
class CLightingBall;
class CSceneObject;
class RGBAColorButton;

class LightingToolbar : public CKVControlBar {
    wxDECLARE_CLASS(LightingToolbar);

public:
    // The notification code of a change of the lights or the scene's lighting.
    static constexpr int kNotifyLightsChanged = 0x414;
    // Control ids and commands.
    enum : int {
        ID_LIGHTING_BALL = 32797,
        ID_ADD_LIGHT = 32814,
        ID_REMOVE_LIGHT = 32815,
        ID_LOCK_HORIZONTAL = 32936,
        ID_LOCK_VERTICAL = 32937,
        ID_LOCK_SPIN = 32938,
        ID_ROTATE_WITH_SCENE = 32954,
        ID_VIEWER_POSITION = 32955,
        ID_AMBIENT_COLOR = 32957,
        ID_LIGHT_COLOR = 32959,
        ID_LIGHT_SWITCH = 32960,
        ID_SHADOW_LIGHT = 33119,
    };
    // The layout: the side the bar asks for at the least, the strip of controls below
    // the ball and the bar's minimum width and height.
    static constexpr int kMinimumRequestedSide = 144;
    static constexpr int kControlStripHeight = 76;
    static constexpr int kMinimumSide = 224;

    LightingToolbar();
    ~LightingToolbar() override;

    // Makes the bar window ((side + 12) x (side + 17), the side raised to 144) with the
    // bar style and id, and its controls, all disabled until a camera comes. The owner
    // the bar reports to is the top-level window of `parentFrame`, so that its
    // notifications reach the frame also while the bar floats.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The same camera changes nothing; otherwise the camera is kept and the selected
    // light forgotten; a camera enables the controls and shows its scene's ambient
    // colour, none disables them.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    CSceneObject* GetScene() const { return m_scene; }
    // Enables or disables the ball, the buttons, the swatch and the well; a disabled well
    // shows black.
    void EnableControls(bool enable);
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // Repaints the ball and shows the scene's ambient colour and the selected light's
    // colour again; after undo and changes made elsewhere.
    void UpdateLightControls();
    // Selects the light (or none) in the ball and shows its colour in the swatch, which
    // then takes edits and drops; without a light the swatch is empty.
    void SelectLight(C3DObject* light);
    C3DObject* GetSelectedLight() const { return m_selectedLight; }
    // The ball's rotation step in degrees (the document's rotation increment).
    void SetRotationStep(double degrees);
    // Tells the owner that the lights changed.
    void NotifyLightsChanged();
    // Applies the commands' update rules to the buttons and the well: enabled and shown
    // pressed. Runs after every change and at idle time.
    void UpdateCommandStates();

    CLightingBall* GetBall() const { return m_ball; }
    CColorSwatchWnd* GetLightColorSwatch() const { return m_lightColor; }
    RGBAColorButton* GetAmbientWell() const { return m_ambientColor; }
    // The button of a command; none for another id.
    CImageButton* GetButton(int commandId) const;
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The side of the ball's square for a client area (before the ball's 5-pixel
    // inset): see OnSize.
    static int BallSideFor(int width, int height);

private:
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnControlNotify(wxCommandEvent& event);
    void LayOut(int width, int height);
    void ToggleLock(int mode);
    void ShowLightColor();

    int m_barSide = kMinimumRequestedSide;
    CLightingBall* m_ball = nullptr;
    // In the order of the table of commands: add, remove, switch, the three locks,
    // rotate with scene, shadow light, viewer position.
    std::array<CImageButton*, 9> m_buttons{};
    RGBAColorButton* m_ambientColor = nullptr;
    CColorSwatchWnd* m_lightColor = nullptr;
    C3DObject* m_selectedLight = nullptr;
    CCameraObject* m_camera = nullptr;
    CSceneObject* m_scene = nullptr;
    int m_created = 0;
    int m_controlStripHeight = kControlStripHeight;
    int m_minimumSide = kMinimumSide;
    bool m_controlsEnabled = false;
    wxWindow* m_owner = nullptr;
};
