#pragma once
// The owner-drawn list of edge styles of the Styles page: each item shows a small
// picture of the style and its name. The entries (picture and name) belong to the page;
// the items hold pointers to them.
#include "controls/CDrawnComboBox.h"

#include <wx/bitmap.h>

#include <string>

struct StyleEntry {
    wxBitmap picture;
    std::string name;
};

class CStyleComboBox : public CDrawnComboBox {
public:
    // Made in place of the parent's item with this id.
    CStyleComboBox(wxWindow* parent, int id);

    // Appends an entry by its name; its index.
    int AddEntry(const StyleEntry* entry);
    const StyleEntry* GetEntry(int index) const;
    // The height of every item (the owner measures it from its pictures).
    void SetItemHeight(int height) { m_itemHeight = height; }
    int GetItemHeight() const { return m_itemHeight; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    int m_itemHeight = 26;
};
