// The picture view's commands and their enabling, frame navigation, the working frame,
// the frame strip and time line, and the mouse: crop-edge drags, the colour pick and
// the context menu.
#include "views/CKVPreviewView.h"

#include "timeline/CAnimationToolbar.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "picture/CAnimationFrameStrip.h"
#include "picturedata/CBitmapData.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewPropertyBar.h"
#include "picturedata/PictureEstimates.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/MenuCommandIds.h"
#include "views/CropMarkerDrag.h"

#include "animation/CAnimationParameters.h"

#include <wx/menu.h>

#include <cstdlib>
#include <memory>

namespace {

// The cursors over a crop edge: left or right, top or bottom.
constexpr int kHorizontalEdgeCursor = 178;
constexpr int kVerticalEdgeCursor = 176;

// Each id here gets both a menu handler and an enabling handler in BindCommands. An id with a case
// in OnCommandEvent but no entry here is not routed by that loop; the effect ids are left out
// because they are bound as one range.
const int kCommands[] = {CKVPreviewView::ID_APPLY_NOW,         CKVPreviewView::ID_STOP_PLAYING,
                         CKVPreviewView::ID_PLAY,              CKVPreviewView::ID_FIRST_FRAME,
                         CKVPreviewView::ID_LAST_FRAME,        CKVPreviewView::ID_NEXT_FRAME,
                         CKVPreviewView::ID_PREVIOUS_FRAME,    CKVPreviewView::ID_UNDO_LAST_EFFECT,
                         CKVPreviewView::ID_EFFECTS_LIST,      CKVPreviewView::ID_EXPORT_FRAME,
                         CKVPreviewView::ID_EXPORT_ANIMATION,  CKVPreviewView::ID_DISPLAY_PREVIEW_FRAME,
                         CKVPreviewView::ID_GENERATE_ANIMATION, CKVPreviewView::ID_DISPLAY_WORKING_FRAME,
                         CKVPreviewView::ID_SET_WORKING_FRAME};

} // namespace

void CKVPreviewView::BindCommands()
{
    for (int id : kCommands) {
        Bind(wxEVT_MENU, &CKVPreviewView::OnCommandEvent, this, id);
        Bind(wxEVT_UPDATE_UI, &CKVPreviewView::OnUpdateCommandEvent, this, id);
    }
    // The two-id form of Bind covers the whole range with both ends included, which matches the
    // inclusive test at the top of OnCommandEvent.
    Bind(wxEVT_MENU, &CKVPreviewView::OnCommandEvent, this, ID_FIRST_EFFECT, ID_LAST_EFFECT);
    Bind(wxEVT_UPDATE_UI, &CKVPreviewView::OnUpdateCommandEvent, this, ID_FIRST_EFFECT, ID_LAST_EFFECT);
    Bind(KV_EVT_COMMAND, &CKVPreviewView::OnStripNotify, this, ID_FRAME_STRIP);
    Bind(KV_EVT_COMMAND, &CKVPreviewView::OnStripNotify, this, ID_TIME_LINE);
    BindPlaybackEvents();
    BindPrintCommands();
}

// Dispatch does not ask IsCommandEnabled, so a command that arrives while its menu item is grey
// still runs. The bounds tests inside handlers such as OnNextFrame and OnPreviousFrame are what
// keep the frame index in range then.
void CKVPreviewView::OnCommandEvent(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id >= ID_FIRST_EFFECT && id <= ID_LAST_EFFECT) {
        OnEffectCommand(id);
        return;
    }
    switch (id) {
    case ID_APPLY_NOW: OnApplyNow(); break;
    case ID_STOP_PLAYING: OnStopPlayingAnimation(); break;
    case ID_PLAY: OnPlayAnimation(); break;
    case ID_FIRST_FRAME: OnFirstFrame(); break;
    case ID_LAST_FRAME: OnLastFrame(); break;
    case ID_NEXT_FRAME: OnNextFrame(); break;
    case ID_PREVIOUS_FRAME: OnPreviousFrame(); break;
    case ID_UNDO_LAST_EFFECT: OnUndoLastEffect(); break;
    case ID_EFFECTS_LIST: OnEffectsList(); break;
    case ID_EXPORT_FRAME: OnExportFrame(); break;
    case ID_EXPORT_ANIMATION: OnExportAnimation(); break;
    case ID_DISPLAY_PREVIEW_FRAME: OnDisplayPreviewFrame(); break;
    case ID_GENERATE_ANIMATION: OnGenerateAnimation(); break;
    case ID_DISPLAY_WORKING_FRAME: OnDisplayWorkingFrame(); break;
    case ID_SET_WORKING_FRAME: OnSetWorkingFrame(); break;
    // Skipping passes an id without a case on to the next handler instead of swallowing it.
    default: event.Skip(); break;
    }
}

// The answer is worked out afresh from the view's flags, the frame indexes and the document each
// time OnUpdateCommandEvent asks. Ids without a case, and all effect ids, count as enabled, so a
// new command that must sometimes be grey needs a case here.
bool CKVPreviewView::IsCommandEnabled(int command)
{
    CKorvaneDoc* doc = Doc();
    const bool ready = (m_flags & kFramesReady) != 0;
    const bool playing = IsPlaying();
    const bool stale = doc && (doc->GetFlags() & CKorvaneDoc::kPreviewStale);
    if (command >= ID_FIRST_EFFECT && command <= ID_LAST_EFFECT)
        return true;
    switch (command) {
    case ID_FIRST_FRAME:
    case ID_PREVIOUS_FRAME:
        return ready && !playing && m_currentFrame != 0;
    case ID_NEXT_FRAME:
    case ID_LAST_FRAME:
        // Slots count from 0: with 10 frames this holds up to slot 8 and fails on slot 9, the last
        // one.
        return ready && !playing && m_currentFrame < m_frameCount - 1;
    case ID_DISPLAY_PREVIEW_FRAME:
        // With no picture rendered and nothing marked stale there is nothing to show or renew.
        // OnSetWorkingFrame leaves exactly this state behind, so the command stays grey until a
        // picture is rendered or the stale flag is set again.
        if (!m_workingPicture.IsAllocated() && !stale)
            return false;
        return !playing && m_currentFrame != m_workingFrame;
    case ID_SET_WORKING_FRAME:
        return m_workingFrame != m_currentFrame;
    case ID_DISPLAY_WORKING_FRAME:
        return m_currentFrame != m_workingFrame;
    case ID_GENERATE_ANIMATION:
        return m_frameCount > 1 && !ready && doc && doc->IsRenderingPrepared();
    case ID_PLAY:
        return !playing && m_frameCount > 1;
    case ID_STOP_PLAYING:
        return ready && playing;
    case ID_EXPORT_FRAME:
        return !playing && m_currentFrame >= 0;
    case ID_EXPORT_ANIMATION:
        // Frames need not be ready here, because OnExportAnimation generates them itself before it
        // opens the dialog.
        return !playing && m_frameCount >= 2;
    default:
        return true;
    }
}

void CKVPreviewView::OnUpdateCommandEvent(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // The menu text follows the strip's selection with the same threshold as GetExportSlots: one
    // selected frame still exports the whole animation, two or more export just the selection.
    // During playback the text is left as it was.
    if (id == ID_EXPORT_ANIMATION && !IsPlaying()) {
        CKorvaneDoc* doc = Doc();
        CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr;
        const bool selected = bar && bar->GetStrip().GetSelectedCount() >= 2;
        event.SetText(wxString::FromUTF8(LoadAppString(selected ? kExportSelected : kExportEntire)));
    }
    event.Enable(IsCommandEnabled(id));
}

// ---- Navigation ----

void CKVPreviewView::OnFirstFrame()
{
    ShowFrame(0, true);
    Redraw();
}

void CKVPreviewView::OnPreviousFrame()
{
    if (m_currentFrame > 0)
        ShowFrame(m_currentFrame - 1, true);
}

void CKVPreviewView::OnNextFrame()
{
    if (m_frameCount > 0 && m_currentFrame < m_frameCount - 1)
        ShowFrame(m_currentFrame + 1, true);
}

void CKVPreviewView::OnLastFrame()
{
    if (m_frameCount > 0)
        ShowFrame(m_frameCount - 1, true);
}

void CKVPreviewView::OnDisplayPreviewFrame()
{
    CKorvaneDoc* doc = Doc();
    // The rendered working picture is reused only while it exists and is not stale; otherwise it
    // has to be rendered again.
    if (doc && m_workingPicture.IsAllocated() && !(doc->GetFlags() & CKorvaneDoc::kPreviewStale))
        ShowFrame(m_workingFrame, true);
    else
        GeneratePreviewFrame();
}

// Moves the working time to the current frame. The document's working time, its current animation
// time, the time line and the working frame index change together here; updating only some of them
// would leave the still preview and the time line at different moments.
void CKVPreviewView::OnSetWorkingFrame()
{
    CKorvaneDoc* doc = Doc();
    if (!doc || m_currentFrame < 0)
        return;
    CAnimationParameters* parameters = doc->GetAnimationParameters();
    const double t = picture::SlotUnitTime(*parameters, m_currentFrame);
    doc->SetWorkingTime(t);
    // Nothing is rendered now: the next effect renders the still preview at this time.
    doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
    doc->SetCurrentAnimationTime(t);
    if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar())
        bar->GetTimeLine().SetCurrentTime(t);
    m_workingFrame = m_currentFrame;
    // The old picture belongs to the previous working time. As the stale flag was cleared above,
    // freeing the picture is what makes OnDisplayPreviewFrame render anew instead of showing the
    // outdated one.
    m_workingPicture.GetBitmap().Free();
}

void CKVPreviewView::OnDisplayWorkingFrame()
{
    ShowFrame(m_workingFrame, true);
}

void CKVPreviewView::OnFrameStripClick()
{
    CKorvaneDoc* doc = Doc();
    CPreviewAnimationToolbar* bar = doc ? FrameBars().GetAnimationReel() : nullptr;
    if (!bar)
        return;
    const int index = bar->GetStrip().GetClickedIndex();
    // A click that hit no frame, or an index beyond the frames this view holds, is ignored.
    if (index >= 0 && index < m_frameCount)
        ShowFrame(index, false);
}

void CKVPreviewView::OnTimeLineChange()
{
    // The animation bar stands in for the time line: its current fraction is the time.
    CKorvaneDoc* doc = Doc();
    CAnimationToolbar* bar = doc ? FrameBars().GetAnimationTimeLineBar() : nullptr;
    if (!bar)
        return;
    doc->SetCurrentAnimationTime(bar->GetCurrentFraction());
    Redraw();
}

void CKVPreviewView::OnStripNotify(wxCommandEvent& event)
{
    const int code = event.GetInt();
    // This is a range test, so it relies on the strip's notification codes lying in order between
    // these two. They are all handled alike, since OnFrameStripClick reads the index from the
    // strip and not from the event.
    if (event.GetId() == ID_FRAME_STRIP && code >= CAnimationFrameStrip::kNotifySelectedOnly &&
        code <= CAnimationFrameStrip::kNotifyRemoved)
        OnFrameStripClick();
    else if (event.GetId() == ID_TIME_LINE && code == 0x416)
        OnTimeLineChange();
    else
        event.Skip();
}

// ---- Mouse ----

void CKVPreviewView::ColorPick(const wxPoint& point, bool pick)
{
    CKorvaneDoc* doc = Doc();
    const CRect crop = GetCropRectangle(true);
    CLeadBitmap* frame = GetFrame(m_currentFrame);
    CBitmapData* settings = doc ? doc->GetBitmapData() : nullptr;
    // The right and bottom edges are exclusive: with left 10 and right 20, x from 10 to 19 is
    // inside.
    const bool inside = point.x >= crop.left && point.x < crop.right && point.y >= crop.top && point.y < crop.bottom;
    if (!settings || !inside || settings->m_pictureType != CBitmapData::typeGif || !settings->m_selectColorIndex ||
        !frame || !frame->IsAllocated()) {
        // Hovering where no colour can be read clears the remembered colour, with -1 for no index.
        // A press there keeps the last values.
        if (!pick) {
            m_paletteIndexUnderMouse = -1;
            m_colorUnderMouse = 0;
        }
        return;
    }
    // The row goes first, then the column, and the offset turns a window point into a picture
    // position: point (30, 12) with offset (100, 50) reads row 62, column 130.
    m_colorUnderMouse = frame->GetBitmap().PixelColor(point.y + m_offset.y, point.x + m_offset.x);
    m_paletteIndexUnderMouse = CKorvaneDoc::FindNearestPaletteIndex(m_colorUnderMouse, &frame->GetBitmap());
    // Hovering ends here, with only the remembered colour updated. Picking the index already
    // chosen ends here too, which spares a new rendering with the same result.
    if (!pick || m_paletteIndexUnderMouse == settings->m_colorIndex)
        return;
    settings->m_colorIndex = m_paletteIndexUnderMouse;
    if (CPreviewPropertyBar* bar = FrameBars().GetPreviewPropertyBar())
        bar->AttachBitmapData(settings);
    // The preview is rendered again with the new index, but only after preparation succeeds; a
    // failure is shown and the chosen index stays set.
    if (doc->PrepareRendering())
        GeneratePreviewFrame();
    else
        ShowPrepareFailure();
}

void CKVPreviewView::MouseMove(const wxPoint& point)
{
    const CRect crop = GetCropRectangle(true);
    // Within two pixels on either side counts as on the edge: an edge at 40 is caught from 38 to
    // 42. Only x is compared, so the band runs the full height of the window, and near a corner
    // the left or right edge wins over the top or bottom.
    if (std::abs(point.x - int(crop.left)) <= 2 || std::abs(point.x - int(crop.right)) <= 2)
        m_cursorId = kHorizontalEdgeCursor;
    else if (std::abs(point.y - int(crop.top)) < 3 || std::abs(point.y - int(crop.bottom)) <= 2)
        m_cursorId = kVerticalEdgeCursor;
    else
        m_cursorId = 0;
    if (m_window)
        m_window->SetCursor(m_cursorId == kHorizontalEdgeCursor ? wxCursor(wxCURSOR_SIZEWE)
                            : m_cursorId == kVerticalEdgeCursor  ? wxCursor(wxCURSOR_SIZENS)
                                                                 : *wxSTANDARD_CURSOR);
    if (!IsPlaying())
        ColorPick(point, false);
}

void CKVPreviewView::MouseDown(const wxPoint& point)
{
    const CRect crop = GetCropRectangle(true);
    // The parent frame may not take crop drags, in which case this is null. A press on an edge
    // then starts no drag, but it still does not fall through to the colour pick.
    auto* frame = dynamic_cast<CropMarkerDrag*>(GetParentFrame());
    // The edges are tried in a fixed order, so where bands overlap the earlier one wins: with left
    // at 10 and right at 12, a press at 11 drags the left edge.
    if (std::abs(point.x - int(crop.left)) <= 2) {
        m_cursorId = kHorizontalEdgeCursor;
        if (frame)
            frame->BeginDragCropLeft();
    } else if (std::abs(point.x - int(crop.right)) <= 2) {
        m_cursorId = kHorizontalEdgeCursor;
        if (frame)
            frame->BeginDragCropRight();
    } else if (std::abs(point.y - int(crop.top)) <= 2) {
        m_cursorId = kVerticalEdgeCursor;
        if (frame)
            frame->BeginDragCropTop();
    } else if (std::abs(point.y - int(crop.bottom)) <= 2) {
        m_cursorId = kVerticalEdgeCursor;
        if (frame)
            frame->BeginDragCropBottom();
    } else {
        m_cursorId = 0;
        if (!IsPlaying())
            ColorPick(point, true);
    }
}

void CKVPreviewView::OnMouseDownEvent(wxMouseEvent& event)
{
    // Skipping lets the window's default mouse handling run as well. The focus is taken so that
    // later key presses, Esc among them, reach this view.
    event.Skip();
    if (m_window)
        m_window->SetFocus();
    MouseDown(event.GetPosition());
}

void CKVPreviewView::OnMouseMoveEvent(wxMouseEvent& event)
{
    event.Skip();
    MouseMove(event.GetPosition());
}

void CKVPreviewView::OnContextMenuEvent(wxContextMenuEvent& event)
{
    if (!m_window)
        return;
    wxPoint point = event.GetPosition();
    // A menu opened from the keyboard carries no position and appears at the window's top left
    // corner; a mouse position comes in screen coordinates and must be converted for PopupMenu.
    point = point == wxDefaultPosition ? wxPoint(0, 0) : m_window->ScreenToClient(point);
    // The menu can live on the stack because PopupMenu returns only after it has closed.
    wxMenu menu;
    menuids::AppendCommand(&menu, ID_EXPORT_FRAME, "Export &Frame...");
    menuids::AppendCommand(&menu, ID_EXPORT_ANIMATION, "E&xport Animation...");
    menu.AppendSeparator();
    menuids::AppendCommand(&menu, ID_PRINT_FRAME, "&Print Frame...\tCtrl+P");
    menu.AppendSeparator();
    menuids::AppendCommand(&menu, ID_DISPLAY_WORKING_FRAME, "Display &Working Frame");
    menuids::AppendCommand(&menu, ID_GENERATE_ANIMATION, "Generate &Animation");
    m_window->PopupMenu(&menu, point);
}

void CKVPreviewView::OnCharEvent(wxKeyEvent& event)
{
    // Esc is acted on and still passed on below, so other handlers see the key too.
    if (event.GetKeyCode() == WXK_ESCAPE)
        OnEscape();
    event.Skip();
}
