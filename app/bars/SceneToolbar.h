#pragma once
// The scene tool window ("Scene Tools"): a preview of the whole scene through the
// document's camera, turned by dragging it (which turns the camera), and buttons that
// zoom to the view's extents, lock the preview's rotation, open the Scenes dialog of
// saved views, pan the camera and set the six standard views.
#include "bars/PreviewToolbar.h"

class CCameraObject;
class CScenesDlg;

class SceneToolbar : public PreviewToolbar {
    wxDECLARE_CLASS(SceneToolbar);

public:
    enum : int {
        ID_PREVIEW = 32793,
        ID_ZOOM_VIEW_EXTENTS = 32807,
        ID_LOCK_HORIZONTAL = 32939,
        ID_LOCK_VERTICAL = 32940,
        ID_LOCK_SPIN = 32941,
        ID_SCENES = 33052,
        ID_PAN_LEFT = 32942,
        ID_PAN_OUT = 32947,
        ID_FRONT_VIEW = 1011,
        ID_BOTTOM_VIEW = 1016,
    };

    SceneToolbar();
    ~SceneToolbar() override;

    // Makes the bar window for a requested side (at least 144) with the bar style and id.
    bool Create(wxWindow* parentFrame, int side, long style, int barId);

    // The same camera changes nothing; a camera enables the controls and is shown (and
    // turned) by the preview; none clears the preview and disables the controls.
    void SetCamera(CCameraObject* camera);
    CCameraObject* GetCamera() const { return m_camera; }
    void EnableControls(bool enable);

    // Runs the Scenes dialog on the bar's camera, then re-renders the preview.
    void OnScenes();
    // The dialog while it runs; none otherwise.
    CScenesDlg* GetScenesDialog() const { return m_scenesDialog; }
    bool IsScenesDialogOpen() const { return m_scenesDialogOpen != 0; }

private:
    CScenesDlg* m_scenesDialog = nullptr;
    int m_scenesDialogOpen = 0;
    CCameraObject* m_camera = nullptr;
};
