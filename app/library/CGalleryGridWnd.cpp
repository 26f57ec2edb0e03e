/*
 * Arranges a derived grid's cell windows in columns of fixed size, moves them by hand when the
 * grid scrolls, and paints the labels between them. The cells come from GetCellCount and
 * GetCellWindow, and m_count tells how many are in use, so it has to be set before Layout runs.
 * Layout turns the client width into columns and the rows into m_contentHeight, from which
 * UpdateScrollBar and ScrollBy take their limits. Draw reads each cell's present rectangle, so the
 * labels follow the cells wherever Layout or ScrollBy put them.
 */
#include "library/CGalleryGridWnd.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

bool CGalleryGridWnd::CreateGrid(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
                                 const std::string& emptyText)
{
    // wxALWAYS_SHOW_SB asks for an unneeded scroll bar to be disabled, not hidden, so that the
    // width left for columns does not depend on the content. A resize can move every label, hence
    // the full repaint.
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          style | wxVSCROLL | wxALWAYS_SHOW_SB | wxFULL_REPAINT_ON_RESIZE))
        return false;
    m_emptyText = emptyText;
    SetName(wxString::FromUTF8(name));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetCursor(wxCursor(wxCURSOR_ARROW));
    Bind(wxEVT_PAINT, &CGalleryGridWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CGalleryGridWnd::OnSize, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CGalleryGridWnd::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CGalleryGridWnd::OnScroll, this);
    // Nothing is laid out yet, so the content height is still 0 and the bar starts disabled.
    UpdateScrollBar();
    return true;
}

bool CGalleryGridWnd::Layout()
{
    const wxSize client = GetClientSize();
    // The division drops a column that would not fit whole. With 5 cells in a client 280 wide
    // there are 3 columns; cell 4 lands in column 1 of the second row, at x = 3 + 90 = 93 and y =
    // 12 + 108 = 120, and the content is 2 * 108 + 12 = 228 high.
    m_columns = client.x / kColumnWidth;
    m_rows = 0;
    const int shown = std::min(m_count, GetCellCount());
    if (m_columns > 0)
        for (int i = 0; i < shown; ++i) {
            // The row is counted at its first cell, so m_rows - 1 is the index of the row being
            // filled.
            if (i % m_columns == 0)
                ++m_rows;
            wxWindow* cell = GetCellWindow(i);
            cell->Move(kLeftMargin + kColumnWidth * (i % m_columns), kTopMargin + kRowHeight * (m_rows - 1));
            cell->Show();
        }
    // A client narrower than one column has no place for a cell, so hiding then starts at the
    // first one.
    for (int i = m_columns > 0 ? shown : 0; i < GetCellCount(); ++i)
        GetCellWindow(i)->Hide();
    m_contentHeight = kRowHeight * m_rows + kTopMargin;
    // The cells were just placed at their unscrolled positions, so the scroll position must be 0
    // to agree with them. Every layout, a resize included, therefore returns the grid to the top.
    m_scrollPosition = 0;
    UpdateScrollBar();
    return true;
}

void CGalleryGridWnd::UpdateScrollBar()
{
    const int clientHeight = GetClientSize().y;
    m_scrollBarEnabled = clientHeight < m_contentHeight;
    if (m_scrollBarEnabled) {
        // The bar's range runs to the content height itself, so that its largest
        // position is the content less the page, plus one.
        SetScrollbar(wxVERTICAL, m_scrollPosition, clientHeight, m_contentHeight + 1);
    } else {
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    }
}

int CGalleryGridWnd::GetLargestPosition() const
{
    // Content 228 high in a client 150 high gives 79. The result is negative once the client is at
    // least two pixels taller than the content.
    return m_contentHeight - GetClientSize().y + 1;
}

void CGalleryGridWnd::ScrollBy(wxEventType type, int thumb)
{
    // A negative limit is raised to 0, since std::clamp below needs an upper bound no less than
    // its lower one.
    const int largest = std::max(0, GetLargestPosition());
    const int page = GetClientSize().y;
    int position = m_scrollPosition;
    if (type == wxEVT_SCROLLWIN_LINEUP && position > 0)
        position -= kRowHeight;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN && position < largest)
        position += kRowHeight;
    else if (type == wxEVT_SCROLLWIN_PAGEUP && position > 0)
        position -= page;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN && position < largest)
        position += page;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        position = thumb;
    else
        return;
    // A page down from 0 in a client 150 high with a largest position of 79 asks for 150 and gets
    // 79.
    position = std::clamp(position, 0, largest);
    if (position == m_scrollPosition)
        return;
    // The cells move against the scroll position: going from 0 to 79 gives a delta of -79, which
    // shifts them up.
    const int delta = m_scrollPosition - position;
    m_scrollPosition = position;
    UpdateScrollBar();
    // Hidden cells are shifted too, which does no harm because Layout gives a cell a new place
    // before showing it.
    for (int i = 0; i < GetCellCount(); ++i) {
        wxWindow* cell = GetCellWindow(i);
        const wxPoint at = cell->GetPosition();
        cell->Move(at.x, at.y + delta);
    }
    // The labels are painted on the grid itself and do not move with the cell windows, so they are
    // drawn again.
    Refresh(true);
}

void CGalleryGridWnd::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxVERTICAL)
        ScrollBy(event.GetEventType(), event.GetPosition());
}

void CGalleryGridWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    Layout();
}

void CGalleryGridWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

void CGalleryGridWnd::Draw(wxDC& dc)
{
    const wxSize client = GetClientSize();
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    if (m_count == 0) {
        const wxString empty = wxString::FromUTF8(m_emptyText);
        const wxSize text = dc.GetTextExtent(empty);
        dc.DrawText(empty, (client.x - text.x) / 2, (client.y - text.y) / 2);
        return;
    }
    const wxPen darkShadow(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    const wxPen highlight(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    const int shown = std::min(m_count, GetCellCount());
    for (int i = 0; i < shown; ++i) {
        wxWindow* cell = GetCellWindow(i);
        const std::string label = GetCellLabel(i);
        if (!cell->IsShown() || label.empty())
            continue;
        const wxRect box = cell->GetRect();
        // GetBottom is the last pixel row inside the cell, so this is the first one below it.
        const int bottom = box.GetBottom() + 1;
        const wxString name = CellCaption(dc, label, box.width);
        const wxSize text = dc.GetTextExtent(name);
        wxRect clip(box.x + 2, bottom + 2, box.width - 4, text.y + 1);
        // A short name gets a clip just around it, centred under the cell: 40 pixels of text under
        // a cell 84 wide start at box.x + 21 in a clip 41 wide.
        if (text.x < box.width - 4)
            clip = wxRect(box.x + (box.width - text.x - 1) / 2, bottom + 2, text.x + 1, text.y + 1);
        {
            wxDCClipper clipper(dc, clip);
            dc.DrawText(name, clip.x + (clip.width - text.x) / 2, clip.y);
        }
        // The sunken frame around the label.
        const int left = box.x, right = box.x + box.width - 1;
        const int top = bottom + 1, lower = bottom + text.y + 5;
        dc.SetPen(darkShadow);
        dc.DrawLine(left, lower, left, top);
        dc.DrawLine(left, top, right, top);
        dc.SetPen(highlight);
        dc.DrawLine(right, top, right, lower);
        // wxDC leaves out a line's end point, so the line runs to left - 1 to include the corner
        // pixel at left.
        dc.DrawLine(right, lower, left - 1, lower);
    }
}

wxString CGalleryGridWnd::CellCaption(const wxDC& dc, const std::string& label, int cellWidth)
{
    // The caption's sunken box leaves two pixels each side; a longer name loses its end,
    // not both ends.
    return wxControl::Ellipsize(wxString::FromUTF8(label), dc, wxELLIPSIZE_END, cellWidth - 4);
}
