/*
 * Keeps the picture's place in two units, thousandths of an inch on the paper and pixels on the
 * drawn page, and converts by the ratio of drawn page to paper. SetPageSize fits the page into the
 * client area and derives the picture's pixel size and offset; a drag runs the other way, from
 * pixels back to thousandths. Every change of the page or picture rectangle ends in
 * UpdateVisibleRect, whose result decides what is painted and what can be grabbed. SetExtents,
 * SetSourceBitmap and SetPagePosition only store values, so they belong before the SetPageSize
 * that uses them.
 */
#include "printing/CPageLayoutWnd.h"

#include "controls/ControlNotify.h"
#include "controls/ProgramCursors.h"
#include "picturedata/PictureImage.h"

#include "imaging/Transform.h"
#include "render/ExtentObject.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>

namespace {

// a * b / c in integers wide enough for positions of large papers; 0 when c is 0.
int MulDiv(long long a, long long b, long long c)
{
    // The quotient is cut toward zero: 4000 * 231 / 8500 gives 108. A zero divisor stands for a
    // page not yet laid out.
    return c == 0 ? 0 : int(a * b / c);
}

} // namespace

CPageLayoutWnd::CPageLayoutWnd() = default;

CPageLayoutWnd::~CPageLayoutWnd()
{
    // wxWidgets does not allow a window to be destroyed while it still holds the mouse capture.
    if (HasCapture())
        ReleaseMouse();
    m_scaled.GetBitmap().Free();
}

bool CPageLayoutWnd::Create(wxWindow* parent, int id, const wxPoint& position, const wxSize& size)
{
    if (!wxWindow::Create(parent, id, position, size, wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL))
        return false;
    // wxAutoBufferedPaintDC needs this style; OnPaint then has to fill the whole window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_arrowCursor = wxCursor(wxCURSOR_ARROW);
    m_moveCursor = LoadProgramCursor(IDC_MOVE_PICTURE);
    Bind(wxEVT_SIZE, &CPageLayoutWnd::OnSize, this);
    Bind(wxEVT_PAINT, &CPageLayoutWnd::OnPaint, this);
    Bind(wxEVT_MOTION, &CPageLayoutWnd::OnMouseEvent, this);
    Bind(wxEVT_LEFT_DOWN, &CPageLayoutWnd::OnMouseEvent, this);
    Bind(wxEVT_LEFT_UP, &CPageLayoutWnd::OnMouseEvent, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPageLayoutWnd::OnCaptureLost, this);
    // Read here too, so that SetPageSize can lay out the page without waiting for the first size
    // event.
    ReadClientSize();
    return true;
}

void CPageLayoutWnd::ReadClientSize()
{
    const wxSize client = GetClientSize();
    m_clientWidth = client.x;
    m_clientHeight = client.y;
    m_clientAspect = m_clientHeight < 1 ? 1.0 : double(m_clientWidth) / double(m_clientHeight);
}

void CPageLayoutWnd::OnSize(wxSizeEvent& event)
{
    // Only the stored client size changes; the drawn page keeps its rectangle until SetPageSize
    // runs again.
    ReadClientSize();
    event.Skip();
}

void CPageLayoutWnd::SetSourceBitmap(CLeadBitmap* frame)
{
    // Nothing is scaled yet: SetImageSize does that. The frame must outlive its use here, since
    // painting may read it again.
    m_source = frame;
}

void CPageLayoutWnd::SetExtents(const ExtentObject* extents)
{
    m_extents = extents;
    if (!extents)
        return;
    // Null extents have returned above and leave the last size in force. A width of 8.5 inches
    // becomes 8500.
    const CSVector2D inches = extents->GetExtentsInInches();
    m_pictureWidth = int(double(inches.x) * 1000.0);
    m_pictureHeight = int(double(inches.y) * 1000.0);
}

void CPageLayoutWnd::SetPageSize(int width, int height, bool redraw)
{
    m_pageWidth = width;
    m_pageHeight = height;
    if (width > 0 && height > 0)
        m_flags |= kPageValid;
    else
        m_flags &= ~kPageValid;
    // The page fills the tighter direction, less a pixel on each side for the outline, and is
    // centred in the other. Paper of 8500 x 11000 in a 402 x 302 window has aspect 0.77 against
    // 1.33, so it is drawn 231 x 300 at left 85, top 1. A zero height keeps the previous layout.
    if (height != 0) {
        m_pageAspect = double(width) / double(height);
        if (m_pageAspect < m_clientAspect) {
            m_drawnPageHeight = m_clientHeight - 2;
            m_drawnPageWidth = int(m_pageAspect * double(m_clientHeight - 2));
            m_drawnPageLeft = (m_clientWidth - m_drawnPageWidth) / 2;
            m_drawnPageTop = 1;
        } else {
            m_drawnPageWidth = m_clientWidth - 2;
            m_drawnPageHeight = m_pageAspect == 0.0 ? 0 : int(double(m_clientWidth - 2) / m_pageAspect);
            m_drawnPageLeft = 1;
            m_drawnPageTop = (m_clientHeight - m_drawnPageHeight) / 2;
        }
    }
    m_pageRect = wxRect(m_drawnPageLeft, m_drawnPageTop, m_drawnPageWidth, m_drawnPageHeight);
    // Needed for a page without a size, where the calls below that would update the visible part
    // are skipped.
    UpdateVisibleRect();
    // A page without a size places nothing: the picture keeps its last place.
    if (m_pageWidth != 0 && m_pageHeight != 0) {
        SetImageSize(MulDiv(m_pictureWidth, m_drawnPageWidth, m_pageWidth),
                     MulDiv(m_pictureHeight, m_drawnPageHeight, m_pageHeight), false);
        SetImageOffset(MulDiv(m_positionX, m_drawnPageWidth, m_pageWidth),
                       MulDiv(m_positionY, m_drawnPageHeight, m_pageHeight), false);
    }
    if (redraw) {
        Refresh(true);
        Update();
    }
}

void CPageLayoutWnd::UpdateVisibleRect()
{
    // Intersect changes the rectangle it is called on, so it works on a copy and m_pageRect stays
    // whole.
    m_visibleRect = m_pageRect.Intersects(m_pictureRect) ? wxRect(m_pageRect).Intersect(m_pictureRect) : wxRect();
}

void CPageLayoutWnd::SetImageOffset(int x, int y, bool paintNow)
{
    // The offset counts from the drawn page's corner and may be negative. The scaled bitmap is
    // kept, because a move does not change its size.
    m_offsetX = x;
    m_offsetY = y;
    m_pictureRect = wxRect(m_drawnPageLeft + x, m_drawnPageTop + y, m_drawnWidth, m_drawnHeight);
    UpdateVisibleRect();
    if (paintNow)
        PaintNow();
}

void CPageLayoutWnd::SetImageSize(int width, int height, bool redraw)
{
    m_drawnWidth = width;
    m_drawnHeight = height;
    m_pictureRect = wxRect(m_drawnPageLeft + m_offsetX, m_drawnPageTop + m_offsetY, width, height);
    UpdateVisibleRect();
    m_scaled.GetBitmap().Free();
    m_scaledBitmap = wxBitmap();
    m_scaledPart = wxRect();
    m_flags &= ~kPictureReady;
    if (m_source && m_source->IsAllocated() && width > 0 && height > 0) {
        // A side of 2048 is still scaled whole, 2049 is not. The large case leaves m_scaled empty,
        // which is how ScaleVisiblePart knows it has work to do.
        if (width > kLargestWholePicture || height > kLargestWholePicture) {
            // A picture far larger than the page is scaled only where it shows, when
            // it is painted.
            m_flags |= kPictureReady;
        } else {
            m_scaled.GetBitmap() = m_source->GetBitmap();
            if (platform::Resize(m_scaled.GetBitmap(), width, height)) {
                const wxImage image = PictureToImage(m_scaled.GetBitmap());
                if (image.IsOk())
                    m_scaledBitmap = wxBitmap(image);
                m_scaledPart = wxRect(0, 0, width, height);
                m_flags |= kPictureReady;
            } else {
                m_scaled.GetBitmap().Free();
            }
        }
    }
    if (redraw) {
        Refresh(true);
        Update();
    }
}

void CPageLayoutWnd::ScaleVisiblePart()
{
    // The visible part in the picture's own drawn pixels.
    const wxRect part(m_visibleRect.x - m_pictureRect.x, m_visibleRect.y - m_pictureRect.y, m_visibleRect.width,
                      m_visibleRect.height);
    // An allocated m_scaled means the whole picture is at hand; an equal part means the last piece
    // still fits.
    if (m_scaled.GetBitmap().IsAllocated() || part == m_scaledPart || m_visibleRect.IsEmpty() || !m_source ||
        !m_source->IsAllocated())
        return;
    // Cleared before the work, so that a failure below leaves no outdated piece and the next paint
    // tries again.
    m_scaledBitmap = wxBitmap();
    m_scaledPart = wxRect();
    const platform::Bitmap& source = m_source->GetBitmap();
    const int sourceWidth = source.Width();
    const int sourceHeight = source.Height();
    // The source pixels under the part, at least one each way.
    const int left = MulDiv(part.x, sourceWidth, m_drawnWidth);
    const int top = MulDiv(part.y, sourceHeight, m_drawnHeight);
    // GetRight is the last pixel inside, hence the + 1. A source 6000 wide drawn at 3000, with a
    // part at 100 of width 200, gives left 200 and right 600. For a strongly enlarged source both
    // ends can fall on the same pixel, and max keeps one.
    const int right = std::max(left + 1, MulDiv(part.GetRight() + 1, sourceWidth, m_drawnWidth));
    const int bottom = std::max(top + 1, MulDiv(part.GetBottom() + 1, sourceHeight, m_drawnHeight));
    platform::Bitmap piece = source;
    if (!platform::Trim(piece, left, top, right - left, bottom - top) ||
        !platform::Resize(piece, part.width, part.height))
        return;
    const wxImage image = PictureToImage(piece);
    if (!image.IsOk())
        return;
    m_scaledBitmap = wxBitmap(image);
    m_scaledPart = part;
}

void CPageLayoutWnd::SyncImageOffset(bool redraw)
{
    const int x = MulDiv(m_drawnPageWidth, m_positionX, m_pageWidth);
    const int y = MulDiv(m_drawnPageHeight, m_positionY, m_pageHeight);
    // Offsets start at -1, so a first call for position 0, 0 is not mistaken for no change.
    if (x == m_offsetX && y == m_offsetY)
        return;
    SetImageOffset(x, y, false);
    if (redraw) {
        Refresh(false);
        Update();
    }
}

void CPageLayoutWnd::PaintNow()
{
    // GTK draws a window only from its paint event: the repaint is asked for and run at
    // once.
    Refresh(false);
    Update();
}

void CPageLayoutWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    DrawPage(dc);
}

void CPageLayoutWnd::DrawPage(wxDC& dc)
{
    if (m_flags & kPageValid) {
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        // Grown by one pixel so that the black border lies around the page and the picture never
        // covers it.
        const wxRect outline = wxRect(m_pageRect).Inflate(1);
        dc.DrawRectangle(outline);
    }
    if ((m_flags & kPictureReady) && (m_offsetX < m_drawnPageWidth || m_offsetY < m_drawnPageHeight)) {
        // Only what lies on the page is drawn.
        if (m_visibleRect.IsEmpty())
            return;
        // The dotted frame below is that of the whole picture; clipping cuts off whatever reaches
        // past the page.
        dc.SetClippingRegion(m_visibleRect);
        // During a drag the bitmap is left out, which keeps each step cheap; the repaint in
        // EndDrag brings it back.
        if (!m_dragging) {
            ScaleVisiblePart();
            if (m_scaledBitmap.IsOk())
                dc.DrawBitmap(m_scaledBitmap, m_pictureRect.GetPosition() + m_scaledPart.GetPosition());
        }
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_pictureRect);
        dc.DestroyClippingRegion();
    }
}

void CPageLayoutWnd::OnMouseEvent(wxMouseEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN)
        MouseDown(event.GetPosition());
    else if (type == wxEVT_LEFT_UP)
        MouseUp(event.GetPosition());
    else
        MouseMove(event.GetPosition());
    // Skipping lets the toolkit's own handling of the mouse go on as well.
    event.Skip();
}

void CPageLayoutWnd::MouseMove(const wxPoint& at)
{
    if (!m_dragging) {
        // The visible part counts, not the whole picture: the pointer beside the page never grabs
        // a hidden portion.
        const bool over = !m_visibleRect.IsEmpty() && m_visibleRect.Contains(at);
        if (over)
            m_dragLimits = m_pageRect;
        if (over != m_overPicture) {
            m_overPicture = over;
            SetCursor(over ? m_moveCursor : m_arrowCursor);
        }
        return;
    }
    // The pointer cannot be confined on this desktop: a point outside the drag limits
    // counts as the nearest point inside them.
    wxPoint point = at;
    // std::clamp needs its lower bound not above the upper, which a rectangle that is not empty
    // guarantees.
    if (!m_dragLimits.IsEmpty()) {
        point.x = std::clamp(point.x, m_dragLimits.GetLeft(), m_dragLimits.GetRight());
        point.y = std::clamp(point.y, m_dragLimits.GetTop(), m_dragLimits.GetBottom());
    }
    // Compared after clamping, so a pointer wandering outside the page causes no repaint or
    // notification while its nearest point stays the same.
    if (point == m_lastPoint)
        return;
    m_flags |= kMoved;
    SetImageOffset(m_offsetX + point.x - m_lastPoint.x, m_offsetY + point.y - m_lastPoint.y, true);
    // Must follow SetImageOffset, whose new offset it reads. With 8500 drawn as 231 pixels, offset
    // 10 becomes 367.
    m_positionX = MulDiv(m_pageWidth, m_offsetX, m_drawnPageWidth);
    m_positionY = MulDiv(m_pageHeight, m_offsetY, m_drawnPageHeight);
    m_lastPoint = point;
    if (wxWindow* parent = GetParent()) {
        auto* notify = new wxCommandEvent(KV_EVT_COMMAND, GetId());
        notify->SetInt(kNotifyPictureMoved);
        notify->SetEventObject(this);
        // The queue takes ownership of the event and delivers it later, when the position above is
        // already stored.
        parent->GetEventHandler()->QueueEvent(notify);
    }
}

void CPageLayoutWnd::MouseDown(const wxPoint& point)
{
    if (m_dragging || m_visibleRect.IsEmpty() || !m_visibleRect.Contains(point))
        return;
    m_dragLimits = m_pageRect;
    m_lastPoint = point;
    m_dragging = true;
    // With the capture, moves and the button's release still arrive when the pointer has left the
    // window.
    if (!HasCapture())
        CaptureMouse();
}

void CPageLayoutWnd::MouseUp(const wxPoint&)
{
    if (!m_dragging)
        return;
    EndDrag();
}

void CPageLayoutWnd::EndDrag()
{
    // Cleared before the repaint, because DrawPage shows the picture only when no drag is on.
    m_dragging = false;
    if (HasCapture())
        ReleaseMouse();
    PaintNow();
}

void CPageLayoutWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so unlike EndDrag nothing is released. The picture stays where
    // the last step put it.
    if (m_dragging) {
        m_dragging = false;
        PaintNow();
    }
}
