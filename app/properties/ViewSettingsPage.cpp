/*
 * Shows the shared working camera's drawing flags and the working scene's shadow plane depth in
 * controls, and writes them back in two steps. OnInitDialog wraps the windows made by
 * CreateLayout; LoadControls fills them from the working copies. OnOK reads the controls into the
 * working copies, and CommitToObject then merges those into the attached camera and scene, so OnOK
 * has to run first. ControlsExist guards the steps that need the wrappers, and the loading flag
 * keeps the page's own writes to the depth field from counting as edits.
 */
#include "properties/ViewSettingsPage.h"

#include "controls/CCheckButton.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CRadioGroupButton.h"
#include "controls/FieldMessage.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_CLASS(ViewSettingsPage, ViewPropertyPage);

// Each row has the same index as its wrapper in m_checks, which is how LoadControls and OnOK match
// a box to its flag.
const ViewSettingsPage::FlagBox ViewSettingsPage::kFlagBoxes[5] = {
    {kDoubleBufferId, CCameraObject::DoubleBuffer},     {kTexturesId, CCameraObject::ShowTextures},
    {kShadowsId, CCameraObject::ShowShadows},           {kMotionBlurId, CCameraObject::ShowMotionBlur},
    {kAnimationPathsId, CCameraObject::ShowAnimations},
};

namespace {

// The drawing mode buttons in the order of the camera's drawing mode index.
constexpr int kModeIds[4] = {ViewSettingsPage::kRenderId, ViewSettingsPage::kFastRenderId,
                             ViewSettingsPage::kOutlineId, ViewSettingsPage::kBoxId};

// The plane depth as the spin holds it: tenths, within the spin's range.
int SpinPosition(double depth)
{
    // Rounds to the nearest tenth: 12.34 gives 123. A depth of 1500 gives 15000 and is held at
    // 10000, and a negative depth puts the spin at 0 while the field keeps its own value.
    const long tenths = std::lround(depth * 10.0);
    return static_cast<int>(std::clamp<long>(tenths, 0, ViewSettingsPage::kSpinMaximum));
}

} // namespace

ViewSettingsPage::ViewSettingsPage(int mode) : ViewPropertyPage(kTemplateId, 0), m_mode(mode) {}

ViewSettingsPage::~ViewSettingsPage()
{
    // The wrappers are created in OnInitDialog, so there is nothing to delete before it has run.
    // The wx controls themselves are children of the page and are destroyed with it.
    if (!ControlsExist())
        return;
    // The array has five slots but only four are filled; deleting the null one does nothing.
    for (CRadioGroupButton* button : m_drawingMode)
        delete button;
    for (CCheckButton* check : m_checks)
        delete check;
    delete m_planeDepth;
    delete m_planeDepthSpin;
}

void ViewSettingsPage::CreateLayout()
{
    // Laid out in dialog units, as the page's template is.
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const auto box = [&](int id, const char* label, wxRect r) {
        new wxStaticBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    box(kDrawingModeBoxId, " Drawing Mode ", at(4, 2, 84, 62));
    box(kOptionsBoxId, " Options ", at(92, 2, 104, 62));
    box(kShadowsBoxId, " Shadows ", at(4, 66, 192, 28));

    const char* modeLabels[4] = {"Render", "Fast Render", "Outline", "Box"};
    for (int i = 0; i < 4; ++i) {
        const wxRect r = at(10, 14 + 12 * i, 74, 10);
        // wxRB_GROUP on the first button starts the group and the following buttons join it, so wx
        // keeps one of the four selected.
        new wxRadioButton(this, kModeIds[i], modeLabels[i], r.GetPosition(), r.GetSize(), i == 0 ? wxRB_GROUP : 0);
    }
    const struct {
        int id;
        const char* label;
        wxRect rect;
    } checks[] = {
        {kDoubleBufferId, "Double Buffer", at(98, 14, 94, 10)},
        {kTexturesId, "Show Material Textures", at(98, 26, 94, 10)},
        {kMotionBlurId, "Show Motion Blur", at(98, 38, 94, 10)},
        {kAnimationPathsId, "Show Animation Paths", at(98, 50, 94, 10)},
        {kShadowsId, "Show Shadows", at(10, 78, 70, 10)},
    };
    for (const auto& check : checks)
        new wxCheckBox(this, check.id, check.label, check.rect.GetPosition(), check.rect.GetSize());
    const wxRect label = at(86, 79, 44, 10);
    new wxStaticText(this, kPlaneDepthLabelId, "Plane Depth", label.GetPosition(), label.GetSize());
    const wxRect edit = at(132, 77, 40, 12);
    new wxTextCtrl(this, kPlaneDepthId, "", edit.GetPosition(), edit.GetSize());
    // The toolkit's spin button takes its own size, to the right of the field.
    auto* spin = new wxSpinButton(this, kPlaneDepthSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // Centres the spin on the field's height, whichever of the two is taller.
    spin->Move(edit.GetRight() + 3, edit.GetTop() + (edit.height - spin->GetSize().y) / 2);
    const wxSize page = ConvertDialogToPixels(wxSize(200, 98));
    // The spin's size is in the platform's pixels, not dialog units, so it may reach past the
    // template's width. The page, and below it the shadows box, are widened to take it in.
    SetSize(std::max(page.x, spin->GetRect().GetRight() + 10), page.y);
    if (FindWindow(kShadowsBoxId)->GetRect().GetRight() < spin->GetRect().GetRight() + 4)
        FindWindow(kShadowsBoxId)->SetSize(spin->GetRect().GetRight() + 8 - FindWindow(kShadowsBoxId)->GetPosition().x, -1);
}

void ViewSettingsPage::OnInitDialog()
{
    // Each wrapper gets the whole array, so the group can be driven through element 0, as the
    // other methods do. The position in the array is the drawing mode index.
    for (int i = 0; i < 4; ++i)
        m_drawingMode[i] = new CRadioGroupButton(this, kModeIds[i], 0, m_drawingMode);
    for (int i = 0; i < 5; ++i)
        m_checks[i] = new CCheckButton(this, kFlagBoxes[i].id, 0);
    m_planeDepth = new CFloatEdit(this, kPlaneDepthId, 0);
    m_planeDepthSpin = new CDragSpinButton(this, kPlaneDepthSpinId);
    if (wxSpinButton* spin = m_planeDepthSpin->GetSpin())
        spin->SetRange(0, kSpinMaximum);
    // The two boxes are hidden, not left out: their wrappers still exist, and LoadControls and
    // OnOK go through all five boxes in either mode.
    if (m_mode == 0) {
        FindWindow(kMotionBlurId)->Hide();
        FindWindow(kAnimationPathsId)->Hide();
    }

    Bind(wxEVT_RADIOBUTTON, &ViewSettingsPage::OnClicked, this);
    Bind(wxEVT_CHECKBOX, &ViewSettingsPage::OnClicked, this);
    Bind(wxEVT_TEXT, &ViewSettingsPage::OnDepthChanged, this, kPlaneDepthId);
    // Focus events do not travel up to the parent window as command events do, so this one is
    // bound on the field itself.
    FindWindow(kPlaneDepthId)->Bind(wxEVT_KILL_FOCUS, &ViewSettingsPage::OnDepthKillFocus, this);
    Bind(wxEVT_SPIN, &ViewSettingsPage::OnSpin, this, kPlaneDepthSpinId);
    Bind(wxEVT_SPIN_UP, &ViewSettingsPage::OnSpin, this, kPlaneDepthSpinId);
    Bind(wxEVT_SPIN_DOWN, &ViewSettingsPage::OnSpin, this, kPlaneDepthSpinId);
    // Set last, because the other methods take this flag to mean that the wrappers are there.
    m_pageFlags |= kControlsExist;
}

int ViewSettingsPage::LoadControls()
{
    if (!ControlsExist())
        return 1;
    // Setting the depth field raises a text event, which OnDepthChanged ignores while this flag is
    // set.
    m_pageFlags |= kLoading;
    EnableControls(true);
    const CCameraObject& camera = WorkingCamera();
    m_drawingMode[0]->SetCheckedIndex(camera.GetDrawingModeIndex());
    const double depth = WorkingScene().GetShadowPlaneDistance();
    m_planeDepth->SetValue(static_cast<float>(depth), 2);
    if (wxSpinButton* spin = m_planeDepthSpin->GetSpin())
        spin->SetValue(SpinPosition(depth));
    for (int i = 0; i < 5; ++i) {
        if (wxCheckBox* check = m_checks[i]->GetButton())
            check->SetValue((camera.GetCameraFlags() & kFlagBoxes[i].flag) != 0);
    }
    m_pageFlags &= ~kLoading;
    return 1;
}

int ViewSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    m_drawingMode[0]->SetCheckedIndex(0);
    // The loading flag is still set here, so emptying the field does not mark the page modified.
    ClearWindowText(m_planeDepth->GetWindow());
    for (CCheckButton* check : m_checks) {
        if (wxCheckBox* box = check->GetButton())
            box->SetValue(false);
    }
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    SetModified(false);
    return 1;
}

int ViewSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (int id : {kDrawingModeBoxId, kOptionsBoxId, kShadowsBoxId, kPlaneDepthLabelId, kPlaneDepthId,
                   kPlaneDepthSpinId}) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
    }
    // The mode buttons and check boxes are enabled through their wrappers; the loop above covers
    // only the frames, the label and the depth controls.
    m_drawingMode[0]->EnableGroup(enable);
    for (CCheckButton* check : m_checks) {
        if (wxWindow* box = check->GetWindow())
            box->Enable(enable);
    }
    return 1;
}

bool ViewSettingsPage::OnKillActive()
{
    // The shadow plane may lie on either side of the origin.
    constexpr double largest = kSpinMaximum / 10.0;
    // The range is checked only while a camera is attached and the field is enabled. ClearControls
    // leaves the field empty and disabled, and that must not keep the user from leaving the page.
    if (ControlsExist() && IsCameraAttached() && m_planeDepth->GetEdit() && m_planeDepth->GetEdit()->IsEnabled() &&
        !IsFieldInRange(m_planeDepth->GetEdit(), m_planeDepth->GetValue(), -largest, largest, 0, "plane depth"))
        return false;
    return ViewPropertyPage::OnKillActive();
}

void ViewSettingsPage::OnOK()
{
    if (!ControlsExist() || !IsCameraAttached())
        return;
    CCameraObject& camera = WorkingCamera();
    const int mode = m_drawingMode[0]->GetCheckedIndex();
    // A negative index means no button is checked; the working camera then keeps its mode.
    if (mode >= 0)
        camera.SetDrawingModeIndex(mode);
    WorkingScene().SetShadowPlaneDistance(m_planeDepth->GetValue());
    // Read after the mode is set: the drawing mode bits are part of these flags, and an earlier
    // copy would put the old mode back in SetCameraFlags below.
    std::uint32_t flags = camera.GetCameraFlags();
    for (int i = 0; i < 5; ++i) {
        const wxCheckBox* check = m_checks[i]->GetButton();
        if (check && check->GetValue())
            flags |= kFlagBoxes[i].flag;
        else
            flags &= ~kFlagBoxes[i].flag;
    }
    camera.SetCameraFlags(flags);
}

int ViewSettingsPage::CommitToObject()
{
    CCameraObject* target = AttachedCamera();
    if (!ControlsExist() || !IsCameraAttached() || !target)
        return 0;
    const std::uint32_t working = WorkingCamera().GetCameraFlags();
    // Starts from the target's own flags and replaces only the drawing mode bits, so flags this
    // page does not show keep the target's values.
    std::uint32_t flags = (target->GetCameraFlags() & ~std::uint32_t(CCameraObject::DrawingModeMask)) |
                          (working & CCameraObject::DrawingModeMask);
    if (CSceneObject* scene = AttachedScene())
        scene->SetShadowPlaneDistance(WorkingScene().GetShadowPlaneDistance());
    for (const FlagBox& box : kFlagBoxes)
        flags = (flags & ~box.flag) | (working & box.flag);
    target->SetCameraFlags(flags);
    SetModified(false);
    return 1;
}

void ViewSettingsPage::OnClicked(wxCommandEvent& event)
{
    event.Skip();
    SetModified(true);
}

void ViewSettingsPage::OnDepthChanged(wxCommandEvent&)
{
    // Text events come from typing and from SetValue alike; only those outside a load or clear
    // count as edits.
    if (!IsLoading())
        SetModified(true);
}

void ViewSettingsPage::OnDepthKillFocus(wxFocusEvent& event)
{
    // Skipped so that the text control still does its own focus handling.
    event.Skip();
    // Typing does not move the spin, so it catches up here and the next arrow click steps from the
    // typed depth.
    if (wxSpinButton* spin = m_planeDepthSpin->GetSpin())
        spin->SetValue(SpinPosition(m_planeDepth->GetValue()));
}

void ViewSettingsPage::OnSpin(wxSpinEvent& event)
{
    // The spin counts tenths, so position 125 gives a depth of 12.5. The field is set from the
    // position, not stepped, so handling more than one spin event for the same click gives the
    // same value.
    m_planeDepth->SetValue(static_cast<float>(event.GetPosition() * 0.1), 2);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_planeDepth->GetWindow())) {
        // Scrolled to its start first: placing the caret there would end the selection.
        edit->ShowPosition(0);
        edit->SelectAll();
    }
    SetModified(true);
}
