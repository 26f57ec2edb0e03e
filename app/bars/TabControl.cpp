/*
 * Lays out, draws and operates a strip of tabs, keeping the current tab's row at the bottom.
 * Clicks and arrow keys both end in SetCurSel, which asks the parent, changes the index, tells the
 * parent and lays the rows out again. LayoutRows gives each tab its rectangle, and painting, hit
 * testing and partial repaints all read those rectangles. Its result also sets the window's
 * height, through DoSetSize. Fonts must exist before a layout, since tab sizes are measured with
 * the bold one.
 */
#include "bars/TabControl.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <map>

wxDEFINE_EVENT(KV_EVT_TAB_NOTIFY, wxNotifyEvent);
wxIMPLEMENT_CLASS(TabControl, wxWindow);

TabControl::~TabControl() = default;

bool TabControl::Create(wxWindow* parent, int id, const wxRect& rect, long style)
{
    // OnPaint fills the whole client area, so the toolkit need not erase it first, which avoids
    // flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(),
                          style | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE | wxTAB_TRAVERSAL))
        return false;
    MakeFonts();
    Bind(wxEVT_PAINT, &TabControl::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &TabControl::OnKeyDown, this);
    Bind(wxEVT_LEFT_DOWN, &TabControl::OnMouseDown, this);
    Bind(wxEVT_RIGHT_DOWN, &TabControl::OnMouseDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &TabControl::OnMouseDown, this);
    Bind(wxEVT_SET_FOCUS, &TabControl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &TabControl::OnFocus, this);
    m_width = rect.GetWidth();
    return true;
}

void TabControl::MakeFonts()
{
    // A valid bold font marks the fonts as made, so a second call changes nothing.
    if (m_boldFont.IsOk())
        return;
    // Without a font of the parent's, the toolkit's default font serves.
    wxFont base = GetParent() ? GetParent()->GetFont() : wxFont();
    if (!base.IsOk())
        base = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_boldFont = base.Bold();
    m_normalFont = base;
    m_normalFont.SetNumericWeight(300);
}

int TabControl::TabHeight() const
{
    int width = 0, height = 0;
    GetTextExtent("M", &width, &height, nullptr, nullptr, &m_boldFont);
    return height + 2 * kTextPadY;
}

void TabControl::AddTab(const std::string& caption)
{
    m_tabs.push_back(std::make_unique<CTabItem>(caption));
    // Without a window there is nothing to measure text with, so the tab is just stored and a
    // later layout places it.
    if (GetHandle()) {
        LayoutRows(0);
        Refresh();
    }
}

void TabControl::RemoveTab(int index)
{
    if (index < 0 || index >= GetTabCount())
        return;
    m_tabs.erase(m_tabs.begin() + index);
    // With tab 2 current, removing tab 0 makes it 1, the same tab as before. Removing the current
    // tab itself leaves the index alone, so the tab after it becomes current; no notification is
    // sent.
    if (m_current > index)
        --m_current;
    if (m_current >= GetTabCount())
        m_current = 0;
    if (GetHandle()) {
        LayoutRows(0);
        Refresh();
    }
}

bool TabControl::Notify(int code)
{
    wxNotifyEvent event(KV_EVT_TAB_NOTIFY, GetId());
    event.SetInt(code);
    event.SetEventObject(this);
    // ProcessEvent returns after the handlers have run, so a veto is already in the event when it
    // is read below. An event is allowed until vetoed, so a parent without a handler permits the
    // change.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(event);
    return event.IsAllowed();
}

void TabControl::RefreshTab(const wxRect& rect)
{
    // An empty rectangle belongs to a tab that has not been laid out yet.
    if (rect.IsEmpty())
        return;
    // The current tab is drawn larger than its rectangle, so the repainted area has a margin: x 10
    // and width 50 become x 8 and width 55.
    wxRect area = rect;
    area.Inflate(kOverlap, kOverlap);
    area.width += 1;
    RefreshRect(area);
}

int TabControl::SetCurSel(int index)
{
    if (index < 0 || index >= GetTabCount())
        return 0;
    if (index == m_current) {
        const CTabItem& tab = GetTab(index);
        // A current tab that already has its full width needs nothing; one not laid out yet, or
        // squeezed narrower, goes on to a new layout.
        if (!tab.m_rect.IsEmpty() && tab.m_rect.width >= tab.m_fullWidth)
            return 1;
    } else {
        // The question comes before any state changes, so a refusal needs no undoing.
        if (!Notify(kTabSelChanging))
            return 0;
        const wxRect old = m_tabs[static_cast<std::size_t>(m_current)]->m_rect;
        m_current = index;
        Notify(kTabSelChanged);
        RefreshTab(old);
        RefreshTab(GetTab(index).m_rect);
    }
    LayoutRows(m_current);
    return 1;
}

void TabControl::NextTab(bool forward)
{
    const int count = GetTabCount();
    if (count == 0)
        return;
    // Adding count - 1 steps back without going negative: from tab 0 of 3, (0 + 2) % 3 gives 2.
    SetCurSel(forward ? (m_current + 1) % count : (m_current + count - 1) % count);
}

void TabControl::LayoutRows(int anchor)
{
    m_anchor = anchor;
    const int tabHeight = TabHeight();
    const int pitch = tabHeight + kOverlap;
    const int width = m_width;

    // Rows are made upwards from a first row one pitch above 0.
    int x = kOverlap;
    int top = -pitch;
    int rows = 1;
    bool rowEmpty = true;
    for (auto& tab : m_tabs) {
        tab->m_previousRect = tab->m_rect;
        // The width is measured once, -1 meaning not yet, and in bold, so a tab keeps its width
        // when it becomes current.
        if (tab->m_fullWidth == -1) {
            int textWidth = 0, textHeight = 0;
            GetTextExtent(wxString::FromUTF8(tab->m_caption), &textWidth, &textHeight, nullptr, nullptr, &m_boldFont);
            tab->m_fullWidth = textWidth + 2 * kTextPadX;
        }
        // A tab too wide for what is left of the row starts the next one. A row takes at
        // least one tab, so a strip narrower than one tab makes no empty rows.
        if (width < x + kOverlap + tab->m_fullWidth && !rowEmpty) {
            // In a strip 200 wide, tabs of 60 start at 2, 64 and 126; a fourth would need 188 + 2
            // + 60 = 250 and wraps.
            x = kOverlap;
            top -= pitch;
            ++rows;
        }
        tab->m_rect = wxRect(x, top, tab->m_fullWidth, tabHeight);
        x += tab->m_fullWidth + kOverlap;
        rowEmpty = false;
    }
    m_height = rows * pitch;

    // Rotate the rows so that the anchor's row is the lowest.
    if (anchor >= 0 && anchor < GetTabCount()) {
        // Tabs 20 high give a pitch of 22 and, for two rows, tops of -22 and -44 and a height of
        // 44. With the anchor in the second row the shift is 44 + 25 - 1 = 68: its row lands at
        // 24, while the first reaches 46 and wraps round to 2.
        const int shift = m_height - GetTab(anchor).m_rect.GetBottom() - 1;
        for (auto& tab : m_tabs) {
            tab->m_rect.y += shift;
            if (tab->m_rect.y >= m_height)
                tab->m_rect.y -= m_height;
        }
    }
    for (auto& tab : m_tabs)
        tab->m_rect.y += kOverlap;
    m_height += kOverlap;

    // Several rows: each row is stretched to the strip's width.
    if (rows > 1) {
        // Tabs of one row share the same y, and they are added in tab order, so the last in each
        // list is the rightmost.
        std::map<int, std::vector<CTabItem*>> byRow;
        for (auto& tab : m_tabs)
            byRow[tab->m_rect.y].push_back(tab.get());
        for (auto& [rowTop, row] : byRow) {
            const int n = static_cast<int>(row.size());
            const CTabItem* last = row.back();
            // For two tabs of 60 in a strip 200 wide, the last ends at 123, so 200 - 127 = 73 is
            // spare and each tab gets 36. A lone tab wider than the strip makes this negative and
            // is narrowed instead.
            const int spare = width - (last->m_rect.GetRight() + 1 + kOverlap + 1);
            const int share = spare / n;
            for (int i = 0; i < n; ++i) {
                row[static_cast<std::size_t>(i)]->m_rect.width += share;
                // Each tab moves right by what the tabs before it have gained, which keeps the
                // gaps unchanged.
                row[static_cast<std::size_t>(i)]->m_rect.x += i * share;
            }
            if (share != 0)
                row.back()->m_rect.width += spare % share;
        }
    }

    for (auto& tab : m_tabs) {
        if (tab->m_rect != tab->m_previousRect)
            RefreshTab(tab->m_rect);
    }
}

void TabControl::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // A negative width means that none was given, so the last known one stays in use for the
    // layout.
    if (width >= 0)
        m_width = width;
    // The flag keeps a resize that arrives during the layout from starting another one.
    if (!m_inSize && GetHandle()) {
        // Whatever height is asked for, the strip takes the height of its rows.
        m_inSize = true;
        LayoutRows(m_anchor);
        LayoutRows(m_current);
        height = m_height;
        m_inSize = false;
    }
    wxWindow::DoSetSize(x, y, width, height, sizeFlags);
}

wxSize TabControl::DoGetBestSize() const
{
    return wxSize(m_width, m_height);
}

void TabControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    wxColour background = GetParent() ? GetParent()->GetBackgroundColour() : wxColour();
    if (!background.IsOk())
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    if (m_tabs.empty())
        return;

    for (int i = 0; i < GetTabCount(); ++i) {
        if (i != m_current && !GetTab(i).m_rect.IsEmpty())
            GetTab(i).Draw(dc, m_normalFont, false);
    }
    // The current tab is drawn last so that its enlarged outline covers the edges of its
    // neighbours.
    const CTabItem& current = GetTab(m_current);
    current.Draw(dc, m_boldFont, true);

    // The base line, open under the current tab so that the tab runs into the page.
    const int baseY = size.y - 1;
    dc.SetPen(wxPen(TabPens::Highlight()));
    if (current.m_rect.IsEmpty()) {
        dc.DrawLine(0, baseY, size.x + 1, baseY);
    } else {
        // For a tab from x 64 to 123 the line stops at 62 and resumes at 127, clear of the
        // enlarged outline.
        dc.DrawLine(0, baseY, current.m_rect.GetLeft() - 2, baseY);
        dc.DrawLine(current.m_rect.GetRight() + 1 + 3, baseY, size.x + 1, baseY);
    }

    if (HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc, current.m_rect);
}

void TabControl::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        NextTab(false);
        break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        NextTab(true);
        break;
    default:
        // Keys not used here are passed on, so that Tab can still move the focus.
        event.Skip();
    }
}

void TabControl::OnMouseDown(wxMouseEvent& event)
{
    // The other buttons only give the strip the focus.
    if (event.LeftDown()) {
        for (int i = 0; i < GetTabCount(); ++i) {
            if (GetTab(i).m_rect.Contains(event.GetPosition())) {
                SetCurSel(i);
                break;
            }
        }
    }
    SetFocus();
}

void TabControl::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    // The focus rectangle is drawn around the current tab, so that part must be repainted when the
    // focus comes or goes.
    if (!m_tabs.empty())
        RefreshTab(GetTab(m_current).m_rect);
}
