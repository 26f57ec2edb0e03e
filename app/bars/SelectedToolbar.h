#pragma once
// The selected tool bar: the tool window that turns and pans the selected object through
// a preview of it, seen through the camera it is handed. Its controls are enabled while
// it has an object and a camera.
#include "bars/CKVControlBar.h"

class C3DObject;
class CCameraObject;

class SelectedToolbar : public CKVControlBar {
    wxDECLARE_CLASS(SelectedToolbar);

public:
    SelectedToolbar();
    ~SelectedToolbar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // Keeps the camera the selection is previewed through.
    void SetCamera(CCameraObject* camera) { m_camera = camera; }
    CCameraObject* GetCamera() const { return m_camera; }
    // Keeps the object; with an object and a camera the controls are enabled, without an
    // object they are disabled.
    void SetSelection(C3DObject* object);
    C3DObject* GetSelection() const { return m_selection; }
    void EnableControls(bool enable);
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // Repaints the bar's preview.
    void UpdatePreview();

private:
    CCameraObject* m_camera = nullptr;
    C3DObject* m_selection = nullptr;
    bool m_controlsEnabled = false;
};
