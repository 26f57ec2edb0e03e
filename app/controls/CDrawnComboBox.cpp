/*
 * Swaps an existing control of a window for a drop-down list and supplies the drawing steps from
 * which derived classes build their items: PrepareItem paints the background and sets text colour
 * and font, and DrawItemText then writes the text with them.
 */
#include "controls/CDrawnComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

bool CDrawnComboBox::CreateInPlaceOf(wxWindow* parent, int id)
{
    wxWindow* item = parent ? parent->FindWindow(id) : nullptr;
    if (!item)
        return false;
    const wxRect rect = item->GetRect();
    if (!Create(parent, id, wxString(), rect.GetPosition(), rect.GetSize(), 0, nullptr, wxCB_READONLY))
        return false;
    SetFont(parent->GetFont());
    // The old item must still exist here, because it marks the place in the tab order; only then
    // may it be destroyed.
    MoveAfterInTabOrder(item);
    item->Destroy();
    return true;
}

void CDrawnComboBox::PrepareItem(wxDC& dc, const wxRect& rect, int flags) const
{
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour background = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT) : window;
    dc.SetBrush(wxBrush(background));
    dc.SetPen(wxPen(window));
    dc.DrawRectangle(rect);
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    dc.SetFont(GetFont());
}

void CDrawnComboBox::DrawItemText(wxDC& dc, const wxRect& rect, const wxString& text, wxPoint at) const
{
    wxDCClipper clip(dc, rect);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(text, at);
}

void CDrawnComboBox::OnDrawBackground(wxDC&, const wxRect&, int, int) const {}
