/*
 * Edits a path animation through one shared working copy, with two routes into it. The name and
 * the scale stay in their fields until OnOK reads them, while the path, the reverse flag and a
 * cleared orientation are written to the working copy at once. CommitToObject then assigns the
 * whole working copy to the attached animation. After a change to what the ball draws it is fitted
 * again, and the page is marked as modified so that the change can be applied.
 */
#include "properties/CTranslationSettingsPage.h"

#include "properties/CAnimationSettingsPage.h"
#include "properties/CSelectPathDlg.h"
#include "controls/CCheckButton.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CImageButton.h"
#include "controls/CTextEdit.h"
#include "controls/ControlNotify.h"
#include "controls/FieldMessage.h"

#include "path/CPath.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CTranslationSettingsPage, ObjectPropertyPage);

CTranslationSettingsPage::CTranslationSettingsPage() : AnimationObjectPage(kTemplateId) {}

CTranslationSettingsPage::~CTranslationSettingsPage()
{
    if (!ControlsExist())
        return;
    // The clear button is a child window of the page and the ball went to AdoptBall, so only the
    // four wrappers are deleted here.
    delete m_reverse;
    delete m_name;
    delete m_scale;
    delete m_spin;
}

// ---- Attachments ----

void CTranslationSettingsPage::RefreshAnimation()
{
    // The copy is whole, so edits not yet committed are lost from the working copy. The controls
    // are not refilled here; LoadControls does that.
    if (s_isAttached && s_attached)
        Working() = *s_attached;
}

CTranslationAnimation& CTranslationSettingsPage::WorkingTranslation()
{
    return Working();
}

CTranslationAnimation* CTranslationSettingsPage::AttachedTranslation()
{
    return s_attached;
}

bool CTranslationSettingsPage::IsTranslationAttached()
{
    return s_isAttached;
}

// ---- Controls ----

void CTranslationSettingsPage::CreateLayout()
{
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const auto place = [](wxWindow* window, const wxRect& r) { window->SetSize(r); };
    place(new wxStaticBox(this, kGroupId, " Path Settings "), at(5, 3, 140, 162));
    place(new wxStaticText(this, kNameLabelId, "Name"), at(10, 16, 24, 8));
    place(new wxTextCtrl(this, kNameId, ""), at(35, 14, 105, 12));
    place(new wxStaticText(this, kPathLabelId, "Path"), at(10, 31, 20, 8));
    place(new wxStaticText(this, kPathNameId, "", wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END),
          at(35, 30, 90, 10));
    place(new wxButton(this, kSelectPathId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), at(126, 28, 14, 13));
    place(new wxStaticText(this, kScaleLabelId, "Scale"), at(10, 45, 24, 9));
    const wxRect edit = at(35, 43, 36, 12);
    place(new wxTextCtrl(this, kScaleId, ""), edit);
    auto* spin = new wxSpinButton(this, kScaleSpinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_WRAP);
    // The spin keeps its natural size and is centred on the edit's height, so its right edge is
    // not known in advance.
    spin->Move(edit.GetRight() + 3, edit.GetTop() + (edit.height - spin->GetSize().y) / 2);
    const wxRect reverse = at(101, 45, 44, 10);
    // The check box starts at its own place or 6 pixels past the spin, whichever is further right.
    // If its place is x 150 and the spin ends at 160, it moves to 166.
    place(new wxCheckBox(this, kReverseId, "Reverse"),
          wxRect(std::max(reverse.x, spin->GetRect().GetRight() + 6), reverse.y, reverse.width, reverse.height));
    place(new wxButton(this, kPlaceholderId, ""), at(21, 60, 110, 100));
    const int right = FindWindow(kReverseId)->GetRect().GetRight();
    wxWindow* box = FindWindow(kGroupId);
    // The box and the page grow with the check box: if that ends at 300 and the box starts at 8,
    // the box is made 298 wide and the page at least 314. A height of -1 leaves the box's height
    // alone.
    if (box->GetRect().GetRight() < right + 6)
        box->SetSize(right + 6 - box->GetPosition().x, -1);
    const wxSize page = ConvertDialogToPixels(wxSize(150, 170));
    SetSize(std::max(page.x, right + 14), page.y);
}

void CTranslationSettingsPage::OnInitDialog()
{
    m_scale = new CFloatEdit(this, kScaleId, 0);
    m_spin = new CDragSpinButton(this, kScaleSpinId);
    // The spin counts in tenths, so its 10000 steps cover scales from 0 to 1000.
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetRange(0, kSpinMaximum);
    m_name = new CTextEdit(this, kNameId, 0);
    m_reverse = new CCheckButton(this, kReverseId, 0);
    m_reverse->GetButton()->SetValue(false);

    const wxRect square = BallLockButtons::BallSquare(this, kPlaceholderId);
    AdoptBall(new CPathOrientationBall("path ball", wxTAB_TRAVERSAL, square, this, kBallId));
    m_ball->Raise();

    const int x = square.GetRight() + 2;
    // The clear button is 22 pixels high and the locks start right below it. Beginning 44 pixels
    // above the middle centres a column of 88: for a square at y 60 with height 180 the button is
    // at 106 and the locks at 128.
    const int top = square.y + square.height / 2 - 44;
    m_clearRotation = new CImageButton;
    m_clearRotation->Create("CLEARROTATION", 0, wxRect(x, top, 22, 22), this, kClearRotationId);
    m_clearRotation->AutoLoad();
    m_clearRotation->Raise();
    m_locks.Create(this, wxPoint(x, top + 22));
    m_locks.Show(m_ball->m_lockMode);

    Bind(wxEVT_TEXT, &CTranslationSettingsPage::OnEditChanged, this, kNameId);
    Bind(wxEVT_TEXT, &CTranslationSettingsPage::OnEditChanged, this, kScaleId);
    // Bound to the edit itself, because focus events do not reach the parent window.
    FindWindow(kScaleId)->Bind(wxEVT_KILL_FOCUS, &CTranslationSettingsPage::OnScaleKillFocus, this);
    Bind(wxEVT_SPIN, &CTranslationSettingsPage::OnSpin, this, kScaleSpinId);
    Bind(wxEVT_SPIN_UP, &CTranslationSettingsPage::OnSpin, this, kScaleSpinId);
    Bind(wxEVT_SPIN_DOWN, &CTranslationSettingsPage::OnSpin, this, kScaleSpinId);
    Bind(wxEVT_CHECKBOX, &CTranslationSettingsPage::OnReverse, this, kReverseId);
    Bind(wxEVT_BUTTON, &CTranslationSettingsPage::OnButton, this);
    Bind(KV_EVT_COMMAND, &CTranslationSettingsPage::OnBallNotify, this, kBallId);
    // Set only after the wrappers and the ball exist. CommitToObject relies on this when it uses
    // m_ball without a check.
    m_pageFlags |= kControlsExist;
}

void CTranslationSettingsPage::ShowPathName()
{
    const CPath* path = Working().GetPath();
    // An animation without a path gets an empty label.
    SetDlgItemText(this, kPathNameId, path ? path->GetDisplayName() : std::string());
}

int CTranslationSettingsPage::LoadControls()
{
    if (!ControlsExist() || !s_isAttached)
        return 1;
    // Text events raised by filling the fields are ignored while this flag is set, so loading does
    // not mark the page as modified.
    m_pageFlags |= kLoading;
    EnableControls(true);
    CTranslationAnimation& working = Working();
    // Setting a check box from code raises no event, so OnReverse does not run here and the
    // working copy is left alone.
    m_reverse->GetButton()->SetValue(working.IsReversePath() != 0);
    SetItemText(m_name->GetWindow(), working.GetName());
    if (working.GetPath())
        ShowPathName();
    // One field stands for all three axes, so only x is shown. A scale with unequal parts becomes
    // uniform when OnOK writes the field back.
    const float scale = static_cast<float>(working.GetScale().x);
    m_scale->SetValue(scale, 2);
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetValue(TenthsForSpin(scale));
    m_pageFlags &= ~kLoading;
    return 1;
}

bool CTranslationSettingsPage::OnKillActive()
{
    // The upper limit is 10000 / 10 = 1000. Unlike the number of revolutions, a scale may not be
    // negative. The check is left out while the edit is disabled, as it is after ClearControls.
    if (ControlsExist() && s_isAttached && m_scale->GetEdit() && m_scale->GetEdit()->IsEnabled() &&
        !IsFieldInRange(m_scale->GetEdit(), m_scale->GetValue(), 0.0, kSpinMaximum / 10.0, 0, "scale"))
        return false;
    return AnimationObjectPage::OnKillActive();
}

void CTranslationSettingsPage::OnOK()
{
    if (!ControlsExist() || !s_isAttached)
        return;
    Working().SetName(GetItemText(m_name->GetWindow()));
    // The one number goes to every axis: 1.5 becomes (1.5, 1.5, 1.5).
    const double scale = m_scale->GetValue();
    Working().SetScale(CVector(scale, scale, scale));
}

// Assigns the working copy as a whole, times included. RefreshAnimation must therefore run after
// the attached animation's times change elsewhere, or the commit would put the old ones back. The
// typed name and scale are included only if OnOK ran first.
int CTranslationSettingsPage::CommitToObject()
{
    if (!ControlsExist() || !s_isAttached || !s_attached)
        return 0;
    *s_attached = Working();
    m_ball->FitBall();
    SetModified(false);
    return 1;
}

int CTranslationSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    // Keeps the emptied fields from being taken for an edit. The working copy is not cleared.
    m_pageFlags |= kLoading;
    ClearWindowText(m_name->GetWindow());
    ClearWindowText(m_scale->GetWindow());
    SetDlgItemText(this, kPathNameId, "");
    EnableControls(false);
    m_pageFlags &= ~kLoading;
    SetModified(false);
    return 1;
}

int CTranslationSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    // The "..." button, Clear Rotation, the locks and the ball stay enabled.
    for (int id : {kNameLabelId, kScaleLabelId, kPathLabelId, kPathNameId, kScaleSpinId, kScaleId, kNameId, kReverseId})
        FindWindow(id)->Enable(enable);
    for (wxWindow* child : GetChildren())
        if (child->GetId() == kGroupId)
            child->Enable(enable);
    return 1;
}

void CTranslationSettingsPage::SelectPath()
{
    CTranslationAnimation& working = Working();
    // The dialog starts from the working copy's path, not the attached animation's, so it shows a
    // choice that has not been applied yet.
    CSelectPathDlg dialog(working.GetPath(), nullptr);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // This can be the very path the dialog was given, when no library row was chosen, or null when
    // there was no path and the library is empty.
    working.SetPath(dialog.GetSelectedPath());
    ShowPathName();
    if (m_ball)
        m_ball->FitBall();
    SetModified(true);
}

void CTranslationSettingsPage::OnEditChanged(wxCommandEvent&)
{
    // The flag test tells typing by the user from text set by LoadControls and ClearControls.
    if (ControlsExist() && !IsLoading())
        SetModified(true);
}

void CTranslationSettingsPage::OnScaleKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // Brings the spin to the typed scale, so the next click on an arrow steps from there.
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetValue(TenthsForSpin(m_scale->GetValue()));
}

void CTranslationSettingsPage::OnSpin(wxSpinEvent& event)
{
    // Position 15 gives a scale of 1.5. The working copy gets the number later, in OnOK.
    m_scale->SetValue(static_cast<float>(event.GetPosition() * 0.1), 2);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_scale->GetWindow())) {
        edit->ShowPosition(0);
        edit->SelectAll();
    }
    SetModified(true);
}

void CTranslationSettingsPage::OnReverse(wxCommandEvent& event)
{
    event.Skip();
    // Written to the working copy at once, because OnOK does not read the check box. The attached
    // animation changes only on a commit.
    if (m_reverse->GetButton()->GetValue())
        Working().SetReversePath();
    else
        Working().ClearReversePath();
    if (m_ball)
        m_ball->FitBall();
    SetModified(true);
}

void CTranslationSettingsPage::OnButton(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == kSelectPathId) {
        SelectPath();
    } else if (id == kClearRotationId && ControlsExist()) {
        // Only the working copy's orientation is reset, and the ball is fitted again to match it.
        Working().ResetOrientation();
        if (m_ball)
            m_ball->FitBall();
        SetModified(true);
    } else if (BallLockButtons::LockOf(id) && m_ball) {
        // A lock limits how the ball turns and is no change to the animation, so the page is not
        // marked as modified.
        m_locks.Toggle(*m_ball, id);
    } else {
        // Clicks that none of the branches took go on to the parent.
        event.Skip();
    }
}

void CTranslationSettingsPage::OnBallNotify(wxCommandEvent& event)
{
    // Only the end of a drag marks the page, not the notifications before it.
    if (event.GetInt() == kNotifyDragReleased && ControlsExist())
        SetModified(true);
}
