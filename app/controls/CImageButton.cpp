/*
 * Turns mouse presses on a picture-drawn control into command notifications. Create binds the
 * handlers, so the button reacts to nothing before it; the pictures are loaded separately. A press
 * changes m_state, or m_tracking and m_pressedLook for the push kind, and CurrentPicture picks a
 * bitmap from these at each paint, so a change shows after a Refresh. Clicks, repeats and releases
 * leave through Notify. The mouse capture and the repeat timer belong to one press and end with
 * it.
 */
#include "controls/CImageButton.h"

#include "controls/ControlNotify.h"
#include "drawnpictures/LoadSysColorBitmap.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxIMPLEMENT_CLASS(CImageButton, wxControl);

namespace {
// wx refuses window ids from here on.
constexpr int kFirstRefusedId = 32767;
} // namespace

CImageButton::CImageButton()
{
    m_repeatTimer.SetOwner(this);
}

CImageButton::~CImageButton()
{
    m_repeatTimer.Stop();
    if (HasCapture())
        ReleaseMouse();
}

bool CImageButton::Create(const std::string& caption, long style, const wxRect& rect, wxWindow* parent, int id)
{
    // A style ending in 0x04 gives kind 4; the low byte is masked off again below, so wx does not
    // take the kind for window style bits.
    m_kind = static_cast<int>(style & 0xFF);
    m_state = 0;
    m_commandId = id;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // An id of 40000 gives the window wxID_ANY, while m_commandId keeps 40000 for the
    // notifications.
    const int windowId = (id > 0 && id < kFirstRefusedId) ? id : wxID_ANY;
    if (!wxControl::Create(parent, windowId, rect.GetPosition(), rect.GetSize(),
                           (style & ~0xFFL) | wxBORDER_NONE, wxDefaultValidator, "imageButton"))
        return false;
    SetLabel(wxString::FromUTF8(caption));
    SetInitialSize(rect.GetSize());
    Bind(wxEVT_PAINT, &CImageButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CImageButton::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click, not as a left down; without this
    // binding it would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CImageButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CImageButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CImageButton::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImageButton::OnCaptureLost, this);
    Bind(wxEVT_SET_FOCUS, &CImageButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CImageButton::OnFocus, this);
    Bind(wxEVT_TIMER, &CImageButton::OnTimer, this);
    return true;
}

int CImageButton::AutoLoad()
{
    const std::string caption = GetLabel().utf8_string();
    if (caption.empty())
        return 0;
    const std::string up = caption + "U", down = caption + "D", focus = caption + "F", disabled = caption + "X";
    // The result is ignored because it is also 0 for a missing down, focus or disabled picture;
    // the up picture alone decides here.
    LoadBitmaps(up.c_str(), down.c_str(), focus.c_str(), disabled.c_str());
    if (!m_up.IsOk())
        return 0;
    SizeToContent();
    return 1;
}

int CImageButton::LoadBitmaps(const char* up, const char* down, const char* focus, const char* disabled)
{
    // Clearing all four first means a failed load leaves no picture from the previous set.
    m_up = m_down = m_focus = m_disabled = wxBitmap();
    if (!up)
        return 0;
    m_up = LoadSysColorBitmap(std::string(up));
    if (!m_up.IsOk())
        return 0;
    int result = 1;
    if (down) {
        m_down = LoadSysColorBitmap(std::string(down));
        if (!m_down.IsOk())
            result = 0;
    }
    if (focus) {
        m_focus = LoadSysColorBitmap(std::string(focus));
        if (!m_focus.IsOk())
            result = 0;
    }
    if (disabled) {
        m_disabled = LoadSysColorBitmap(std::string(disabled));
        if (!m_disabled.IsOk())
            return 0;
    }
    return result;
}

void CImageButton::SizeToContent()
{
    if (!m_up.IsOk())
        return;
    // The size the picture shows at: its pixels over its scale.
    SetSize(m_up.GetLogicalSize());
    SetMinSize(m_up.GetLogicalSize());
}

wxSize CImageButton::DoGetBestSize() const
{
    return m_up.IsOk() ? m_up.GetLogicalSize() : GetSize();
}

bool CImageButton::IsToggleKind() const
{
    switch (m_kind) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
        return true;
    default:
        return false;
    }
}

int CImageButton::SetCheck(int state)
{
    // An unchanged state skips the repaint, so repeated command updates cause no flicker.
    if (IsToggleKind() && state != m_state) {
        m_state = state;
        Refresh(true);
        Update();
    }
    return 1;
}

void CImageButton::DoUpdateWindowUI(wxUpdateUIEvent& event)
{
    wxControl::DoUpdateWindowUI(event);
    if (event.GetSetChecked())
        SetCheck(event.GetChecked() ? 1 : 0);
}

wxBitmap CImageButton::CurrentPicture() const
{
    if (!m_up.IsOk())
        return wxBitmap();
    // For toggles, being disabled outranks the check state. State 1 without a down picture falls
    // back to the up picture.
    if (IsToggleKind()) {
        if (!IsEnabled() && m_disabled.IsOk())
            return m_disabled;
        if (m_state == 1 && m_down.IsOk())
            return m_down;
        if (m_state == 2 && m_disabled.IsOk())
            return m_disabled;
        return m_up;
    }
    // For the other kinds the order is pressed, focused, disabled, up; a picture that did not load
    // passes the choice on to the next.
    if (m_pressedLook && m_down.IsOk())
        return m_down;
    if (HasFocus() && m_focus.IsOk())
        return m_focus;
    if (!IsEnabled() && m_disabled.IsOk())
        return m_disabled;
    return m_up;
}

void CImageButton::OnPaint(wxPaintEvent&)
{
    // The paint DC is created even when there is nothing to draw, because wx requires one in each
    // paint handler to validate the window.
    wxPaintDC dc(this);
    const wxBitmap picture = CurrentPicture();
    if (!picture.IsOk())
        return;
    // The picture from its top-left corner, cut to the button.
    dc.DrawBitmap(picture, 0, 0, false);
}

void CImageButton::Notify(int code)
{
    SendCommandNotify(this, m_owner, m_commandId, code);
}

void CImageButton::Clicked()
{
    Notify(kNotifyClicked);
}

void CImageButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    // A toggle goes from 1 to 0 and from 0 or 2 to 1, while a latch stays at 1. A kind that is
    // neither push nor toggle, such as 7, reports the click with its state unchanged.
    if (m_kind != kPush) {
        // Toggles and latches change at the press and report it at once; their release
        // is swallowed.
        if (IsToggleKind())
            m_state = (m_kind == kLatch) ? 1 : (m_state == 1 ? 0 : 1);
        // The state is already set here, so a handler that calls GetCheck reads the new value.
        Clicked();
        Refresh(true);
        Update();
        return;
    }
    if (m_autoRepeat)
        Notify(kNotifyRepeatPressed);
    // The push button's own press: held and shown pressed until released.
    SetFocus();
    // The capture brings the release here even when the pointer has left the button.
    if (!HasCapture())
        CaptureMouse();
    m_tracking = true;
    m_pressedLook = true;
    Refresh(false);
    Update();
    if (m_autoRepeat) {
        Clicked();
        m_firstRepeat = true;
        m_repeatTimer.StartOnce(kRepeatDelay);
    }
}

void CImageButton::RepeatTick()
{
    if (!m_tracking)
        return;
    // The one-shot delay becomes a periodic timer once. This comes before the click, so that a
    // handler ending the press stops the timer for good instead of having it restarted afterwards.
    if (m_firstRepeat) {
        m_firstRepeat = false;
        m_repeatTimer.Start(kRepeatPeriod);
    }
    Clicked();
}

void CImageButton::OnTimer(wxTimerEvent&)
{
    RepeatTick();
}

void CImageButton::EndPress()
{
    m_repeatTimer.Stop();
    m_tracking = false;
    m_pressedLook = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}

void CImageButton::OnLeftUp(wxMouseEvent& event)
{
    if (m_kind != kPush || !m_tracking)
        return;
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    const bool repeating = m_autoRepeat != 0;
    // The press ends before anything is reported, so handlers find the button at rest with the
    // capture released.
    EndPress();
    if (repeating)
        Notify(kNotifyRepeatReleased);
    // Releasing outside cancels this click. With auto-repeat, a press held for 300 ms and released
    // inside gives four clicks: at 0, 150 and 250 ms, and at the release.
    if (inside)
        Clicked();
}

void CImageButton::OnMotion(wxMouseEvent& event)
{
    if (!m_tracking)
        return;
    const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
    // Repaints just when the pointer crosses the button's edge. Repeating goes on outside it,
    // since RepeatTick tests m_tracking and not the look.
    if (inside != m_pressedLook) {
        m_pressedLook = inside;
        Refresh(false);
    }
}

void CImageButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Ends the press as EndPress does, but without ReleaseMouse, since the capture is already
    // gone.
    m_repeatTimer.Stop();
    m_tracking = false;
    m_pressedLook = false;
    Refresh(false);
}

void CImageButton::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_focus.IsOk())
        Refresh(false);
}
