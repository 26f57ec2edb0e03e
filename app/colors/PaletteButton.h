#pragma once
// A colour palette shown as a grid of flat colour cells, counted down each column and
// then across (cell i = column x rows + row); cells past the palette's count are white.
// A press on a cell drags its colour in the "Korvane Palette Color" format. A palette
// that is editable takes palette colours dropped on its cells and lets a double-click
// edit a cell with the system colour dialog.
//
// It reports to its owner (else its parent), through ControlNotify.h, with its control
// id (which may lie beyond wx's window ids):
//   0 (a click)  the left button was released over it
//   5            after every double-click, edited or not
//   0x419        a drag of a cell's colour has ended
//   0x41A        a palette colour was dropped into a cell
#include "controls/CDropTargetWnd.h"
#include "colors/ColorNotifyCodes.h"
#include "colors/DragGesture.h"

#include <cstdint>
#include <string>
#include <vector>

class CColorPalette;
class ColorDropData;

class PaletteButton : public CDropTargetWnd {
public:
    PaletteButton();
    ~PaletteButton() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);
    // The same with the cells given, and the rectangle's size as the smallest size.
    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id, int rows,
                int columns);

    // Shows the palette (none: a light grey face) and repaints at once.
    void SetPalette(CColorPalette* palette);
    CColorPalette* GetPalette() const { return m_palette; }
    // The cell under a point: trunc(x / cell width) x rows + trunc(y / cell height), not
    // limited to the palette's count.
    int HitTest(int x, int y) const;

    int GetControlId() const { return m_controlId; }
    void SetOwner(wxWindow* owner) { m_owner = owner; }
    int GetLastDoubleClickedCell() const { return m_lastCell; }
    float GetCellWidth() const { return m_cellWidth; }
    float GetCellHeight() const { return m_cellHeight; }

    // Set by the owner before creating the window.
    int m_rows = 1;
    int m_columns = 1;

    // The effect of a drop of data offered in this format (invalid: a foreign format).
    wxDragResult DropEffectFor(const wxDataFormat& offered) const;
    // Takes a dropped payload of this format at the point; false refuses it.
    bool DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes, const wxPoint& point);

    wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point) override;

private:
    void Notify(int code);
    void RunDrag(const wxPoint& point);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    float m_cellHeight = 0.0f;
    float m_cellWidth = 0.0f;
    int m_lastCell = 0;
    CColorPalette* m_palette = nullptr;
    ColorDropData* m_dropData = nullptr;
    wxWindow* m_owner = nullptr;
    int m_controlId = 0;
    DragGesture m_gesture;
};
