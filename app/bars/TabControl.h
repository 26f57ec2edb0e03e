#pragma once
// The owner-drawn tab strip at the top of a property bar. Its tabs are laid out in
// stacked rows that fill the strip's width; the row of the current tab always lies at
// the bottom, next to the page. The strip chooses its own height: whatever height it is
// given, it takes the height its rows need.
//
// Before the current tab changes, the strip asks its parent with a KV_EVT_TAB_NOTIFY
// event of code kTabSelChanging, sent while the old tab is still current and handled at
// once; a parent that vetoes it keeps the old tab. After the change it sends code
// kTabSelChanged.
#include "bars/CTabItem.h"

#include <wx/event.h>
#include <wx/font.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

wxDECLARE_EVENT(KV_EVT_TAB_NOTIFY, wxNotifyEvent);

class TabControl : public wxWindow {
    wxDECLARE_CLASS(TabControl);

public:
    enum : int {
        kTabSelChanging = 1,
        kTabSelChanged = 2,
    };
    // Layout constants in pixels.
    static constexpr int kOverlap = 2;     // gap between tabs, and how far the current tab grows
    static constexpr int kTextPadX = 10;   // caption padding on each side
    static constexpr int kTextPadY = 3;    // caption padding above and below

    TabControl() = default;
    ~TabControl() override;

    // Creates the strip as a child window. The fonts come from the parent's font: bold
    // for the current tab and measuring, light for the others.
    bool Create(wxWindow* parent, int id, const wxRect& rect, long style = 0);

    // Appends a tab; the rows are laid out again for tab 0.
    void AddTab(const std::string& caption);
    // Deletes a tab. A current tab after it moves down by one; a current index that falls
    // off the end becomes 0. The rows are laid out again for tab 0.
    void RemoveTab(int index);
    // Makes a tab current, asking the parent first. 1 when the tab is (or already was)
    // current, 0 when the parent refused.
    int SetCurSel(int index);
    int GetCurSel() const { return m_current; }
    // Selects the next tab (or the previous one), wrapping at both ends.
    void NextTab(bool forward);
    // Lays the rows out so that the anchor tab's row lies at the bottom.
    void LayoutRows(int anchor);

    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    const CTabItem& GetTab(int index) const { return *m_tabs[static_cast<std::size_t>(index)]; }
    // The height the rows need, as computed by the last layout.
    int GetStripHeight() const { return m_height; }
    // The height of one tab and the distance between rows, from the bold font.
    int TabHeight() const;
    int RowPitch() const { return TabHeight() + kOverlap; }

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    // Sends a notification to the parent; false when it was vetoed.
    bool Notify(int code);
    void RefreshTab(const wxRect& rect);
    void MakeFonts();

    std::vector<std::unique_ptr<CTabItem>> m_tabs;
    int m_current = 0;
    int m_anchor = 0;
    int m_height = 0;
    int m_width = 0;
    wxFont m_boldFont;
    wxFont m_normalFont;
    bool m_inSize = false;
};
