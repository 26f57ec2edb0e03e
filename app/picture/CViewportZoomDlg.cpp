/*
 * Lets the user choose how large a view shows its picture, keeping the radio buttons, the
 * percentage field and the spin button in step. The constructor builds the controls; OnInitDialog
 * then makes a CRadioGroupButton for each radio button and fills everything in through Refresh.
 * From there the radio, spin and text handlers change m_fit or m_percentage first and bring the
 * other controls into line afterwards, so those two fields are the state that counts. OnOK takes
 * in a percentage the user typed, compares the result with the opening state and picks the return
 * code.
 */
#include "picture/CViewportZoomDlg.h"

#include "dialogs/DialogHelp.h"
#include "controls/CRadioGroupButton.h"
#include "controls/FieldMessage.h"
#include "program/DialogIds.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdio>

namespace {

// The buttons in group order with their percentages (0 for fit and custom).
struct ZoomButton {
    int id;
    const char* label;
    int percentage;
};
// An entry's position is also its index in m_buttons and the number given to SetCheckedIndex. Fit
// must stay first and Custom last, because the loops over the presets run from 1 to 6 between
// them.
constexpr ZoomButton kButtons[8] = {
    {CViewportZoomDlg::fitId, "Fit to Window", 0},   {CViewportZoomDlg::percent200Id, "200 %", 200},
    {CViewportZoomDlg::percent150Id, "150 %", 150}, {CViewportZoomDlg::percent100Id, "100 %", 100},
    {CViewportZoomDlg::percent75Id, "75 %", 75},    {CViewportZoomDlg::percent50Id, "50 %", 50},
    {CViewportZoomDlg::percent25Id, "25 %", 25},    {CViewportZoomDlg::customId, "Custom", 0},
};
constexpr int kCustomIndex = 7;
// The spin's range, which also holds a typed percentage.
constexpr int kLeastPercentage = 10;
constexpr int kMostPercentage = 200;

// The percentage typed in the field, with or without its "%": NaN for anything that is
// not a number, so that the range check refuses it.
double TypedPercentage(const wxString& text)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    // Spaces before the sign go too, so "75 %" and "75%" both give 75.
    if (number.EndsWith("%"))
        number.RemoveLast().Trim(true);
    double value = NAN;
    if (!number.ToCDouble(&value) || !std::isfinite(value))
        return NAN;
    // Rounding comes before the callers' range checks: 99.6 counts as 100, and 200.4 as 200, which
    // still passes.
    return std::round(value);
}

} // namespace

// The zoom is a factor, 1.0 being 100 %, and the cast drops any fraction of a percent: 0.333 is
// held as 33.
CViewportZoomDlg::CViewportZoomDlg(double zoom, int fit, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "View Port Zoom")
    , m_percentage(int(zoom * 100.0))
    , m_zoom(zoom)
    , m_fit(fit)
    , m_initialFit(fit)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, " Magnification ");
    for (int i = 0; i < 8; ++i) {
        // wxRB_GROUP on the first button alone starts the group; the seven created after it join
        // it.
        auto* button = new wxRadioButton(box->GetStaticBox(), kButtons[i].id, kButtons[i].label, wxDefaultPosition,
                                         wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        if (i < kCustomIndex) {
            box->Add(button, 0, wxALL, 3);
            continue;
        }
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
        row->Add(new wxTextCtrl(box->GetStaticBox(), percentEditId, wxString(), wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(32, 0)).GetWidth(), -1)),
                 0, wxALIGN_CENTER_VERTICAL);
        row->Add(new wxSpinButton(box->GetStaticBox(), spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL), 0,
                 wxALIGN_CENTER_VERTICAL);
        box->Add(row, 0, wxALL, 3);
    }
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    // Return presses OK.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(box, 0, wxEXPAND | wxALL, 10);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);
    Centre();

    Bind(wxEVT_INIT_DIALOG, &CViewportZoomDlg::OnInitDialog, this);
    Bind(wxEVT_RADIOBUTTON, &CViewportZoomDlg::OnRadio, this);
    Bind(wxEVT_SPIN, &CViewportZoomDlg::OnSpin, this, spinId);
    Bind(wxEVT_TEXT, &CViewportZoomDlg::OnPercentageTyped, this, percentEditId);
    // OnOK does not skip the event, so wxDialog's own OK handling stays out and a refused
    // percentage leaves the dialog open.
    Bind(wxEVT_BUTTON, &CViewportZoomDlg::OnOK, this, wxID_OK);
    // The help key pops up the topic of the control under it.
    BindDialogHelp(this, [](int control) { return DialogHelpContext(IDD, control); });
}

CViewportZoomDlg::~CViewportZoomDlg()
{
    // The ninth entry is null, and so are the others if OnInitDialog never ran; deleting null does
    // nothing.
    for (CRadioGroupButton* button : m_buttons)
        delete button;
}

void CViewportZoomDlg::OnInitDialog(wxInitDialogEvent&)
{
    for (int i = 0; i < 8; ++i)
        m_buttons[i] = new CRadioGroupButton(this, kButtons[i].id, 0, m_buttons);
    auto* spin = static_cast<wxSpinButton*>(FindWindow(spinId));
    // The range must be in place before Refresh sets the spin's value.
    spin->SetRange(kLeastPercentage, kMostPercentage);
    Refresh(true);
}

void CViewportZoomDlg::Refresh(bool selectRadio)
{
    auto* edit = static_cast<wxTextCtrl*>(FindWindow(percentEditId));
    auto* spin = static_cast<wxSpinButton*>(FindWindow(spinId));
    // ChangeValue sends no text event, unlike SetValue, so the flag is still false after the
    // writes below.
    m_typed = false;
    if (m_fit) {
        edit->ChangeValue(wxString());
        edit->Enable(false);
        spin->Enable(false);
    } else {
        edit->Enable(true);
        spin->Enable(true);
        char text[32];
        std::snprintf(text, sizeof text, "%u%%", unsigned(m_percentage));
        edit->ChangeValue(text);
        spin->SetValue(m_percentage);
    }
    if (!selectRadio || !m_buttons[0])
        return;
    // A percentage of 75 finds index 4; 120 matches no preset and stays at Custom, index 7.
    int index = kCustomIndex;
    if (m_fit)
        index = 0;
    else
        for (int i = 1; i < kCustomIndex; ++i)
            if (kButtons[i].percentage == m_percentage)
                index = i;
    m_buttons[0]->SetCheckedIndex(index);
}

void CViewportZoomDlg::OnRadio(wxCommandEvent& event)
{
    for (const ZoomButton& button : kButtons) {
        if (button.id != event.GetId())
            continue;
        if (button.id == fitId)
            m_fit = 1;
        else {
            m_fit = 0;
            // Custom has percentage 0 and so keeps the current number as the starting point for
            // typing.
            if (button.percentage)
                m_percentage = button.percentage;
        }
        // The click has already checked its button. Choosing again by percentage would throw a
        // click on Custom at 100 back to "100 %".
        Refresh(false);
        return;
    }
}

void CViewportZoomDlg::OnSpin(wxSpinEvent& event)
{
    m_percentage = event.GetPosition();
    Refresh(true);
}

void CViewportZoomDlg::OnPercentageTyped(wxCommandEvent&)
{
    // A whole percentage within range moves the spin and the buttons with it; the text
    // stays as typed. Anything else waits for OK, which refuses it.
    m_typed = true;
    const double typed = TypedPercentage(static_cast<wxTextCtrl*>(FindWindow(percentEditId))->GetValue());
    // The test is negated so that NaN, which fails both comparisons, returns here too. Typing 150
    // passes through 1, which is ignored, and 15, which checks Custom, before 150 checks its
    // preset.
    if (m_fit || !(typed >= kLeastPercentage && typed <= kMostPercentage))
        return;
    m_percentage = int(typed);
    static_cast<wxSpinButton*>(FindWindow(spinId))->SetValue(m_percentage);
    if (!m_buttons[0])
        return;
    int index = kCustomIndex;
    for (int i = 1; i < kCustomIndex; ++i)
        if (kButtons[i].percentage == m_percentage)
            index = i;
    m_buttons[0]->SetCheckedIndex(index);
}

void CViewportZoomDlg::OnOK(wxCommandEvent&)
{
    // A typed percentage counts (OK and Return alike), held to the spin's range. One the
    // dialog wrote itself stands as it is: a fitted view's zoom may lie beyond the spin's.
    if (!m_fit && m_typed) {
        auto* edit = static_cast<wxTextCtrl*>(FindWindow(percentEditId));
        const double typed = TypedPercentage(edit->GetValue());
        if (!IsFieldInRange(edit, typed, kLeastPercentage, kMostPercentage, 0, "magnification", " %"))
            return;
        m_percentage = int(typed);
    }
    // Opened at 1.0 and left at 100, 100 * 0.01 equals m_zoom and the caller gets Cancel. Going
    // from fit to a preset changes m_fit, so that is OK even at the same percentage.
    const bool unchanged = m_percentage * 0.01 == m_zoom && m_fit == m_initialFit;
    EndModal(unchanged ? wxID_CANCEL : wxID_OK);
}
