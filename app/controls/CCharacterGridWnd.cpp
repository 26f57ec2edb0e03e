/*
 * Shows a font's characters as a scrolling grid in a floating frame and reports picks and close
 * requests to an owner. LayOut turns the client size into rows, columns and cell sizes, SetFont
 * supplies the range of codes, and painting, hit testing and scrolling all count from the first
 * code shown. The frame never closes itself: Esc, lost focus and lost activation are funnelled
 * into one request, and the owner decides. Create has to come before SetFont for the font to fit
 * the cells.
 */
#include "controls/CCharacterGridWnd.h"

#include "controls/ControlNotify.h"
#include "controls/FaceFont.h"
#include "afx/TextEncoding.h"
#include "font/CFontData.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>

CCharacterGridWnd::CCharacterGridWnd() = default;

CCharacterGridWnd::~CCharacterGridWnd() = default;

bool CCharacterGridWnd::Create(long style, const wxRect& screenRect, wxWindow* owner, int id)
{
    m_id = id;
    m_owner = owner;
    const long frameStyle = style | wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW |
                            wxBORDER_RAISED;
    if (!wxFrame::Create(owner ? wxGetTopLevelParent(owner) : nullptr, id, wxString(), screenRect.GetPosition(),
                         screenRect.GetSize(), frameStyle))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_grid = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_SUNKEN | wxWANTS_CHARS);
    // wxAutoBufferedPaintDC requires this style; it also stops the background being erased
    // separately, which would flicker.
    m_grid->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_grid->Bind(wxEVT_SIZE, &CCharacterGridWnd::OnGridSize, this);
    m_grid->Bind(wxEVT_PAINT, &CCharacterGridWnd::OnGridPaint, this);
    m_grid->Bind(wxEVT_LEFT_DOWN, &CCharacterGridWnd::OnGridLeftDown, this);
    m_grid->Bind(wxEVT_KILL_FOCUS, &CCharacterGridWnd::OnGridKillFocus, this);
    m_grid->Bind(wxEVT_SCROLLWIN_LINEUP, &CCharacterGridWnd::OnGridScroll, this);
    m_grid->Bind(wxEVT_SCROLLWIN_LINEDOWN, &CCharacterGridWnd::OnGridScroll, this);
    m_grid->Bind(wxEVT_SCROLLWIN_PAGEUP, &CCharacterGridWnd::OnGridScroll, this);
    m_grid->Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CCharacterGridWnd::OnGridScroll, this);
    m_grid->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CCharacterGridWnd::OnGridScroll, this);
    Bind(wxEVT_CHAR_HOOK, &CCharacterGridWnd::OnCharHook, this);
    Bind(wxEVT_ACTIVATE, &CCharacterGridWnd::OnActivate, this);
    SetSize(screenRect);
    // Lays the grid out at once, so that the cell height is known to a SetFont call that follows.
    LayOut(m_grid->GetClientSize());
    Show();
    Raise();
    // The grid must hold the focus for its loss to be noticed by OnGridKillFocus.
    m_grid->SetFocus();
    return true;
}

void CCharacterGridWnd::LayOut(const wxSize& client)
{
    // A client area lower than one row, or narrower than one cell, still shows one.
    m_rows = std::max(1, client.y / kRowPitch);
    // The cells grow to share out the leftover space, and the columns are chosen to make them
    // roughly square. A client area of 200 x 105 with 5 rows gives cells 21 high, 200 / 21 = 9
    // columns and cells 22 wide.
    m_cellHeight = std::max(1, client.y / m_rows);
    m_columns = std::max(1, client.x / m_cellHeight);
    m_cellWidth = std::max(1, client.x / m_columns);
    // The column count may have changed, so the old scroll row would point at other characters;
    // the grid returns to the top.
    m_scrollRow = 0;
    m_firstShown = m_firstChar;
    // Rounds up so that a partly filled last row counts: 224 characters in 10 columns need 23
    // rows.
    m_totalRows = (m_count + m_columns - 1) / m_columns;
    UpdateScrollBar();
}

void CCharacterGridWnd::SetFont(CFontData* face)
{
    m_face = face;
    // With a null face the font stays invalid, which leaves the grid blank and makes PickAt
    // refuse, while the code range keeps its old values.
    m_gridFont = wxFont();
    m_fontHeight = 0;
    if (face) {
        // Four pixels less than the cell leave room for the border and a gap. The height is read
        // now, so the layout must already be done.
        m_gridFont = FaceFont(*face, std::max(1, m_cellHeight - 4));
        const platform::NEWTEXTMETRICA& metrics = *face->GetTextMetricsA();
        // Codes are handled as single bytes, so the range is cut at 255. A last code below the
        // first is raised to it, which keeps the count at one or more.
        m_firstChar = std::min<int>(metrics.tmFirstChar, 255);
        m_lastChar = std::min<int>(metrics.tmLastChar, 255);
        if (m_lastChar < m_firstChar)
            m_lastChar = m_firstChar;
        m_count = m_lastChar - m_firstChar + 1;
        if (m_gridFont.IsOk() && m_grid) {
            wxClientDC dc(m_grid);
            dc.SetFont(m_gridFont);
            m_fontHeight = dc.GetCharHeight();
        }
    }
    m_totalRows = (m_count + m_columns - 1) / m_columns;
    m_scrollRow = 0;
    m_firstShown = m_firstChar;
    // One below the first code means that nothing is selected, since no cell has that code.
    m_selected = m_firstChar - 1;
    UpdateScrollBar();
    if (m_grid)
        m_grid->Refresh();
}

void CCharacterGridWnd::UpdateScrollBar()
{
    // The thumb is as long as the rows in view, and the range is at least 1 even when there are no
    // characters.
    if (m_grid)
        m_grid->SetScrollbar(wxVERTICAL, m_scrollRow, m_rows, std::max(m_totalRows, 1));
}

bool CCharacterGridWnd::PickAt(const wxPoint& point)
{
    // Division rounds towards zero, so a point just left of or above the grid would otherwise land
    // in the first row or column.
    if (point.x < 0 || point.y < 0)
        return false;
    // With 10 columns, cells of 20 x 20 and 32 as the first code shown, the point (45, 30) is row
    // 1, column 2, and so code 32 + 10 + 2 = 44.
    const int code = (point.y / m_cellHeight) * m_columns + point.x / m_cellWidth + m_firstShown;
    if (!m_gridFont.IsOk() || code < m_firstChar || code > m_lastChar)
        return false;
    // Stored before the notification, so the owner finds the new selection while handling it.
    m_selected = code;
    if (m_grid)
        m_grid->Refresh();
    Notify(kPicked);
    return true;
}

int CCharacterGridWnd::ScrollRequest(wxEventType request, int thumb)
{
    // The top row at which the last page is in view; zero or less when everything fits, and then
    // the downward requests do nothing. With 23 rows, 8 of them shown, it is 15, and a page down
    // from row 10 stops at 15 rather than 18.
    const int last = m_totalRows - m_rows;
    int row = m_scrollRow;
    if (request == wxEVT_SCROLLWIN_LINEUP) {
        if (row > 0)
            --row;
    } else if (request == wxEVT_SCROLLWIN_LINEDOWN) {
        if (row < last)
            ++row;
    } else if (request == wxEVT_SCROLLWIN_PAGEUP) {
        if (row > 0)
            row = std::max(0, row - m_rows);
    } else if (request == wxEVT_SCROLLWIN_PAGEDOWN) {
        if (row < last)
            row = std::min(last, row + m_rows);
    } else if (request == wxEVT_SCROLLWIN_THUMBTRACK) {
        row = thumb;
    }
    // Position, first code and scroll bar change together, and a request that moves nothing causes
    // no repaint.
    if (row != m_scrollRow) {
        m_scrollRow = row;
        m_firstShown = m_columns * m_scrollRow + m_firstChar;
        if (m_grid) {
            m_grid->SetScrollPos(wxVERTICAL, m_scrollRow);
            m_grid->Refresh();
        }
    }
    return m_scrollRow;
}

std::string CCharacterGridWnd::CharacterText(int code)
{
    // Code 0 has no text, so its cell stays empty but can still be picked.
    if (code <= 0 || code > 255)
        return {};
    const char byte = static_cast<char>(code);
    return platform::Windows1252ToUtf8(std::string_view(&byte, 1));
}

void CCharacterGridWnd::Notify(int code)
{
    // The owner may close the picker while handling this; Destroy() waits for the end
    // of this handler.
    SendControlNotify(this, m_owner, code);
}

void CCharacterGridWnd::OnGridSize(wxSizeEvent& event)
{
    event.Skip();
    LayOut(m_grid->GetClientSize());
    m_grid->Refresh();
}

void CCharacterGridWnd::OnGridPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(m_grid);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (!m_gridFont.IsOk())
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetFont(m_gridFont);
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    int code = m_firstShown;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column, ++code) {
            const wxRect cell(column * m_cellWidth, row * m_cellHeight, m_cellWidth, m_cellHeight);
            dc.SetBrush(code == m_selected ? wxBrush(wxColour(192, 192, 192)) : *wxWHITE_BRUSH);
            dc.DrawRectangle(cell);
            // Cells past the last code are drawn as empty boxes, so the grid stays complete.
            if (code > m_lastChar)
                continue;
            const wxString text = wxString::FromUTF8(CharacterText(code));
            const int advance = dc.GetTextExtent(text).x;
            // Keeps a wide character from spilling into its neighbours; the clip ends with each
            // pass of the loop.
            wxDCClipper clip(dc, cell);
            dc.DrawText(text, cell.x + (m_cellWidth - advance) / 2, cell.y + (m_cellHeight - m_fontHeight) / 2);
        }
    }
}

void CCharacterGridWnd::OnGridLeftDown(wxMouseEvent& event)
{
    event.Skip();
    PickAt(event.GetPosition());
}

void CCharacterGridWnd::OnGridScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() == wxVERTICAL)
        ScrollRequest(event.GetEventType(), event.GetPosition());
}

void CCharacterGridWnd::OnGridKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // The focus going to another window of the program closes the picker, as losing
    // the activation does.
    wxWindow* next = event.GetWindow();
    // No window is given when the focus leaves for another program; that case is left to
    // OnActivate.
    if (next && wxGetTopLevelParent(next) != this)
        AskToClose();
}

void CCharacterGridWnd::AskToClose()
{
    if (m_closeAsked || IsBeingDeleted())
        return;
    // Set before notifying, because the owner's handling can itself take away focus or activation
    // and lead back here.
    m_closeAsked = true;
    Notify(kCloseRequest);
}

void CCharacterGridWnd::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        AskToClose();
        // Returning without Skip ends the key here; other keys go on to the grid.
        return;
    }
    event.Skip();
}

void CCharacterGridWnd::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    // Losing the activation counts as losing the focus: the owner is asked once.
    if (!event.GetActive())
        AskToClose();
}
