#pragma once
// The lighting tool bar: the tool window that places and colours the scene's lights. It
// keeps the camera (and through it the scene) it is handed, and enables its controls
// while it has one.
#include "bars/CKVControlBar.h"

class CCameraObject;

class LightingToolbar : public CKVControlBar {
    wxDECLARE_CLASS(LightingToolbar);

public:
    LightingToolbar();
    ~LightingToolbar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The same camera changes nothing; otherwise the camera is kept and the selected
    // light forgotten; a camera enables the controls, none disables them.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    void EnableControls(bool enable);
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // Shows the lights and the scene's colours again.
    void UpdateLightControls();

private:
    CCameraObject* m_camera = nullptr;
    bool m_controlsEnabled = false;
};
