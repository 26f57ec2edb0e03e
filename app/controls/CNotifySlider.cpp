/*
 * Turns left-button presses, drags and releases on a slider into notifications sent from its
 * window to its owner. Each handler stores the event's key flags before it notifies, so the owner
 * can read them while it handles the code.
 */
#include "controls/CNotifySlider.h"

#include "controls/ControlNotify.h"
#include "controls/MouseKeyFlags.h"

#include <wx/slider.h>

CNotifySlider::CNotifySlider(wxWindow* parent, int id)
    : CDialogControl(parent, id, 0)
{
    Bind(wxEVT_LEFT_DOWN, &CNotifySlider::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CNotifySlider::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CNotifySlider::OnMotion, this);
}

CNotifySlider::CNotifySlider()
    : CNotifySlider(nullptr, 0)
{
}

wxSlider* CNotifySlider::GetSlider() const
{
    return dynamic_cast<wxSlider*>(GetWindow());
}

void CNotifySlider::Notify(int code)
{
    if (wxWindow* window = GetWindow())
        SendControlNotify(window, GetOwner(), code);
}

void CNotifySlider::OnLeftDown(wxMouseEvent& event)
{
    m_keyFlags = MouseKeyFlags(event);
    m_pressed = true;
    Notify(kNotifyPressed);
    event.Skip(); // the slider's own tracking
}

void CNotifySlider::OnLeftUp(wxMouseEvent& event)
{
    m_pressed = false;
    event.Skip();
    m_keyFlags = MouseKeyFlags(event);
    Notify(kNotifyReleased);
    // Cleared only after the notification, so the owner still finds the flags of the release
    // itself.
    m_keyFlags = 0;
}

void CNotifySlider::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    // Motion without a press seen here is plain hovering and is not reported.
    if (!m_pressed)
        return;
    m_keyFlags = MouseKeyFlags(event);
    Notify(kNotifyDragged);
}
