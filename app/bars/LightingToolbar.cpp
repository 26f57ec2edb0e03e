/*
 * Shows the lights of one scene and turns button clicks, colour edits and ball drags into changes
 * of them. SetCamera supplies the scene, SelectLight keeps the bar and the ball on the same light,
 * and OnCommand and OnControlNotify carry out the edits and report them through
 * NotifyLightsChanged. UpdateCommandStates derives what the buttons show from the scene, the
 * selected light and the ball's lock mode, so the handlers never press a button themselves. The
 * controls come into being together in Create, which is why a null ball stands for a bar without
 * controls.
 */
#include "bars/LightingToolbar.h"

#include "controls/CLightingBall.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "bars/ToolWindowParts.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"

#include <wx/toplevel.h>

#include <algorithm>

wxIMPLEMENT_CLASS(LightingToolbar, CKVControlBar);

namespace {

// The buttons: picture name, command and kind (0 push, 2 toggle, 9 lock toggle), in the
// order of the bar's button array.
struct ButtonSpec {
    const char* picture;
    int command;
    int kind;
};
// Create fills the button array by walking this table, and the rest of the code reaches the
// buttons through ButtonIndex. Table, enum and array must therefore keep the same order and the
// same nine entries: kRotate is 6, and entry 6 here is ROTATEWITHVIEW.
constexpr ButtonSpec kButtons[] = {
    {"ADDLIGHT", LightingToolbar::ID_ADD_LIGHT, 0},
    {"REMOVELIGHT", LightingToolbar::ID_REMOVE_LIGHT, 0},
    {"LIGHTSWITCH", LightingToolbar::ID_LIGHT_SWITCH, 2},
    {"LOCKHORIZONTAL", LightingToolbar::ID_LOCK_HORIZONTAL, 9},
    {"LOCKVERTICAL", LightingToolbar::ID_LOCK_VERTICAL, 9},
    {"LOCKSPIN", LightingToolbar::ID_LOCK_SPIN, 9},
    {"ROTATEWITHVIEW", LightingToolbar::ID_ROTATE_WITH_SCENE, 2},
    {"SHADOWLIGHT", LightingToolbar::ID_SHADOW_LIGHT, 2},
    {"VIEWERPOSITION", LightingToolbar::ID_VIEWER_POSITION, 2},
};
enum ButtonIndex { kAdd, kRemove, kSwitch, kLockH, kLockV, kLockSpin, kRotate, kShadow, kViewer };

// The colour a disabled well shows.
CColor Black()
{
    CColor black;
    black.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    return black;
}

// The control's tool tip, and its status text in the main window's status bar while the
// pointer is over it.
void ShowTip(wxWindow* control, int command)
{
    DescribeCommandControl(control, command);
}

} // namespace

LightingToolbar::LightingToolbar() = default;

// The controls are child windows, which wxWidgets deletes with their parent. The camera, the scene
// and the lights are only pointed to and not owned.
LightingToolbar::~LightingToolbar() = default;

bool LightingToolbar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    // A size of 100 is raised to 144, which gives a bar of 156 x 161. The places given to the
    // controls below are provisional, since LayOut sets them from the client area at the end.
    const int side = std::max(size, kMinimumRequestedSide);
    m_barSide = side;
    m_minWidth = kMinimumSide;
    m_minHeight = kMinimumSide;
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, side + 12, side + 17), style, barId))
        return false;
    SetSize(side + 12, side + 17);
    // An owner set before creation is kept.
    if (!m_owner && parentFrame)
        m_owner = wxGetTopLevelParent(parentFrame);

    m_ball = new CLightingBall("ball", 0, wxRect(5, 5, side, side), this, ID_LIGHTING_BALL);
    m_ball->SetOwner(this);
    ShowTip(m_ball, ID_LIGHTING_BALL);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new CImageButton;
        button->Create(kButtons[i].picture, kButtons[i].kind, wxRect(0, 0, 24, 22), this, kButtons[i].command);
        button->AutoLoad();
        button->SetOwner(this);
        ShowTip(button, kButtons[i].command);
        m_buttons[i] = button;
    }
    m_lightColor = new CColorSwatchWnd;
    m_lightColor->Create("light color", wxTAB_TRAVERSAL, wxRect(0, 0, 66, 66), this, WindowIdFor(ID_LIGHT_COLOR));
    m_lightColor->SetOwner(this);
    // The flags start the swatch empty and closed to edits and drops; ShowLightColor opens it once
    // a light is selected.
    m_lightColor->m_flags &= ~unsigned(CColorSwatchWnd::holdsColor | CColorSwatchWnd::editOnDoubleClick |
                                       CColorSwatchWnd::acceptsDrops | CColorSwatchWnd::showsMaterial);
    m_lightColor->m_flags |= CColorSwatchWnd::showsLight;
    ShowTip(m_lightColor, ID_LIGHT_COLOR);
    m_ambientColor = new RGBAColorButton;
    m_ambientColor->Create("ambient color", 0, wxRect(0, 0, 66, 66), this, WindowIdFor(ID_AMBIENT_COLOR));
    m_ambientColor->SetOwner(this);
    m_ambientColor->SetColor(Black());
    ShowTip(m_ambientColor, ID_AMBIENT_COLOR);

    Bind(wxEVT_SIZE, &LightingToolbar::OnSize, this);
    Bind(wxEVT_IDLE, &LightingToolbar::OnIdle, this);
    Bind(wxEVT_BUTTON, &LightingToolbar::OnCommand, this);
    Bind(KV_EVT_COMMAND, &LightingToolbar::OnControlNotify, this);

    // Must follow the creation of all the controls, because it reaches into each of them once the
    // ball exists.
    EnableControls(false);
    // From here on size events lay the bar out and UpdateCommandStates works; both return early
    // while this is 0.
    m_created = 1;
    const wxSize client = GetClientSize();
    LayOut(client.x, client.y);
    return true;
}

// The strip of controls and a margin of 10 are taken off the height, and the smaller of the two
// extents decides. A client area of 300 x 300 gives min(300, 224) - 10 = 214. At a height of 224
// or less the result stays at 224 - 76 - 10 = 138, however small the window gets.
int LightingToolbar::BallSideFor(int width, int height)
{
    if (height <= kMinimumSide)
        return kMinimumSide - kControlStripHeight - 10;
    int side = std::min(width, height - kControlStripHeight) - 10;
    // A tall but narrow bar gets the same floor: 100 x 300 would give 90 and is raised to 138, so
    // the ball is then cut off at the side rather than shrunk further.
    if (width <= kMinimumSide && side < kMinimumSide - kControlStripHeight - 10)
        side = kMinimumSide - kControlStripHeight - 10;
    return side;
}

// Centres the ball and hangs the strip below it. For 300 x 300 the side is 214, so x0 is 46, h is
// 209 and a is 114: the three button columns span 114 to 186, the swatch 43 to 109 and the well
// 191 to 257, with rows at 219, 241 and 263.
void LightingToolbar::LayOut(int width, int height)
{
    const int side = BallSideFor(width, height);
    const int x0 = (width - side + 10) / 2 - 2;
    const int h = side - 5;
    m_ball->SetSize(x0, 5, h, h);
    // Left edge of the middle button column: the ball's centre less 36, half the width of three
    // buttons of 24.
    const int a = x0 + h / 2 - 36;
    const auto place = [](wxWindow* control, int x, int y) { control->Move(x, y); };
    place(m_lightColor, a - 71, h + 10);
    place(m_buttons[kLockH], a, h + 10);
    place(m_buttons[kLockV], a + 24, h + 10);
    place(m_buttons[kLockSpin], a + 48, h + 10);
    place(m_ambientColor, a + 77, h + 10);
    place(m_buttons[kRotate], a, h + 32);
    place(m_buttons[kViewer], a + 24, h + 32);
    place(m_buttons[kShadow], a + 48, h + 32);
    place(m_buttons[kAdd], a, h + 54);
    place(m_buttons[kRemove], a + 24, h + 54);
    place(m_buttons[kSwitch], a + 48, h + 54);
}

void LightingToolbar::OnSize(wxSizeEvent& event)
{
    event.Skip(); // the base bar's sizing
    if (!m_created)
        return;
    const wxSize client = GetClientSize();
    LayOut(client.x, client.y);
}

CImageButton* LightingToolbar::GetButton(int commandId) const
{
    // Before Create the array holds null pointers, which the test skips.
    for (CImageButton* button : m_buttons)
        if (button && button->GetCommandId() == commandId)
            return button;
    return nullptr;
}

void LightingToolbar::SetCamera(CCameraObject* camera)
{
    if (camera == m_camera)
        return;
    // The old selection belongs to the former camera's scene, so it is dropped before anything is
    // shown for the new one.
    m_camera = camera;
    m_selectedLight = nullptr;
    if (!camera) {
        if (m_ball)
            m_ball->ClearCamera();
        m_scene = nullptr;
        EnableControls(false);
    } else {
        // Enables everything first; the UpdateCommandStates at the end then disables what needs a
        // light or a scene. A camera without a scene thus leaves the scene's buttons and the well
        // disabled.
        EnableControls(true);
        m_scene = camera->GetScene();
        if (m_scene && m_ambientColor)
            m_ambientColor->SetColor(m_scene->GetGlobalAmbientColor());
        if (m_ball) {
            m_ball->SetCamera(camera);
            m_ball->SetSelectedLight(nullptr);
        }
    }
    ShowLightColor();
    UpdateCommandStates();
}

void LightingToolbar::EnableControls(bool enable)
{
    // Recorded even when there are no controls yet to enable.
    m_controlsEnabled = enable;
    if (!m_ball)
        return;
    m_ball->Enable(enable);
    for (CImageButton* button : m_buttons)
        button->Enable(enable);
    m_lightColor->Enable(enable);
    // Enabling does not bring the colour back, so SetCamera sets the well from the scene
    // afterwards.
    if (!enable)
        m_ambientColor->SetColor(Black());
    m_ambientColor->Enable(enable);
}

void LightingToolbar::ShowLightColor()
{
    if (!m_lightColor)
        return;
    constexpr unsigned editable = CColorSwatchWnd::editOnDoubleClick | CColorSwatchWnd::acceptsDrops;
    // The selection is held as a general 3D object; the cast yields null both for no selection and
    // for an object that is not a light, and either one empties the swatch.
    if (auto* light = dynamic_cast<CLightObject*>(m_selectedLight)) {
        m_lightColor->SetLightColor(light->GetColors());
        m_lightColor->m_flags |= editable;
    } else {
        m_lightColor->m_flags &= ~(CColorSwatchWnd::holdsColor | editable);
        // Changing the flags directly draws nothing, so the emptied swatch has to be repainted
        // here.
        m_lightColor->Refresh(false);
    }
}

void LightingToolbar::SelectLight(C3DObject* light)
{
    // The selection is stored before the ball is told, so a call coming back from the ball with
    // the same light stops at this test. The colour and the buttons are refreshed even for an
    // unchanged light.
    if (light != m_selectedLight) {
        m_selectedLight = light;
        if (m_ball)
            m_ball->SetSelectedLight(light);
    }
    ShowLightColor();
    UpdateCommandStates();
}

void LightingToolbar::UpdateLightControls()
{
    // A light that an undo took out of use is no longer there to be edited.
    if (auto* light = dynamic_cast<CLightObject*>(m_selectedLight); light && !light->IsInUse()) {
        // The ball has to forget the light as well, and before it is repainted below.
        m_selectedLight = nullptr;
        if (m_ball)
            m_ball->SetSelectedLight(nullptr);
    }
    if (m_ball)
        m_ball->Repaint();
    if (m_scene && m_ambientColor)
        m_ambientColor->SetColor(m_scene->GetGlobalAmbientColor());
    ShowLightColor();
    UpdateCommandStates();
}

void LightingToolbar::SetRotationStep(double degrees)
{
    // The step is stored in the ball alone, so one given before Create is lost.
    if (m_ball)
        m_ball->m_rotationStep = float(degrees);
}

void LightingToolbar::NotifyLightsChanged()
{
    SendCommandNotify(this, m_owner, GetBarId(), kNotifyLightsChanged);
}

void LightingToolbar::UpdateCommandStates()
{
    if (!m_created || !m_ball)
        return;
    auto* light = dynamic_cast<CLightObject*>(m_selectedLight);
    // Touches a button only where its state differs, because this runs at every idle event. A
    // pressed value of -1 leaves the check mark alone, as for the add and remove push buttons.
    const auto show = [](CImageButton* button, bool enabled, int pressed) {
        if (button->IsEnabled() != enabled)
            button->Enable(enabled);
        if (pressed >= 0 && button->GetCheck() != pressed)
            button->SetCheck(pressed);
    };
    show(m_buttons[kAdd], m_scene && m_scene->CanAddLight(), -1);
    show(m_buttons[kRemove], light && m_scene, -1);
    show(m_buttons[kSwitch], light != nullptr, light && light->IsActive() ? 1 : 0);
    show(m_buttons[kRotate], m_scene != nullptr, m_scene && m_scene->ShouldRotateLightsWithScene() ? 1 : 0);
    show(m_buttons[kViewer], m_scene != nullptr, m_scene && m_scene->IsLightingLocalViewer() ? 1 : 0);
    show(m_buttons[kShadow], light != nullptr,
         light && (light->GetFlags() & C3DObject::ShadowObject) ? 1 : 0);
    // The ball's lock mode is the only record of the locks. Deriving all three checks from it
    // shows at most one pressed. Their enabling is left to EnableControls.
    const int lock = m_ball->m_lockMode;
    m_buttons[kLockH]->SetCheck(lock == CDirectionBall::DragHorizontal ? 1 : 0);
    m_buttons[kLockV]->SetCheck(lock == CDirectionBall::DragVertical ? 1 : 0);
    m_buttons[kLockSpin]->SetCheck(lock == CDirectionBall::DragSpin ? 1 : 0);
    if (m_ambientColor->IsEnabled() != (m_scene != nullptr))
        m_ambientColor->Enable(m_scene != nullptr);
}

void LightingToolbar::OnIdle(wxIdleEvent& event)
{
    // Lets other idle handlers run too. Checking at idle time picks up changes made outside the
    // bar, such as a scene that can take no more lights.
    event.Skip();
    UpdateCommandStates();
}

void LightingToolbar::ToggleLock(int mode)
{
    // Pressing the active lock frees the ball, while pressing another replaces the mode: with the
    // vertical lock on, the horizontal button switches straight to horizontal.
    m_ball->m_lockMode = m_ball->m_lockMode == mode ? int(CDirectionBall::DragFree) : mode;
    UpdateCommandStates();
}

void LightingToolbar::OnCommand(wxCommandEvent& event)
{
    // Null without a selected light, which turns the light commands below into no-ops.
    auto* light = dynamic_cast<CLightObject*>(m_selectedLight);
    switch (event.GetId()) {
    case ID_ADD_LIGHT:
        // Tested again here, since the button's state dates from the last update.
        if (m_scene && m_scene->CanAddLight()) {
            SelectLight(m_scene->AddLight());
            NotifyLightsChanged();
        }
        break;
    case ID_REMOVE_LIGHT:
        if (light && m_scene) {
            m_scene->RemoveLight(light);
            SelectLight(nullptr);
            NotifyLightsChanged();
        }
        break;
    case ID_LIGHT_SWITCH:
        if (light) {
            // The snapshot is taken before the flag changes, so that it holds the old state; the
            // other toggles and the colour edits keep the same order.
            light->SaveToUndo();
            if (light->IsActive())
                light->ClearActive();
            else
                light->SetActive();
            UpdateLightControls();
            NotifyLightsChanged();
        }
        break;
    case ID_ROTATE_WITH_SCENE:
        if (m_scene) {
            m_scene->SaveToUndo();
            if (m_scene->ShouldRotateLightsWithScene())
                m_scene->ClearRotateLightsWithScene();
            else
                m_scene->SetRotateLightsWithScene();
            UpdateLightControls();
            NotifyLightsChanged();
        }
        break;
    case ID_VIEWER_POSITION:
        if (m_scene) {
            m_scene->SaveToUndo();
            if (m_scene->IsLightingLocalViewer())
                m_scene->ClearLightingLocalViewer();
            else
                m_scene->SetLightingLocalViewer();
            NotifyLightsChanged();
        }
        break;
    case ID_SHADOW_LIGHT:
        if (light) {
            light->SaveToUndo();
            if (light->GetFlags() & C3DObject::ShadowObject)
                light->ClearShadowObject();
            else
                light->SetShadowObject();
            NotifyLightsChanged();
        }
        break;
    case ID_LOCK_HORIZONTAL:
        ToggleLock(CDirectionBall::DragHorizontal);
        break;
    case ID_LOCK_VERTICAL:
        ToggleLock(CDirectionBall::DragVertical);
        break;
    case ID_LOCK_SPIN:
        ToggleLock(CDirectionBall::DragSpin);
        break;
    default:
        // Commands that are not the bar's own travel on and skip the update below.
        event.Skip();
        return;
    }
    UpdateCommandStates();
}

// Sorts notifications by sender and code together, and passes on those matching no pair.
void LightingToolbar::OnControlNotify(wxCommandEvent& event)
{
    const wxObject* from = event.GetEventObject();
    const int code = event.GetInt();
    if (from == m_ball && code == CLightingBall::kNotifyLightSelected) {
        // The ball already shows this light; SelectLight brings the swatch and the buttons into
        // line. Selecting alone changes no light, so the owner is not told.
        SelectLight(m_ball->GetSelectedLight());
    } else if (from == m_ball && code == CLightingBall::kNotifyLightReleased) {
        // A release with no light selected has changed nothing worth reporting.
        if (m_selectedLight)
            NotifyLightsChanged();
    } else if (from == m_lightColor && code == kNotifySwatchReplaced) {
        if (auto* light = dynamic_cast<CLightObject*>(m_selectedLight)) {
            light->SaveToUndo();
            light->SetColors(m_lightColor->GetLightColor());
            // The ball does not learn of the new colour by itself, so it is redrawn.
            m_ball->Repaint();
            NotifyLightsChanged();
        }
    } else if (from == m_ambientColor && code == kNotifyWellChanged) {
        if (m_scene) {
            m_scene->SaveToUndo();
            m_scene->SetGlobalAmbientColor(m_ambientColor->GetColor());
            NotifyLightsChanged();
        }
    } else {
        event.Skip();
    }
}
