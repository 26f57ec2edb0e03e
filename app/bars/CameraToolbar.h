#pragma once
// The camera tool bar: the tool window that turns the camera and sets its lens. It keeps
// the camera it is handed, enables its controls while it has one, and offers the lens
// controls only for a perspective projection.
#include "bars/CKVControlBar.h"

class CCameraObject;

class CameraToolbar : public CKVControlBar {
    wxDECLARE_CLASS(CameraToolbar);

public:
    CameraToolbar();
    ~CameraToolbar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // The same camera changes nothing; a camera enables the controls, none disables them;
    // then the projection's kind and the lens length are shown.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    // With a camera: the lens controls off (orthographic) or on (perspective).
    void SetOrthographic();
    void SetPerspective();
    bool AreLensControlsEnabled() const { return m_lensEnabled; }
    // With a camera, the lens position becomes the camera projection's lens length.
    void UpdateLensLength();
    // The lens position; 0 without a camera.
    int GetLensSliderPos() const;
    // With a camera, records the start of a lens change.
    void BeginLensChange();

private:
    CCameraObject* m_camera = nullptr;
    bool m_controlsEnabled = false;
    bool m_lensEnabled = false;
    int m_lensPosition = 0;
    int m_lensChangeStart = 0;
};
