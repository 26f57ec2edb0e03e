// The picture view's playback: Play and Stop on the UI thread, and the worker's side,
// which composes each frame into its own picture and has the UI thread draw it.
#include "views/CKVPreviewView.h"

#include "document/CKorvaneDoc.h"
#include "picture/CPreviewPropertyBar.h"
#include "picturedata/PictureImage.h"

#include "animation/CAnimationParameters.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <chrono>

namespace {

// The id of the worker's request to draw its composed frame.
constexpr int kPresentId = 0x465;

} // namespace

void CKVPreviewView::SetPlaybackClock(picture::PlaybackClock* clock)
{
    m_clock = clock;
}

void CKVPreviewView::StopPlayback()
{
    m_playback.Stop();
}

void CKVPreviewView::OnPlayAnimation()
{
    if (!(m_flags & kFramesReady))
        OnGenerateAnimation();
    CKorvaneDoc* doc = Doc();
    if (!doc || !m_playback.IsRunning())
        return;
    // What the worker reads while it plays stays fixed until it is idle again.
    m_playCrop = GetCropRectangle(false);
    m_playOffset = m_offset;
    m_playCyclic = doc->GetAnimationParameters()->IsCyclicLoopAnimation() != 0;
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    m_playFill = platform::MakeColorRef(face.Red(), face.Green(), face.Blue());
    if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar())
        bar->DetachBitmapData();
    m_playback.Start();
}

void CKVPreviewView::OnStopPlayingAnimation()
{
    StopPlayback();
}

int CKVPreviewView::OnPlaybackDone(int frame)
{
    if (CKorvaneDoc* doc = Doc())
        if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar())
            bar->AttachBitmapData(doc->GetBitmapData());
    ShowFrame(frame, true);
    return 1;
}

void CKVPreviewView::OnPlaybackDoneEvent(wxThreadEvent& event)
{
    OnPlaybackDone(event.GetInt());
}

int CKVPreviewView::PlayOnWorker()
{
    picture::PlaybackClock* clock = m_clock.load();
    if (!clock)
        clock = &m_systemClock;
    return picture::PlayFrames(
        m_frameCount, m_currentFrame, m_playCyclic,
        [this](int slot) { return m_frames[std::size_t(slot)]->GetBitmap().delay; },
        [this](int slot) { PresentOnWorker(slot); }, *clock, m_playback.StopEvent());
}

void CKVPreviewView::PresentOnWorker(int slot)
{
    // The colour and the picture are the worker's own until the picture is handed over.
    const wxColour fill(platform::RedOf(m_playFill), platform::GreenOf(m_playFill),
                        platform::BlueOf(m_playFill));
    auto composed = std::make_unique<wxImage>(ComposeSlot(slot, m_playCrop, fill));
    const long serial = ++m_presentSerial;
    {
        std::lock_guard<std::mutex> lock(m_presentMutex);
        m_presented = std::move(composed);
        m_presentedAt = wxPoint(std::max(int(m_playCrop.left), 0) - m_playOffset.x,
                                std::max(int(m_playCrop.top), 0) - m_playOffset.y);
    }
    m_presentedEvent.Reset();
    auto* present = new wxThreadEvent(wxEVT_THREAD, kPresentId);
    present->SetExtraLong(serial);
    present->SetInt(slot);
    QueueEvent(present);
    // Until the UI thread has drawn it, or playback is asked to stop or end.
    using namespace std::chrono_literals;
    while (!m_presentedEvent.WaitFor(10ms))
        if (m_playback.StopEvent().IsSet() || m_playback.QuitEvent().IsSet())
            return;
}

void CKVPreviewView::OnPresentEvent(wxThreadEvent& event)
{
    // A request of a playback that has ended meanwhile is not drawn.
    if (event.GetExtraLong() != m_presentSerial.load())
        return;
    std::unique_ptr<wxImage> image;
    wxPoint at;
    {
        std::lock_guard<std::mutex> lock(m_presentMutex);
        image = std::move(m_presented);
        at = m_presentedAt;
    }
    if (m_window && image && image->IsOk() && m_window->IsShownOnScreen()) {
        wxClientDC dc(m_window);
        // Only the part inside the window goes to the display server.
        const wxRect visible = wxRect(at, image->GetSize()).Intersect(wxRect(m_window->GetClientSize()));
        if (!visible.IsEmpty())
            dc.DrawBitmap(wxBitmap(image->GetSubImage(wxRect(visible.GetPosition() - at, visible.GetSize()))),
                          visible.GetPosition(), false);
        DrawCropLines(dc);
    }
    m_presentedEvent.Set();
}

void CKVPreviewView::BindPlaybackEvents()
{
    Bind(wxEVT_THREAD, &CKVPreviewView::OnPlaybackDoneEvent, this, ID_PLAYBACK_DONE);
    Bind(wxEVT_THREAD, &CKVPreviewView::OnPresentEvent, this, kPresentId);
}
