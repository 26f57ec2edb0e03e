#include "bars/CTabItem.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>

wxColour TabPens::Highlight()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
}

wxColour TabPens::Shadow()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
}

wxColour TabPens::Text()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
}

void CTabItem::Draw(wxDC& dc, const wxFont& font, bool raised) const
{
    const bool clipped = IsClipped();
    wxRect drawn = m_rect;
    if (raised)
        drawn.Inflate(2, 2);
    const int left = drawn.GetLeft();
    const int top = drawn.GetTop();
    const int right = drawn.GetLeft() + drawn.GetWidth(); // one past the last column
    const int bottom = drawn.GetTop() + drawn.GetHeight(); // one past the last row

    // The left edge, the slanted corner and the top edge.
    dc.SetPen(wxPen(TabPens::Highlight()));
    dc.DrawLine(left, bottom, left, top + 2);
    dc.DrawLine(left, top + 2, left + 2, top);
    dc.DrawLine(left + 2, top, right - 1, top);

    if (clipped) {
        // A torn right edge: 3-pixel segments stepping 0, 1, 0, -1 pixels out of line.
        static const int offsets[] = {0, 1, 0, -1};
        dc.SetPen(wxPen(TabPens::Shadow()));
        for (int y = top, step = 0; y < bottom; y += 3, step = (step + 1) % 4) {
            const int x = right - 1 + offsets[step];
            dc.DrawLine(x, y, x, std::min(y + 3, bottom));
        }
    } else {
        dc.SetPen(wxPen(TabPens::Shadow()));
        dc.DrawLine(right - 2, top + 1, right - 2, bottom);
        dc.SetPen(wxPen(TabPens::Text()));
        dc.DrawLine(right - 1, top + 2, right - 1, bottom);
    }

    // The caption, centred on the tab's full width when clipped, and clipped to the tab.
    dc.SetFont(font);
    const wxSize text = dc.GetTextExtent(wxString::FromUTF8(m_caption));
    const int width = clipped ? m_fullWidth : m_rect.GetWidth();
    const int x = m_rect.GetLeft() + (width - text.x) / 2;
    const int y = top + (drawn.GetHeight() - text.y) / 2;
    wxDCClipper clip(dc, drawn);
    dc.DrawText(wxString::FromUTF8(m_caption), x, y);
}
