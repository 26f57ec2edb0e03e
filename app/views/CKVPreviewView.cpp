// The picture view: its frames, the still preview, the memory estimate, the display
// buffers, painting, the idle refresh, Apply Now and the status panes.
#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "document/DocumentApply.h"
#include "document/DocumentBars.h"
#include "picture/CAnimationFrameStrip.h"
#include "picturedata/CBitmapData.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"
#include "picturedata/PictureEstimates.h"
#include "picturedata/PictureLimits.h"
#include "picturedata/PictureImage.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/MenuCommandIds.h"
#include "ui/CProgressTextWindow.h"
#include "timeline/CAnimationToolbar.h"

#include "imaging/PictureFile.h"
#include "render/ExtentObject.h"
#include "texture/CGLTexture.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <new>

// Renders the document's picture into frame slots and shows the current slot over a tiled
// background with dotted crop lines. Activation only sets kRefreshPending; the idle pass then
// checks the size, prepares rendering and background, and makes the still picture when it is
// missing or stale. m_frames holds the slots, and the m_shown members cache what painting
// composed, so code that refills a slot must call InvalidateShown. Playback runs on a worker,
// which has to be stopped before the frames are reset or the window goes.
wxIMPLEMENT_DYNAMIC_CLASS(CKVPreviewView, CKorvaneView);

// Static, since the imaging callback has no view to ask; the callback obeys it only while
// s_printing is set too.
int CKVPreviewView::s_cancel = 0;
bool CKVPreviewView::s_printing = false;
// Views that have a window. m_counted keeps each view from being counted twice, and the bars are
// detached when the count falls to 0.
int CKVPreviewView::s_liveViews = 0;

namespace {


wxColour ButtonFace()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}


} // namespace

CKVPreviewView::CKVPreviewView()
{
    BindCommands();
    // The playback is given three hooks: whether the frames are ready, the playing itself, and
    // what to do at the end. The end is posted as an event carrying the last frame, because
    // QueueEvent may be called from a worker thread and leaves the handling to the GUI thread. It
    // also takes ownership of the event, so nothing here deletes it.
    m_playback.Run({[this] { return (m_flags & kFramesReady) != 0; }, [this] { return PlayOnWorker(); },
                    [this](int last) {
                        auto* done = new wxThreadEvent(wxEVT_THREAD, ID_PLAYBACK_DONE);
                        done->SetInt(last);
                        QueueEvent(done);
                    }});
}

CKVPreviewView::~CKVPreviewView()
{
    // The worker goes first: after that it can neither queue further events nor read the frames
    // that are freed below.
    m_playback.Quit();
    // Requests the worker queued and nobody handled go with the view.
    DeletePendingEvents();
    DestroyViewWindow();
    FreeFrames();
    m_frames.clear();
}

// ---- Window ----

bool CKVPreviewView::CreateViewWindow(wxWindow* parent)
{
    // A second call creates nothing and returns true for the existing window; without a window, a
    // null parent gives false.
    if (m_window || !parent)
        return m_window != nullptr;
    m_window = new wxWindow(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize(),
                            wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    // With this style wx does not erase the background before painting, so OnDraw has to cover the
    // whole client area itself, which avoids flicker.
    m_window->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_window->Bind(wxEVT_PAINT, &CKVPreviewView::OnPaintEvent, this);
    m_window->Bind(wxEVT_LEFT_DOWN, &CKVPreviewView::OnMouseDownEvent, this);
    m_window->Bind(wxEVT_MOTION, &CKVPreviewView::OnMouseMoveEvent, this);
    m_window->Bind(wxEVT_CONTEXT_MENU, &CKVPreviewView::OnContextMenuEvent, this);
    m_window->Bind(wxEVT_CHAR_HOOK, &CKVPreviewView::OnCharEvent, this);
    m_window->Bind(wxEVT_DESTROY, &CKVPreviewView::OnWindowDestroyed, this);
    // The context menu's commands lie above wx's ids: they come back under their own.
    menuids::ForwardStandIns(m_window);
    if (!m_counted) {
        m_counted = true;
        ++s_liveViews;
    }
    return true;
}

void CKVPreviewView::DestroyViewWindow()
{
    // The worker paints nothing more once the window goes.
    if (!m_playback.IsIdle())
        StopPlayback();
    ReleaseDisplayBuffers();
    if (m_counted) {
        m_counted = false;
        // The bars belong to the frame and serve more than one view, so they are emptied only when
        // the last counted view loses its window.
        if (--s_liveViews == 0) {
            if (Doc()) {
                if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar())
                    bar->DetachBitmapData();
                if (CPreviewAnimationToolbar* bar = FrameBars().GetAnimationReel()) {
                    bar->SetFrameCount(0);
                    bar->m_attachedView = nullptr;
                }
            }
        }
    }
    if (CKorvaneDoc* doc = Doc())
        doc->FreeRendering();
    if (!m_window)
        return;
    wxWindow* window = m_window;
    // The handler is unbound and m_window cleared before Destroy, so nothing that runs during the
    // destruction reaches the dying window through this view.
    window->Unbind(wxEVT_DESTROY, &CKVPreviewView::OnWindowDestroyed, this);
    m_window = nullptr;
    window->Destroy();
}

void CKVPreviewView::OnWindowDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up from child windows too, so the pointer is cleared only when the
    // view's own window is the one going.
    if (event.GetEventObject() == m_window)
        m_window = nullptr;
}

void CKVPreviewView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView)
{
    CKorvaneDoc* doc = Doc();
    if (doc && !doc->IsInPlaceActive()) {
        if (activate) {
            // Repeated activation without a deactivation between does this work once. The picture
            // is not made here: the pending flag leaves it to the idle pass.
            if (!m_active) {
                if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar())
                    bar->AttachBitmapData(doc->GetBitmapData());
                platform::SetStatusCallback(&CKVPreviewView::ImagingStatusCallback);
                m_flags |= kRefreshPending;
                m_active = true;
            }
        } else {
            m_active = false;
            // Also a playback asked for whose worker has not begun yet.
            if (!IsPlaybackIdle())
                StopPlayback();
        }
    }
    CKorvaneView::OnActivateView(activate, activeView, deactiveView);
}

CSize CKVPreviewView::GetPictureSize()
{
    // The size taken over by CheckPictureSize wins; until there is one, the document is asked
    // directly.
    if (m_pictureWidth > 0 && m_pictureHeight > 0)
        return CSize(m_pictureWidth, m_pictureHeight);
    CKorvaneDoc* doc = Doc();
    return doc ? doc->GetPictureSizeInPixels() : CSize(0, 0);
}

void CKVPreviewView::SetViewOffset(int x, int y)
{
    m_offset = wxPoint(std::max(x, 0), std::max(y, 0));
    Redraw();
}

void CKVPreviewView::Redraw()
{
    if (m_window)
        m_window->Refresh(false);
}

void CKVPreviewView::OnUpdate(wxView*, wxObject*)
{
    Redraw();
}

CLeadBitmap* CKVPreviewView::GetFrame(int index)
{
    if (index < 0 || index >= int(m_frames.size()))
        return nullptr;
    return m_frames[std::size_t(index)].get();
}

wxImage CKVPreviewView::GetPicture() const
{
    return PictureToImage(m_workingPicture.GetBitmap());
}

// ---- Estimates and sizes ----

void CKVPreviewView::UpdateMemoryEstimate()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    const picture::MemoryEstimate e = picture::EstimateMemory(m_pictureWidth, m_pictureHeight, *doc->GetBitmapData(),
                                                              doc->GetExtents(), *doc->GetAnimationParameters());
    m_widthText = e.widthText;
    m_heightText = e.heightText;
    m_previewSize = e.previewSize;
    m_previewMemoryNeed = e.previewNeed;
    m_previewEstimateText = e.previewText;
    m_animationMemoryEstimate = e.animationMemory;
    m_animationEstimateText = e.animationText;
}

// Takes over the document's picture size and tells whether it differs from the one kept. On a
// change the preview is invalidated, and callers use the result to lay out the frame window again.
bool CKVPreviewView::CheckPictureSize()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return false;
    const CSize size = doc->GetPictureSizeInPixels();
    if (size.cx == m_pictureWidth && size.cy == m_pictureHeight)
        return false;
    m_pictureWidth = size.cx;
    m_pictureHeight = size.cy;
    doc->InvalidatePreview();
    return true;
}

CRect CKVPreviewView::GetCropRectangle(bool shiftByOffset)
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return CRect();
    // A copy, so setting the device resolution leaves the document's own extents as they are.
    ExtentObject extents = doc->GetExtents();
    const int resolution = picture::EffectiveResolution(*doc->GetBitmapData());
    extents.SetDeviceResolution(CSize(resolution, resolution));
    CRect crop = extents.CalculatePixelCroppingRectangle();
    // Turns picture coordinates into window coordinates: with the offset at (30, 10), a crop edge
    // at x = 100 is drawn at x = 70.
    if (shiftByOffset) {
        crop.left -= m_offset.x;
        crop.right -= m_offset.x;
        crop.top -= m_offset.y;
        crop.bottom -= m_offset.y;
    }
    return crop;
}

// ---- Frames ----

void CKVPreviewView::FreeFrames()
{
    for (auto& frame : m_frames)
        frame->GetBitmap().Free();
    InvalidateShown();
}

bool CKVPreviewView::AllocateFrames(int count)
{
    FreeFrames();
    bool replaced = false;
    // Slots are rebuilt only when their number changes; otherwise the emptied ones are used again.
    // The vector's size is tested as well as m_frameCount, so an empty vector is filled even when
    // the count already agrees. The result is true when the slots were replaced, and pointers from
    // GetFrame are then no longer valid.
    if (count != m_frameCount || int(m_frames.size()) != count) {
        m_frames.clear();
        for (int i = 0; i < count; ++i)
            m_frames.push_back(std::make_unique<CLeadBitmap>());
        m_frameCount = count;
        replaced = true;
    }
    CKorvaneDoc* doc = Doc();
    if (CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr)
        bar->SetFrameCount(m_frameCount);
    return replaced;
}

void CKVPreviewView::ResetFrames()
{
    // The worker has to stop before the slots it may be playing are freed or replaced.
    if (!m_playback.IsIdle())
        StopPlayback();
    CKorvaneDoc* doc = Doc();
    AllocateFrames(doc ? picture::FrameSlotCount(*doc->GetAnimationParameters()) : 1);
    m_currentFrame = m_workingFrame;
    // The slots are empty now, and the playback's first hook reads this flag to learn whether
    // there is anything to play.
    m_flags &= ~kFramesReady;
}

void CKVPreviewView::UpdateFrameThumbnail(int index, bool select)
{
    CKorvaneDoc* doc = Doc();
    CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr;
    CLeadBitmap* frame = GetFrame(index);
    // An empty slot is left out, so the strip keeps whatever it had at that index.
    if (bar && frame && frame->IsAllocated())
        bar->GetStrip().SetThumbnail(index, frame->GetBitmap(), select);
}

void CKVPreviewView::AttachFrameStrip()
{
    CKorvaneDoc* doc = Doc();
    CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr;
    // The strip is shared, and m_attachedView tells whose frames it holds. It is refilled only
    // when another window's frames are in it, since making all the thumbnails takes time.
    if (!bar || bar->m_attachedView == m_window)
        return;
    wxBusyCursor wait;
    bar->SetFrameCount(m_frameCount);
    for (int i = 0; i < m_frameCount; ++i)
        UpdateFrameThumbnail(i, false);
    // The current frame can be -1 after a stopped still picture, in which case nothing is
    // selected.
    if (m_currentFrame >= 0 && m_currentFrame < bar->GetStrip().GetCount())
        bar->GetStrip().SelectOnly(m_currentFrame);
    bar->m_attachedView = m_window;
}

int CKVPreviewView::ShowFrame(int index, bool selectInStrip)
{
    if (index < 0 || index >= m_frameCount)
        return 0;
    // A request for the frame already current returns without repainting, so code that has
    // refilled that very slot must set m_currentFrame to -1 first, as GeneratePreviewFrame does.
    if (index == m_currentFrame)
        return 1;
    m_currentFrame = index;
    InvalidateShown();
    if (CKorvaneDoc* doc = Doc()) {
        CAnimationParameters* parameters = doc->GetAnimationParameters();
        // The slot is turned into an animation time, which the document and the time line both
        // receive, so they stay in step with the picture.
        const double t = picture::SlotUnitTime(*parameters, index);
        doc->SetCurrentAnimationTime(t);
        // The animation bar keeps the time as its current position.
        if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar())
            bar->GetTimeLine().SetCurrentTime(t);
        if (selectInStrip)
            if (CPreviewAnimationToolbar* bar = FrameBars().GetAnimationReel())
                if (index < bar->GetStrip().GetCount())
                    bar->GetStrip().SelectOnly(index);
    }
    // Refresh only marks the window; Update paints it before returning, so the new frame does not
    // wait for the event loop.
    if (m_window) {
        m_window->Refresh(false);
        m_window->Update();
    }
    return 1;
}

// The caller must have made sure that there is a document. The result is 0 when no complete
// picture was made, which GeneratePreviewFrame treats like a stop.
int CKVPreviewView::RenderSlot(double time, platform::Bitmap* bitmap, int resetAccumulation)
{
    ++m_renderCount;
    return Doc()->RenderPicture(time, bitmap, resetAccumulation);
}

void CKVPreviewView::ReapplyEffects(platform::Bitmap* bitmap)
{
    if (CKorvaneDoc* doc = Doc())
        doc->ApplyBitmapEffects(bitmap);
}

int CKVPreviewView::GeneratePreviewFrame()
{
    wxBusyCursor wait;
    CKorvaneDoc* doc = Doc();
    if (!doc || !doc->IsRenderingPrepared())
        return 0;
    // The user is asked only when the estimated memory is not available. Answering No also clears
    // the stale flag, so that the flag alone does not bring the question back.
    if (!picture::MemoryAvailableFor(m_previewMemoryNeed) &&
        AppMessageBoxId(kPreviewMemoryLow, wxYES_NO | wxICON_EXCLAMATION, m_window) == wxNO) {
        doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
        return 0;
    }
    ResetFrames();
    // Esc and the progress's Cancel button stop the render at its next step.
    m_stillCancel = 0;
    doc->BeginProgress(true, &m_stillCancel);
    doc->SetProgressTextId(kGeneratingPreviewFrame);
    bool stopped = false;
    {
        m_flags |= kRenderingStill;
        // The renderer asks this function whether to go on. It captures the view, so it is taken
        // out of the document again on both the normal and the failing path.
        doc->SetRenderInterrupt([this] { return m_stillCancel != 0; });
        try {
            const double t = doc->GetWorkingTime();
            m_workingFrame = doc->GetWorkingFrame();
            // The document's frame may lie beyond the slots: with one slot and working frame 5,
            // the picture goes into slot 0, while the time rendered stays that of the document.
            if (m_workingFrame >= m_frameCount)
                m_workingFrame = m_frameCount - 1;
            m_workingPicture.GetBitmap().Free();
            // Both tests are needed: the render may report that it did not finish, or it may
            // finish just as the user presses Cancel.
            stopped = !RenderSlot(t, &m_workingPicture.GetBitmap(), 1) || m_stillCancel;
            if (stopped) {
                // Nothing half made is shown: the view stays empty until the picture is
                // asked for again (Display Preview Frame, Apply Now).
                m_workingPicture.GetBitmap().Free();
                m_currentFrame = -1;
                InvalidateShown();
                Redraw();
            } else {
                doc->ApplyPictureColorSettings(&m_workingPicture.GetBitmap());
                CLeadBitmap* slot = GetFrame(m_workingFrame);
                if (slot) {
                    // The order is render, colour settings, effects, thumbnail, so that the strip
                    // shows the slot in its finished state.
                    slot->GetBitmap() = m_workingPicture.GetBitmap();
                    ReapplyEffects(&slot->GetBitmap());
                    UpdateFrameThumbnail(m_workingFrame, true);
                }
                // A stop between the effects leaves the picture stale, to be made again.
                stopped = m_stillCancel != 0;
                // ResetFrames may have left this same index current, and ShowFrame would then
                // return early without passing on the time or painting.
                m_currentFrame = -1;
                ShowFrame(m_workingFrame, true);
                InvalidateShown();
                Redraw();
            }
        } catch (const std::bad_alloc&) {
            // Nothing partial stays: the frames are reset and the working picture goes.
            FreeFrames();
            m_workingPicture.GetBitmap().Free();
            doc->SetRenderInterrupt({});
            m_flags &= ~kRenderingStill;
            AppMessageBoxId(kPreviewFailed, wxOK | wxICON_EXCLAMATION, m_window);
            s_cancel = 1;
        }
        doc->SetRenderInterrupt({});
        m_flags &= ~kRenderingStill;
    }
    doc->EndProgress();
    // A stopped picture stays stale, so that Display Preview Frame makes it again.
    if (!stopped)
        doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
    return 1;
}

// ---- Display buffers ----

void CKVPreviewView::ReleaseDisplayBuffers()
{
    m_backgroundImage.Destroy();
    InvalidateShown();
    m_flags &= ~kBuffersReady;
}

bool CKVPreviewView::PrepareDisplayBuffers()
{
    CKorvaneDoc* doc = Doc();
    // Having nothing to prepare counts as success. False is kept for a stop by the user, after
    // which the still picture must not be rendered either.
    if (!doc || !doc->IsRenderingPrepared())
        return true;
    UpdateMemoryEstimate();
    ReleaseDisplayBuffers();
    doc->HideProgressControl();
    m_stillCancel = 0;
    doc->BeginProgress(true, &m_stillCancel);
    m_flags |= kRenderingStill;
    doc->SetProgressTextId(kGeneratingBackground);
    // With an empty picture size the image stays invalid; PaintBackgroundBuffer then returns at
    // once and ComposeSlot passes no background.
    if (m_pictureWidth > 0 && m_pictureHeight > 0)
        m_backgroundImage.Create(m_pictureWidth, m_pictureHeight, false);
    doc->ShowProgressControl();
    doc->SetProgressTextId(kGeneratingBackground);
    // The old tile and its flag go before the load, so an empty name or a failed load leaves the
    // plain button colour rather than the previous picture.
    m_backgroundPicture.GetBitmap().Free();
    m_flags &= ~kBackgroundLoaded;
    const std::string& file = doc->GetBitmapData()->m_backgroundPicture;
    // Held to the limit of backdrop and texture pictures: a file stating a larger picture is
    // refused from its header, before a long decode of gigabytes.
    if (!file.empty() &&
        platform::LoadPicture(file, m_backgroundPicture.GetBitmap(), 0, CGLTexture::kMostPicturePixels))
        m_flags |= kBackgroundLoaded;
    PaintBackgroundBuffer();
    doc->EndProgress();
    m_flags &= ~kRenderingStill;
    // A buffer tiled only in part is dropped, and kBuffersReady stays cleared.
    if (m_stillCancel) {
        ReleaseDisplayBuffers();
        return false;
    }
    m_flags |= kBuffersReady;
    return true;
}

void CKVPreviewView::PaintBackgroundBuffer()
{
    if (!m_backgroundImage.IsOk())
        return;
    CKorvaneDoc* doc = Doc();
    const wxColour face = ButtonFace();
    // The fill comes first: it is the whole background when no tile is loaded.
    m_backgroundImage.SetRGB(wxRect(0, 0, m_backgroundImage.GetWidth(), m_backgroundImage.GetHeight()), face.Red(),
                             face.Green(), face.Blue());
    if (!(m_flags & kBackgroundLoaded))
        return;
    const platform::Bitmap& tile = m_backgroundPicture.GetBitmap();
    const int bw = tile.Width();
    const int bh = tile.Height();
    const int width = m_backgroundImage.GetWidth();
    const int height = m_backgroundImage.GetHeight();
    if (bw <= 0 || bh <= 0)
        return;
    const wxImage picture = PictureToImage(tile);
    int position = 0;
    if (doc) {
        // The progress counts 100 for each tile. An 800 x 600 picture with 200 x 150 tiles gives 4
        // * 4 * 100 = 1600, which the 16 pastes below reach exactly.
        doc->SetProgressRange(0, int(float(height) / float(bh) * float(width) / float(bw) * 100.0f));
        doc->SetProgressPosition(0);
    }
    // The stop flag is read between tiles, so Cancel takes effect after the current paste. Tiles
    // that stick out at the right or lower edge are clipped by Paste.
    for (int x = 0; x < width && !m_stillCancel; x += bw) {
        for (int y = 0; y < height && !m_stillCancel; y += bh) {
            m_backgroundImage.Paste(picture, x, y);
            if (doc)
                doc->SetProgressPosition(position += 100);
        }
    }
}

// ---- Painting ----

void CKVPreviewView::InvalidateShown()
{
    // The image, the screen bitmap and its area are cleared together, since each is derived from
    // the one before. The slot number -1 makes the next OnDraw with a valid frame compose again.
    m_shownImage.Destroy();
    m_shownBitmap = wxBitmap();
    m_shownBitmapArea = wxRect();
    m_shownSlot = -1;
}

wxImage CKVPreviewView::ComposeSlot(int index, const CRect& crop, const wxColour& fill)
{
    CLeadBitmap* frame = GetFrame(index);
    if (!frame || !frame->IsAllocated())
        return {};
    // The right and bottom edges are exclusive: left 100 and right 500 give a width of 400.
    const wxRect area(int(crop.left), int(crop.top), int(crop.right - crop.left), int(crop.bottom - crop.top));
    return ComposeDisplayImage(frame->GetBitmap(), area, m_backgroundImage.IsOk() ? &m_backgroundImage : nullptr, fill);
}

void CKVPreviewView::OnDraw(wxDC* dc)
{
    if (!dc || !m_window)
        return;
    const wxSize client = m_window->GetClientSize();
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(ButtonFace()));
    dc->DrawRectangle(0, 0, client.x, client.y);
    CKorvaneDoc* doc = Doc();
    // Once the rendering has been released no frame is shown, even if its slot still has pixels;
    // the window then keeps just the plain fill.
    CLeadBitmap* frame = doc && doc->IsRenderingPrepared() ? GetFrame(m_currentFrame) : nullptr;
    if (!frame || !frame->IsAllocated())
        return;
    // Taken in picture coordinates, without the scroll offset, so scrolling does not force the
    // image to be composed again.
    const CRect crop = GetCropRectangle(false);
    if (m_shownSlot != m_currentFrame || !m_shownImage.IsOk()) {
        m_shownImage = ComposeSlot(m_currentFrame, crop, ButtonFace());
        m_shownBitmap = wxBitmap();
        m_shownSlot = m_currentFrame;
        // A crop that begins outside the picture, say at -20, is placed at 0. The size comes from
        // the composed image, not from the crop, and is 0 when nothing could be composed.
        m_shownArea = wxRect(std::max(int(crop.left), 0), std::max(int(crop.top), 0),
                             m_shownImage.IsOk() ? m_shownImage.GetWidth() : 0,
                             m_shownImage.IsOk() ? m_shownImage.GetHeight() : 0);
    }
    // Only the part of the picture inside the window becomes a screen bitmap: a picture
    // far larger than the screen would not fit in the display server's memory.
    const wxRect visible = wxRect(m_shownArea).Intersect(wxRect(m_offset, client));
    if (m_shownImage.IsOk() && !visible.IsEmpty()) {
        // Repainting without scrolling or resizing reuses the bitmap; a changed visible part needs
        // a new one.
        if (!m_shownBitmap.IsOk() || m_shownBitmapArea != visible) {
            // The visible part is moved into the image's own coordinates. With the picture at
            // (100, 50), size 800 x 600, an offset of (300, 0) and a 400 x 300 window, the visible
            // part is (300, 50), size 400 x 250. It is cut from (200, 0) in the image and drawn at
            // (0, 50) in the window.
            const wxRect part(visible.GetPosition() - m_shownArea.GetPosition(), visible.GetSize());
            m_shownBitmap = wxBitmap(m_shownImage.GetSubImage(part));
            m_shownBitmapArea = visible;
        }
        dc->DrawBitmap(m_shownBitmap, visible.x - m_offset.x, visible.y - m_offset.y, false);
    }
    DrawCropLines(*dc);
}

void CKVPreviewView::DrawCropLines(wxDC& dc)
{
    if (!m_window)
        return;
    const CRect crop = GetCropRectangle(true);
    const wxSize client = m_window->GetClientSize();
    // The pen and background mode are put back at the end, because the device context belongs to
    // the caller.
    const wxPen old = dc.GetPen();
    const int oldMode = dc.GetBackgroundMode();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT), 1, wxPENSTYLE_DOT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLine(0, int(crop.top), client.x + 1, int(crop.top));
    // The bottom edge is exclusive, so a crop ending at 600 has its line on row 599, the last one
    // inside. The right edge is treated the same way.
    dc.DrawLine(0, int(crop.bottom) - 1, client.x + 1, int(crop.bottom) - 1);
    dc.DrawLine(int(crop.left), 0, int(crop.left), client.y + 1);
    dc.DrawLine(int(crop.right) - 1, 0, int(crop.right) - 1, client.y + 1);
    dc.SetPen(old);
    dc.SetBackgroundMode(oldMode);
}

void CKVPreviewView::OnPaintEvent(wxPaintEvent&)
{
    // wx requires a wxPaintDC in each paint handler, even when nothing is drawn; without it some
    // platforms would go on sending paint events.
    wxPaintDC dc(m_window);
    OnDraw(&dc);
}

void CKVPreviewView::OnEraseEvent(wxEraseEvent&) {}

// ---- Idle refresh and Apply Now ----

void CKVPreviewView::ShowPrepareFailure()
{
    CKorvaneDoc* doc = Doc();
    const CSize size = doc ? doc->GetPictureSizeInPixels() : CSize();
    // A size that cannot be used has its own explanation. An empty text means that the size is not
    // the reason, and the general failure message is shown.
    const std::string refusal =
        doc ? picture::PictureSizeProblem(size.cx, size.cy, *doc->GetBitmapData())
            : std::string();
    if (refusal.empty())
        AppMessageBoxId(kPreviewFailedMessage, wxOK | wxICON_EXCLAMATION, m_window);
    else
        AppMessageBox(refusal, wxOK | wxICON_EXCLAMATION, m_window);
}

void CKVPreviewView::UpdatePreviewOnIdle()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    if (!(m_flags & kRefreshPending))
        return;
    // Not under a print job, an animation being generated or a still picture being made,
    // which hold the frames; the refresh waits for them to end.
    if (s_printing || (m_flags & (kGenerating | kRenderingStill)))
        return;
    // Cleared first, so that a failure is reported once, not at every idle pass.
    m_flags &= ~kRefreshPending;
    if (!IsPlaybackIdle())
        StopPlayback();
    // The rendering set up for the old size is released before the test below asks whether one is
    // prepared.
    if (CheckPictureSize()) {
        doc->FreeRendering();
        if (wxWindow* frame = GetParentFrame())
            frame->Layout();
    }
    UpdateMemoryEstimate();
    bool redraw = false;
    // A rendering that is already prepared only has its flags reset; the buffers are built again
    // only along with a new rendering.
    if (doc->IsRenderingPrepared()) {
        doc->ResetRenderFlags();
    } else if (doc->PrepareRendering()) {
        // A stopped background stops the picture too.
        if (!PrepareDisplayBuffers())
            return;
        redraw = true;
    } else {
        doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
        ShowPrepareFailure();
        return;
    }
    if (!m_workingPicture.IsAllocated() || (doc->GetFlags() & CKorvaneDoc::kPreviewStale))
        GeneratePreviewFrame();
    // With the animation's frames ready, the view follows the document's current frame, which may
    // have changed since the last refresh.
    if ((m_flags & kFramesReady) && doc->GetCurrentFrame() != m_currentFrame)
        ShowFrame(doc->GetCurrentFrame(), true);
    AttachFrameStrip();
    if (redraw)
        Redraw();
}

void CKVPreviewView::OnApplyNow()
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    // Kept as a copy, because applying the settings may replace the name it is compared with
    // below.
    const std::string background = doc->GetBitmapData()->m_backgroundPicture;
    // The property bar's pages go into the document as one command it runs.
    CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar();
    doc->ApplyPreviewSettings(bar ? bar->MakeApply().get() : nullptr);
    if (CheckPictureSize())
        if (wxWindow* frame = GetParentFrame())
            frame->Layout();
    UpdateMemoryEstimate();
    // Stale settings need the rendering, the buffers and the still picture again. If only the
    // background file changed, the frames stay and new buffers are enough.
    if (doc->GetFlags() & CKorvaneDoc::kPreviewStale) {
        if (doc->PrepareRendering()) {
            if (PrepareDisplayBuffers())
                GeneratePreviewFrame();
        } else {
            ShowPrepareFailure();
        }
    } else if (doc->GetBitmapData()->m_backgroundPicture != background) {
        PrepareDisplayBuffers();
        Redraw();
    }
}

// ---- Status ----

bool CKVPreviewView::GetPaneText(int paneId, std::string* text)
{
    switch (paneId) {
    case ID_INDICATOR_WIDTH:
        *text = m_widthText;
        return true;
    case ID_INDICATOR_HEIGHT:
        *text = m_heightText;
        return true;
    case ID_INDICATOR_PREVIEW:
        *text = m_previewEstimateText;
        return true;
    case ID_INDICATOR_ANIMATION:
        *text = m_animationEstimateText;
        return true;
    // Slots count from 0 and the pane from 1, so slot 0 reads "Frame: 1"; a negative index reads
    // "Frame: PREV".
    case ID_INDICATOR_PICTURE_FRAME:
        *text = m_currentFrame < 0 ? std::string("Frame: PREV") : "Frame: " + std::to_string(m_currentFrame + 1);
        return true;
    case ID_INDICATOR_INDEX:
    case ID_INDICATOR_RGB: {
        text->clear();
        // With no pixel under the mouse, or during playback, the pane is blanked. The result is
        // still true, as the pane is answered here and not by the base class.
        if (m_paletteIndexUnderMouse < 0 || IsPlaying())
            return true;
        char buffer[64];
        if (paneId == ID_INDICATOR_INDEX)
            std::snprintf(buffer, sizeof buffer, "Index: %u", unsigned(m_paletteIndexUnderMouse));
        else
            std::snprintf(buffer, sizeof buffer, "RGB: %u, %u, %u", unsigned(platform::RedOf(m_colorUnderMouse)),
                          unsigned(platform::GreenOf(m_colorUnderMouse)), unsigned(platform::BlueOf(m_colorUnderMouse)));
        *text = buffer;
        return true;
    }
    default:
        return CKorvaneView::GetPaneText(paneId, text);
    }
}

int CKVPreviewView::ImagingStatusCallback(int percent)
{
    // GeneratePreviewFrame also sets s_cancel when memory runs out, so the flag counts as an abort
    // only during a print job. Otherwise the percentage goes to the main window's progress and 1
    // is returned.
    if (s_printing && s_cancel)
        return platform::kUserAbort;
    if (DocumentBars* main = DocumentBars::OfMainWindow())
        main->SetProgressPosition(percent);
    return 1;
}
