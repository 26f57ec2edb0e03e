#pragma once
// The owner-drawn list of font faces of the Text page. Each item is a face of the
// engine's font list (the item's data), shown by its name in the dialog font, in the
// order the page added them. While the list is dropped down the page can give the box a
// sample window: every item drawn highlighted in the dropped list then shows its face
// in that window; drawing the selection field does not.
#include "controls/CDrawnComboBox.h"

class CFontData;
class CFontSampleWnd;

class CFontComboBox : public CDrawnComboBox {
public:
    // The height of the items and of the selection field, in pixels.
    static constexpr int kItemHeight = 14;

    // Made in place of the parent's item with this id; check IsOk() (wx's GetHandle).
    CFontComboBox(wxWindow* parent, int id);

    // Appends a face by its name; its index.
    int AddFace(CFontData* face);
    CFontData* GetFace(int index) const;
    // The index of the face of this name; wxNOT_FOUND when none.
    int FindFace(const CFontData* face) const;

    void SetSampleWnd(CFontSampleWnd* sample) { m_sample = sample; }
    CFontSampleWnd* GetSampleWnd() const { return m_sample; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    CFontSampleWnd* m_sample = nullptr;
};
