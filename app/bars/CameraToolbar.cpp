/*
 * Runs the lens controls of one camera, which SetCamera chooses and which may be none. A slider
 * move reaches OnLensMoved, which sets the lens length and then shifts the camera in z, using the
 * values BeginLensChange recorded. m_lensChangeRecorded separates a drag, measured from its press,
 * from a move without a press, measured anew each time. Create must succeed before a camera is
 * set, because SetCamera reaches the child controls through pointers that Create fills. Size and
 * idle events can come earlier and are held back by m_created.
 */
#include "bars/CameraToolbar.h"

#include "bars/ToolWindowParts.h"
#include "controls/CCameraBall.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "resources/AppStrings.h"
#include "scene/CCameraObject.h"
#include "program/ProgramGlobals.h"

#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_CLASS(CameraToolbar, CKVControlBar);

namespace {

constexpr unsigned kTitleString = 1105;
constexpr unsigned kLensLengthString = 1100;
constexpr int kToggle = 2;
constexpr double kPi = 3.14159265358979323846;

// The angle is the full field of view in degrees: 90 gives the tangent of 45 degrees, 1, so the
// half height seen equals the distance.
double HalfAngleTangent(double fieldOfView)
{
    return std::tan(fieldOfView / 2.0 * kPi / 180.0);
}

} // namespace

CameraToolbar::CameraToolbar() : CKVControlBar(LoadAppString(kTitleString))
{
    Bind(wxEVT_SIZE, &CameraToolbar::OnSize, this);
    Bind(wxEVT_IDLE, &CameraToolbar::OnIdle, this);
}

CameraToolbar::~CameraToolbar() = default;

CameraToolbar::Layout CameraToolbar::ComputeLayout(int width, int height, int buttonWidth, int sliderHeight)
{
    // Height kept free below the picture: a slider 15 high gives 59 + 5 + 0 = 64, one 25 high
    // gives 74.
    const int strip = kStripHeight + 5 + std::max(0, sliderHeight - 15);
    const int side = ToolWindowPictureSide(width, height, strip);
    // For a width of 200, a picture side of 100, a slider 15 high and buttons 24 wide, the ball
    // gets x 53 and side 95, the slider x 5, y 101 and width 190, the label y 117, and the buttons
    // x 76 and 100 at y 137, so that they meet at the ball's middle.
    Layout layout{};
    layout.ballX = (width - side + 10) / 2 - 2;
    layout.ballSide = side - 5;
    const int b = layout.ballSide;
    layout.sliderX = std::min(layout.ballX, 5);
    layout.sliderWidth = std::max(b, width - 10);
    layout.sliderY = b + 6;
    layout.labelY = layout.sliderY + sliderHeight + 1;
    layout.perspectiveX = layout.ballX + b / 2 - buttonWidth;
    layout.orthoX = layout.ballX + b / 2;
    layout.buttonsY = layout.labelY + 20;
    return layout;
}

bool CameraToolbar::Create(wxWindow* parentFrame, int side, long style, int barId)
{
    const int s = std::max(side, kMinimumRequestedSide);
    m_barSide = s;
    m_minWidth = kMinimumSide;
    m_minHeight = kMinimumSide;
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, s + 12, s + 12), style, barId))
        return false;
    SetSize(s + 12, s + 12);

    // The positions given to the controls here are provisional; LayOut replaces them at the end of
    // Create.
    m_ball = new CCameraBall("camera", wxWANTS_CHARS, wxRect(5, 5, s, s), this, ID_CAMERA_BALL);
    DescribeCommandControl(m_ball, ID_CAMERA_BALL);

    m_slider = new wxSlider(this, ID_LENS_SLIDER, 48, 1, 200, wxPoint(5, s + 6), wxSize(s, 15),
                            wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    m_slider->SetLineSize(1);
    m_slider->SetPageSize(10);
    m_slider->SetTickFreq(10);
    SubclassControl(&m_lensSlider, m_slider);
    DescribeCommandControl(m_slider, ID_LENS_SLIDER);

    m_label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(LoadAppString(kLensLengthString)),
                               wxPoint(5, s + 22), wxSize(s, 15), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    if (g_lightBarFont.IsOk())
        m_label->SetFont(g_lightBarFont);

    m_perspective = new CImageButton;
    m_ortho = new CImageButton;
    if (!m_perspective->Create("PERSPECTIVE", kToggle, wxRect(s / 2 - 19, s + 42, 24, 22), this, ID_PERSPECTIVE) ||
        !m_ortho->Create("ORTHO", kToggle, wxRect(s / 2 + 5, s + 42, 24, 22), this, ID_ORTHOGRAPHIC))
        return false;
    m_perspective->AutoLoad();
    m_ortho->AutoLoad();
    DescribeCommandControl(m_perspective, ID_PERSPECTIVE);
    DescribeCommandControl(m_ortho, ID_ORTHOGRAPHIC);
    SetControlCommand(m_perspective, ID_PERSPECTIVE);
    SetControlCommand(m_ortho, ID_ORTHOGRAPHIC);

    Bind(wxEVT_SLIDER, &CameraToolbar::OnSlider, this, ID_LENS_SLIDER);
    Bind(KV_EVT_COMMAND, &CameraToolbar::OnSliderNotify, this, ID_LENS_SLIDER);
    Bind(wxEVT_UPDATE_UI, &CameraToolbar::OnUpdateProjection, this, ID_PERSPECTIVE);
    Bind(wxEVT_UPDATE_UI, &CameraToolbar::OnUpdateProjection, this, ID_ORTHOGRAPHIC);

    // SetCamera returns early when the camera does not change, so a bar that has had none must
    // start out disabled here.
    for (wxWindow* child : GetChildren())
        child->Enable(false);
    m_created = 1;
    LayOut();
    return true;
}

void CameraToolbar::OnSize(wxSizeEvent& event)
{
    event.Skip(); // the base bar's sizing
    if (m_created)
        LayOut();
}

void CameraToolbar::LayOut()
{
    const wxSize client = GetClientSize();
    const wxSize button = m_perspective->GetSize();
    // The toolkit's own slider height, not the 15 asked for in Create, decides where the label and
    // buttons go.
    const int sliderHeight = m_slider->GetBestSize().y;
    const Layout layout = ComputeLayout(client.x, client.y, button.x, sliderHeight);
    m_ball->SetSize(layout.ballX, 5, layout.ballSide, layout.ballSide);
    m_slider->SetSize(layout.sliderX, layout.sliderY, layout.sliderWidth, sliderHeight);
    m_label->SetSize(layout.sliderX, layout.labelY, layout.sliderWidth, 16);
    m_perspective->SetSize(layout.perspectiveX, layout.buttonsY, button.x, button.y);
    m_ortho->SetSize(layout.orthoX, layout.buttonsY, button.x, button.y);
}

void CameraToolbar::SetCamera(CCameraObject* camera)
{
    if (camera == m_camera)
        return;
    m_camera = camera;
    m_controlsEnabled = camera != nullptr;
    for (wxWindow* child : GetChildren())
        child->Enable(m_controlsEnabled);
    // A start recorded for the previous camera must not serve the new one; the next move without a
    // press records afresh.
    m_lensChangeRecorded = false;
    // m_camera is already set, so these calls act on the new camera; with none, SetPerspective
    // does nothing and the controls stay disabled. For an orthographic camera the slider, label
    // and ball go off again while the projection buttons stay on.
    if (camera && camera->IsProjectionOrthographic())
        SetOrthographic();
    else
        SetPerspective();
    UpdateLensLength();
}

void CameraToolbar::EnableLensControls(bool enable)
{
    m_slider->Enable(enable);
    m_label->Enable(enable);
    m_ball->Enable(enable);
    m_ball->Refresh(false);
}

void CameraToolbar::SetOrthographic()
{
    if (m_camera)
        EnableLensControls(false);
}

void CameraToolbar::SetPerspective()
{
    if (m_camera)
        EnableLensControls(true);
}

void CameraToolbar::UpdateLensLength()
{
    if (!m_created || !m_camera)
        return;
    m_slider->SetValue(static_cast<int>(m_camera->GetProjection().GetLensLength()));
    UpdateLensLabel();
}

void CameraToolbar::UpdateLensLabel()
{
    if (!m_camera)
        return;
    const CProjection projection = m_camera->GetProjection();
    m_label->SetLabel(wxString::Format("%s (%.0f mm)", wxString::FromUTF8(LoadAppString(kLensLengthString)),
                                       projection.GetLensLength()));
    m_ball->SetFieldOfView(float(projection.GetFieldOfViewAngle()));
}

int CameraToolbar::GetLensSliderPos() const
{
    return m_camera ? m_slider->GetValue() : 0;
}

void CameraToolbar::BeginLensChange()
{
    if (!m_camera)
        return;
    // The camera's bounds are the scene's in the camera's own frame: the centre's z is
    // the depth of the scene's centre in front of the eye.
    m_camera->CalculateBounds(0.0);
    const double depth = m_camera->GetBoundsCenter().z;
    m_startTranslation = m_camera->GetTranslation();
    // Both values stay fixed during a drag. With a start z of 0, a depth of 10 and a half-angle
    // tangent of 0.5 they become -10 and -5.
    m_targetDepth = m_startTranslation.z - depth;
    m_framedHalfHeight = -HalfAngleTangent(m_camera->GetProjection().GetFieldOfViewAngle()) * depth;
}

void CameraToolbar::OnLensMoved(int position)
{
    if (!m_camera)
        return;
    // A move from the keyboard comes without a press: it starts from where the camera
    // stands now.
    if (!m_lensChangeRecorded)
        BeginLensChange();
    CProjection* projection = m_camera->GetProjectionPointer();
    projection->SetLensLength(position);
    CVector translation = m_startTranslation;
    // Solves BeginLensChange's formula for the new angle: with -10 and -5 recorded, a tangent of
    // 0.25 gives z = -10 + 20 = 10, so the distance doubles as the tangent halves. An unchanged
    // lens gives back the start z. Counting from the recorded start keeps the moves of a drag from
    // adding up rounding errors.
    translation.z = m_targetDepth - m_framedHalfHeight / HalfAngleTangent(projection->GetFieldOfViewAngle());
    m_camera->SetTranslation(translation);
    UpdateLensLabel();
}

void CameraToolbar::OnSlider(wxCommandEvent& event)
{
    OnLensMoved(m_slider->GetValue());
    // A keyboard step has no drag of its own: the view hears it as one, to redraw.
    if (m_camera && !m_lensSlider.IsPressed()) {
        // This bar's own OnSliderNotify hears the event first; for a drag it leaves the flag alone
        // and skips the event onwards.
        wxCommandEvent step(KV_EVT_COMMAND, ID_LENS_SLIDER);
        step.SetInt(kNotifyDragged);
        step.SetEventObject(m_slider);
        ProcessWindowEvent(step);
    }
    event.Skip();
}

void CameraToolbar::OnSliderNotify(wxCommandEvent& event)
{
    // The press is recorded by the view's BeginLensChange; the release ends the change.
    if (event.GetInt() == kNotifyPressed)
        m_lensChangeRecorded = true;
    else if (event.GetInt() == kNotifyReleased)
        m_lensChangeRecorded = false;
    event.Skip(); // on to the frame and the view
    if (event.GetInt() == kNotifyPressed && m_camera) {
        // Without a view to hear the press, the change starts here.
        BeginLensChange();
    }
}

void CameraToolbar::OnUpdateProjection(wxUpdateUIEvent& event)
{
    const bool orthographic = m_camera && m_camera->IsProjectionOrthographic();
    // Checks the button that matches the camera's projection; without a camera neither is checked.
    event.Check(m_camera && (event.GetId() == ID_ORTHOGRAPHIC ? orthographic : !orthographic));
}

void CameraToolbar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // No command update for a hidden bar, or before Create has made the buttons.
    if (m_created && IsShownOnScreen())
        OnUpdateCmdUI(nullptr, false);
}
