/*
 * Edits a rotation animation through one shared working copy, which sits between the controls and
 * the attached animation. CreateLayout makes the plain controls, OnInitDialog wraps them and adds
 * the ball, and most other methods do nothing until the kControlsExist flag is set. LoadControls
 * carries values from the working copy to the fields, OnOK carries the typed ones back, and
 * CommitToObject writes them to the attached animation, so OnOK must run before a commit. The edit
 * and the spin show the same number in two units, turns and tenths of a turn, and each updates the
 * other.
 */
#include "properties/CRotationSettingsPage.h"

#include "properties/CAnimationSettingsPage.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CImageButton.h"
#include "controls/CTextEdit.h"
#include "controls/ControlNotify.h"
#include "controls/FieldMessage.h"

#include <wx/button.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CRotationSettingsPage, ObjectPropertyPage);

CRotationSettingsPage::CRotationSettingsPage() : AnimationObjectPage(kTemplateId) {}

CRotationSettingsPage::~CRotationSettingsPage()
{
    // The wrappers are created in OnInitDialog, so a page that was never opened has none to
    // delete. The ball is not deleted here because AdoptBall took it.
    if (!ControlsExist())
        return;
    delete m_name;
    delete m_revolutions;
    delete m_spin;
}

// ---- Attachments ----

void CRotationSettingsPage::RefreshTimes()
{
    if (!s_isAttached || !s_attached)
        return;
    // Only the two times are taken over, so a name, a number of revolutions or an axis not yet
    // committed stays in the working copy.
    Working().SetStartTime(s_attached->GetStartTime());
    Working().SetEndTime(s_attached->GetEndTime());
    if (CRotationBall* ball = CreatedBall())
        ball->FitBall();
}

CRotationAnimation& CRotationSettingsPage::WorkingRotation()
{
    return Working();
}

CRotationAnimation* CRotationSettingsPage::AttachedRotation()
{
    return s_attached;
}

bool CRotationSettingsPage::IsRotationAttached()
{
    return s_isAttached;
}

// ---- Controls ----

void CRotationSettingsPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const wxRect group = at(5, 3, 140, 150);
    new wxStaticBox(this, kGroupId, " Rotation Settings ", group.GetPosition(), group.GetSize());
    const wxRect nameLabel = at(10, 20, 24, 8);
    new wxStaticText(this, kNameLabelId, "Name", nameLabel.GetPosition(), nameLabel.GetSize());
    const wxRect name = at(35, 18, 105, 12);
    new wxTextCtrl(this, kNameId, "", name.GetPosition(), name.GetSize());
    const wxRect placeholder = at(23, 35, 105, 95);
    // This empty button only reserves the area: OnInitDialog measures the ball's square from it.
    new wxButton(this, kPlaceholderId, "", placeholder.GetPosition(), placeholder.GetSize());
    const wxRect label = at(10, 136, 80, 9);
    new wxStaticText(this, kRevolutionsLabelId, "Number of Revolutions", label.GetPosition(), label.GetSize());
    const wxRect edit = at(93, 134, 32, 12);
    new wxTextCtrl(this, kRevolutionsId, "", edit.GetPosition(), edit.GetSize());
    auto* spin = new wxSpinButton(this, kRevolutionsSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_WRAP);
    // The spin keeps its natural size and is centred on the edit's height. Its right edge is
    // therefore known only now, and the group box and the page are widened from it.
    spin->Move(edit.GetRight() + 3, edit.GetTop() + (edit.height - spin->GetSize().y) / 2);
    const int right = spin->GetRect().GetRight();
    // kBallId has the same value as kGroupId, 100. The lookup finds the box because the ball is
    // not created until OnInitDialog.
    wxWindow* box = FindWindow(kGroupId);
    if (box->GetRect().GetRight() < right + 6)
        box->SetSize(right + 6 - box->GetPosition().x, -1);
    const wxSize page = ConvertDialogToPixels(wxSize(150, 158));
    SetSize(std::max(page.x, right + 14), page.y);
}

void CRotationSettingsPage::OnInitDialog()
{
    m_name = new CTextEdit(this, kNameId, 0);
    const wxRect square = BallLockButtons::BallSquare(this, kPlaceholderId);
    AdoptBall(new CRotationBall("rotation ball", wxTAB_TRAVERSAL, square, this, kBallId));
    m_ball->Raise();
    // Starting 33 pixels above the middle centres a strip 66 pixels high: for a square at y 40
    // with height 200 the middle is 140 and the strip starts at 107.
    m_locks.Create(this, wxPoint(square.GetRight() + 2, square.y + square.height / 2 - 33));
    m_locks.Show(m_ball->m_lockMode);
    m_revolutions = new CFloatEdit(this, kRevolutionsId, 0);
    m_spin = new CDragSpinButton(this, kRevolutionsSpinId);
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetRange(0, kSpinMaximum);

    Bind(wxEVT_TEXT, &CRotationSettingsPage::OnEditChanged, this, kNameId);
    Bind(wxEVT_TEXT, &CRotationSettingsPage::OnEditChanged, this, kRevolutionsId);
    // Focus events do not travel up to the parent window, so this handler is bound to the edit
    // itself and not to the page.
    FindWindow(kRevolutionsId)->Bind(wxEVT_KILL_FOCUS, &CRotationSettingsPage::OnRevolutionsKillFocus, this);
    // The three spin events share one handler. It sets the edit from the position instead of
    // adding a step, so getting more than one event for a click does no harm.
    Bind(wxEVT_SPIN, &CRotationSettingsPage::OnSpin, this, kRevolutionsSpinId);
    Bind(wxEVT_SPIN_UP, &CRotationSettingsPage::OnSpin, this, kRevolutionsSpinId);
    Bind(wxEVT_SPIN_DOWN, &CRotationSettingsPage::OnSpin, this, kRevolutionsSpinId);
    Bind(wxEVT_BUTTON, &CRotationSettingsPage::OnButton, this);
    Bind(KV_EVT_COMMAND, &CRotationSettingsPage::OnBallNotify, this, kBallId);
    // Set last, once every wrapper exists: the other methods take this flag as proof that the
    // pointers can be used.
    m_pageFlags |= kControlsExist;
}

int CRotationSettingsPage::LoadControls()
{
    if (!ControlsExist() || !s_isAttached)
        return 1;
    // Filling the fields can raise text events. While kLoading is set OnEditChanged ignores them,
    // so showing an animation does not mark the page as modified.
    m_pageFlags |= kLoading;
    EnableControls(true);
    const CRotationAnimation& working = Working();
    SetItemText(m_name->GetWindow(), working.GetName());
    const float revolutions = static_cast<float>(working.GetNumberOfRevolutions());
    m_revolutions->SetValue(revolutions, 2);
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetValue(TenthsForSpin(revolutions));
    m_pageFlags &= ~kLoading;
    return 1;
}

bool CRotationSettingsPage::OnKillActive()
{
    // A turn the other way is a negative number; a number past a thousand turns would
    // spin the letters faster than any frame can show.
    constexpr double largest = kSpinMaximum / 10.0;
    // The limit is 10000 / 10 = 1000 turns either way. A disabled edit is not checked, so a page
    // that ClearControls has emptied can still be left.
    if (ControlsExist() && s_isAttached && m_revolutions->GetEdit() && m_revolutions->GetEdit()->IsEnabled() &&
        !IsFieldInRange(m_revolutions->GetEdit(), m_revolutions->GetValue(), -largest, largest, 0,
                        "number of revolutions"))
        return false;
    return AnimationObjectPage::OnKillActive();
}

void CRotationSettingsPage::OnOK()
{
    if (!ControlsExist() || !s_isAttached)
        return;
    // The axis is not read here because no field holds it; CommitToObject takes it from the
    // working copy as it stands.
    Working().SetName(GetItemText(m_name->GetWindow()));
    Working().SetNumberOfRevolutions(m_revolutions->GetValue());
}

int CRotationSettingsPage::CommitToObject()
{
    if (!ControlsExist() || !s_isAttached || !s_attached)
        return 0;
    // The three values are copied one by one instead of assigning the whole animation, so the
    // attached animation keeps its own start and end times.
    s_attached->SetNumberOfRevolutions(Working().GetNumberOfRevolutions());
    s_attached->SetRotationAxis(Working().GetRotationAxis());
    s_attached->SetName(Working().GetName());
    SetModified(false);
    return 1;
}

int CRotationSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    // Emptying the fields must not count as an edit, so it runs under kLoading too. The working
    // copy itself is not changed.
    m_pageFlags |= kLoading;
    ClearWindowText(m_name->GetWindow());
    ClearWindowText(m_revolutions->GetWindow());
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    SetModified(false);
    return 1;
}

int CRotationSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    // The ball stays enabled.
    for (int id : {kNameLabelId, kRevolutionsLabelId, kNameId, kRevolutionsId, kRevolutionsSpinId})
        FindWindow(id)->Enable(enable);
    // The box and the ball share the id 100, so a lookup by id could return either one. Walking
    // the children and leaving out m_ball reaches the box alone.
    for (wxWindow* child : GetChildren())
        if (child->GetId() == kGroupId && child != m_ball)
            child->Enable(enable);
    m_locks.Enable(enable);
    return 1;
}

void CRotationSettingsPage::SetTimeFraction(double fraction)
{
    if (m_ball)
        m_ball->SetTimeFraction(fraction);
}

void CRotationSettingsPage::OnEditChanged(wxCommandEvent&)
{
    if (ControlsExist() && !IsLoading())
        SetModified(true);
}

void CRotationSettingsPage::OnRevolutionsKillFocus(wxFocusEvent& event)
{
    // Skipping lets the native edit handle the loss of focus as well.
    event.Skip();
    // Without this the next click on an arrow would step from the spin's old position and
    // overwrite the number just typed.
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetValue(TenthsForSpin(m_revolutions->GetValue()));
}

void CRotationSettingsPage::OnSpin(wxSpinEvent& event)
{
    // The spin counts in tenths, so position 25 gives 2.5 revolutions. It starts at 0, so a
    // negative number can only be typed.
    m_revolutions->SetValue(static_cast<float>(event.GetPosition() * 0.1), 2);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_revolutions->GetWindow())) {
        // The text is scrolled to its start and selected, so typing replaces the number the spin
        // has set.
        edit->ShowPosition(0);
        edit->SelectAll();
    }
    SetModified(true);
}

void CRotationSettingsPage::OnButton(wxCommandEvent& event)
{
    // Buttons that are not locks are passed on, and so are lock clicks while there is no ball to
    // apply them to.
    if (!BallLockButtons::LockOf(event.GetId()) || !m_ball) {
        event.Skip();
        return;
    }
    m_locks.Toggle(*m_ball, event.GetId());
}

void CRotationSettingsPage::OnBallNotify(wxCommandEvent& event)
{
    // Other notifications from the ball are ignored; the page counts as modified once a drag has
    // ended.
    if (event.GetInt() == kNotifyDragReleased && ControlsExist())
        SetModified(true);
}
