/*
 * Shows a channel list and a percent edit, and copies both into its public members only when OK
 * finds the number in range.
 */
#include "picture/CAddNoiseDlg.h"

#include "program/DialogIds.h"

CAddNoiseDlg::CAddNoiseDlg(int range, int channel, wxWindow* parent)
    : ChoiceRangeDlg(parent, kTemplateId, "Add Noise",
                     {"All Color Channels", "Red Color Channel Only", "Green Color Channel Only",
                      "Blue Color Channel Only"},
                     channel, "Color Channel", "Percent Coverage", range),
      m_range(range), m_channel(channel)
{
    Bind(wxEVT_BUTTON, &CAddNoiseDlg::OnOk, this, kIdOk);
}

void CAddNoiseDlg::OnOk(wxCommandEvent& event)
{
    // Returning without Skip stops the default OK handling, so the dialog stays open.
    if (!Controls().IsEditInRange())
        return;
    m_channel = ChosenEntry();
    m_range = EditedNumber();
    event.Skip();
}
