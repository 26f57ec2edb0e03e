/*
 * Offers eight compass directions and a depth, and stores both only when OK finds the number in
 * range.
 */
#include "picture/CEmbossDlg.h"

#include "program/DialogIds.h"

CEmbossDlg::CEmbossDlg(int depth, int direction, wxWindow* parent)
    : ChoiceRangeDlg(parent, kTemplateId, "Emboss",
                     {"North", "North-East", "East", "South-East", "South", "South-West", "West", "North-West"},
                     direction, "Direction", "Depth", depth),
      m_depth(depth), m_direction(direction)
{
    Bind(wxEVT_BUTTON, &CEmbossDlg::OnOk, this, kIdOk);
}

void CEmbossDlg::OnOk(wxCommandEvent& event)
{
    if (!Controls().IsEditInRange())
        return;
    m_direction = ChosenEntry();
    m_depth = EditedNumber();
    // Skipping lets the default handling close the dialog.
    event.Skip();
}
