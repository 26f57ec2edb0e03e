#pragma once
// The material gallery's scrolling grid: every material of one category as a swatch
// (84 pixels square, in columns 90 pixels wide and rows 108 pixels high) with its
// display name in a sunken box below it. The swatches only grow in number: a smaller
// category hides the surplus ones. The grid scrolls with its own vertical scroll bar
// and rebuilds its cells when one of them reports an edited material.
#include <wx/window.h>

#include <string>
#include <vector>

class CMaterialList;
class CMaterialSwatchWnd;

class CMaterialGridWnd : public wxWindow {
public:
    static constexpr int kCellSize = 84;
    static constexpr int kColumnWidth = 90;
    static constexpr int kRowHeight = 108;
    static constexpr int kFirstCellId = 200;
    static constexpr int kLastCellId = 456;

    CMaterialGridWnd();
    ~CMaterialGridWnd() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);

    // Shows a category (none shows nothing) from the top.
    void SetCategory(CMaterialList* category);
    CMaterialList* GetCategory() const { return m_category; }
    // Makes cells enough for the category, lays them out and gives each its material.
    void RebuildCells();
    // Places the shown cells in rows from the top and hides the others.
    bool Layout() override;
    void UpdateScrollBar();

    int GetMaterialCount() const { return m_count; }
    int GetCellCount() const { return int(m_cells.size()); }
    CMaterialSwatchWnd* GetCell(int index) const { return m_cells[std::size_t(index)]; }
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    int GetContentHeight() const { return m_contentHeight; }
    int GetScrollPosition() const { return m_scrollPosition; }
    // The largest scroll position: content height less client height, plus one.
    int GetLargestPosition() const;
    // Whether the scroll bar is enabled (the content is taller than the client).
    bool IsScrollBarEnabled() const { return m_scrollBarEnabled; }
    // Scrolls as the scroll bar's event of this type would (wxEVT_SCROLLWIN_LINEDOWN and
    // so on), to `thumb` for thumb tracking.
    void ScrollBy(wxEventType type, int thumb = 0);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnCellEdited(wxCommandEvent& event);

    CMaterialList* m_category = nullptr;
    int m_count = 0;
    std::vector<CMaterialSwatchWnd*> m_cells;
    int m_columns = 0;
    int m_rows = 0;
    int m_contentHeight = 0;
    int m_scrollPosition = 0;
    bool m_scrollBarEnabled = false;
};
