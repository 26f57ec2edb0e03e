#include "controls/CDragSpinButton.h"

#include "controls/ControlNotify.h"
#include "controls/MouseKeyFlags.h"

#include <wx/cursor.h>
#include <wx/spinbutt.h>

#include <cstdlib>

CDragSpinButton::CDragSpinButton(wxWindow* parent, int id)
    : CDialogControl(parent, id, 0)
{
    Bind(wxEVT_MOTION, &CDragSpinButton::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CDragSpinButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CDragSpinButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CDragSpinButton::OnCaptureLost, this);
}

wxSpinButton* CDragSpinButton::GetSpin() const
{
    return dynamic_cast<wxSpinButton*>(GetWindow());
}

bool CDragSpinButton::SideBySide() const
{
    const wxWindow* window = GetWindow();
    if (!window)
        return false;
    const wxSize size = window->GetClientSize();
    return size.x > size.y;
}

bool CDragSpinButton::InMiddleRows(int y) const
{
    const wxWindow* window = GetWindow();
    const int middle = window ? window->GetClientSize().y / 2 : 0;
    return std::abs(y - middle) <= kBandHalfHeight;
}

bool CDragSpinButton::InBand(const wxPoint& point) const
{
    if (!SideBySide())
        return InMiddleRows(point.y);
    const wxWindow* window = GetWindow();
    return std::abs(point.x - window->GetClientSize().x / 2) <= kBandHalfHeight;
}

void CDragSpinButton::ShowDragCursor(bool drag)
{
    // The drag cursor is the vertical two-headed arrow.
    if (wxWindow* window = GetWindow())
        window->SetCursor(wxCursor(drag ? wxCURSOR_SIZENS : wxCURSOR_ARROW));
}

void CDragSpinButton::Notify(int code)
{
    if (wxWindow* window = GetWindow())
        SendControlNotify(window, GetOwner(), code);
}

void CDragSpinButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    wxSpinButton* spin = GetSpin();
    if (!spin)
        return;
    const int y = event.GetY();
    // Unpressed, the band shows the drag pointer. Pressed, the pointer still within the
    // middle rows of a drag started in the band (or anywhere in the middle rows of stacked
    // arrows) moves the anchor along, so a drag counts from where it leaves those rows.
    const bool anchor = m_pressed ? InMiddleRows(y) && (m_inBand || !SideBySide()) : InBand(event.GetPosition());
    if (anchor) {
        ShowDragCursor(true);
        m_inBand = true;
        m_anchorY = y;
        m_anchorPosition = spin->GetValue();
    } else if (!m_pressed) {
        ShowDragCursor(false);
        m_inBand = false;
    } else if (m_inBand) {
        int value = m_anchorPosition + (m_anchorY - y);
        const int low = spin->GetMin();
        const int high = spin->GetMax();
        if (spin->HasFlag(wxSP_WRAP)) {
            if (value < low)
                value = high;
            else if (value > high)
                value = low;
        } else {
            value = value < low ? low : (value > high ? high : value);
        }
        spin->SetValue(value);
        if (wxWindow* parent = spin->GetParent()) {
            wxSpinEvent step(y > m_anchorY ? wxEVT_SPIN_DOWN : wxEVT_SPIN_UP, spin->GetId());
            step.SetPosition(value);
            step.SetEventObject(spin);
            parent->GetEventHandler()->ProcessEvent(step);
        }
    }
    if (m_pressed) {
        m_keyFlags = MouseKeyFlags(event);
        Notify(kNotifyDragged);
    }
}

void CDragSpinButton::OnLeftDown(wxMouseEvent& event)
{
    m_pressed = true;
    m_keyFlags = MouseKeyFlags(event);
    // No capture of our own: the moves and the release reach the spin through the
    // pointer grab the toolkit holds from the press. Under GTK a capture taken here
    // takes them away from it, so a drag never saw its moves and an arrow's release
    // never came back, leaving the whole window's mouse held by the spin.
    if (InBand(event.GetPosition()))
        ShowDragCursor(true); // the arrows do not step
    else
        event.Skip();
    Notify(kNotifyPressed);
}

void CDragSpinButton::OnLeftUp(wxMouseEvent& event)
{
    m_pressed = false;
    event.Skip();
    ShowDragCursor(false);
    m_keyFlags = MouseKeyFlags(event);
    Notify(kNotifyReleased);
    m_keyFlags = 0;
}

void CDragSpinButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the mouse: the release will not come here, so the drag ends
    // now, and the owner hears of it as of a release.
    if (!m_pressed)
        return;
    m_pressed = false;
    ShowDragCursor(false);
    Notify(kNotifyReleased);
    m_keyFlags = 0;
}
