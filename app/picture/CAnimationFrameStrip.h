#pragma once
// The animation reel: a vertical strip of thumbnails of the picture view's frames, one
// cell a frame with the caption "Frame: n", a vertical scroll bar, and selection by click,
// Shift-click (a run) and Ctrl-click (one more or one less). Clicks are reported to the
// parent as KV_EVT_COMMAND with the strip's control id and one of the codes below; the
// parent then reads the clicked index.
#include "image/CLeadBitmap.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include <vector>

namespace platform {
class Bitmap;
}

class CAnimationFrameStrip : public wxWindow {
public:
    // Codes of the notifications.
    enum : int {
        kNotifySelectedOnly = 0x41F, // a plain click selected one thumbnail alone
        kNotifyAdded = 0x420,        // a Shift click changed the run, or a Ctrl click added one
        kNotifyRemoved = 0x421,      // a Ctrl click took one out of the selection
    };
    // Where a thumbnail lies in its cell, and its largest size.
    static constexpr int kThumbLeft = 14;
    static constexpr int kThumbTop = 19;
    static constexpr int kThumbWidth = 116;
    static constexpr int kThumbHeight = 98;

    CAnimationFrameStrip();
    ~CAnimationFrameStrip() override;

    // Creates the window at the rectangle with a sunken border and a vertical scroll bar
    // added to the style. The control id is kept as data (the program's ids lie above
    // wx's range); the window takes an id of wx's choosing.
    bool Create(long style, const wxRect& rect, wxWindow* parent, int id);
    int GetControlId() const { return m_controlId; }

    // The cell width and height, read from the normal cell picture.
    static int GetCellWidth();
    static int GetCellHeight();
    // The width that shows a whole cell: the cell width and the scroll bar's.
    static int GetNaturalWidth();

    // Empties every thumbnail. With the count unchanged, 0 (scroll position, clicked
    // index and array stay); otherwise a new array of n empty thumbnails at scroll
    // position 0 with no clicked index, and 1.
    int SetCount(int n);
    // Copies the picture into thumbnail `index`, shrunk to fit the thumbnail area with its
    // aspect kept, and clears its selection; with `selectAlone` it becomes the only
    // selected thumbnail (and is scrolled into view). 0 for an index without a thumbnail.
    int SetThumbnail(int index, const platform::Bitmap& picture, bool selectAlone);
    // Empties every thumbnail (their selection goes with them); 0 when a count is set
    // without an array.
    int FreeThumbnails();

    // Selection changes; each scrolls the thumbnail into view, repaints the cells that
    // changed and returns whether anything changed.
    int SelectOnly(int index);
    int AddToSelection(int index);
    int Deselect(int index);
    // Selects the run from `index` to the selection nearest before it, or to the first
    // selected thumbnail after it when none lies before it; every other thumbnail is
    // deselected.
    int SelectRange(int index);

    // The selection in index order; -1 when there is none (further).
    int GetSelectedCount() const;
    int GetFirstSelected() const;
    int GetNextSelected(int index) const;
    bool IsSelected(int index) const;

    // Scrolls the cell to the middle of the client when it is not wholly in view.
    void EnsureVisible(int index);
    // The cell's rectangle in client coordinates.
    wxRect GetCellRect(int index) const;
    // The thumbnail at client height y; -1 outside the thumbnails.
    int HitTest(int y) const;
    // Sets the scroll bar from the count and the client height: enabled and limiting the
    // scroll position when the cells do not fit; otherwise disabled, with the cells
    // centred (a negative scroll position).
    void UpdateScrollBar();

    int GetCount() const { return m_count; }
    int GetClickedIndex() const { return m_clickedIndex; }
    int GetScrollPosition() const { return m_scrollPosition; }
    bool IsScrollBarEnabled() const { return m_scrollBarEnabled; }
    // The thumbnail's picture; none for an index without a thumbnail.
    const CLeadBitmap* GetThumbnail(int index) const;

private:
    struct Thumbnail {
        CLeadBitmap picture;
        // The picture as the screen shows it, made once when the picture is set.
        wxBitmap shown;
        bool selected = false;
    };

    bool IsValid(int index) const { return index >= 0 && index < m_count && !m_thumbnails.empty(); }
    bool HasPicture(int index) const { return IsValid(index) && m_thumbnails[index].picture.IsAllocated(); }
    void FreeThumbnail(Thumbnail& thumbnail);
    void RefreshCell(int index);
    // Sets the selected flags to `wanted` (one per thumbnail) and repaints the cells
    // that changed; whether any did.
    bool ApplySelection(const std::vector<bool>& wanted);
    int ContentHeight() const;
    int ClientHeight() const;
    void ScrollTo(int position);
    void PaintCell(int index);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void Notify(int code);

    int m_controlId = 0;
    wxRect m_client;
    wxBitmap m_normalCell;
    wxBitmap m_selectedCell;
    wxBitmap m_cellBitmap;
    wxMemoryDC m_cellBuffer;
    std::vector<Thumbnail> m_thumbnails;
    int m_clickedIndex = -1;
    int m_scrollPosition = 0;
    int m_contentHeight = 0;
    int m_count = 0;
    bool m_scrollBarEnabled = false;
};
