/*
 * Shows a line of text, a progress bar, a second text and an optional cancel button in one strip,
 * for use while long work runs. Setting a text recomputes the layout, resizes the window and moves
 * the bar; text and position changes then end in KeepResponsive, which hands the window and the
 * cancel flag to DrawDuringWork. The texts are painted from the same ComputeLayout that places the
 * bar. Create has to succeed before the other calls, as they use the bar and the button without
 * testing them.
 */
#include "ui/CProgressTextWindow.h"

#include "object/EngineStrings.h"
#include "ui/DrawDuringWork.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

wxString ToWx(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

} // namespace

CProgressTextWindow::CProgressTextWindow() = default;

bool CProgressTextWindow::Create(wxWindow* parent, wxWindowID id, const wxRect& rect, long style,
                                 const std::string& name)
{
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    // The caller's border bits are masked out, so the window has no border whatever style is
    // passed.
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), (style & ~wxBORDER_MASK) | wxBORDER_NONE,
                          ToWx(name)))
        return false;
    m_text.clear();

    // The bar and the button start in the client area cut to the bar's width.
    wxRect area = GetClientRect();
    area.width = std::min<int>(area.width, progressControlWidth);
    m_progressControl = new wxGauge(this, progressControlId, 100, area.GetPosition(), area.GetSize(),
                                    wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_cancelButton = new wxButton(this, cancelButtonId, ToWx(LoadEngineString(21242)), area.GetPosition(),
                                  area.GetSize());
    m_cancelButton->Hide();
    if (parent)
        m_cancelButton->SetFont(parent->GetFont());

    // The handlers are bound only now that both controls exist, because OnSize uses them untested.
    Bind(wxEVT_SIZE, &CProgressTextWindow::OnSize, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CProgressTextWindow::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &CProgressTextWindow::OnPaint, this);
    Bind(wxEVT_BUTTON, &CProgressTextWindow::OnCancel, this, cancelButtonId);

    const wxSize size = GetClientSize();
    // A size event made by hand places the bar and the button at once, without waiting for the
    // first real resize.
    wxSizeEvent sizing(size, GetId());
    OnSize(sizing);
    return true;
}

void CProgressTextWindow::SetDisplayText(const std::string& text)
{
    m_text = text;
    UpdateControlPositions();
    KeepResponsive();
}

void CProgressTextWindow::SetSecondaryDisplayText(const std::string& text)
{
    m_secondaryText = text;
    UpdateControlPositions();
    KeepResponsive();
}

void CProgressTextWindow::SetProgressRange(int lower, int upper)
{
    m_lower = lower;
    // The gauge counts from 0, so the lower bound is taken off here and in SetProgressPosition:
    // for 10 to 50 the range is 40, and position 20 shows as 10. An empty or reversed range
    // becomes 1, so the gauge never gets a range of 0.
    m_progressControl->SetRange(std::max(upper - lower, 1));
    m_progressControl->SetValue(0);
}

void CProgressTextWindow::SetProgressPosition(int position)
{
    // Positions outside the range show an empty or a full bar.
    const int value = std::clamp(position - m_lower, 0, m_progressControl->GetRange());
    m_progressControl->SetValue(value);
    KeepResponsive();
}

void CProgressTextWindow::BeginProgressStep(const std::string& text, int count)
{
    SetDisplayText(text);
    // Still measured against the previous step's range. SetProgressRange then sets the new range
    // and a value of 0, without calling KeepResponsive.
    SetProgressPosition(0);
    SetProgressRange(0, count);
}

void CProgressTextWindow::ShowCancelButton(int* cancelFlag)
{
    // The window keeps only the pointer, so the caller's flag has to live until HideCancelButton
    // or another ShowCancelButton replaces it. It starts at 0, and OnCancel sets it to 1.
    m_cancelFlag = cancelFlag;
    if (m_cancelFlag)
        *m_cancelFlag = 0;
    m_cancelButton->Show();
    SetFocus();
    RefreshChild(m_cancelButton);
}

void CProgressTextWindow::HideCancelButton()
{
    // The pointer is dropped first, so a late click can no longer write to the caller's flag.
    m_cancelFlag = nullptr;
    m_cancelButton->Hide();
    RefreshChild(m_cancelButton);
}

void CProgressTextWindow::ShowProgressControl()
{
    m_progressControl->Show();
    RefreshChild(m_progressControl);
}

void CProgressTextWindow::HideProgressControl()
{
    m_progressControl->Hide();
    RefreshChild(m_progressControl);
    if (GetParent())
        GetParent()->Refresh();
}

// Works out the horizontal places from the text widths and the controls shown. With texts 50 and
// 30 wide and the button shown, the text starts at 107, the bar at 50 + 113 = 163, and the width
// is 80 + 319 = 399; without the button these are 4, 58 and 294. Hiding the bar moves the second
// text to the bar's place but does not change the width.
CProgressTextWindow::Layout CProgressTextWindow::ComputeLayout() const
{
    const wxFont font = PaintFont();
    int mainWidth = 0, secondaryWidth = 0, height = 0;
    GetTextExtent(ToWx(m_text), &mainWidth, &height, nullptr, nullptr, &font);
    GetTextExtent(ToWx(m_secondaryText), &secondaryWidth, &height, nullptr, nullptr, &font);

    Layout layout{};
    const bool withButton = m_cancelButton && m_cancelButton->IsShown();
    layout.textX = withButton ? 107 : 4;
    layout.barX = mainWidth + (withButton ? 113 : 8);
    const bool withBar = m_progressControl && m_progressControl->IsShown();
    layout.secondaryX = withBar ? layout.barX + progressControlWidth + 4 : layout.barX;
    layout.width = mainWidth + secondaryWidth + (withButton ? 319 : 214);
    return layout;
}

void CProgressTextWindow::UpdateControlPositions()
{
    const Layout layout = ComputeLayout();
    const wxRect frame = GetRect();
    // Only the width follows the texts; position and height stay as the parent set them.
    SetSize(frame.x, frame.y, layout.width, frame.height);
    m_progressControl->Move(layout.barX, m_progressControl->GetPosition().y);
    if (GetParent())
        GetParent()->Refresh();
    if (m_cancelButton->IsShown()) {
        const wxSize size = GetClientSize();
        // The button's strip at the left is left out of the repaint, so the button is not redrawn
        // at every text change. The width is held at 0 or more for a window narrower than the
        // button.
        const wxRect beside(cancelButtonWidth, 0, std::max(size.x - cancelButtonWidth, 0), size.y);
        Refresh(true, &beside);
    } else {
        Refresh();
    }
}

wxFont CProgressTextWindow::PaintFont() const
{
    if (GetParent() && GetParent()->GetFont().IsOk())
        return GetParent()->GetFont();
    // Made when first needed: a font of a pixel height is found by trying point sizes,
    // loading the font at each, and a window inside a bar never needs it.
    if (!m_font.IsOk())
        m_font = wxFont(wxSize(0, 14), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                        "MS Sans Serif");
    return m_font;
}

void CProgressTextWindow::PaintBackground(wxDC& dc) const
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
}

void CProgressTextWindow::PaintTexts(wxDC& dc) const
{
    const wxFont previous = dc.GetFont();
    dc.SetFont(PaintFont());
    // The texts stand on the button face, so they take the face's own text colour. The
    // tool-tip text colour is made for the tool-tip background, which on GTK themes is
    // dark, and would leave light text on a light face.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const Layout layout = ComputeLayout();
    // Centres the line and lowers it by one pixel: a height of 24 with characters 14 high gives 5
    // + 1 = 6.
    const int y = (GetSize().y - dc.GetCharHeight()) / 2 + 1;
    dc.DrawText(ToWx(m_text), layout.textX, y);
    if (!m_secondaryText.empty())
        dc.DrawText(ToWx(m_secondaryText), layout.secondaryX, y);
    dc.SetFont(previous);
}

void CProgressTextWindow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const int cy = event.GetSize().y;
    // The horizontal place belongs to UpdateControlPositions, so it is read back and kept. Only
    // the vertical place and the size change here; a window lower than the bar squeezes the bar to
    // its own height.
    const int x = m_progressControl->GetPosition().x;
    if (cy >= progressControlHeight)
        m_progressControl->SetSize(x, (cy - progressControlHeight) / 2 + 1, progressControlWidth, progressControlHeight);
    else
        m_progressControl->SetSize(x, 0, progressControlWidth, cy);
    m_cancelButton->SetSize(0, 0, cancelButtonWidth, cy);
}

void CProgressTextWindow::OnEraseBackground(wxEraseEvent& event)
{
    // The event may come without a device context; the window's client area is then painted
    // directly.
    if (wxDC* dc = event.GetDC()) {
        PaintBackground(*dc);
    } else {
        wxClientDC client(this);
        PaintBackground(client);
    }
}

void CProgressTextWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintTexts(dc);
}

void CProgressTextWindow::OnCancel(wxCommandEvent&)
{
    // Nothing is stopped here: the running work has to look at its flag and end by itself.
    if (m_cancelFlag)
        *m_cancelFlag = 1;
}

void CProgressTextWindow::RefreshChild(wxWindow* child)
{
    // A child's rectangle is in this window's coordinates, as Refresh expects, and a hidden child
    // keeps it, so the area it leaves is repainted too.
    const wxRect area = child->GetRect();
    Refresh(true, &area);
}

void CProgressTextWindow::KeepResponsive()
{
    // The flag pointer is null while no cancel button is offered.
    DrawDuringWork(*this, m_cancelFlag);
}
