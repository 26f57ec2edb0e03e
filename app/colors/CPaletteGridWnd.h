#pragma once
// A colour group shown as a grid of colour swatches (rows x columns, counted down each
// column and then across) with a horizontal scroll bar along the bottom and a tool tip on
// each cell giving its colour's name ("Undefined" on an empty cell). All cells render in
// one shared off-screen surface of the grid's.
//
// Clicking a cell chooses its colour; with cell editing a double-click edits it, with
// cell drops a colour dropped on it replaces it, and a colour put into an empty cell is
// appended to the group. It reports to its owner (else its parent), through
// ControlNotify.h, with its control id:
//   0x407  a cell holding a colour was clicked; GetSelectedIndex() is that colour's index
//   0x408  a cell's colour is about to replace the group's entry
//   0x409  a colour is about to be appended to the group
#include "colors/ColorNotifyCodes.h"

#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

class CColorSwatchWnd;
class CGLMemoryDIB;
class CNamedColorArray;
class wxScrollBar;
class wxScrollEvent;

class CPaletteGridWnd : public wxWindow {
public:
    static constexpr int kScrollBarId = 10;
    static constexpr int kFirstCellId = 100;

    CPaletteGridWnd();
    ~CPaletteGridWnd() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id, int rows,
                int columns);

    // Shows the colours of the array (none: no colours); the array stays its owner's.
    void SetColorArray(CNamedColorArray* colors);
    CNamedColorArray* GetColorArray() const { return m_colors; }
    // Recomputes the scroll range from the colour count and refills the cells.
    void RefreshCells();
    // Puts the colours from the first visible index on into the cells.
    void FillCells();

    void EnableCellEditing();
    void DisableCellEditing();
    void EnableCellDrop();
    void DisableCellDrop();
    // Hides the tool tip shown for the window.
    void HideToolTip(wxWindow* window);

    // The cells show light colours (else material colours); set before showing colours.
    void SetShowsLightColors(bool light) { m_flags = light ? (m_flags | 1u) : (m_flags & ~1u); }

    int GetSelectedIndex() const { return m_selected; }
    int GetFirstVisible() const { return m_firstVisible; }
    int GetScrollMaximum() const { return m_scrollMaximum; }
    int GetControlId() const { return m_controlId; }
    CColorSwatchWnd* GetCell(int k) const;
    int GetCellCount() const { return m_cellCount; }
    wxScrollBar* GetScrollBar() const { return m_scrollBar; }
    CGLMemoryDIB* GetSurface() const { return m_surface.get(); }
    // The tip text of cell k.
    std::string GetCellTip(int k) const;
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // One step of the scroll bar: wxEVT_SCROLL_LINEUP and so on, with the thumb position.
    void ScrollStep(wxEventType type, int position);

private:
    void SetCellTip(int k, const std::string& text);
    int ColorCount() const;
    void Notify(int code);

    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnCellClicked(wxCommandEvent& event);
    void OnCellNotify(wxCommandEvent& event);

    std::string m_undefinedText;
    std::unique_ptr<CGLMemoryDIB> m_surface;
    unsigned m_flags = 0;
    int m_rows = 2;
    int m_columns = 2;
    int m_cellCount = 4;
    CNamedColorArray* m_colors = nullptr;
    int m_firstVisible = 0;
    int m_scrollMinimum = 0;
    int m_scrollMaximum = 0;
    std::vector<CColorSwatchWnd*> m_cells;
    std::vector<std::string> m_tips;
    int m_selected = -1;
    double m_cellWidth = 0.0;
    double m_cellHeight = 0.0;
    double m_usableHeight = 0.0;
    wxScrollBar* m_scrollBar = nullptr;
    wxWindow* m_owner = nullptr;
    int m_controlId = 0;
};
