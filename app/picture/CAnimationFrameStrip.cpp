/*
 * Shows a column of numbered thumbnail cells, keeps a selection flag in each and reports clicks to
 * the parent window. SetCount sizes the array of cells and SetThumbnail then fills them one by
 * one. Painting, hit testing and scrolling share the cached client rectangle and m_scrollPosition,
 * the content offset at the top of the window, which is negative when the cells are centred.
 * Visible cells are composed one after another in a single off-screen bitmap that Create prepares,
 * then copied to the window.
 */
#include "picture/CAnimationFrameStrip.h"

#include "controls/ControlNotify.h"
#include "imaging/Transform.h"
#include "picturedata/FormatText.h"
#include "picture/FrameCellPictures.h"
#include "picturedata/PictureImage.h"
#include "resources/AppStrings.h"
#include "program/ProgramGlobals.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

// "Frame: %u", the caption of a cell.
constexpr unsigned kFrameCaption = 580;

wxFont CaptionFont()
{
    if (g_lightBarFont.IsOk())
        return g_lightBarFont;
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_LIGHT);
    return font;
}

} // namespace

CAnimationFrameStrip::CAnimationFrameStrip() = default;

CAnimationFrameStrip::~CAnimationFrameStrip()
{
    m_thumbnails.clear();
    // The bitmap is taken out of the memory DC first, because a bitmap must not be destroyed while
    // it is still selected into one.
    m_cellBuffer.SelectObject(wxNullBitmap);
}

int CAnimationFrameStrip::GetCellWidth()
{
    return kFrameCellWidth;
}

int CAnimationFrameStrip::GetCellHeight()
{
    return kFrameCellHeight;
}

int CAnimationFrameStrip::GetNaturalWidth()
{
    return GetCellWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}

bool CAnimationFrameStrip::Create(long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(),
                          style | wxBORDER_SUNKEN | wxVSCROLL | wxALWAYS_SHOW_SB))
        return false;
    // The window itself gets wxID_ANY; this id only travels in the events that Notify sends.
    m_controlId = id;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    // Painting covers the whole client itself, so nothing is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_normalCell = LoadFrameCellPicture(IDB_FRAME_CELL);
    m_selectedCell = LoadFrameCellPicture(IDB_FRAME_CELL_SELECTED);
    m_cellBitmap.Create(GetCellWidth(), GetCellHeight(), 24);
    m_cellBuffer.SelectObject(m_cellBitmap);
    // The scroll bar and cell geometry read this cached rectangle, so it must be set before
    // UpdateScrollBar runs.
    m_client = wxRect(GetClientSize());
    Bind(wxEVT_PAINT, &CAnimationFrameStrip::OnPaint, this);
    Bind(wxEVT_SIZE, &CAnimationFrameStrip::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CAnimationFrameStrip::OnLeftDown, this);
    // The strip knows no double clicks: the toolkit's second press of a quick pair is a
    // click like the first.
    Bind(wxEVT_LEFT_DCLICK, &CAnimationFrameStrip::OnLeftDown, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                             wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
                             wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM})
        Bind(type, &CAnimationFrameStrip::OnScroll, this);
    UpdateScrollBar();
    return true;
}

// Empties a slot but leaves it in the array; PaintCell then draws it as an empty cell.
void CAnimationFrameStrip::FreeThumbnail(Thumbnail& thumbnail)
{
    thumbnail.picture.GetBitmap().Free();
    thumbnail.shown = wxNullBitmap;
    thumbnail.selected = false;
}

// Empties all cells in either case. With the same count it returns 0 and keeps the slots, the
// scroll position and the last clicked index; with a new count it rebuilds the array, resets these
// and returns 1. A negative n counts as 0.
int CAnimationFrameStrip::SetCount(int n)
{
    n = std::max(n, 0);
    for (Thumbnail& thumbnail : m_thumbnails)
        FreeThumbnail(thumbnail);
    if (n == m_count) {
        Refresh();
        return 0;
    }
    // The array and m_count go to zero together, since painting indexes the array up to m_count.
    // Update then paints the empty strip at once, before the new slots are made.
    m_thumbnails.clear();
    m_count = 0;
    Refresh();
    Update();
    m_thumbnails.resize(std::size_t(n));
    m_count = n;
    m_scrollPosition = 0;
    m_clickedIndex = -1;
    UpdateScrollBar();
    return 1;
}

// Replaces the cell's picture with a copy scaled to fit the thumbnail box, and drops its selection
// unless selectAlone is set. An unallocated picture leaves the cell empty, yet the call still
// returns 1.
int CAnimationFrameStrip::SetThumbnail(int index, const platform::Bitmap& picture, bool selectAlone)
{
    if (!IsValid(index))
        return 0;
    Thumbnail& thumbnail = m_thumbnails[std::size_t(index)];
    FreeThumbnail(thumbnail);
    platform::Bitmap& copy = thumbnail.picture.GetBitmap();
    copy = picture;
    if (copy.IsAllocated() && copy.Width() > 0 && copy.Height() > 0) {
        // The side that meets the box first gets its full length and the other follows the aspect.
        // A 400 by 100 picture has aspect 4: in a box with a lower ratio it takes the full width,
        // and its height becomes kThumbWidth / 4.
        const double aspect = double(copy.Width()) / double(copy.Height());
        int width = kThumbWidth;
        int height = kThumbHeight;
        if (double(kThumbWidth) / double(kThumbHeight) > aspect)
            width = int(aspect * kThumbHeight);
        else
            height = int(kThumbWidth / aspect);
        // For a very narrow or flat picture the shorter side can truncate to 0, so it is raised to
        // one pixel.
        platform::Resize(copy, std::max(width, 1), std::max(height, 1));
        thumbnail.shown = wxBitmap(PictureToImage(copy));
    }
    thumbnail.selected = false;
    if (selectAlone)
        SelectOnly(index);
    else
        RefreshCell(index);
    Update();
    return 1;
}

// Empties the cells but keeps their number, so the strip goes on showing blank numbered cells.
int CAnimationFrameStrip::FreeThumbnails()
{
    if (m_count > 0 && m_thumbnails.empty())
        return 0;
    for (Thumbnail& thumbnail : m_thumbnails)
        FreeThumbnail(thumbnail);
    Refresh();
    return 1;
}

// The pointer leads into the thumbnail array, so it must not be kept across a SetCount that
// changes the count.
const CLeadBitmap* CAnimationFrameStrip::GetThumbnail(int index) const
{
    return IsValid(index) ? &m_thumbnails[std::size_t(index)].picture : nullptr;
}

bool CAnimationFrameStrip::IsSelected(int index) const
{
    return IsValid(index) && m_thumbnails[std::size_t(index)].selected;
}

// Sets all flags from wanted, which must hold at least m_count entries. Only cells whose flag
// differs are repainted, and the result tells whether there were any.
bool CAnimationFrameStrip::ApplySelection(const std::vector<bool>& wanted)
{
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
        Thumbnail& thumbnail = m_thumbnails[std::size_t(i)];
        if (thumbnail.selected != wanted[std::size_t(i)]) {
            thumbnail.selected = wanted[std::size_t(i)];
            RefreshCell(i);
            changed = true;
        }
    }
    return changed;
}

int CAnimationFrameStrip::SelectOnly(int index)
{
    if (!IsValid(index))
        return 0;
    // Scrolling comes first, so that the cell rectangles invalidated afterwards are taken at the
    // new position.
    EnsureVisible(index);
    std::vector<bool> wanted(std::size_t(m_count), false);
    wanted[std::size_t(index)] = true;
    ApplySelection(wanted);
    return 1;
}

int CAnimationFrameStrip::AddToSelection(int index)
{
    if (!IsValid(index) || IsSelected(index))
        return 0;
    EnsureVisible(index);
    m_thumbnails[std::size_t(index)].selected = true;
    RefreshCell(index);
    return 1;
}

int CAnimationFrameStrip::Deselect(int index)
{
    // IsSelected is also false for an invalid index, so this one test covers both cases.
    if (!IsSelected(index))
        return 0;
    EnsureVisible(index);
    m_thumbnails[std::size_t(index)].selected = false;
    RefreshCell(index);
    return 1;
}

// Selects a run ending or starting at index and drops everything outside it. With 1 and 4
// selected, index 6 gives 4 to 6; with 5 and 8 selected, index 2 gives 2 to 5. With nothing
// selected, or index itself the first selected, only index remains. Returns 1 only if some flag
// changed.
int CAnimationFrameStrip::SelectRange(int index)
{
    if (!IsValid(index))
        return 0;
    EnsureVisible(index);
    const int first = GetFirstSelected();
    int from = index;
    int to = index;
    if (first >= 0 && first < index) {
        // The run reaches back to the selection nearest before the thumbnail.
        for (int i = index - 1; i >= 0; --i)
            if (IsSelected(i)) {
                from = i;
                break;
            }
    } else if (first >= 0) {
        to = first;
    }
    std::vector<bool> wanted(std::size_t(m_count), false);
    for (int i = from; i <= to; ++i)
        wanted[std::size_t(i)] = true;
    return ApplySelection(wanted) ? 1 : 0;
}

int CAnimationFrameStrip::GetSelectedCount() const
{
    return int(std::count_if(m_thumbnails.begin(), m_thumbnails.end(),
                             [](const Thumbnail& thumbnail) { return thumbnail.selected; }));
}

int CAnimationFrameStrip::GetFirstSelected() const
{
    return GetNextSelected(-1);
}

// Searches after index, so passing each result back in walks the selection until -1. Starting from
// -1 includes cell 0.
int CAnimationFrameStrip::GetNextSelected(int index) const
{
    for (int i = std::max(index + 1, 0); i < m_count; ++i)
        if (m_thumbnails[std::size_t(i)].selected)
            return i;
    return -1;
}

int CAnimationFrameStrip::ContentHeight() const
{
    return m_count * GetCellHeight();
}

int CAnimationFrameStrip::ClientHeight() const
{
    return m_client.height;
}

// The rectangle is in client coordinates and spans the full client width. The index is not
// checked, and the result may lie outside the window.
wxRect CAnimationFrameStrip::GetCellRect(int index) const
{
    return wxRect(m_client.x, index * GetCellHeight() - m_scrollPosition, m_client.width, GetCellHeight());
}

int CAnimationFrameStrip::HitTest(int y) const
{
    const int offset = y + m_scrollPosition;
    // Above the first cell of a centred strip the offset is negative. Without this test the
    // division would round a small one towards zero and hit cell 0: at scroll position -40, y = 10
    // gives -30.
    if (offset < 0 || m_thumbnails.empty())
        return -1;
    const int index = offset / GetCellHeight();
    return index < m_count ? index : -1;
}

void CAnimationFrameStrip::UpdateScrollBar()
{
    m_contentHeight = ContentHeight();
    const int client = ClientHeight();
    if (client < m_contentHeight) {
        m_scrollBarEnabled = true;
        // After the window grows, this pulls the content down so that no gap opens below the last
        // cell.
        m_scrollPosition = std::min(m_scrollPosition, m_contentHeight - client);
        SetScrollbar(wxVERTICAL, m_scrollPosition, client, m_contentHeight);
    } else {
        // The cells fit: a negative position centres them.
        m_scrollBarEnabled = false;
        // With 200 pixels of cells in a client 300 high the position is -50, which puts the first
        // cell at y = 50.
        m_scrollPosition = (m_contentHeight - client) / 2;
        SetScrollbar(wxVERTICAL, 0, 0, 0);
    }
}

void CAnimationFrameStrip::EnsureVisible(int index)
{
    const wxRect cell = GetCellRect(index);
    const int client = ClientHeight();
    if (cell.y < 0 || cell.y + cell.height > client) {
        // Adding the scroll position back turns cell.y into a content offset. If cells were 100
        // high, cell 7 in a client of 300 would give 50 + 700 - 150 = 600, placing it at 100 to
        // 200, the middle of the window.
        const int centred = GetCellHeight() / 2 + cell.y + m_scrollPosition - client / 2;
        m_scrollPosition = std::max(0, std::min(centred, ContentHeight() - client + 1));
        // This also cuts the position to the exact end of the content and moves the scroll bar's
        // thumb.
        UpdateScrollBar();
        Refresh();
    } else {
        RefreshCell(index);
    }
}

void CAnimationFrameStrip::RefreshCell(int index)
{
    RefreshRect(GetCellRect(index));
}

void CAnimationFrameStrip::ScrollTo(int position)
{
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    SetScrollPos(wxVERTICAL, position);
    Refresh(false);
}

// Turns each scroll event into a new position: a line is one cell and a page is one client height.
// Types without a branch here change nothing.
void CAnimationFrameStrip::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL)
        return;
    const wxEventType type = event.GetEventType();
    const int cell = GetCellHeight();
    const int client = ClientHeight();
    const int last = m_contentHeight - client + 1;
    int position = m_scrollPosition;
    if (type == wxEVT_SCROLLWIN_LINEUP) {
        // A centred strip has a negative position; without this test the maximum with 0 would move
        // it to the top.
        if (position > 0)
            position = std::max(position - cell, 0);
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        position = std::min(position + cell, last);
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        if (position > 0)
            position = std::max(position - client, 0);
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        position = std::min(position + client, last);
    } else if (type == wxEVT_SCROLLWIN_THUMBTRACK) {
        position = event.GetPosition();
    } else {
        return;
    }
    ScrollTo(position);
}

void CAnimationFrameStrip::OnSize(wxSizeEvent& event)
{
    // The new client size must be stored before UpdateScrollBar uses its height. The whole window
    // is repainted because centring can move every cell.
    m_client = wxRect(GetClientSize());
    UpdateScrollBar();
    Refresh();
    event.Skip();
}

// Composes one cell in the shared buffer, which OnPaint must have given its font, text colour and
// transparent text background. The caller has to copy the buffer out before the next cell is drawn
// over it.
void CAnimationFrameStrip::PaintCell(int index)
{
    const Thumbnail& thumbnail = m_thumbnails[std::size_t(index)];
    const bool shown = thumbnail.picture.IsAllocated();
    m_cellBuffer.DrawBitmap(shown && thumbnail.selected ? m_selectedCell : m_normalCell, 0, 0);
    const wxString caption = wxString::FromUTF8(FormatText(LoadAppString(kFrameCaption), unsigned(index + 1)));
    const int margin = (GetCellWidth() - m_cellBuffer.GetTextExtent(caption).x) / 2;
    // The caption is centred but starts no further left than 26: a margin of 40 draws it at 41, a
    // margin of 10 at 26.
    m_cellBuffer.DrawText(caption, margin < 25 ? 26 : margin + 1, 4);
    if (!shown) {
        m_cellBuffer.SetPen(*wxTRANSPARENT_PEN);
        m_cellBuffer.SetBrush(wxBrush(EmptyCellWindowColour()));
        m_cellBuffer.DrawRectangle(kThumbLeft, kThumbTop, kThumbWidth, kThumbHeight);
    } else if (thumbnail.shown.IsOk()) {
        const platform::Bitmap& picture = thumbnail.picture.GetBitmap();
        m_cellBuffer.DrawBitmap(thumbnail.shown, kThumbLeft + (kThumbWidth - picture.Width()) / 2,
                                kThumbTop + (kThumbHeight - picture.Height()) / 2);
    }
}

void CAnimationFrameStrip::OnPaint(wxPaintEvent&)
{
    // A paint handler must create this DC even when there is little to draw, or the window may
    // stay invalid and be asked to paint again.
    wxPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    const int client = ClientHeight();
    if (m_count == 0 || m_thumbnails.empty() || !m_cellBuffer.IsOk()) {
        dc.DrawRectangle(m_client);
        return;
    }
    m_cellBuffer.SetFont(CaptionFont());
    m_cellBuffer.SetTextForeground(*wxBLACK);
    m_cellBuffer.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The part of the client that no cell covers keeps the button face.
    const int top = -m_scrollPosition;
    const int bottom = top + ContentHeight();
    if (top > 0)
        dc.DrawRectangle(m_client.x, 0, m_client.width, top);
    if (bottom < client)
        dc.DrawRectangle(m_client.x, bottom, m_client.width, client - bottom);
    if (m_client.width > GetCellWidth())
        dc.DrawRectangle(GetCellWidth(), 0, m_client.width - GetCellWidth(), client);
    for (int i = 0; i < m_count; ++i) {
        const wxRect cell = GetCellRect(i);
        // Cells run downwards in order, so those above the window are skipped and the first one
        // below it ends the loop.
        if (cell.y + cell.height <= 0)
            continue;
        if (cell.y >= client)
            break;
        PaintCell(i);
        dc.Blit(m_client.x, cell.y, GetCellWidth(), GetCellHeight(), &m_cellBuffer, 0, 0);
    }
}

// Sends the code straight to the parent's handler, which runs before this returns; callers
// therefore change the selection first.
void CAnimationFrameStrip::Notify(int code)
{
    wxWindow* parent = GetParent();
    if (!parent)
        return;
    wxCommandEvent event(KV_EVT_COMMAND, m_controlId);
    event.SetInt(code);
    event.SetEventObject(this);
    parent->GetEventHandler()->ProcessEvent(event);
}

// The clicked index is recorded for any press, and is -1 off the cells, but only a cell with a
// picture can change the selection. Shift is tested before Ctrl, so both together select a range.
// A Shift click notifies only if the selection changed, a plain click even when the cell was
// already the only one selected.
void CAnimationFrameStrip::OnLeftDown(wxMouseEvent& event)
{
    m_clickedIndex = HitTest(event.GetY());
    if (HasPicture(m_clickedIndex)) {
        const int index = m_clickedIndex;
        if (event.ShiftDown()) {
            if (SelectRange(index))
                Notify(kNotifyAdded);
        } else if (!event.ControlDown()) {
            SelectOnly(index);
            Notify(kNotifySelectedOnly);
        } else if (IsSelected(index)) {
            Deselect(index);
            Notify(kNotifyRemoved);
        } else {
            AddToSelection(index);
            Notify(kNotifyAdded);
        }
    }
    // Skipping lets the toolkit do its default work for the press, such as giving the window
    // focus.
    event.Skip();
}
