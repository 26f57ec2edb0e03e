/*
 * Shows a window of consecutive colours from an array in a fixed set of child swatches and turns
 * the swatches' events into notifications about array indexes. Create must come first, since it
 * makes the cells and the scroll bar; SetColorArray then sets the scroll range and fills the
 * cells. Cell k shows the colour at m_firstVisible + k, and scrolling changes only m_firstVisible
 * and refills the same cells. Events find their cell through its window id, kFirstCellId + k, and
 * m_selected is set before the owner is notified so that it can read the index.
 */
#include "colors/CPaletteGridWnd.h"

#include "color/CNamedColorArray.h"
#include "colors/CColorSwatchWnd.h"
#include "controls/ControlNotify.h"
#include "render/CGLMemoryDIB.h"
#include "resources/AppStrings.h"

#include <wx/dcclient.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <algorithm>

namespace {

constexpr unsigned kUndefinedString = 201;
constexpr int kToolTipDelay = 250;

} // namespace

CPaletteGridWnd::CPaletteGridWnd() : m_undefinedText(LoadAppString(kUndefinedString))
{
}

// This body runs before m_surface is freed, while the wxWindow base destroys the child windows
// only afterwards, so the cells must let go of the surface here.
CPaletteGridWnd::~CPaletteGridWnd()
{
    // The cells are child windows and go with the grid; none keeps the shared surface.
    for (CColorSwatchWnd* cell : m_cells)
        cell->DetachSharedDIB();
}

// Returns false, with no cells or scroll bar made, if the window cannot be created. Row and column
// counts below 1 are raised to 1, which keeps the divisions by them valid.
bool CPaletteGridWnd::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
                             int rows, int columns)
{
    m_controlId = id;
    if (!wxWindow::Create(parent, WindowIdFor(id), rect.GetPosition(), rect.GetSize(), style, wxString::FromUTF8(name)))
        return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Raise();
    m_rows = std::max(1, rows);
    m_columns = std::max(1, columns);
    m_cellCount = m_rows * m_columns;

    const wxSize client = GetClientSize();
    // GetMetric gives -1 for a metric the platform does not know, so 16 pixels stand in for it.
    const int scrollHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this) > 0
                                 ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this)
                                 : 16;
    m_scrollBar = new wxScrollBar(this, kScrollBarId, wxPoint(0, client.y - scrollHeight), wxSize(client.x, scrollHeight),
                                  wxSB_HORIZONTAL);
    m_scrollBar->SetScrollbar(0, 1, 1, 1);
    m_scrollBar->Enable(false);
    // Both tool tip calls are static in wxWidgets and so affect the tips of the whole program, not
    // just this grid's.
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(kToolTipDelay);

    // Cell sizes stay fractional so that rounding does not pile up across the grid. A client width
    // of 100 with 3 columns gives 33.33, and the cells start at pixels 0, 33 and 66.
    m_cellWidth = static_cast<double>(client.x) / m_columns;
    m_usableHeight = static_cast<double>(client.y - scrollHeight);
    m_cellHeight = m_usableHeight / m_rows;
    m_surface = std::make_unique<CGLMemoryDIB>();
    // One surface serves every cell, so it takes the whole-pixel cell size less the edge on both
    // sides. Cells too small to leave any interior get no surface created.
    const int surfaceWidth = static_cast<int>(m_cellWidth) - 2 * CColorSwatchWnd::kEdge;
    const int surfaceHeight = static_cast<int>(m_cellHeight) - 2 * CColorSwatchWnd::kEdge;
    if (surfaceWidth > 0 && surfaceHeight > 0)
        m_surface->Create(surfaceWidth, surfaceHeight, 0);

    m_tips.assign(static_cast<std::size_t>(m_cellCount), m_undefinedText);
    double x = 0.0;
    for (int column = 0; column < m_columns; ++column) {
        const double right = x + m_cellWidth;
        double y = 0.0;
        for (int row = 0; row < m_rows; ++row) {
            const double bottom = y + m_cellHeight;
            // Cells are numbered down each column first: with 2 rows, column 1 holds cells 2 and
            // 3. The events and the scrolling rely on this order.
            const int k = column * m_rows + row;
            auto* cell = new CColorSwatchWnd;
            cell->AttachSharedDIB(m_surface.get());
            // This wxRect constructor takes the bottom right corner as part of the rectangle,
            // hence the - 1; without it neighbouring cells would overlap by a pixel.
            const wxRect cellRect(wxPoint(static_cast<int>(x), static_cast<int>(y)),
                                  wxPoint(static_cast<int>(right) - 1, static_cast<int>(bottom) - 1));
            cell->Create("", wxCLIP_SIBLINGS, cellRect, this, kFirstCellId + k);
            cell->SetToolTip(wxString::FromUTF8(m_undefinedText));
            // An empty cell reports no click: the grid sees its release itself.
            cell->Bind(wxEVT_LEFT_UP, [this, cell](wxMouseEvent& event) {
                event.Skip();
                if (!(cell->m_flags & CColorSwatchWnd::holdsColor)) {
                    m_selected = -1;
                    HideToolTip(cell);
                }
            });
            m_cells.push_back(cell);
            y = bottom;
        }
        x = right;
    }

    Bind(wxEVT_PAINT, &CPaletteGridWnd::OnPaint, this);
    for (wxEventType type : {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
                             wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM})
        Bind(wxEventTypeTag<wxScrollEvent>(type), &CPaletteGridWnd::OnScroll, this, kScrollBarId);
    // The handlers cover exactly the ids given to the cells, so 2 rows and 4 columns bind 100 to
    // 107.
    const int lastCell = kFirstCellId + m_cellCount - 1;
    Bind(wxEVT_BUTTON, &CPaletteGridWnd::OnCellClicked, this, kFirstCellId, lastCell);
    Bind(KV_EVT_COMMAND, &CPaletteGridWnd::OnCellNotify, this, kFirstCellId, lastCell);
    return true;
}

CColorSwatchWnd* CPaletteGridWnd::GetCell(int k) const
{
    return k >= 0 && k < static_cast<int>(m_cells.size()) ? m_cells[static_cast<std::size_t>(k)] : nullptr;
}

std::string CPaletteGridWnd::GetCellTip(int k) const
{
    return k >= 0 && k < static_cast<int>(m_tips.size()) ? m_tips[static_cast<std::size_t>(k)] : std::string();
}

// Unlike GetCellTip this does not check k, which must be the index of an existing cell. The text
// is kept in m_tips as well as in the window so that GetCellTip can return it.
void CPaletteGridWnd::SetCellTip(int k, const std::string& text)
{
    m_tips[static_cast<std::size_t>(k)] = text;
    m_cells[static_cast<std::size_t>(k)]->SetToolTip(wxString::FromUTF8(text));
}

int CPaletteGridWnd::ColorCount() const
{
    return m_colors ? m_colors->GetSize() : 0;
}

// Only the pointer is kept, so the array must outlive its use here, and RefreshCells must be
// called after the array is changed elsewhere.
void CPaletteGridWnd::SetColorArray(CNamedColorArray* colors)
{
    m_colors = colors;
    RefreshCells();
}

void CPaletteGridWnd::RefreshCells()
{
    const int count = ColorCount();
    // Before Create there is nothing to fill; an array set that early is remembered but not shown
    // until the next refresh.
    if (!m_scrollBar)
        return;
    if (count < m_cellCount) {
        m_firstVisible = 0;
        m_scrollMaximum = 0;
        m_scrollBar->SetScrollbar(0, 1, 1, 1);
        m_scrollBar->Enable(false);
    } else {
        // The last position always shows at least one empty cell after the last colour.
        m_scrollMaximum = m_rows * ((count + m_rows - m_cellCount) / m_rows);
        m_firstVisible = std::min(m_firstVisible, m_scrollMaximum);
        m_scrollBar->Enable(true);
        // The range is one more than the maximum because the thumb is 1 long, which lets positions
        // run from 0 to m_scrollMaximum.
        m_scrollBar->SetScrollbar(m_firstVisible, 1, m_scrollMaximum + 1, m_rows);
    }
    FillCells();
}

void CPaletteGridWnd::FillCells()
{
    const int count = ColorCount();
    const bool light = (m_flags & 1u) != 0;
    for (int k = 0; k < static_cast<int>(m_cells.size()); ++k) {
        CColorSwatchWnd* cell = m_cells[static_cast<std::size_t>(k)];
        const int index = m_firstVisible + k;
        if (index < count) {
            const CNamedColor color = m_colors->GetAt(index);
            light ? cell->SetLightColor(color) : cell->SetMaterialColor(color);
            SetCellTip(k, color.GetName());
        } else {
            const unsigned mode = light ? CColorSwatchWnd::showsLight : CColorSwatchWnd::showsMaterial;
            // Only the display mode and holdsColor bits are replaced, so an emptied cell keeps its
            // editing and drop settings.
            cell->m_flags = (cell->m_flags & ~(CColorSwatchWnd::showsLight | CColorSwatchWnd::showsMaterial |
                                                CColorSwatchWnd::holdsColor)) |
                            mode;
            cell->Refresh(false);
            SetCellTip(k, m_undefinedText);
        }
    }
}

// The flag lives in the cells themselves, so this and the three methods below have no effect
// before Create.
void CPaletteGridWnd::EnableCellEditing()
{
    for (CColorSwatchWnd* cell : m_cells)
        cell->m_flags |= CColorSwatchWnd::editOnDoubleClick;
}

void CPaletteGridWnd::DisableCellEditing()
{
    for (CColorSwatchWnd* cell : m_cells)
        cell->m_flags &= ~CColorSwatchWnd::editOnDoubleClick;
}

void CPaletteGridWnd::EnableCellDrop()
{
    for (CColorSwatchWnd* cell : m_cells)
        cell->m_flags |= CColorSwatchWnd::acceptsDrops;
}

void CPaletteGridWnd::DisableCellDrop()
{
    for (CColorSwatchWnd* cell : m_cells)
        cell->m_flags &= ~CColorSwatchWnd::acceptsDrops;
}

void CPaletteGridWnd::HideToolTip(wxWindow* window)
{
    // Setting the tip afresh takes down a tip that is showing.
    if (window && window->GetToolTip()) {
        // The text must be copied first, as UnsetToolTip destroys the tip that holds it.
        const wxString text = window->GetToolTipText();
        window->UnsetToolTip();
        window->SetToolTip(text);
    }
}

void CPaletteGridWnd::Notify(int code)
{
    SendCommandNotify(this, m_owner, m_controlId, code);
}

void CPaletteGridWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(0, 0, GetClientSize().x, static_cast<int>(m_usableHeight));
}

// Moves by whole columns: a line is m_rows colours and a page is the full cell count, as that is
// always a multiple of m_rows. Cells are refilled only if the first index really changed.
void CPaletteGridWnd::ScrollStep(wxEventType type, int position)
{
    const int before = m_firstVisible;
    const int page = m_rows * ((m_cellCount + m_rows - 1) / m_rows);
    if (type == wxEVT_SCROLL_LINEUP) {
        if (m_firstVisible > 0)
            m_firstVisible = std::max(0, m_firstVisible - m_rows);
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        if (m_firstVisible < m_scrollMaximum)
            m_firstVisible = std::min(m_scrollMaximum, m_firstVisible + m_rows);
    } else if (type == wxEVT_SCROLL_PAGEUP) {
        if (m_firstVisible > 0)
            m_firstVisible = std::max(0, m_firstVisible - page);
    } else if (type == wxEVT_SCROLL_PAGEDOWN) {
        if (m_firstVisible < m_scrollMaximum)
            m_firstVisible = std::min(m_scrollMaximum, m_firstVisible + m_rows * (m_cellCount / m_rows));
    } else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_THUMBRELEASE) {
        // A thumb position inside a column snaps back to its start: with 2 rows, position 5
        // becomes 4.
        m_firstVisible = std::clamp(m_rows * (position / m_rows), 0, m_scrollMaximum);
    }
    if (m_firstVisible != before) {
        m_scrollBar->SetThumbPosition(m_firstVisible);
        FillCells();
    }
}

void CPaletteGridWnd::OnScroll(wxScrollEvent& event)
{
    ScrollStep(event.GetEventType(), event.GetPosition());
    for (CColorSwatchWnd* cell : m_cells)
        HideToolTip(cell);
}

void CPaletteGridWnd::OnCellClicked(wxCommandEvent& event)
{
    // With the first visible index at 4, a click on id 103 selects colour 4 + 3 = 7. An index past
    // the last colour resets the selection and sends nothing.
    m_selected = m_firstVisible + (event.GetId() - kFirstCellId);
    HideToolTip(GetCell(event.GetId() - kFirstCellId));
    if (m_selected < ColorCount())
        Notify(kNotifyGridChosen);
    else
        m_selected = -1;
}

void CPaletteGridWnd::OnCellNotify(wxCommandEvent& event)
{
    const int k = event.GetId() - kFirstCellId;
    CColorSwatchWnd* cell = GetCell(k);
    if (!cell)
        return;
    const bool light = (m_flags & 1u) != 0;
    switch (event.GetInt()) {
    case kNotifySwatchReplaced:
        m_selected = m_firstVisible + k;
        HideToolTip(cell);
        if (m_selected < ColorCount() && m_colors) {
            // The owner is told before SetAt, so during the notification the array still holds the
            // old colour at the selected index.
            Notify(kNotifyGridReplaced);
            m_colors->SetAt(m_selected, light ? cell->GetLightColor() : cell->GetMaterialColor());
            RefreshCells();
        } else {
            m_selected = -1;
        }
        break;
    case kNotifySwatchFilled:
        m_selected = m_firstVisible + k;
        HideToolTip(cell);
        if (m_colors) {
            Notify(kNotifyGridAdded);
            // The new colour goes to the end of the group whichever empty cell received it.
            // Unscrolled with 3 colours, one put into cell 6 moves to cell 3 when RefreshCells
            // refills the grid.
            m_colors->Add(light ? cell->GetLightColor() : cell->GetMaterialColor());
            RefreshCells();
        }
        break;
    case kNotifySwatchDragEnded:
        HideToolTip(cell);
        break;
    default:
        break;
    }
}
