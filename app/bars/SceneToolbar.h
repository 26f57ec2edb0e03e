#pragma once
// The scene tool bar: the tool window that turns and pans the camera through a preview
// of the whole scene. It keeps the camera it is handed and enables its controls while it
// has one.
#include "bars/CKVControlBar.h"

class CCameraObject;

class SceneToolbar : public CKVControlBar {
    wxDECLARE_CLASS(SceneToolbar);

public:
    SceneToolbar();
    ~SceneToolbar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The same camera changes nothing; a camera enables the controls, none disables them.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    void EnableControls(bool enable);
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // Repaints the bar's preview.
    void UpdatePreview();

private:
    CCameraObject* m_camera = nullptr;
    bool m_controlsEnabled = false;
};
