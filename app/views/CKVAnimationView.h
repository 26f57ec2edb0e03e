#pragma once
// The view of the animation editor: the scene editor's view with the document's
// animation played on a timer, stepped by frames and key frames, rotation and path
// animations added to the selected object, and animation sets dropped on objects.
// Playback shows frames in the window only; it changes nothing in the document but the
// current animation time.
#include "views/CKVEditView.h"

#include <wx/timer.h>

class CAnimationSet;

class CKVAnimationView : public CKVEditView {
    wxDECLARE_DYNAMIC_CLASS(CKVAnimationView);

public:
    std::unique_ptr<wxMenu> CreateContextMenu() override;
    // Bits of the animation flags.
    enum : std::uint32_t {
        kPlaying = 0x1,
        kOrthographicWarningArmed = 0x2,
    };
    // Commands.
    enum : int {
        ID_PLAY = 33007,
        ID_STOP = 33006,
        ID_FIRST_FRAME = 33009,
        ID_LAST_FRAME = 33010,
        ID_NEXT_FRAME = 33013,
        ID_PREVIOUS_FRAME = 33014,
        ID_NEXT_KEY_FRAME = 33012,
        ID_PREVIOUS_KEY_FRAME = 33011,
        ID_ROTATION_ANIMATION = 33021,
        ID_PATH_ANIMATION = 33022,
        ID_SAVE_ANIMATION_SET = 33020,
        kPlayTimerId = 100,
    };
    // Drawing flags while playing: apply projection, show children, show object, first
    // frame, background texture and textures; with motion blur also accumulate.
    static constexpr std::uint32_t kPlayFlags = 0x04C44400;
    static constexpr std::uint32_t kPlayBlurFlags = 0x04C64400;

    CKVAnimationView();
    ~CKVAnimationView() override;

    bool CreateViewWindow(wxWindow* parent) override;
    void DestroyViewWindow() override;
    void OnDraw(wxDC* dc) override;
    std::uint32_t GetDrawingFlags() override;

    // Starts playback from the current frame (from the other end when a non-cyclic
    // animation stands at its last frame).
    void Play();
    void Stop();
    // One timer tick: the next frame, wrapping or stopping at the end.
    void OnPlayTimer();
    bool IsPlaying() const { return (m_animationFlags & kPlaying) != 0; }
    double GetPlayFrame() const { return m_playFrame; }
    double GetPlayFrameCount() const { return m_playFrameCount; }
    // The playback timer (its interval is 1000 / frame rate milliseconds).
    const wxTimer& GetPlayTimer() const { return m_timer; }

    // The scene editor's projection change; orthographic arms the warning again.
    void SetProjectionMode(bool orthographic) override;
    // Stops playback, then the animation editor's apply.
    void ApplyNow() override;
    // Shows the orthographic warning once per arming when the camera is orthographic.
    void ShowOrthographicWarning();
    std::uint32_t GetAnimationFlags() const { return m_animationFlags; }
    // Existing animation editor view windows.
    static int GetAnimationViewCount() { return s_animationViewCount; }

    wxDragResult OnDragEnter(ViewDropData& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(ViewDropData& data, unsigned keyState, const wxPoint& point) override;
    bool OnDrop(ViewDropData& data, wxDragResult effect, const wxPoint& point) override;

protected:
    void OnDeactivated() override;
    void AttachBars(CKorvaneDoc* doc) override;
    // Moves the time cursor to a fraction of the run time: the document's current time,
    // and a redraw (outside playback with the default drawing flags).
    void MoveTimeCursor(double fraction);

private:
    bool IsReversed() const;
    int CurrentFrame() const;
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnTimer(wxTimerEvent& event);
    // The time line's notifications (cursor dragged or set, bar times changed).
    void OnTimeLineNotify(wxCommandEvent& event);
    // The selected object's animation set; nullptr without a selection.
    const CAnimationSet* SelectedAnimationSet() const;

    std::uint32_t m_animationFlags = kOrthographicWarningArmed;
    double m_playFrame = 0.0;
    double m_playFrameCount = 0.0;
    wxTimer m_timer;
    bool m_animationCounted = false;
    static int s_animationViewCount;
};
