/*
 * Keeps a document's view, its two rulers and the scroll bars in step. A change of size or
 * activation runs RecalcLayout, which sizes the rulers and hands over to LayoutView; that places
 * the view's window and passes the result on to the scroll bars and rulers. The scroll offsets are
 * the shared state: negative while the picture is centred, zero or more when it must be scrolled.
 * Rulers report back through two events, one for marker drags, which write the document's crop
 * marks, and one asking for the view to be redrawn.
 */
#include "frames/CChildFrame.h"

#include "document/CKorvaneDoc.h"
#include "frames/CCropRulerWnd.h"
#include "frames/CMainFrame.h"
#include "resources/AppStrings.h"
#include "program/CSplashWindow.h"
#include "views/CKorvaneView.h"

#include "render/ExtentObject.h"

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/simplebook.h>

#include <algorithm>
#include <cstdio>

wxIMPLEMENT_DYNAMIC_CLASS(CChildFrame, wxPanel);

namespace {

constexpr unsigned kSceneEditorTitle = 1741;
// The scale a ruler has before its first UpdateRulers: it lies wholly off the window, so no ticks
// are seen and no mouse position inside the window falls on it.
constexpr int kStartPixel = -50;
constexpr int kEndPixel = -10;
// Only the length the rulers are created with; RecalcLayout sizes them to the client area.
constexpr int kRulerLength = 2048;

// The ticks of a ruler in the picture's units: inches, centimetres, pixels.
void SetTicks(CCropRulerWnd& ruler, std::uint32_t units)
{
    // Major divided by minor is the number of ticks from one label to the next: 10, 5 and 10 here.
    // Any other unit leaves the ruler's ticks as they were.
    switch (units) {
    case 0:
        ruler.m_majorTick = 1.0f;
        ruler.m_minorTick = 0.1f;
        break;
    case 1:
        ruler.m_majorTick = 1.0f;
        ruler.m_minorTick = 0.2f;
        break;
    case 2:
        ruler.m_majorTick = 100.0f;
        ruler.m_minorTick = 10.0f;
        break;
    default:
        break;
    }
}

// The signed 16-bit halves of a message word.
int LowWord(long value)
{
    // The cast to a signed 16-bit type restores the sign: 0xFFF6 gives -10, not 65526. Mouse
    // positions left of or above a ruler's window arrive as such values.
    return std::int16_t(std::uint16_t(value & 0xFFFF));
}
int HighWord(long value)
{
    return std::int16_t(std::uint16_t((value >> 16) & 0xFFFF));
}

} // namespace

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame()
{
    // The frame going away is no longer the active one.
    m_active = 0;
}

bool CChildFrame::Create(wxWindow* parent, wxDocument* doc, wxView* view)
{
    // The splash window is taken down first, even if creating the panel then fails.
    CSplashWindow::HideSplashScreen();
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, parent ? parent->GetClientSize() : wxDefaultSize,
                         wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE))
        return false;
    // The panel must exist by now, as it is handed over as the window of the document's child
    // frame. This call also sets m_childDocument and m_childView, on which the getters below rely.
    wxDocChildFrameAnyBase::Create(doc, view, this);
    m_frameView = view;
    // The system draws no background of its own; OnPaintEvent fills the area beside the rulers.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    m_cornerBox = new CCropRulerWnd(CCropRulerWnd::kCornerBox);
    m_cornerBox->Create("", 0, wxRect(0, 0, kRulerSize, kRulerSize), this, ID_CORNER_BOX);
    m_horizontalRuler = new CCropRulerWnd(CCropRulerWnd::kHorizontal | CCropRulerWnd::kNoLeftEdge);
    m_horizontalRuler->Create("", 0, wxRect(kRulerSize, 0, kRulerLength, kRulerSize), this, ID_HORIZONTAL_RULER);
    m_verticalRuler = new CCropRulerWnd(CCropRulerWnd::kVertical | CCropRulerWnd::kNoTopEdge);
    m_verticalRuler->Create("", 0, wxRect(0, kRulerSize, kRulerSize, kRulerLength), this, ID_VERTICAL_RULER);
    // Values that make a valid scale until the document's extents arrive through UpdateRulers.
    // First and last pixel differ and the ticks are not zero, so the scale can be computed.
    for (CCropRulerWnd* ruler : {m_horizontalRuler, m_verticalRuler}) {
        ruler->m_firstPixel = kStartPixel;
        ruler->m_lastPixel = kEndPixel;
        ruler->m_firstValue = 0.0f;
        ruler->m_maxValue = 1.0f;
        ruler->m_majorTick = 1.0f;
        ruler->m_minorTick = 0.1f;
    }
    // The rulers and the box stay above the view's window where they overlap.
    for (CCropRulerWnd* ruler : {m_cornerBox, m_horizontalRuler, m_verticalRuler})
        ruler->Raise();

    Bind(wxEVT_SIZE, &CChildFrame::OnSizeEvent, this);
    Bind(wxEVT_PAINT, &CChildFrame::OnPaintEvent, this);
    Bind(wxEVT_MOTION, &CChildFrame::OnMouseMoveEvent, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CChildFrame::OnScrollWin, this);
    Bind(KV_EVT_RULER_MARKER, &CChildFrame::OnRulerMarker, this);
    Bind(KV_EVT_RULER_REDRAW, &CChildFrame::OnRulerRedraw, this);
    Bind(wxEVT_IDLE, &CChildFrame::OnIdleEvent, this);
    return true;
}

unsigned CChildFrame::GetTitleStringId() const
{
    return kSceneEditorTitle;
}

CKorvaneView* CChildFrame::GetKorvaneView() const
{
    // Null when there is no view or it is of another class, so callers test the result.
    return dynamic_cast<CKorvaneView*>(m_childView);
}

CKorvaneDoc* CChildFrame::GetKorvaneDocument() const
{
    return dynamic_cast<CKorvaneDoc*>(m_childDocument);
}

wxWindow* CChildFrame::GetViewWindow() const
{
    CKorvaneView* view = GetKorvaneView();
    return view ? view->GetViewWindow() : nullptr;
}

// ---- Activation ----

CChildFrame* CChildFrame::GetActiveChildFrame()
{
    // Two things must agree: the document manager's current view leads to a frame of this class,
    // and that frame has its own active flag set. A frame already deactivated is therefore not
    // returned, even while its view is still the current one.
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    wxView* view = manager ? manager->GetCurrentView() : nullptr;
    auto* frame = view ? dynamic_cast<CChildFrame*>(view->GetFrame()) : nullptr;
    return frame && frame->IsActive() ? frame : nullptr;
}

void CChildFrame::MDIActivate()
{
    // The document's tab and this frame's page come to the front, without the page
    // change events (which would activate a frame of their own).
    auto* book = dynamic_cast<wxSimplebook*>(GetParent());
    // The page is chosen within the document's book, then the book's tab within the main window's
    // notebook. This happens even for a frame that is already active, since its tab may be behind
    // another.
    if (book) {
        const int page = book->FindPage(this);
        if (page != wxNOT_FOUND && book->GetSelection() != page)
            book->ChangeSelection(std::size_t(page));
        if (auto* area = dynamic_cast<wxAuiNotebook*>(book->GetParent())) {
            const int tab = area->GetPageIndex(book);
            if (tab != wxNOT_FOUND && area->GetSelection() != tab)
                area->ChangeSelection(std::size_t(tab));
        }
    }
    if (m_active)
        return;
    // The previous frame is looked up through the current view, so it has to be found and
    // deactivated before OnMDIActivate(true) makes this frame's view the current one.
    if (CChildFrame* previous = GetActiveChildFrame(); previous && previous != this)
        previous->OnMDIActivate(false);
    OnMDIActivate(true);
}

void CChildFrame::OnMDIActivate(bool activate)
{
    wxView* view = m_childView;
    if (!activate) {
        // The flag goes down before the view is told, so code that runs in the view's deactivation
        // already finds the frame inactive.
        m_active = 0;
        if (view)
            view->Activate(false);
        return;
    }
    m_active = 1;
    // The document comes to the front: the main window's bars follow it, before its view
    // shows it in them.
    CMainFrame* main = GetMainFrame();
    if (main)
        main->BringDocumentToFront(GetKorvaneDocument());
    // The main window finds the active document through the current view.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager(); manager && view)
        manager->ActivateView(view, true);
    // While the main window is busy with this very document, the editor mode is left alone.
    if (main && main->GetBusyDocument() != GetKorvaneDocument())
        main->SetEditorMode(GetEditorMode());
    // The flag is tested again because the calls above run code of the main window and the
    // document manager, which may have deactivated this frame meanwhile.
    if (view && m_active)
        view->Activate(true);
    OnUpdateFrameTitle(true);
    // RecalcLayout skips a frame that is inactive and off screen, so size changes from that time
    // are caught up with here.
    RecalcLayout();
}

void CChildFrame::OnUpdateFrameTitle(bool addToTitle)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!addToTitle || !doc)
        return;
    char title[1024];
    // The string resource is itself the format, with the document's name as its one argument: a
    // name of "Cube" gives "Cube - Scene Editor". Derived frames get their own title by returning
    // another string id. Longer titles are cut to fit the buffer.
    std::snprintf(title, sizeof title, LoadAppString(GetTitleStringId()).c_str(),
                  doc->GetUserReadableName().utf8_str().data());
    m_windowTitle = wxString::FromUTF8(title);
    SetLabel(m_windowTitle);
    // The document's tab in the main window carries its name.
    auto* book = dynamic_cast<wxSimplebook*>(GetParent());
    auto* area = book ? dynamic_cast<wxAuiNotebook*>(book->GetParent()) : nullptr;
    const int tab = area ? area->GetPageIndex(book) : wxNOT_FOUND;
    // The tab's text is set only when it differs, which spares the notebook a needless update.
    if (tab != wxNOT_FOUND && area->GetPageText(std::size_t(tab)) != doc->GetUserReadableName())
        area->SetPageText(std::size_t(tab), doc->GetUserReadableName());
}

bool CChildFrame::Destroy()
{
    // Deactivation is done by hand here instead of through OnMDIActivate; as there, the flag is
    // cleared before the view hears of it.
    if (m_active) {
        m_active = 0;
        if (m_childView)
            m_childView->Activate(false);
    }
    // A view that takes its frame along as it goes no longer names it: whatever runs
    // while the tab goes must not reach the frame through it.
    if (m_frameView && m_frameView->GetFrame() == this)
        m_frameView->SetFrame(nullptr);
    m_frameView = nullptr;
    auto* book = dynamic_cast<wxSimplebook*>(GetParent());
    auto* area = book ? dynamic_cast<wxAuiNotebook*>(book->GetParent()) : nullptr;
    if (book) {
        // RemovePage takes the page out of the book without deleting it; the deletion is left to
        // the Destroy call below.
        const int page = book->FindPage(this);
        if (page != wxNOT_FOUND)
            book->RemovePage(std::size_t(page));
    }
    // This is worked out before the frame is destroyed. A child window is deleted at once by
    // Destroy, so after that call only the local variables may be used, no members.
    const bool last = book && book->GetPageCount() == 0;
    wxPanel::Destroy();
    // The document's tab goes with its last frame.
    if (last && area) {
        // Deleting the tab also deletes the book, which is its page and by now has no pages left.
        const int tab = area->GetPageIndex(book);
        if (tab != wxNOT_FOUND)
            area->DeletePage(std::size_t(tab));
    }
    return true;
}

// ---- Layout ----

bool CChildFrame::Layout()
{
    // Replaces the sizer layout of wxWidgets: whatever asks this window to lay itself out gets the
    // rulers and the view placed.
    RecalcLayout();
    return true;
}

void CChildFrame::OnSizeEvent(wxSizeEvent&)
{
    RecalcLayout();
}

void CChildFrame::RecalcLayout()
{
    // The active frame, and any other shown beside it (documents side by side).
    if ((!m_active && !IsShownOnScreen()) || !m_horizontalRuler)
        return;
    const wxSize client = GetClientSize();
    // The default coordinates keep the ruler's position, and only its size changes. The rulers are
    // sized before the view so that their scales are later painted at the new length.
    m_horizontalRuler->SetSize(wxDefaultCoord, wxDefaultCoord, client.x, kRulerSize, wxSIZE_USE_EXISTING);
    m_verticalRuler->SetSize(0, kRulerSize, kRulerSize, client.y - kRulerSize);
    LayoutView();
}

void CChildFrame::LayoutView()
{
    CKorvaneView* view = GetKorvaneView();
    wxWindow* window = GetViewWindow();
    if (!view || !window)
        return;
    // The order matters from here on: the borders are measured first because fitting needs them,
    // and fitting sets the zoom before the picture's size is asked for.
    view->UpdateProjection();
    const wxSize outer = window->GetSize();
    const wxSize inner = window->GetClientSize();
    if (inner.x <= 0 || inner.y <= 0) {
        // A window without a client area tells nothing about its borders, so the default of 4
        // pixels for both edges together is used.
        m_borderWidth = 4;
        m_borderHeight = 4;
    } else {
        m_borderWidth = outer.x - inner.x;
        m_borderHeight = outer.y - inner.y;
    }
    if (view->IsFitToWindow())
        FitPictureToWindow();

    const CSize picture = view->GetPictureSize();
    const wxSize client = GetClientSize();
    const int availableWidth = client.x - kRulerSize;
    const int availableHeight = client.y - kRulerSize;
    // Centres a picture that fits. With a client width of 820, a picture of 600 and a border of 4,
    // 800 pixels are available: the window is 604 wide and stands at 196 / 2 + 20 = 118. The
    // scroll offset becomes 20 - 118 = -98, which UpdateRulers uses to start the scale where the
    // picture starts.
    if (availableWidth >= picture.cx + m_borderWidth) {
        m_viewWidth = picture.cx + m_borderWidth;
        m_viewX = (availableWidth - picture.cx - m_borderWidth) / 2 + kRulerSize;
        m_hScroll = kRulerSize - m_viewX;
    } else {
        m_viewX = kRulerSize;
        m_viewWidth = availableWidth;
        // A picture too wide fills the whole width. An offset still negative from the time it was
        // centred becomes 0, while a real scroll position is kept; UpdateScrollBars then limits it
        // at the far end.
        m_hScroll = std::max(m_hScroll, 0);
    }
    if (availableHeight >= picture.cy + m_borderHeight) {
        m_viewHeight = picture.cy + m_borderHeight;
        m_viewY = (availableHeight - picture.cy - m_borderHeight) / 2 + kRulerSize;
        m_vScroll = kRulerSize - m_viewY;
    } else {
        m_viewY = kRulerSize;
        m_viewHeight = availableHeight;
        m_vScroll = std::max(m_vScroll, 0);
    }
    // A frame smaller than the rulers would give a negative size, so zero is the least.
    window->SetSize(m_viewX, m_viewY, std::max(m_viewWidth, 0), std::max(m_viewHeight, 0));
    UpdateScrollBars();
    UpdateRulers(true, true);
}

void CChildFrame::FitPictureToWindow()
{
    CKorvaneView* view = GetKorvaneView();
    CKorvaneDoc* doc = GetKorvaneDocument();
    const wxSize client = GetClientSize();
    // Nothing is changed when no room is left beside the rulers, or when the picture has no pixels
    // to take proportions from.
    if (!view || !doc || client.x <= kRulerSize || client.y <= kRulerSize)
        return;
    const CSize pixels = doc->GetExtents().GetPixelExtents();
    if (pixels.cx <= 0 || pixels.cy <= 0)
        return;
    const double aspect = double(pixels.cx) / double(pixels.cy);
    const double availableWidth = client.x - kRulerSize - m_borderWidth;
    const double availableHeight = client.y - kRulerSize - m_borderHeight;
    double width = 0.0;
    double height = 0.0;
    // The side that runs out first decides. With 796 x 500 available and a picture of 400 x 300,
    // 1.59 exceeds 1.33, so the height is 500 and the width 666, cut down from 666.67 to whole
    // pixels.
    if (availableWidth / availableHeight > aspect) {
        height = availableHeight;
        width = double(long(height * aspect));
    } else {
        width = availableWidth;
        height = double(long(width / aspect));
    }
    // Each direction has its own factor, as the cut to whole pixels makes them differ slightly:
    // 666 / 400 = 1.665 across and 500 / 300 = 1.667 down.
    view->SetZoomFactors(width / pixels.cx, height / pixels.cy);
}

void CChildFrame::UpdateScrollBars()
{
    CKorvaneView* view = GetKorvaneView();
    if (!view)
        return;
    const wxSize client = GetClientSize();
    // A page is the part of the picture visible at once. It leaves out the same border and ruler
    // as LayoutView does, so the picture counts as larger than the page exactly when LayoutView
    // did not centre it.
    m_hPage = client.x - m_borderWidth - kRulerSize;
    m_vPage = client.y - m_borderHeight - kRulerSize;
    // A line step is a tenth of the page, but at least 1, so that an arrow still moves the picture
    // in a tiny window.
    m_hLine = std::max(m_hPage / 10, 1);
    m_vLine = std::max(m_vPage / 10, 1);
    const CSize picture = view->GetPictureSize();
    const auto update = [&](int orientation, int size, int page, int& range, int& scroll) {
        if (size > page) {
            range = size;
            // Enlarging the window or zooming out can leave the position past the end. A picture
            // of 1000 with a page of 796 scrolls to 205 at most, the same limit that Scroll uses.
            // The other branch leaves the offset alone, because it then holds the negative
            // centring offset.
            scroll = std::min(scroll, range - page + 1);
            // Positions 0 to size inclusive, as many as the picture has pixels and one.
            SetScrollbar(orientation, scroll, page, size + 1, true);
        } else {
            // Shown, but with nothing to scroll.
            SetScrollbar(orientation, 0, 1, 1, true);
        }
    };
    update(wxHORIZONTAL, picture.cx, m_hPage, m_hRange, m_hScroll);
    update(wxVERTICAL, picture.cy, m_vPage, m_vRange, m_vScroll);
    // The view gets the offsets only after both have been limited.
    view->SetViewOffset(m_hScroll, m_vScroll);
}

void CChildFrame::UpdateRulers(bool horizontal, bool vertical)
{
    CKorvaneView* view = GetKorvaneView();
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!view || !doc || !m_horizontalRuler)
        return;
    const ExtentObject& extents = doc->GetExtents();
    const CSize picture = view->GetPictureSize();
    const std::uint32_t units = extents.GetUnits();
    if (horizontal) {
        CCropRulerWnd& ruler = *m_horizontalRuler;
        // Ruler pixels count from the ruler's own start, 20 pixels into the frame. With a border
        // of 4 and a centred offset of -98 the scale begins at 2 + 98 = 100, which is 120 in the
        // frame: the window at 118 plus half its border. Scrolled by 50, it begins at -48, off the
        // ruler.
        ruler.m_firstPixel = m_borderWidth / 2 - m_hScroll;
        ruler.m_lastPixel = m_borderWidth / 2 + picture.cx - m_hScroll;
        ruler.m_maxValue = extents.GetDefinedExtents().x;
        ruler.m_units = int(units);
        // The document's crop marks are the source; the markers are set from them at each update.
        ruler.SetMarkerValues(extents.GetCropLeft(), extents.GetCropRight());
        SetTicks(ruler, units);
        // This is the ruler's own Refresh, whose next paint sends the redraw event, so the view is
        // drawn again along with its ruler.
        ruler.Refresh();
    }
    if (vertical) {
        CCropRulerWnd& ruler = *m_verticalRuler;
        ruler.m_firstPixel = m_borderHeight / 2 - m_vScroll;
        ruler.m_lastPixel = m_borderHeight / 2 + picture.cy - m_vScroll;
        ruler.m_maxValue = extents.GetDefinedExtents().y;
        ruler.m_units = int(units);
        ruler.SetMarkerValues(extents.GetCropTop(), extents.GetCropBottom());
        SetTicks(ruler, units);
        ruler.Refresh();
    }
}

// ---- Scrolling ----

bool CChildFrame::Scroll(int code, int position, int& scroll, int range, int page, int line)
{
    // The last position the scroll bar can reach. With a range of 1000 and a page of 796 it is
    // 205, so a line step of 79 from 180 stops at 205 instead of 259.
    const int maximum = range - page + 1;
    int next = scroll;
    switch (code) {
    case lineUp:
        // A negative offset means the picture is centred; stepping up or left must not disturb it.
        if (scroll > 0)
            next = std::max(scroll - line, 0);
        break;
    case lineDown:
        if (scroll < maximum)
            next = std::min(scroll + line, maximum);
        break;
    case pageUp:
        if (scroll > 0)
            next = std::max(scroll - page, 0);
        break;
    case pageDown:
        if (scroll < maximum)
            next = std::min(scroll + page, maximum);
        break;
    case thumbPosition:
        // The released thumb's position is taken as the toolkit reports it, without limiting it
        // again.
        next = position;
        break;
    default:
        // Thumb tracking and the rest: nothing until the thumb is released.
        break;
    }
    // Callers do nothing on false, so a request at either end costs no repaint.
    if (next == scroll)
        return false;
    scroll = next;
    return true;
}

void CChildFrame::OnHScroll(int code, int position)
{
    // The new offset is stored in the member by reference. After that the thumb, the ruler of this
    // direction and the view all take it from there; the other ruler is not affected.
    if (!Scroll(code, position, m_hScroll, m_hRange, m_hPage, m_hLine))
        return;
    SetScrollPos(wxHORIZONTAL, m_hScroll, true);
    UpdateRulers(true, false);
    if (CKorvaneView* view = GetKorvaneView())
        view->SetViewOffset(m_hScroll, m_vScroll);
}

void CChildFrame::OnVScroll(int code, int position)
{
    if (!Scroll(code, position, m_vScroll, m_vRange, m_vPage, m_vLine))
        return;
    SetScrollPos(wxVERTICAL, m_vScroll, true);
    UpdateRulers(false, true);
    if (CKorvaneView* view = GetKorvaneView())
        view->SetViewOffset(m_hScroll, m_vScroll);
}

void CChildFrame::OnScrollWin(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    // An event type matched by none of the tests keeps this code, which Scroll ignores. It also
    // ignores the top and bottom codes.
    int code = endScroll;
    if (type == wxEVT_SCROLLWIN_LINEUP)
        code = lineUp;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        code = lineDown;
    else if (type == wxEVT_SCROLLWIN_PAGEUP)
        code = pageUp;
    else if (type == wxEVT_SCROLLWIN_PAGEDOWN)
        code = pageDown;
    else if (type == wxEVT_SCROLLWIN_THUMBRELEASE)
        code = thumbPosition;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        code = thumbTrack;
    else if (type == wxEVT_SCROLLWIN_TOP)
        code = top;
    else if (type == wxEVT_SCROLLWIN_BOTTOM)
        code = bottom;
    if (event.GetOrientation() == wxHORIZONTAL)
        OnHScroll(code, event.GetPosition());
    else
        OnVScroll(code, event.GetPosition());
    // The toolkit moved the thumb while it was dragged: it stands where the frame has it.
    if (code == thumbTrack)
        SetScrollPos(event.GetOrientation(), event.GetOrientation() == wxHORIZONTAL ? m_hScroll : m_vScroll, false);
}

// ---- Rulers ----

void CChildFrame::ShowMousePosition(const wxPoint& point)
{
    if (!m_horizontalRuler)
        return;
    // From the frame's coordinates to those of the rulers: (120, 70) becomes (100, 50). Both
    // rulers get the same point, and each uses only the coordinate along itself.
    const wxPoint onRuler(point.x - kRulerSize, point.y - kRulerSize);
    m_horizontalRuler->ShowCursorPosition(onRuler);
    m_verticalRuler->ShowCursorPosition(onRuler);
}

void CChildFrame::OnMouseMoveEvent(wxMouseEvent& event)
{
    // Mouse moves over a ruler also arrive here, sent on by the ruler in this frame's coordinates,
    // so both position lines follow there too.
    ShowMousePosition(event.GetPosition());
    event.Skip();
}

int CChildFrame::OnCropMarkerDrag(int dragWord, long position)
{
    CKorvaneView* view = GetKorvaneView();
    CKorvaneDoc* doc = GetKorvaneDocument();
    // The low half of the drag word tells which ruler sent it, 1 for the horizontal one. A high
    // half other than zero marks the end of the drag.
    const bool fromHorizontal = (dragWord & 0xFFFF) == 1;
    const bool end = (dragWord >> 16) != 0;
    const int x = LowWord(position);
    const int y = HighWord(position);
    if (view) {
        // The guide line follows the marker: the old one erased, the new one drawn; at
        // the end the line at the last place is drawn again, which takes it away.
        if (end) {
            view->m_cropGuideX = 0;
            view->m_cropGuideY = 0;
        } else if (m_guideShown) {
            // When a drag begins no line is on the view yet, and drawing one here would leave it
            // behind; the flag prevents that.
            view->DrawCropGuideLine(view->m_cropGuideX, view->m_cropGuideY, fromHorizontal);
        }
        view->DrawCropGuideLine(x, y, fromHorizontal);
        m_guideShown = !end;
        if (!end) {
            view->m_cropGuideX = x;
            view->m_cropGuideY = y;
        }
    }
    if (doc) {
        // Each message of a drag marks the document as modified, including the one sent when the
        // marker is pressed.
        doc->SetModified(true, true);
        ExtentObject* extents = doc->GetExtentsPointer();
        // The crop marks come from the markers' values, not from the position, which is in pixels.
        // The ruler therefore sets a dragged marker's value before it sends the message. Both
        // marks of the ruler are written, though only one was moved.
        if (fromHorizontal) {
            extents->SetCropLeft(m_horizontalRuler->GetFirstMarkerValue());
            extents->SetCropRight(m_horizontalRuler->GetSecondMarkerValue());
        } else {
            extents->SetCropTop(m_verticalRuler->GetFirstMarkerValue());
            extents->SetCropBottom(m_verticalRuler->GetSecondMarkerValue());
        }
    }
    return 1;
}

void CChildFrame::OnRulerMarker(wxCommandEvent& event)
{
    // The ruler's message travels in the event's two numbers: the drag word in the integer, the
    // position in the extra long.
    OnCropMarkerDrag(event.GetInt(), event.GetExtraLong());
}

void CChildFrame::OnRulerRedraw(wxCommandEvent&)
{
    // Sent by a ruler after a requested repaint and at the end of a drag.
    if (CKorvaneView* view = GetKorvaneView())
        view->Redraw();
}

void CChildFrame::BeginDragCropLeft()
{
    // The first marker is the left or top crop mark, the second the right or bottom one. These
    // four calls need the rulers that Create makes.
    m_horizontalRuler->BeginDragFirstMarker();
}

void CChildFrame::BeginDragCropRight()
{
    m_horizontalRuler->BeginDragSecondMarker();
}

void CChildFrame::BeginDragCropTop()
{
    m_verticalRuler->BeginDragFirstMarker();
}

void CChildFrame::BeginDragCropBottom()
{
    m_verticalRuler->BeginDragSecondMarker();
}

// ---- Painting and idle work ----

void CChildFrame::OnPaintEvent(wxPaintEvent&)
{
    // A paint handler must create this object even if it draws little, or the system keeps asking
    // for the paint. The strips under the rulers are left out, as the rulers paint themselves.
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(kRulerSize, kRulerSize, client.x - kRulerSize, client.y - kRulerSize);
}

// Empty here: the scene editor has no idle work, and OnIdleEvent calls it so that derived frames
// can add theirs.
void CChildFrame::OnIdleUpdate() {}

void CChildFrame::OnIdleEvent(wxIdleEvent& event)
{
    // Skipping lets the toolkit's own idle processing go on. Frames hidden behind another tab do
    // no idle work.
    event.Skip();
    if (IsShownOnScreen())
        OnIdleUpdate();
}
