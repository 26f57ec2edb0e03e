/*
 * Shows a document in the animation editor, plays it on a timer and keeps the time line, the
 * property bar and the document in step. The document holds the current time as a fraction from 0
 * to 1; commands and playback change it through MoveTimeCursor, and the user's moves on the time
 * line come in through OnTimeLineNotify. Play, OnPlayTimer and Stop share the play frame, the
 * playing flag and the override drawing flags, which Stop sets back to their defaults. AttachBars
 * points the bars at this view's document, and the last animation view to go clears the time-line
 * bar.
 */
#include "views/CKVAnimationView.h"

#include "properties/CAnimationPropertyBar.h"
#include "timeline/CAnimationToolbar.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentApply.h"
#include "library/CAnimationPaletteBar.h"
#include "library/CSaveAnimationDlg.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "views/ViewDropTarget.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/Exceptions.h"
#include "animation/CAnimationSet.h"
#include "scene/CCameraObject.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "program/MenuCommandIds.h"

#include <wx/app.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CKVAnimationView, CKVEditView);

// Counts the animation views created and not yet destroyed; m_animationCounted keeps one view from
// being counted twice.
int CKVAnimationView::s_animationViewCount = 0;

namespace {

constexpr unsigned kOrthographicWarning = 3049;

} // namespace

CKVAnimationView::CKVAnimationView() : m_timer(this, kPlayTimerId)
{
    Bind(wxEVT_TIMER, &CKVAnimationView::OnTimer, this, kPlayTimerId);
    // Each id gets both handlers, so a new command needs an entry here as well as a case in
    // OnCommand and in OnUpdateCommand.
    for (int id : {int(ID_PLAY), int(ID_STOP), int(ID_FIRST_FRAME), int(ID_LAST_FRAME), int(ID_NEXT_FRAME),
                   int(ID_PREVIOUS_FRAME), int(ID_NEXT_KEY_FRAME), int(ID_PREVIOUS_KEY_FRAME),
                   int(ID_ROTATION_ANIMATION), int(ID_PATH_ANIMATION), int(ID_SAVE_ANIMATION_SET)}) {
        Bind(wxEVT_MENU, &CKVAnimationView::OnCommand, this, id);
        Bind(wxEVT_UPDATE_UI, &CKVAnimationView::OnUpdateCommand, this, id);
    }
    // The time line reports under its control id, with the kind of notification in the event's
    // integer.
    Bind(KV_EVT_COMMAND, &CKVAnimationView::OnTimeLineNotify, this, CAnimationTimeLine::kControlId);
}

CKVAnimationView::~CKVAnimationView()
{
    m_timer.Stop();
    // A base class destructor can no longer reach this class's override, so the count and the bar
    // are dealt with here. If the window was destroyed earlier, m_animationCounted is already
    // false and the count is not lowered again.
    DestroyViewWindow();
}

bool CKVAnimationView::CreateViewWindow(wxWindow* parent)
{
    // The base view's creation: the scene editor's count and resolution stay untouched.
    if (!CreateBaseViewWindow(parent))
        return false;
    if (!m_animationCounted) {
        m_animationCounted = true;
        ++s_animationViewCount;
    }
    if (CKorvaneDoc* doc = GetKorvaneDocument()) {
        // The camera takes its size from the document's pixel extents, not from the window just
        // made.
        const CSize pixels = doc->GetExtents().GetPixelExtents();
        doc->GetCamera()->SetUnscaledSize(pixels.cx, pixels.cy);
    }
    return true;
}

void CKVAnimationView::DestroyViewWindow()
{
    // Stopped before the window goes, so that no later tick moves the cursor and asks for a
    // redraw.
    m_timer.Stop();
    CKVEditView::DestroyViewWindow();
    if (m_animationCounted) {
        m_animationCounted = false;
        --s_animationViewCount;
        // The last animation view gone: the time-line bar forgets the document's
        // parameters and object.
        CKorvaneDoc* doc = GetKorvaneDocument();
        // The count has just been lowered, so 0 means that this view was the last; while others
        // remain, the bar keeps what it shows.
        if (CAnimationToolbar* bar = doc ? FrameBars().GetAnimationTimeLineBar() : nullptr; bar && s_animationViewCount == 0) {
            // The parameters go first: SetObject without an object leaves the time line enabled as
            // long as parameters are attached, so this order ends with it disabled.
            bar->SetAnimationParameters(nullptr, 0.0);
            bar->SetObject(nullptr);
        }
    }
}

void CKVAnimationView::AttachBars(CKorvaneDoc* doc)
{
    // The animation editor's bars show this document's camera, selection and animation
    // parameters, the time line at the current time.
    C3DObject* selection = doc->GetSelection();
    CAnimationParameters* parameters = doc->GetAnimationParameters();
    if (CAnimationPropertyBar* bar = FrameBars().GetAnimationPropertyBar()) {
        bar->SetCamera(GetCamera());
        if (selection)
            bar->SetObject(selection);
        else
            bar->ClearObject();
        bar->SetAnimationParameters(parameters);
    }
    if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar()) {
        // The object goes in before the parameters. SetObject enables the time line for any
        // object, and SetAnimationParameters then decides again by the run time.
        bar->SetObject(selection);
        bar->SetAnimationParameters(parameters, doc->GetCurrentAnimationTime());
    }
    // The scene editor's tool windows can be shown here too; they act on the document
    // being edited, not on the one last active in the scene editor.
    AttachToolWindows(doc);
}

// Playback ends when the view is deactivated; Stop also puts the default drawing flags back.
void CKVAnimationView::OnDeactivated()
{
    if (IsPlaying())
        Stop();
}

void CKVAnimationView::OnDraw(wxDC* dc)
{
    // Goes straight to CKorvaneView and passes over any drawing of the direct base class,
    // CKVEditView.
    CKorvaneView::OnDraw(dc);
}

std::uint32_t CKVAnimationView::GetDrawingFlags()
{
    // Animations are shown: the base view's flags keep the camera's show-animations bit.
    return CKorvaneView::GetDrawingFlags();
}

// ---- Playback ----

bool CKVAnimationView::IsReversed() const
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    return doc && doc->GetAnimationParameters()->ShouldReverseAnimation();
}

int CKVAnimationView::CurrentFrame() const
{
    // The frame is worked out from the document's time and not from m_playFrame, so a frame step
    // starts wherever the cursor was last put, by a drag as well.
    CKorvaneDoc* doc = GetKorvaneDocument();
    return doc ? doc->GetAnimationParameters()->FrameFromUnitTime(doc->GetCurrentAnimationTime()) : 0;
}

void CKVAnimationView::MoveTimeCursor(double fraction)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return;
    // A fraction outside the range is held at the nearer end, so 1.2 becomes 1.0. The document
    // takes the time even when there is no time-line bar to show it.
    doc->SetCurrentAnimationTime(std::clamp(fraction, 0.0, 1.0));
    // Each tick of playback comes through here, and the flags chosen by Play have to outlast it.
    if (!IsPlaying())
        m_overrideDrawingFlags = m_defaultOverrideFlags;
    // The time line's cursor follows; its notification redraws.
    if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar(); bar && bar->GetTimeLine().GetHandle())
        bar->GetTimeLine().SetCurrentTime(std::clamp(fraction, 0.0, 1.0));
    // Without a time line no notification comes, and this is the call that brings the new time to
    // the screen.
    Redraw();
}

void CKVAnimationView::OnTimeLineNotify(wxCommandEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CAnimationToolbar* bar = doc ? FrameBars().GetAnimationTimeLineBar() : nullptr;
    // With no document or no bar there is nothing to read the time from, so the event is left to
    // other handlers.
    if (!bar) {
        event.Skip();
        return;
    }
    const CAnimationTimeLine& timeLine = bar->GetTimeLine();
    switch (event.GetInt()) {
    case CAnimationTimeLine::kNotifyCursorDragged:
        // A drag draws with the document's motion flags joined with the view's own. They stay in
        // force until the cursor is set, when the defaults return.
        m_overrideDrawingFlags = doc->GetMotionDrawingFlags() | m_motionFlags;
        doc->SetCurrentAnimationTime(bar->GetCurrentFraction());
        Redraw();
        break;
    case CAnimationTimeLine::kNotifyCursorSet:
        // Playback sets the cursor too, so this case must leave the play flags alone while it
        // runs.
        if (!IsPlaying())
            m_overrideDrawingFlags = m_defaultOverrideFlags;
        doc->SetCurrentAnimationTime(timeLine.GetTotalTime() != 0.0 ? bar->GetCurrentFraction() : 0.0);
        Redraw();
        break;
    case CAnimationTimeLine::kNotifyTimesChanged:
        // The animations' times belong to the document, so a change made in the time line marks it
        // modified, and the property pages are refreshed to match.
        doc->SetModified(true, true);
        if (CAnimationPropertyBar* properties = FrameBars().GetAnimationPropertyBar())
            properties->RefreshPages();
        Redraw();
        break;
    default:
        event.Skip();
        break;
    }
}

// Starts playback from the document's current time: it picks the drawing flags, finds the first
// frame, shows it and then starts the timer. Calling it without a document or a camera does
// nothing.
void CKVAnimationView::Play()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    CCameraObject* camera = GetCamera();
    if (!doc || !camera)
        return;
    const CAnimationParameters& parameters = *doc->GetAnimationParameters();
    // A frame rate of 0 has no frames to show.
    if (parameters.GetFrameRate() == 0)
        return;
    // Blur needs both the document's setting and the camera's Accumulate flag; with either missing
    // the run is drawn plainly.
    if (parameters.ShouldDoMotionBlur() && (camera->GetCameraFlags() & CDrawingParameters::Accumulate)) {
        m_drawingParameters.SetFrameDecayFactor(parameters.GetMotionBlurDecayFactor());
        m_overrideDrawingFlags = kPlayBlurFlags;
    } else {
        // Clears a decay factor that an earlier run with blur may have left.
        m_drawingParameters.SetFrameDecayFactor(1.0);
        m_overrideDrawingFlags = kPlayFlags;
    }
    // Both branches above assign the flags afresh, so the camera's drawing mode and shadows can
    // only be added after them.
    m_overrideDrawingFlags |= camera->GetCameraFlags() & CCameraObject::DrawingModeMask;
    if (camera->ShouldShowShadows())
        m_overrideDrawingFlags |= CDrawingParameters::ShowShadows;

    // The count is read once for the whole run; OnPlayTimer finds the ends by it, so a change to
    // the number of frames during playback counts from the next Play.
    m_playFrameCount = parameters.GetAdjustedTotalFrames();
    m_playFrame = parameters.FrameFromUnitTime(doc->GetCurrentAnimationTime());
    const bool reversed = parameters.ShouldReverseAnimation() != 0;
    // A run that does not loop and already stands at its end starts over. With 50 frames, a
    // forward run at frame 49 begins at 0 and a reversed run at frame 0 begins at 49. A looping
    // run is wrapped by OnPlayTimer instead.
    if (!parameters.IsCyclicLoopAnimation()) {
        if (reversed && m_playFrame == 0.0)
            m_playFrame = m_playFrameCount - 1.0;
        else if (!reversed && m_playFrame == m_playFrameCount - 1.0)
            m_playFrame = 0.0;
    }
    if (m_canvas) {
        m_canvas->Refresh(false);
        m_canvas->Update();
    }
    // Must be set before MoveTimeCursor, which would otherwise take the view for idle and replace
    // the play flags with the defaults.
    m_animationFlags |= kPlaying;
    MoveTimeCursor(parameters.UnitTimeFromFrame(m_playFrame));
    // The interval is cut to whole milliseconds: 30 frames a second gives 33 ms. The early return
    // for a rate of 0 also keeps this division valid.
    m_timer.Start(int(1000 / parameters.GetFrameRate()));
    // The play and stop buttons change state at once.
    wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (top && top->IsShown())
        top->UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// Moves one frame on at each tick, however much time has passed, so slow drawing makes playback
// slower and does not skip frames.
void CKVAnimationView::OnPlayTimer()
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!IsPlaying() || !doc)
        return;
    const CAnimationParameters& parameters = *doc->GetAnimationParameters();
    const bool cyclic = parameters.IsCyclicLoopAnimation() != 0;
    // The direction is read at every tick, so reversing the animation during a run takes effect on
    // the next frame.
    if (IsReversed()) {
        m_playFrame -= 1.0;
        // With 50 frames a reversed run goes from 49 down to 0, and the next step gives -1, which
        // stops the run or wraps it to 49.
        if (m_playFrame < 0.0) {
            if (!cyclic) {
                Stop();
                return;
            }
            m_playFrame = m_playFrameCount - 1.0;
        }
    } else {
        m_playFrame += 1.0;
        // Stepping from 49 to 50 passes the end of a run of 50 frames. Stopping returns before the
        // cursor is moved, so the last frame shown stays on screen, and the next Play works out
        // its frame from the document's time.
        if (m_playFrame > m_playFrameCount - 1.0) {
            if (!cyclic) {
                Stop();
                return;
            }
            m_playFrame = 0.0;
        }
    }
    // Further frames accumulate into the motion-blur buffer.
    m_overrideDrawingFlags &= ~std::uint32_t(CDrawingParameters::FirstFrame);
    MoveTimeCursor(parameters.UnitTimeFromFrame(m_playFrame));
}

void CKVAnimationView::OnTimer(wxTimerEvent&)
{
    OnPlayTimer();
}

// Also works when nothing is playing, and then only restores the defaults and redraws. The
// document keeps its time, so a later Play goes on from there unless it stands at the end of a run
// that does not loop.
void CKVAnimationView::Stop()
{
    m_timer.Stop();
    m_overrideDrawingFlags = m_defaultOverrideFlags;
    m_drawingParameters.SetFrameDecayFactor(1.0);
    m_animationFlags &= ~kPlaying;
    Redraw();
}

// ---- Commands ----

const CAnimationSet* CKVAnimationView::SelectedAnimationSet() const
{
    // The set is part of the selected object, so the pointer must not be kept beyond that object's
    // life.
    CKorvaneDoc* doc = GetKorvaneDocument();
    C3DObject* selection = doc ? doc->GetSelection() : nullptr;
    return selection ? &selection->GetAnimationSet() : nullptr;
}

void CKVAnimationView::OnCommand(wxCommandEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc)
        return;
    const CAnimationParameters& parameters = *doc->GetAnimationParameters();
    const bool reversed = IsReversed();
    const double now = doc->GetCurrentAnimationTime();
    switch (event.GetId()) {
    case ID_PLAY:
        Play();
        break;
    case ID_STOP:
        Stop();
        break;
    case ID_FIRST_FRAME:
        // A reversed run begins at unit time 1 and ends at 0, so the first and last frames change
        // places.
        MoveTimeCursor(reversed ? 1.0 : 0.0);
        break;
    case ID_LAST_FRAME:
        MoveTimeCursor(reversed ? 0.0 : 1.0);
        break;
    case ID_NEXT_FRAME:
        // From frame 10 the next frame is 11, or 9 when reversed; a time that falls outside the
        // range is clamped by MoveTimeCursor.
        MoveTimeCursor(parameters.UnitTimeFromFrame(CurrentFrame() + (reversed ? -1 : 1)));
        break;
    case ID_PREVIOUS_FRAME:
        MoveTimeCursor(parameters.UnitTimeFromFrame(CurrentFrame() + (reversed ? 1 : -1)));
        break;
    case ID_NEXT_KEY_FRAME:
    case ID_PREVIOUS_KEY_FRAME:
        // With a time-line bar the time line looks for the key; without one the selected object's
        // own set is searched from the current time.
        if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar()) {
            // Key times are unit times: a reversed run steps the other way.
            if ((event.GetId() == ID_NEXT_KEY_FRAME) != reversed)
                bar->GoToNextKeyFrame();
            else
                bar->GoToPreviousKeyFrame();
        } else if (const CAnimationSet* set = SelectedAnimationSet()) {
            // The comparison works as an exclusive or: "next" on a reversed run and "previous" on
            // a forward run both give false and search towards 0.
            const bool next = (event.GetId() == ID_NEXT_KEY_FRAME) != reversed;
            MoveTimeCursor(next ? set->FindNextKeyTime(now) : set->FindPreviousKeyTime(now));
        }
        break;
    case ID_ROTATION_ANIMATION:
    case ID_PATH_ANIMATION:
        if (C3DObject* selection = doc->GetSelection()) {
            // Undo takes the new animation away again.
            selection->SaveToUndo();
            CAnimation* animation = event.GetId() == ID_ROTATION_ANIMATION
                                        ? static_cast<CAnimation*>(new CRotationAnimation)
                                        : static_cast<CAnimation*>(new CTranslationAnimation);
            CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar();
            // The time line may add the animation only if it shows this very object. If there is
            // no bar, it shows another object or its AddAnimation returns false, the animation
            // goes straight into the object's set, so one of the two takes it.
            if (!bar || bar->GetObject() != selection || !bar->GetTimeLine().AddAnimation(animation))
                selection->GetAnimationSet().AddAnimation(animation);
            doc->SetModified(true, true);
            Redraw();
        }
        break;
    case ID_SAVE_ANIMATION_SET:
        if (C3DObject* selection = doc->GetSelection()) {
            CSaveAnimationDlg dialog(&selection->GetAnimationSet(), wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
            // The gallery is refreshed only after OK; leaving the dialog in another way does not
            // touch it.
            if (dialog.ShowModal() == kIdOk)
                if (CAnimationPaletteBar* gallery = FrameBars().GetAnimationGallery())
                    gallery->RefreshCategories();
        }
        break;
    default:
        break;
    }
}

void CKVAnimationView::OnUpdateCommand(wxUpdateUIEvent& event)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    if (!doc) {
        event.Enable(false);
        return;
    }
    const bool playing = IsPlaying();
    const bool reversed = IsReversed();
    const double now = doc->GetCurrentAnimationTime();
    // "Towards the start" and "towards the end" swap for a reversed animation.
    const bool canGoBack = !playing && (reversed ? now < 1.0 : now > 0.0);
    // At time 1.0 a reversed run stands at its start and can go on but not back, while a forward
    // run can go back but not on. During playback both are false.
    const bool canGoOn = !playing && (reversed ? now > 0.0 : now < 1.0);
    switch (event.GetId()) {
    case ID_PLAY:
        event.Enable(!playing);
        break;
    case ID_STOP:
        event.Enable(playing);
        break;
    case ID_FIRST_FRAME:
    case ID_PREVIOUS_FRAME:
        event.Enable(canGoBack);
        break;
    case ID_LAST_FRAME:
    case ID_NEXT_FRAME:
        event.Enable(canGoOn);
        break;
    case ID_NEXT_KEY_FRAME:
    case ID_PREVIOUS_KEY_FRAME: {
        // The same rule as in OnCommand, so the enabled state speaks for the step the command
        // would take.
        const bool next = (event.GetId() == ID_NEXT_KEY_FRAME) != reversed;
        if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar()) {
            if (playing)
                event.Enable(false);
            else if (next)
                bar->UpdateNextKeyFrame(event);
            else
                bar->UpdatePreviousKeyFrame(event);
            break;
        }
        const CAnimationSet* set = SelectedAnimationSet();
        // A search that gives back the current time counts as no key to go to. Having no selection
        // is treated the same way, by using the current time as the key.
        const double key = set ? (next ? set->FindNextKeyTime(now) : set->FindPreviousKeyTime(now)) : now;
        event.Enable(!playing && key != now);
        break;
    }
    case ID_ROTATION_ANIMATION:
    case ID_PATH_ANIMATION:
        event.Enable(!playing && doc->GetSelection());
        break;
    case ID_SAVE_ANIMATION_SET:
        // The selection is tested before its set is asked, and an object without animations has
        // nothing to save.
        event.Enable(!playing && doc->GetSelection() && doc->GetSelection()->GetAnimationSet().DoesContainAnimations());
        break;
    default:
        break;
    }
}

// Each switch to orthographic arms the warning for one showing; switching back does not disarm it.
void CKVAnimationView::SetProjectionMode(bool orthographic)
{
    CKVEditView::SetProjectionMode(orthographic);
    if (orthographic)
        m_animationFlags |= kOrthographicWarningArmed;
}

void CKVAnimationView::ApplyNow()
{
    // Playback ends first, because applying may change the parameters while the run still holds
    // the frame count read at its start.
    if (IsPlaying())
        Stop();
    if (CKorvaneDoc* doc = GetKorvaneDocument()) {
        // The property bar's pages go into the document as one command it runs; the time
        // line then takes the new parameters.
        CAnimationPropertyBar* bar = FrameBars().GetAnimationPropertyBar();
        // The smart pointer is a temporary that lasts until the call has returned, which keeps the
        // plain pointer valid for the call. Without a property bar the document gets null.
        doc->ApplyAnimationSettings(bar ? bar->MakeApply().get() : nullptr);
        // Comes after the apply, since the run time now in the parameters decides whether the time
        // line is enabled.
        if (CAnimationToolbar* timeLine = FrameBars().GetAnimationTimeLineBar())
            timeLine->RefreshTimeLine();
    }
    Redraw();
}

void CKVAnimationView::ShowOrthographicWarning()
{
    CCameraObject* camera = GetCamera();
    // While the camera is not orthographic the warning is neither shown nor used up.
    if (!(m_animationFlags & kOrthographicWarningArmed) || !camera || !camera->IsProjectionOrthographic())
        return;
    // Disarmed before the box opens, so a call that arrives while the box is up does not open a
    // second one.
    m_animationFlags &= ~kOrthographicWarningArmed;
    AppMessageBoxId(kOrthographicWarning, wxOK | wxICON_EXCLAMATION, m_canvas);
}

std::unique_ptr<wxMenu> CKVAnimationView::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    using menuids::AppendCommand;
    AppendCommand(menu.get(), 32974, "&Delete");
    AppendCommand(menu.get(), 57635, "Cu&t");
    AppendCommand(menu.get(), 57634, "&Copy");
    AppendCommand(menu.get(), 57637, "&Paste");
    AppendCommand(menu.get(), 32826, "A&lign With Selected");
    AppendCommand(menu.get(), 32828, "Clear Selected &Rotation");
    AppendZoomMenu(*menu);
    AppendCommand(menu.get(), 32929, "&Setup Document ...");
    return menu;
}

// ---- Animation-set drops ----

wxDragResult CKVAnimationView::OnDragEnter(ViewDropData& data, unsigned keyState, const wxPoint&)
{
    // Removes a highlight left by an earlier drag. The object under the mouse is looked for in
    // OnDragOver, so the point is not needed here.
    ClearDropHighlight();
    SetModifierModeFromKeys(keyState);
    return data.Offers(AnimationSetDragFormat()) ? wxDragCopy : wxDragNone;
}

wxDragResult CKVAnimationView::OnDragOver(ViewDropData& data, unsigned keyState, const wxPoint& point)
{
    // The keys can change during a drag, so they are read again at each move.
    SetModifierModeFromKeys(keyState);
    if (!data.Offers(AnimationSetDragFormat()))
        return wxDragNone;
    // The pick leaves its result in m_clickTarget, so it has to come before the highlight.
    PickAtPoint(point.x, point.y);
    HighlightDropTarget(m_clickTarget);
    return wxDragCopy;
}

// Reads the whole payload before it touches the document, then applies the set to the object under
// the drop point or to its children, depending on the two numbers that follow the set.
bool CKVAnimationView::OnDrop(ViewDropData& data, wxDragResult, const wxPoint& point)
{
    CKorvaneDoc* doc = GetKorvaneDocument();
    std::vector<std::uint8_t> bytes;
    if (doc && data.Offers(AnimationSetDragFormat()) && data.Read(AnimationSetDragFormat(), &bytes)) {
        CAnimationSet set;
        std::uint32_t mode = 0;
        std::uint32_t target = 0;
        bool read = true;
        try {
            CMemFile file(std::vector<unsigned char>(bytes.begin(), bytes.end()));
            CArchive ar(&file, CArchive::load);
            // The set comes first, then the mode and the target; the drag's source has to write
            // them in this order.
            set.Serialize(ar);
            ar >> mode >> target;
        } catch (const CException&) {
            read = false; // a payload that is not an animation set changes nothing
        }
        if (read) {
            // Picked again at the drop point, so the result does not depend on where the last move
            // was.
            PickAtPoint(point.x, point.y);
            C3DObject* object = m_clickTarget;
            // A drop on empty space or on the view's camera changes nothing.
            if (object && object != GetCamera()) {
                // The state for undo has to be saved before the set is changed below.
                object->SaveToUndo();
                CAnimationParameters& parameters = *doc->GetAnimationParameters();
                // A document that already has a run time keeps it, together with its frame rate.
                if (parameters.GetTotalTime() == 0.0) {
                    // The time line and the Animation page show the run time given
                    // to a document that had none.
                    parameters.SetTotalTime(2.0);
                    parameters.SetFrameRate(5);
                    if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar())
                        bar->RefreshTimeLine();
                    if (CAnimationPropertyBar* bar = FrameBars().GetAnimationPropertyBar())
                        bar->RefreshPages();
                    doc->Flags() |= CKorvaneDoc::kSettingsChanged;
                }
                // Mode 2 replaces and any other mode adds; target 1 means the object itself and
                // any other value its children. So mode 2 with target 0 replaces the sets of the
                // children.
                if (mode == 2 && target == 1)
                    object->ReplaceAnimationSet(set);
                else if (mode == 2)
                    object->ReplaceChildrenAnimationSets(set);
                else if (target == 1)
                    object->AddAnimationSet(set);
                else
                    object->AddChildrenAnimationSets(set);
                // The time line shows the rows of the selected object.
                if (object == doc->GetSelection())
                    if (CAnimationToolbar* bar = FrameBars().GetAnimationTimeLineBar())
                        bar->RefreshRows();
                doc->SetModified(true, true);
                // Other views of the document may show the same object, so all of them are updated
                // and not just this one.
                doc->UpdateAllViews();
                m_dropHighlight = nullptr;
            }
        }
    }
    // Reached on each path, also after a refused or unreadable drop, so the keys held during the
    // drag do not leave their mode behind.
    m_modifierMode = modifierNone;
    ClearDropHighlight();
    return false;
}
