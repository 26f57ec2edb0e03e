/*
 * Holds a colour as four percentages, paints it over black and over white, and lets the user
 * change it by dialog or drop. SetColor and SetColorRef store and repaint but stay silent; the
 * double-click and drop handlers call them and then send the change report themselves. Painting
 * derives its two colours from the percentages each time, while the rectangles are worked out in
 * OnSize.
 */
#include "colors/RGBAColorButton.h"

#include "color/CNamedColor.h"
#include "colors/ColorDragData.h"
#include "colors/SystemColorDialog.h"
#include "controls/ControlNotify.h"
#include "controls/Draw3DFrame.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/settings.h>

#include <cmath>

namespace {

// Turns a fraction into a percentage within 0 to 100: 0.25 gives 25 and 1.5 gives 100. NaN needs
// its own test because it compares false with both limits and would otherwise be stored.
float Percent(float fraction)
{
    const float percent = fraction * 100.0f;
    if (std::isnan(percent) || percent < 0.0f)
        return 0.0f;
    return percent > 100.0f ? 100.0f : percent;
}

// Cuts off the fraction, so 127.5 becomes 127. The callers pass values from 0 to 255, as the
// percentages are kept in range.
unsigned char Byte(float value)
{
    return static_cast<unsigned char>(static_cast<int>(value));
}

} // namespace

RGBAColorButton::RGBAColorButton() = default;

bool RGBAColorButton::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!CDropTargetWnd::Create(parent, WindowIdFor(id), rect.GetPosition(), rect.GetSize(), style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetName(wxString::FromUTF8(name));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_dropData = ColorDropData::Install(this);
    Bind(wxEVT_PAINT, &RGBAColorButton::OnPaint, this);
    Bind(wxEVT_SIZE, &RGBAColorButton::OnSize, this);
    Bind(wxEVT_LEFT_UP, &RGBAColorButton::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &RGBAColorButton::OnDoubleClick, this);
    // The handlers are bound only after the window exists, so the first layout is made by hand.
    wxSizeEvent size(GetSize(), GetId());
    OnSize(size);
    return true;
}

CColor RGBAColorButton::GetColor() const
{
    // The last term is transparency, the reverse of alpha: an alpha of 75 gives 0.25.
    return CColor(m_red / 100.0f, m_green / 100.0f, m_blue / 100.0f, 0.0f, 1.0f - m_alpha / 100.0f);
}

void RGBAColorButton::SetColor(const CColor& color)
{
    m_red = Percent(color.GetRed());
    m_green = Percent(color.GetGreen());
    m_blue = Percent(color.GetBlue());
    // Undoes the conversion in GetColor, so a term of 0.25 gives 75 again.
    m_alpha = Percent(1.0f - color.GetSecondTransparencyTerm());
    Refresh(false);
}

void RGBAColorButton::SetColorRef(COLORREF color)
{
    // No clamping is needed, since a byte over 255 stays within 0 to 1; 255 gives 100 percent.
    m_red = static_cast<float>(color & 0xFF) / 255.0f * 100.0f;
    m_green = static_cast<float>((color >> 8) & 0xFF) / 255.0f * 100.0f;
    m_blue = static_cast<float>((color >> 16) & 0xFF) / 255.0f * 100.0f;
    Refresh(false);
}

wxColour RGBAColorButton::EdgeColour() const
{
    const float a = m_alpha;
    // Colour and alpha are both percentages, hence the division by 100 x 100. Red 100 at alpha 50
    // gives 127.5, painted as 127.
    return wxColour(Byte(m_red * a * 255.0f / 10000.0f), Byte(m_green * a * 255.0f / 10000.0f),
                    Byte(m_blue * a * 255.0f / 10000.0f));
}

wxColour RGBAColorButton::InnerColour() const
{
    const float a = m_alpha;
    // The share of white that shows through. At alpha 50 it is 127.5, so red 100 comes to 255 and
    // green 0 to 127. At alpha 100 it is 0 and the middle matches the edge; at alpha 0 the middle
    // is white and the edge black, whatever the colour.
    const float white = 255.0f - a * 255.0f / 100.0f;
    return wxColour(Byte(white + m_red * a * 255.0f / 10000.0f), Byte(white + m_green * a * 255.0f / 10000.0f),
                    Byte(white + m_blue * a * 255.0f / 10000.0f));
}

void RGBAColorButton::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    m_client = wxRect(size);
    const int dx = size.x / 4 + 3;
    const int dy = size.y / 4 + 3;
    // Both corner points belong to the rectangle, hence the - 1. A 40 by 24 client area has insets
    // of 13 and 9, so the middle runs from (13, 9) to (26, 14) and is 14 by 6.
    m_inner = wxRect(wxPoint(dx, dy), wxPoint(size.x - dx - 1, size.y - dy - 1));
    Refresh(false);
}

void RGBAColorButton::DoEnable(bool enable)
{
    CDropTargetWnd::DoEnable(enable);
    // The disabled well is painted differently, so a change of state needs a repaint.
    Refresh(false);
}

void RGBAColorButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Asks for the well's own state, regardless of whether a parent is disabled.
    if (!IsThisEnabled()) {
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(m_client);
    } else {
        dc.SetBrush(wxBrush(EdgeColour()));
        dc.DrawRectangle(m_client);
        if (m_inner.width > 0 && m_inner.height > 0) {
            dc.SetBrush(wxBrush(InnerColour()));
            dc.DrawRectangle(m_inner);
        }
    }
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
    Draw3DFrame(this, dc, true);
}

void RGBAColorButton::Notify(int code)
{
    SendCommandNotify(this, m_owner, GetId(), code);
}

void RGBAColorButton::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    Notify(kNotifyClicked);
}

void RGBAColorButton::OnDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    // The fraction is cut off here too: 50 percent opens the dialog at 127.
    const auto component = [](float percent) { return static_cast<std::uint32_t>(percent * 255.0f / 100.0f) & 0xFF; };
    const std::uint32_t initial = component(m_red) | (component(m_green) << 8) | (component(m_blue) << 16);
    std::uint32_t chosen = 0;
    if (ChooseSystemColor(this, initial, &chosen)) {
        CColor color;
        // The dialog's result is a packed colour without alpha, so the well's present alpha is
        // passed along.
        color.SetColor(static_cast<float>(chosen & 0xFF) / 255.0f, static_cast<float>((chosen >> 8) & 0xFF) / 255.0f,
                       static_cast<float>((chosen >> 16) & 0xFF) / 255.0f, m_alpha / 100.0f);
        SetColor(color);
        // Sent before the double-click report, so the owner hears of the new colour first.
        Notify(kNotifyWellChanged);
    }
    Notify(kNotifyDoubleClicked);
}

wxDragResult RGBAColorButton::DropEffectFor(const wxDataFormat& offered) const
{
    return offered == PaletteColorDragFormat() || offered == ColorDragFormat() ? wxDragCopy : wxDragNone;
}

wxDragResult RGBAColorButton::OnDragEnter(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

wxDragResult RGBAColorButton::OnDragOver(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

bool RGBAColorButton::OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point)
{
    std::vector<unsigned char> bytes;
    // Fills m_dropData, so it must come before Received.
    if (!data.GetData())
        return CDropTargetWnd::OnDrop(data, effect, point);
    // A drop brings one format, so at most one turn of the loop matches. A payload refused there
    // is final and does not go on to the base class.
    for (const wxDataFormat& format : {PaletteColorDragFormat(), ColorDragFormat()})
        if (m_dropData->Received(format, &bytes))
            return DropPayload(format, bytes);
    return CDropTargetWnd::OnDrop(data, effect, point);
}

bool RGBAColorButton::DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes)
{
    COLORREF color = 0;
    if (format == PaletteColorDragFormat()) {
        if (!LoadPaletteColorPayload(bytes.data(), bytes.size(), &color))
            return false;
    } else if (format == ColorDragFormat()) {
        CNamedColor named;
        if (!LoadColorPayload(bytes.data(), bytes.size(), &named))
            return false;
        color = named.GetDiffuseColor().GetRGBColorRef();
    } else {
        return false;
    }
    SetColorRef(color);
    // Reached only once the payload has been read, so a refused drop neither changes the well nor
    // sends a report.
    Notify(kNotifyWellChanged);
    return true;
}
