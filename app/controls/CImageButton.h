#pragma once
// A button drawn entirely from pictures: up, down, focus and disabled, each optional but
// the up picture, without which the button draws nothing. The bars' buttons take their
// pictures by name: the caption followed by "U", "D", "F" and "X" (AutoLoad).
//
// The kind is the low byte of the style given to Create:
//   0              push button; with m_autoRepeat, clicks repeat while it is held
//   2, 3, 5, 6, 9  toggle: each press flips the check state between 0 and 1
//   4              latch: a press sets the check state to 1
// A push button reports its click on release, as buttons do; toggles and latches report
// the click (wxEVT_BUTTON) as soon as they are pressed. An auto-repeating push button
// reports kNotifyRepeatPressed, a click at once, a click 150 ms later and then every
// 100 ms while the left button stays down, then kNotifyRepeatReleased and the release's
// own click. Notifications go to the owner when set, else the parent, and carry the
// button's command id, which may lie beyond wx's window ids.
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/timer.h>

#include <string>

class CImageButton : public wxControl {
    wxDECLARE_CLASS(CImageButton);

public:
    enum Kind : int {
        kPush = 0,
        kLatch = 4,
    };
    // The auto-repeat timer's first delay and its period, in milliseconds.
    static constexpr int kRepeatDelay = 150;
    static constexpr int kRepeatPeriod = 100;

    CImageButton();
    ~CImageButton() override;

    // Creates the button window; the kind is the style's low byte and the state 0. `id`
    // is the command the button reports; the window takes an id of wx's choosing when
    // wx cannot hold that one.
    bool Create(const std::string& caption, long style, const wxRect& rect, wxWindow* parent, int id);

    // Loads the pictures named after the caption; then, when the up picture loaded,
    // sizes the button to it. 1 when the up picture loaded; 0 for an empty caption or a
    // missing up picture.
    int AutoLoad();
    // Replaces the four pictures with those of these names (the last three may be null).
    // A missing up or disabled picture stops loading; a missing down or focus picture
    // does not. 1 when every named picture loaded.
    int LoadBitmaps(const char* up, const char* down = nullptr, const char* focus = nullptr,
                    const char* disabled = nullptr);
    // Gives the button the up picture's size, nowhere else.
    void SizeToContent();

    // The check state: 0 up, 1 down, 2 shown with the disabled picture. Toggles and
    // latches take a new state and repaint at once; a push button ignores it. Always 1.
    int SetCheck(int state);
    // A command update's enabling, and its check as the check state (0 or 1).
    void DoUpdateWindowUI(wxUpdateUIEvent& event) override;
    int GetCheck() const { return m_state; }
    int GetKind() const { return m_kind; }
    int GetCommandId() const { return m_commandId; }
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The picture the button shows now; an invalid bitmap when it shows none.
    wxBitmap CurrentPicture() const;

    // Set by the owner right after creating a push button whose clicks repeat.
    int m_autoRepeat = 0;

    // One tick of the auto-repeat timer: a click while the button is held. The timer
    // calls it; the first tick moves the timer on to its period.
    void RepeatTick();
    const wxTimer& RepeatTimer() const { return m_repeatTimer; }

protected:
    wxSize DoGetBestSize() const override;

private:
    bool IsToggleKind() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Notify(int code);
    void Clicked();
    void EndPress();

    wxBitmap m_up;
    wxBitmap m_down;
    wxBitmap m_focus;
    wxBitmap m_disabled;
    int m_kind = kPush;
    int m_state = 0;
    int m_commandId = 0;
    wxWindow* m_owner = nullptr;
    // The push kind while the left button is held on it: shown pressed while the
    // pointer is over it.
    bool m_tracking = false;
    bool m_pressedLook = false;
    wxTimer m_repeatTimer;
    bool m_firstRepeat = false;
};
