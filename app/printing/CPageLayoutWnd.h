#pragma once
// The miniature page of the print dialog: the paper drawn as a white rectangle as large
// as the window allows, the picture on it at its place and size, scaled down, and the
// picture dragged about with the mouse. Positions are kept in thousandths of an inch
// and shown in the window's pixels; while the picture is dragged only its outline is
// drawn, and every step tells the parent (code kNotifyPictureMoved under the window's
// id, posted as a KV_EVT_COMMAND), which reads the new position.
#include "image/CLeadBitmap.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/window.h>

#include <cstdint>

class ExtentObject;
class wxDC;
class wxMouseCaptureLostEvent;

class CPageLayoutWnd : public wxWindow {
public:
    // The notification sent while the picture is dragged.
    static constexpr int kNotifyPictureMoved = 0x40B;
    enum : std::uint32_t { kPageValid = 0x1, kPictureReady = 0x2, kMoved = 0x10 };
    // A picture drawn larger than this many pixels either way is scaled only where it
    // lies on the page, as it is painted.
    static constexpr int kLargestWholePicture = 2048;

    CPageLayoutWnd();
    ~CPageLayoutWnd() override;
    bool Create(wxWindow* parent, int id, const wxPoint& position, const wxSize& size);

    // The frame picture drawn on the page (not owned; none for an outline only).
    void SetSourceBitmap(CLeadBitmap* frame);
    // The picture's size: the extents in inches, in thousandths.
    void SetExtents(const ExtentObject* extents);
    // The paper in thousandths of an inch; lays the page out in the window and places
    // the picture on it.
    void SetPageSize(int width, int height, bool redraw);
    // The picture's corner on the drawn page, in pixels; with `paintNow` the window is
    // painted at once.
    void SetImageOffset(int x, int y, bool paintNow);
    // The picture's drawn size in pixels; the source is scaled to it (a very large one
    // only in part, as it is painted).
    void SetImageSize(int width, int height, bool redraw);
    // Places the picture at the pixel offset of its position.
    void SyncImageOffset(bool redraw);
    // Paints the page and the picture (the paint handler, after filling the window).
    void DrawPage(wxDC& dc);

    // The picture's corner on the page, thousandths of an inch.
    void SetPagePosition(int x, int y)
    {
        m_positionX = x;
        m_positionY = y;
    }
    int GetPositionX() const { return m_positionX; }
    int GetPositionY() const { return m_positionY; }

    std::uint32_t GetFlags() const { return m_flags; }
    wxPoint GetImageOffset() const { return wxPoint(m_offsetX, m_offsetY); }
    wxSize GetDrawnImageSize() const { return wxSize(m_drawnWidth, m_drawnHeight); }
    const wxRect& GetPageRect() const { return m_pageRect; }
    const wxRect& GetPictureRect() const { return m_pictureRect; }
    const wxRect& GetVisibleRect() const { return m_visibleRect; }
    const wxRect& GetDragLimits() const { return m_dragLimits; }
    bool IsDragging() const { return m_dragging; }
    bool IsOverPicture() const { return m_overPicture; }
    const CLeadBitmap& GetScaledPicture() const { return m_scaled; }
    // The scaled picture as last painted: the whole picture, or the part on the page.
    const wxBitmap& GetPaintedPicture() const { return m_scaledBitmap; }

    // The mouse in client coordinates (the handlers call these).
    void MouseMove(const wxPoint& point);
    void MouseDown(const wxPoint& point);
    void MouseUp(const wxPoint& point);

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void UpdateVisibleRect();
    // Scales the part of the source under the visible rectangle, unless it is scaled.
    void ScaleVisiblePart();
    void PaintNow();
    void EndDrag();
    // The client size read into the stored size and aspect.
    void ReadClientSize();

    int m_positionX = 0;
    int m_positionY = 0;
    int m_offsetX = -1;
    int m_offsetY = -1;
    int m_drawnWidth = -1;
    int m_drawnHeight = -1;
    std::uint32_t m_flags = 0;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    CLeadBitmap* m_source = nullptr;
    CLeadBitmap m_scaled;
    // The scaled picture as the screen draws it, and the part of the drawn picture it
    // holds (the whole of it, or the part on the page).
    wxBitmap m_scaledBitmap;
    wxRect m_scaledPart;
    const ExtentObject* m_extents = nullptr;
    double m_clientAspect = 1.0;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    double m_pageAspect = 1.0;
    int m_drawnPageHeight = 0;
    int m_drawnPageWidth = 0;
    int m_drawnPageLeft = 0;
    int m_drawnPageTop = 0;
    wxRect m_pageRect;
    wxRect m_pictureRect;
    wxRect m_visibleRect;
    wxRect m_dragLimits;
    wxCursor m_arrowCursor;
    wxCursor m_moveCursor;
    bool m_overPicture = false;
    bool m_dragging = false;
    wxPoint m_lastPoint;
};
