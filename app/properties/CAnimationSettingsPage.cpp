/*
 * Moves animation settings between three places: the attached parameters, a static working copy
 * and the controls. Attaching copies the parameters into the working copy, and LoadControls shows
 * that copy. On the way back OnKillActive checks the ranges, OnOK writes the controls into the
 * working copy, and CommitToObject copies it whole into the attached parameters. The blur flag and
 * decay rate also reach the working copy while the user edits, because the decay field is emptied
 * and refilled from it. Two page flags guard the handlers: kControlsExist, set once the control
 * objects are made, and kLoading, which keeps the page's own updates from counting as edits.
 */
#include "properties/CAnimationSettingsPage.h"

#include "controls/CCheckButton.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CIntegerEdit.h"
#include "controls/FieldMessage.h"

#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

wxIMPLEMENT_CLASS(CAnimationSettingsPage, ObjectPropertyPage);

namespace {

// The working copy and the attachment, shared by every instance of the page.
CAnimationParameters& Working()
{
    static CAnimationParameters working;
    return working;
}
CAnimationParameters* s_attached = nullptr;
// Kept apart from the pointer: attaching null still counts as attached, so the controls load from
// the working copy, but CommitToObject then refuses because it needs the pointer too.
bool s_isAttached = false;

// Selects the whole text of an edit and shows its start.
void SelectAll(wxWindow* window)
{
    // A window that is not a text control, or null, is ignored.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
        edit->ShowPosition(0);
        edit->SelectAll();
    }
}

} // namespace

// For example, 12.34 gives 123.4 and so 123. Infinity and NaN become 0, and the clamp comes before
// the cast because converting a double outside the 32-bit range is undefined. The longest run time
// the page accepts, 1000 seconds, gives 10000, which the 16-bit step leaves unchanged.
int TenthsForSpin(double value)
{
    double tenths = std::trunc(value * 10.0);
    if (!std::isfinite(tenths))
        tenths = 0.0;
    tenths = std::clamp(tenths, -2147483648.0, 2147483647.0);
    return static_cast<std::int16_t>(static_cast<std::int32_t>(tenths));
}

CAnimationSettingsPage::CAnimationSettingsPage() : ObjectPropertyPage(kTemplateId, 0) {}

CAnimationSettingsPage::~CAnimationSettingsPage()
{
    // The control objects are made in OnInitDialog, so a page that was never shown has none to
    // delete.
    if (!ControlsExist())
        return;
    delete m_runTime;
    delete m_runTimeSpin;
    delete m_frameRate;
    delete m_frameRateSpin;
    delete m_blur;
    delete m_decay;
    delete m_decaySpin;
    delete m_cyclic;
    delete m_reverse;
}

void CAnimationSettingsPage::AttachParameters(CAnimationParameters* parameters)
{
    s_attached = parameters;
    // A copy, so edits do not touch the document's parameters before CommitToObject. Null leaves
    // the previous working values in place.
    if (parameters)
        Working() = *parameters;
    s_isAttached = true;
}

int CAnimationSettingsPage::DetachParameters()
{
    s_attached = nullptr;
    s_isAttached = false;
    return 1;
}

void CAnimationSettingsPage::RefreshParameters()
{
    // Overwrites whatever OnOK or the handlers have put in the working copy since the last attach
    // or refresh.
    if (s_isAttached && s_attached)
        Working() = *s_attached;
}

CAnimationParameters& CAnimationSettingsPage::WorkingParameters()
{
    return Working();
}

CAnimationParameters* CAnimationSettingsPage::AttachedParameters()
{
    return s_attached;
}

bool CAnimationSettingsPage::IsParametersAttached()
{
    return s_isAttached;
}

// Positions come from dialog units, but the spins and unit labels take their natural pixel sizes,
// so a row may run wider than planned. The variable right collects the farthest edge of the rows,
// and the boxes and the page are widened to fit it at the end.
void CAnimationSettingsPage::CreateLayout()
{
    // Laid out in dialog units, as the page's template is; each spin sits right of its
    // field at the toolkit's own size, and the unit labels follow it.
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const auto label = [&](int id, const char* text, wxRect r) {
        new wxStaticText(this, id, text, r.GetPosition(), r.GetSize());
    };
    int right = 0;
    const auto field = [&](int editId, int spinId, wxRect r, int unitId, const char* unit) {
        new wxTextCtrl(this, editId, "", r.GetPosition(), r.GetSize());
        // Only the run time spin wraps: one step below 0 goes to 10000, which is 1000 seconds.
        auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize,
                                      wxSP_VERTICAL | (spinId == kRunTimeSpinId ? wxSP_WRAP : 0));
        // Centres the spin on its field; a spin taller than the field gives a negative offset and
        // sticks out equally above and below.
        spin->Move(r.GetRight() + 3, r.GetTop() + (r.height - spin->GetSize().y) / 2);
        int end = spin->GetRect().GetRight();
        if (unitId) {
            const wxPoint at(end + 4, r.GetTop() + 2);
            auto* text = new wxStaticText(this, unitId, unit, at);
            end = text->GetRect().GetRight();
        }
        right = std::max(right, end);
    };
    new wxStaticBox(this, kLengthBoxId, " Animation Length  ", at(5, 5, 140, 44).GetPosition(), at(5, 5, 140, 44).GetSize());
    label(kRunTimeLabelId, "Total Run Time", at(10, 18, 62, 9));
    field(kRunTimeId, kRunTimeSpinId, at(76, 16, 36, 12), kSecondsLabelId, "secs.");
    label(kFrameRateLabelId, "Frames Per Second", at(10, 32, 64, 8));
    field(kFrameRateId, kFrameRateSpinId, at(76, 30, 36, 12), 0, nullptr);
    new wxStaticBox(this, kBlurBoxId, " Motion Blur ", at(5, 55, 140, 42).GetPosition(), at(5, 55, 140, 42).GetSize());
    const wxRect blur = at(10, 66, 100, 10);
    new wxCheckBox(this, kBlurCheckId, "Perform Motion Blur", blur.GetPosition(), blur.GetSize());
    label(kDecayLabelId, "Frame Decay Rate", at(10, 80, 64, 8));
    field(kDecayId, kDecaySpinId, at(76, 78, 36, 12), kFramesLabelId, "frames");
    new wxStaticBox(this, kGeneralBoxId, " General Parameters ", at(5, 102, 140, 36).GetPosition(),
                    at(5, 102, 140, 36).GetSize());
    const wxRect cyclic = at(10, 112, 110, 10);
    new wxCheckBox(this, kCyclicId, "Cyclic Loop Animation", cyclic.GetPosition(), cyclic.GetSize());
    const wxRect reverse = at(10, 124, 110, 10);
    new wxCheckBox(this, kReverseId, "Reverse Animation", reverse.GetPosition(), reverse.GetSize());

    // The group boxes reach past the widest row.
    for (int id : {kLengthBoxId, kBlurBoxId, kGeneralBoxId}) {
        wxWindow* box = FindWindow(id);
        // With right at 230 and a box starting at 8, the width becomes 228, so the box ends 6
        // pixels past the widest row. The -1 keeps the height.
        if (box->GetRect().GetRight() < right + 6)
            box->SetSize(right + 6 - box->GetPosition().x, -1);
    }
    const wxSize page = ConvertDialogToPixels(wxSize(150, 142));
    // The 14 pixels leave 8 beyond the edge of a widened box.
    SetSize(std::max(page.x, right + 14), page.y);
}

void CAnimationSettingsPage::OnInitDialog()
{
    m_runTime = new CFloatEdit(this, kRunTimeId, 0);
    m_runTimeSpin = new CDragSpinButton(this, kRunTimeSpinId);
    m_frameRate = new CIntegerEdit(this, kFrameRateId, 0);
    m_frameRateSpin = new CDragSpinButton(this, kFrameRateSpinId);
    m_blur = new CCheckButton(this, kBlurCheckId, 0);
    m_decay = new CIntegerEdit(this, kDecayId, 0);
    m_decaySpin = new CDragSpinButton(this, kDecaySpinId);
    m_cyclic = new CCheckButton(this, kCyclicId, 0);
    m_reverse = new CCheckButton(this, kReverseId, 0);
    // The ranges are set before any handler is bound, so setting them cannot reach OnSpin.
    if (wxSpinButton* spin = Spin(kRunTimeSpinId))
        spin->SetRange(0, kRunTimeSpinMaximum);
    if (wxSpinButton* spin = Spin(kFrameRateSpinId))
        spin->SetRange(0, kFrameRateSpinMaximum);
    if (wxSpinButton* spin = Spin(kDecaySpinId))
        spin->SetRange(kDecayMinimum, kDecayMaximum);

    // Text events are command events and travel up to the page, so they can be bound here by id.
    // Focus events do not propagate, which is why the next three are bound on the fields
    // themselves.
    for (int id : {kRunTimeId, kFrameRateId, kDecayId})
        Bind(wxEVT_TEXT, &CAnimationSettingsPage::OnEditChanged, this, id);
    FindWindow(kRunTimeId)->Bind(wxEVT_KILL_FOCUS, &CAnimationSettingsPage::OnRunTimeKillFocus, this);
    FindWindow(kFrameRateId)->Bind(wxEVT_KILL_FOCUS, &CAnimationSettingsPage::OnFrameRateKillFocus, this);
    FindWindow(kDecayId)->Bind(wxEVT_KILL_FOCUS, &CAnimationSettingsPage::OnDecayKillFocus, this);
    Bind(wxEVT_CHECKBOX, &CAnimationSettingsPage::OnCheck, this);
    for (int id : {kRunTimeSpinId, kFrameRateSpinId, kDecaySpinId}) {
        Bind(wxEVT_SPIN, &CAnimationSettingsPage::OnSpin, this, id);
        Bind(wxEVT_SPIN_UP, &CAnimationSettingsPage::OnSpin, this, id);
        Bind(wxEVT_SPIN_DOWN, &CAnimationSettingsPage::OnSpin, this, id);
    }
    // Set last, since the methods that test it go on to use the control objects without a null
    // check.
    m_pageFlags |= kControlsExist;
}

// Gives null for an unknown id and before OnInitDialog has made the spins, so callers test the
// result.
wxSpinButton* CAnimationSettingsPage::Spin(int id) const
{
    const CDragSpinButton* spin = id == kRunTimeSpinId     ? m_runTimeSpin
                                  : id == kFrameRateSpinId ? m_frameRateSpin
                                  : id == kDecaySpinId     ? m_decaySpin
                                                           : nullptr;
    return spin ? spin->GetSpin() : nullptr;
}

int CAnimationSettingsPage::LoadControls()
{
    if (!ControlsExist() || !s_isAttached)
        return 1;
    // Filling the fields can raise text events; with this flag set OnEditChanged ignores them and
    // the page is not marked modified.
    m_pageFlags |= kLoading;
    // Enables every child, the decay row included, so it must come before
    // UpdateMotionBlurControls, which disables that row again when blur is off.
    EnableControls(true);
    const CAnimationParameters& working = Working();
    const float runTime = static_cast<float>(working.GetTotalTime());
    m_runTime->SetValue(runTime, 2);
    if (wxSpinButton* spin = Spin(kRunTimeSpinId))
        spin->SetValue(TenthsForSpin(runTime));
    m_frameRate->SetValue(static_cast<int>(working.GetFrameRate()));
    if (wxSpinButton* spin = Spin(kFrameRateSpinId))
        spin->SetValue(static_cast<int>(working.GetFrameRate()));
    m_cyclic->GetButton()->SetValue(working.IsCyclicLoopAnimation() != 0);
    m_reverse->GetButton()->SetValue(working.ShouldReverseAnimation() != 0);
    UpdateMotionBlurControls();
    m_pageFlags &= ~kLoading;
    return 1;
}

void CAnimationSettingsPage::UpdateMotionBlurControls()
{
    if (!ControlsExist() || !s_isAttached)
        return;
    // LoadControls calls this with the flag already set. Clearing it here regardless would end the
    // caller's loading state early, so the earlier state is restored.
    const bool wasLoading = IsLoading();
    m_pageFlags |= kLoading;
    const CAnimationParameters& working = Working();
    const bool blur = working.ShouldDoMotionBlur() != 0;
    m_blur->GetButton()->SetValue(blur);
    for (int id : {kDecayLabelId, kFramesLabelId, kDecaySpinId, kDecayId})
        FindWindow(id)->Enable(blur);
    if (blur) {
        m_decay->SetValue(static_cast<int>(working.GetMotionBlurDecayRate()));
        if (wxSpinButton* spin = Spin(kDecaySpinId))
            spin->SetValue(static_cast<int>(working.GetMotionBlurDecayRate()));
    } else {
        // The rate stays in the working copy while the field is empty. Without the loading flag,
        // this change of text could reach OnEditChanged and overwrite the rate.
        ClearWindowText(m_decay->GetWindow());
    }
    if (!wasLoading)
        m_pageFlags &= ~kLoading;
}

bool CAnimationSettingsPage::OnKillActive()
{
    // The limits come from the spin ranges: 10000 tenths make 1000 seconds, and the rate may go up
    // to 200. The tests run in order and stop at the first refusal, so at most one field is
    // complained about. The decay rate is not tested here; it is clamped when its field loses
    // focus.
    if (ControlsExist() && s_isAttached &&
        (!IsFieldInRange(m_runTime->GetEdit(), m_runTime->GetValue(), 0.0, kRunTimeSpinMaximum / 10.0, 0,
                         "total run time", " seconds") ||
         !IsFieldInRange(m_frameRate->GetEdit(), m_frameRate->GetValue(), 0.0, kFrameRateSpinMaximum, 0, "frame rate",
                         " frames per second")))
        return false;
    return ObjectPropertyPage::OnKillActive();
}

void CAnimationSettingsPage::OnOK()
{
    if (!ControlsExist() || !s_isAttached)
        return;
    CAnimationParameters& working = Working();
    working.SetTotalTime(m_runTime->GetValue());
    // The cast would turn a negative rate into a huge one, so this relies on OnKillActive having
    // refused it first.
    working.SetFrameRate(static_cast<unsigned>(m_frameRate->GetValue()));
    const bool blur = m_blur->GetButton()->GetValue();
    working.SetDoMotionBlur(blur ? 1 : 0);
    // With blur off the field is empty, and reading it would lose the rate the working copy still
    // holds.
    if (blur)
        working.SetMotionBlurDecayRate(static_cast<unsigned>(m_decay->GetValue()));
    working.SetCyclicLoopAnimation(m_cyclic->GetButton()->GetValue() ? 1 : 0);
    working.SetReverseAnimation(m_reverse->GetButton()->GetValue() ? 1 : 0);
}

int CAnimationSettingsPage::CommitToObject()
{
    // Returns 0 with nothing written when the controls do not exist or there is no object to write
    // to.
    if (!ControlsExist() || !s_isAttached || !s_attached)
        return 0;
    *s_attached = Working();
    SetModified(false);
    return 1;
}

int CAnimationSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    // Emptying the fields must not count as an edit, nor write the empty decay field into the
    // working copy. The working copy itself is left as it was.
    m_pageFlags |= kLoading;
    for (CDialogControl* edit : {static_cast<CDialogControl*>(m_runTime), static_cast<CDialogControl*>(m_decay),
                                 static_cast<CDialogControl*>(m_frameRate)})
        ClearWindowText(edit->GetWindow());
    for (CCheckButton* check : {m_blur, m_cyclic, m_reverse})
        check->GetButton()->SetValue(false);
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    SetModified(false);
    return 1;
}

int CAnimationSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    // Labels and group boxes are children too, so the whole page greys out.
    for (wxWindow* child : GetChildren())
        child->Enable(enable);
    return 1;
}

void CAnimationSettingsPage::OnEditChanged(wxCommandEvent& event)
{
    if (IsLoading() || !ControlsExist())
        return;
    // The decay rate is stored at once because switching blur off empties its field: type 12,
    // clear the check box, tick it again, and UpdateMotionBlurControls shows 12. The other fields
    // wait for OnOK.
    if (event.GetId() == kDecayId)
        Working().SetMotionBlurDecayRate(static_cast<unsigned>(m_decay->GetValue()));
    SetModified(true);
}

void CAnimationSettingsPage::OnRunTimeKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Lets the arrows continue from the typed value: after 12.34 the spin stands at 123, so a step
    // up to 124 shows 12.40.
    if (wxSpinButton* spin = Spin(kRunTimeSpinId))
        spin->SetValue(TenthsForSpin(m_runTime->GetValue()));
}

void CAnimationSettingsPage::OnFrameRateKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (wxSpinButton* spin = Spin(kFrameRateSpinId))
        spin->SetValue(m_frameRate->GetValue());
}

void CAnimationSettingsPage::OnDecayKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Typing 0 gives 1 and 250 gives 100; the field and the spin both take the corrected value.
    const int value = std::clamp(m_decay->GetValue(), kDecayMinimum, kDecayMaximum);
    m_decay->SetValue(value);
    if (wxSpinButton* spin = Spin(kDecaySpinId))
        spin->SetValue(value);
}

void CAnimationSettingsPage::OnCheck(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetId() == kBlurCheckId) {
        // The flag must be stored first: UpdateMotionBlurControls sets the check box from the
        // working copy and would otherwise undo the click. The other two check boxes are read in
        // OnOK.
        Working().SetDoMotionBlur(m_blur->GetButton()->GetValue() ? 1 : 0);
        UpdateMotionBlurControls();
    }
    SetModified(true);
}

void CAnimationSettingsPage::OnSpin(wxSpinEvent& event)
{
    const int position = event.GetPosition();
    switch (event.GetId()) {
    case kRunTimeSpinId:
        // The spin counts tenths, so position 125 shows as 12.50.
        m_runTime->SetValue(static_cast<float>(position * 0.1), 2);
        SelectAll(m_runTime->GetWindow());
        break;
    case kFrameRateSpinId:
        m_frameRate->SetValue(position);
        SelectAll(m_frameRate->GetWindow());
        break;
    case kDecaySpinId:
        m_decay->SetValue(position);
        SelectAll(m_decay->GetWindow());
        break;
    default:
        break;
    }
    SetModified(true);
}
