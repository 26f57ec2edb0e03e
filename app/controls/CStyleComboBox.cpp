/*
 * Stores each entry's address as the item's client data and fetches it back when the item is
 * drawn, so an entry must outlive its item.
 */
#include "controls/CStyleComboBox.h"

#include <wx/dc.h>

CStyleComboBox::CStyleComboBox(wxWindow* parent, int id)
{
    CreateInPlaceOf(parent, id);
}

int CStyleComboBox::AddEntry(const StyleEntry* entry)
{
    return Append(wxString::FromUTF8(entry->name), const_cast<StyleEntry*>(entry));
}

const StyleEntry* CStyleComboBox::GetEntry(int index) const
{
    // Drawing may ask for an item that does not exist, such as -1 for no selection; that yields
    // null, and OnDrawItem then paints nothing.
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return nullptr;
    return static_cast<const StyleEntry*>(GetClientData(static_cast<unsigned>(index)));
}

wxCoord CStyleComboBox::OnMeasureItem(size_t) const
{
    return m_itemHeight;
}

void CStyleComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    const StyleEntry* entry = GetEntry(item);
    if (!GetParent() || !entry)
        return;
    PrepareItem(dc, rect, flags);
    int pictureWidth = 0, pictureHeight = 0;
    if (entry->picture.IsOk()) {
        // The clip keeps an oversized picture inside the item and ends with this block, before the
        // text is drawn.
        wxDCClipper clip(dc, rect);
        dc.DrawBitmap(entry->picture, rect.GetTopLeft());
        pictureWidth = entry->picture.GetWidth();
        pictureHeight = entry->picture.GetHeight();
    }
    DrawItemText(dc, rect, wxString::FromUTF8(entry->name),
                 wxPoint(rect.x + pictureWidth + 5, rect.y + (m_itemHeight - pictureHeight) / 2));
}
