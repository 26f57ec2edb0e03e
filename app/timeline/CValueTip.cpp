/*
 * Shows one line of text in a pop-up that fits itself to the text. Create makes the font before
 * its first SetText, which measures with it, and OnPaint draws in the same font, so the measured
 * size and the drawn text agree. The colours are asked of the system at each erase and paint.
 */
#include "timeline/CValueTip.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

CValueTip::CValueTip() = default;

CValueTip::~CValueTip() = default;

bool CValueTip::Create(const wxRect& rect, wxWindow* owner, long style)
{
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    if (!wxPopupWindow::Create(owner, (style & ~wxBORDER_MASK) | wxBORDER_SIMPLE))
        return false;
    SetSize(rect);
    m_font = wxFont(wxSize(0, 14), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                    "MS Sans Serif");
    Bind(wxEVT_ERASE_BACKGROUND, &CValueTip::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &CValueTip::OnPaint, this);
    SetText("");
    return true;
}

void CValueTip::SetText(const std::string& text)
{
    m_text = text.empty() ? std::string("Empty") : text;
    // Before the window exists the text is only stored, since measuring needs a window.
    if (!GetHandle())
        return;
    int width = 0, height = 0;
    {
        // The inner scope ends the device context before the window is resized and repainted.
        wxClientDC dc(this);
        dc.SetFont(m_font);
        dc.GetTextExtent(wxString::FromUTF8(m_text.c_str()), &width, &height);
    }
    SetSize(width + 6, height + 6);
    if (IsShown()) {
        Refresh();
        Update();
    }
}

void CValueTip::MoveToPoint(int x, int y)
{
    wxPoint point(x, y);
    if (wxWindow* owner = GetParent())
        point = owner->ClientToScreen(point);
    // A tip 46 pixels wide for screen x 300 gets its left edge at 277.
    Move(point.x - GetSize().x / 2, point.y);
    Show();
    Raise();
}

void CValueTip::OnEraseBackground(wxEraseEvent& event)
{
    const auto fill = [](wxDC& dc) {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
        dc.Clear();
    };
    if (wxDC* dc = event.GetDC()) {
        fill(*dc);
    } else {
        wxClientDC client(this);
        fill(client);
    }
}

void CValueTip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(m_font);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawText(wxString::FromUTF8(m_text.c_str()), 2, 2);
}
