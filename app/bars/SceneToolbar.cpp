/*
 * Fills the shared preview bar with the scene's buttons and ties it to one camera. Create hands
 * three rows of buttons to CreateBar and then takes the Scenes command for the bar itself, while
 * SetCamera decides what the preview shows and whether the controls work. OnScenes runs its dialog
 * on that same camera and raises a flag that the button's update handler reads.
 */
#include "bars/SceneToolbar.h"

#include "bars/CScenesDlg.h"
#include "bars/ToolWindowParts.h"
#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"
#include "resources/AppStrings.h"
#include "scene/CCameraObject.h"

wxIMPLEMENT_CLASS(SceneToolbar, PreviewToolbar);

namespace {

constexpr unsigned kTitleString = 157;
constexpr int kPush = 0;
constexpr int kLock = 9;
// The Scenes button shows pressed while its dialog is open: a push button cannot.
constexpr int kLatch = 4;

} // namespace

SceneToolbar::SceneToolbar() : PreviewToolbar(LoadAppString(kTitleString))
{
}

SceneToolbar::~SceneToolbar() = default;

bool SceneToolbar::Create(wxWindow* parentFrame, int side, long style, int barId)
{
    // Each row has six places, so the unused one is filled by an entry with a null name.
    static const std::array<Row, 3> rows = {{
        {{{"ZOOMVIEWEXT", ID_ZOOM_VIEW_EXTENTS, kPush, false},
          {"LOCKHORIZONTAL", ID_LOCK_HORIZONTAL, kLock, false},
          {"LOCKVERTICAL", ID_LOCK_VERTICAL, kLock, false},
          {"LOCKSPIN", ID_LOCK_SPIN, kLock, false},
          {"SCENESV", ID_SCENES, kLatch, false},
          {nullptr, 0, 0, false}}},
        {{{"PANLEFT", 32942, kPush, true},
          {"PANRIGHT", 32943, kPush, true},
          {"PANUP", 32944, kPush, true},
          {"PANDOWN", 32945, kPush, true},
          {"PANIN", 32946, kPush, true},
          {"PANOUT", 32947, kPush, true}}},
        {{{"FRONTVIEW", 1011, kPush, false},
          {"BACKVIEW", 1012, kPush, false},
          {"LEFTVIEW", 1013, kPush, false},
          {"RIGHTVIEW", 1014, kPush, false},
          {"TOPVIEW", 1015, kPush, false},
          {"BOTTOMVIEW", 1016, kPush, false}}},
    }};
    if (!CreateBar(parentFrame, side, style, barId, ID_PREVIEW, rows,
                   {ID_LOCK_HORIZONTAL, ID_LOCK_VERTICAL, ID_LOCK_SPIN}))
        return false;
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnScenes(); }, ID_SCENES);
    // ShowModal runs an event loop of its own, so updates still arrive while OnScenes waits in it;
    // the flag is 1 then and the button is checked.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Check(m_scenesDialogOpen != 0); }, ID_SCENES);
    return true;
}

void SceneToolbar::SetCamera(CCameraObject* camera)
{
    // A repeated camera, or a repeated null, leaves both the preview and the enabled state alone.
    if (camera == m_camera)
        return;
    m_camera = camera;
    if (camera) {
        EnableControls(true);
        // The camera is both the eye and what is shown: the whole scene, turned by
        // turning the camera.
        m_preview->SetObject(camera, camera);
    } else {
        m_preview->ClearObject();
        EnableControls(false);
    }
}

void SceneToolbar::EnableControls(bool enable)
{
    m_controlsEnabled = enable;
    EnableWindows(enable, AllButtons());
}

void SceneToolbar::OnScenes()
{
    // The dialog lives on the stack, so m_scenesDialog is good only while this method runs and is
    // reset before the dialog is destroyed.
    CScenesDlg dialog(this);
    dialog.m_camera = m_camera;
    m_scenesDialog = &dialog;
    m_scenesDialogOpen = 1;
    dialog.ShowModal();
    m_scenesDialogOpen = 0;
    m_scenesDialog = nullptr;
    if (wxWindow* button = GetButton("SCENESV"))
        ClearCommandPrompt(button);
    // The result of ShowModal is not looked at, so this happens however the dialog was closed.
    UpdatePreview();
}
