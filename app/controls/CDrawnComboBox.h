#pragma once
// The base of the program's owner-drawn drop-down lists. Such a list is made in place of
// a layout's item: it takes the item's id, rectangle and place in the tab order, and the
// item goes. Its items are drawn by the derived class in the box's own (dialog) font:
// filled and framed in the window colours, or in the highlight colours when selected.
#include <wx/odcombo.h>

class CDrawnComboBox : public wxOwnerDrawnComboBox {
public:
    CDrawnComboBox() = default;

    // Takes the place of the parent's item with this id (a drop-down list without an
    // edit part). False when the parent has no such item or the box cannot be made.
    bool CreateInPlaceOf(wxWindow* parent, int id);

    // Draws one item as the list draws it (for the box's owner and tests): `flags` are
    // the wxODCB_PAINTING_* bits.
    void DrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const { OnDrawItem(dc, rect, item, flags); }

protected:
    // Fills the item's rectangle with the background colour, frames it in the window
    // colour and sets the text colour: highlight colours for a selected item, window
    // colours otherwise. The font is the box's.
    void PrepareItem(wxDC& dc, const wxRect& rect, int flags) const;
    // The item's name, left-aligned, transparent, clipped to the rectangle.
    void DrawItemText(wxDC& dc, const wxRect& rect, const wxString& text, wxPoint at) const;
    // The items draw their whole rectangle themselves.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
};
