/*
 * Paints one line of sample text in a chosen face on a pop-up in tool-tip colours. The setters
 * store the new face or text and then force a paint, which fills the background before it writes
 * the text. Until Create has succeeded they only store. The face is kept as a pointer, so it must
 * stay alive while it is set here.
 */
#include "controls/CFontSampleWnd.h"

#include "controls/FaceFont.h"
#include "font/CFontData.h"
#include "program/ProgramGlobals.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace {

// The sample's height: the face's cell (ascent plus descent) in pixels.
constexpr int kSampleCellHeight = 48;

} // namespace

CFontSampleWnd::CFontSampleWnd() : m_strSample("Sample") {}

CFontSampleWnd::~CFontSampleWnd() = default;

bool CFontSampleWnd::Create(long extraStyle, const wxRect& rect, wxWindow* parent)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style, which leaves the whole background to the
    // paint handler.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPopupWindow::Create(parent, static_cast<int>(extraStyle | wxBORDER_SIMPLE)))
        return false;
    SetName(g_fontSampleWndClass);
    SetSize(rect);
    Bind(wxEVT_PAINT, &CFontSampleWnd::OnPaint, this);
    m_created = true;
    return true;
}

void CFontSampleWnd::SetFontData(CFontData* fontData)
{
    m_pFontData = fontData;
    Repaint();
}

void CFontSampleWnd::SetSampleText(const std::string& text)
{
    m_strSample.clear();
    // Going byte by byte is enough for UTF-8, where neither code occurs inside a longer character:
    // "one\r\ntwo" becomes "one two".
    for (char c : text) {
        if (c == '\r')
            m_strSample += ' ';
        else if (c != '\n')
            m_strSample += c;
    }
    if (m_strSample.empty())
        m_strSample = "Sample";
    Repaint();
}

void CFontSampleWnd::Repaint()
{
    if (!m_created)
        return;
    // Refresh only marks the window for painting; Update carries the paint out before returning.
    Refresh(true);
    Update();
}

void CFontSampleWnd::Draw(wxDC& dc)
{
    OnEraseBkgnd(dc);
    PaintSample(dc);
}

void CFontSampleWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void CFontSampleWnd::OnEraseBkgnd(wxDC& dc)
{
    // The theme's tool-tip colours may be translucent; the window paints them solid.
    const wxColour info = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxColour background(info.Red(), info.Green(), info.Blue());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(wxPoint(0, 0), GetClientSize());
}

void CFontSampleWnd::PaintSample(wxDC& dc)
{
    if (!m_pFontData || m_strSample.empty())
        return;
    const wxFont font = FaceFont(*m_pFontData, kSampleCellHeight);
    if (!font.IsOk())
        return;
    const wxFont old = dc.GetFont();
    dc.SetFont(font);
    const wxString sample = wxString::FromUTF8(m_strSample);
    const wxSize extent = dc.GetTextExtent(sample);
    const wxSize client = GetClientSize();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The tool-tip text colour goes with the tool-tip background (dark themes included).
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    dc.SetTextForeground(wxColour(text.Red(), text.Green(), text.Blue()));
    // In a client 200 pixels wide a text of 120 starts at x = 40; a text of 260 would start at
    // -30, which becomes 0 so that its beginning stays visible.
    dc.DrawText(sample, std::max(0, (client.x - extent.x) / 2), std::max(0, (client.y - extent.y) / 2));
    dc.SetFont(old);
}
