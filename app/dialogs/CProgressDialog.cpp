/*
 * Builds a progress box in two phases. The constructor and the setters only store values; Create
 * then makes the controls and ends in OnInitDialog, which puts the stored values into them. From
 * then on SetText, SetRange and SetPos change the controls directly, and ShowProgressNow gets them
 * drawn while the work holds the UI thread. Stopping goes the other way: OnCancel writes to the
 * caller's int, which must live as long as the dialog can receive input.
 */
#include "dialogs/CProgressDialog.h"

#include "ui/DrawDuringWork.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The dialog's layout in dialog units (x, y, width, height), as its template gives it.
struct Place {
    int x, y, width, height;
};
constexpr Place kGroupBox{7, 4, 176, 52};
constexpr Place kText{14, 15, 162, 9};
constexpr Place kProgress{14, 27, 162, 10};
constexpr Place kPercentLabel{14, 41, 162, 9};
constexpr Place kCancel{70, 62, 50, 14};
constexpr int kWidth = 190;
constexpr int kHeight = 83;

} // namespace

CProgressDialog::CProgressDialog(wxWindow* parent) : m_owner(parent)
{
}

bool CProgressDialog::Create(wxWindow* parent)
{
    // A parent given here wins over the constructor's. The window must exist before the
    // conversions below, because dialog units are measured in its font.
    if (!wxDialog::Create(parent ? parent : m_owner, IDD, wxString(), wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU))
        return false;
    const auto pixels = [this](const Place& place) {
        return wxRect(ConvertDialogToPixels(wxPoint(place.x, place.y)),
                      ConvertDialogToPixels(wxSize(place.width, place.height)));
    };
    const auto at = [&](const Place& place) { return pixels(place).GetPosition(); };
    const auto sized = [&](const Place& place) { return pixels(place).GetSize(); };
    new wxStaticBox(this, groupBoxId, wxString(), at(kGroupBox), sized(kGroupBox));
    new wxStaticText(this, textId, wxString(), at(kText), sized(kText), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // The range of 1 is only a placeholder until OnInitDialog calls ApplyRange.
    new wxGauge(this, progressId, 1, at(kProgress), sized(kProgress));
    new wxStaticText(this, percentLabelId, "Percent Complete", at(kPercentLabel), sized(kPercentLabel),
                     wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    new wxButton(this, wxID_CANCEL, "Cancel", at(kCancel), sized(kCancel));
    SetClientSize(ConvertDialogToPixels(wxSize(kWidth, kHeight)));
    // Cancel, Esc and the window's close box all come here, also while Cancel is hidden;
    // none of them closes the dialog.
    Bind(wxEVT_BUTTON, &CProgressDialog::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        OnCancel(cancel);
    });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE) {
            event.Skip();
            return;
        }
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        OnCancel(cancel);
    });
    return OnInitDialog();
}

bool CProgressDialog::OnInitDialog()
{
    Centre();
    SetTitle(wxString::FromUTF8(m_caption));
    // Until these pointers are set the setters only store, and SetPos does nothing, so a position
    // given before Create is lost.
    m_textControl = FindWindow(textId);
    m_textControl->SetLabel(wxString::FromUTF8(m_text));
    m_progressControl = static_cast<wxGauge*>(FindWindow(progressId));
    ApplyRange();
    m_progressControl->SetValue(0);
    // Decided once, here: a flag given after Create would still be set by Esc or a close, but the
    // button would stay hidden.
    if (!m_cancelFlag) {
        wxWindow* cancel = FindWindow(wxID_CANCEL);
        cancel->Hide();
        SetClientSize(GetClientSize().GetWidth(), cancel->GetPosition().y + 1);
    }
    return true;
}

void CProgressDialog::SetText(const std::string& text)
{
    m_text = text;
    if (m_textControl)
        m_textControl->SetLabel(wxString::FromUTF8(m_text));
}

void CProgressDialog::SetRange(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    if (m_progressControl)
        ApplyRange();
}

// With a range of 10 to 60, position 35 puts the bar at 25, 80 at 50 and 3 at 0. The inner max
// keeps the clamp's bounds in order when the upper bound is below the lower; the offset is then 0.
void CProgressDialog::SetPos(int position)
{
    if (!m_progressControl)
        return;
    // The bar runs from 0; a position outside the range stops at its ends.
    const int offset = std::clamp(position, m_lower, std::max(m_lower, m_upper)) - m_lower;
    m_progressControl->SetValue(std::min(offset, m_progressControl->GetRange()));
}

// Does nothing before Create or while the dialog is hidden. The flag is handed on as it is, null
// when the caller gave none.
void CProgressDialog::ShowProgressNow()
{
    if (GetHandle() && IsShown())
        DrawDuringWork(*this, m_cancelFlag);
}

void CProgressDialog::ApplyRange()
{
    // The bar keeps its position within the new range, as a progress bar does.
    const int range = std::max(m_upper - m_lower, 1);
    // The value is lowered before the range, so the gauge never holds a value above its range: at
    // 40 of 50, a new range of 30 sets the value to 30 first. The max above gives an empty or
    // reversed range a length of 1.
    m_progressControl->SetValue(std::min(m_progressControl->GetValue(), range));
    m_progressControl->SetRange(range);
}

// The close and Esc handlers call this directly, so it works without the button; repeated presses
// just write 1 again.
void CProgressDialog::OnCancel(wxCommandEvent&)
{
    if (m_cancelFlag)
        *m_cancelFlag = 1;
}
