#pragma once
// The galleries' scrolling grid: cells 84 pixels square in columns 90 pixels wide and
// rows 108 pixels high, each with a label in a sunken box below it, scrolled by the
// grid's own vertical scroll bar. A derived grid owns the cells and says how many are
// shown and what their labels read; without shown cells the grid says so in its middle.
#include <wx/window.h>

#include <string>

class wxDC;

class CGalleryGridWnd : public wxWindow {
public:
    static constexpr int kCellSize = 84;
    static constexpr int kColumnWidth = 90;
    static constexpr int kRowHeight = 108;
    static constexpr int kLeftMargin = 3;
    static constexpr int kTopMargin = 12;

    // Creates the grid with its scroll bar; `emptyText` is drawn while no cell is shown.
    bool CreateGrid(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
                    const std::string& emptyText);

    // Places the shown cells in rows from the top and hides the others.
    bool Layout() override;
    void UpdateScrollBar();
    // Draws the grid's own content, as a paint does: each shown cell's label in its sunken
    // box, or the text for no shown cell (the cells draw themselves).
    void Draw(wxDC& dc);
    // The caption drawn under a cell `cellWidth` pixels wide: the label, or as much of it as
    // fits followed by an ellipsis, in the font of `dc`.
    static wxString CellCaption(const wxDC& dc, const std::string& label, int cellWidth);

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

    // The cells made so far (only ever more), and one of them.
    virtual int GetCellCount() const = 0;
    virtual wxWindow* GetCellWindow(int index) const = 0;

protected:
    // The label under a shown cell; none is drawn for an empty one.
    virtual std::string GetCellLabel(int index) const = 0;

    // How many cells the shown category fills.
    int m_count = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    std::string m_emptyText;
    int m_columns = 0;
    int m_rows = 0;
    int m_contentHeight = 0;
    int m_scrollPosition = 0;
    bool m_scrollBarEnabled = false;
};
