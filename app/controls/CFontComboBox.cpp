/*
 * Keeps each face as the client data of its list item, so that an index leads back to the face and
 * drawing a highlighted row can pass that face on to the sample window.
 */
#include "controls/CFontComboBox.h"

#include "font/CFontData.h"
#include "controls/CFontSampleWnd.h"

CFontComboBox::CFontComboBox(wxWindow* parent, int id)
{
    CreateInPlaceOf(parent, id);
}

int CFontComboBox::AddFace(CFontData* face)
{
    return Append(wxString::FromUTF8(face->GetName()), face);
}

CFontData* CFontComboBox::GetFace(int index) const
{
    if (index < 0 || index >= static_cast<int>(GetCount()))
        return nullptr;
    return static_cast<CFontData*>(GetClientData(static_cast<unsigned>(index)));
}

int CFontComboBox::FindFace(const CFontData* face) const
{
    if (!face)
        return wxNOT_FOUND;
    for (unsigned i = 0; i < GetCount(); ++i) {
        const CFontData* item = static_cast<const CFontData*>(GetClientData(i));
        // Faces are compared by value, so another object equal to a listed face finds it; among
        // equal entries the lowest index wins.
        if (item && *item == *face)
            return static_cast<int>(i);
    }
    return wxNOT_FOUND;
}

wxCoord CFontComboBox::OnMeasureItem(size_t) const
{
    return kItemHeight;
}

void CFontComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    // wx passes wxNOT_FOUND for the selection field when nothing is selected.
    if (item < 0)
        return;
    PrepareItem(dc, rect, flags);
    CFontData* face = GetFace(item);
    DrawItemText(dc, rect, GetString(static_cast<unsigned>(item)), wxPoint(rect.x + 1, rect.y));
    // The highlighted item of the dropped list shows its face in the sample window.
    if ((flags & wxODCB_PAINTING_SELECTED) && !(flags & wxODCB_PAINTING_CONTROL) && m_sample && face)
        m_sample->SetFontData(face);
}
