/*
 * Tells a click from a drag by holding the mouse from the press until the pointer has moved far
 * enough.
 */
#include "colors/DragGesture.h"

#include <wx/settings.h>
#include <wx/window.h>

#include <cstdlib>

void DragGesture::Arm(wxWindow* window, const wxPoint& point)
{
    Disarm();
    m_window = window;
    m_press = point;
    if (!window->HasCapture())
        window->CaptureMouse();
}

bool DragGesture::MovedTo(const wxPoint& point)
{
    if (!m_window)
        return false;
    int dx = wxSystemSettings::GetMetric(wxSYS_DRAG_X, m_window);
    int dy = wxSystemSettings::GetMetric(wxSYS_DRAG_Y, m_window);
    // The metric is -1 where the platform has none.
    if (dx <= 0)
        dx = 4;
    if (dy <= 0)
        dy = 4;
    // One axis is enough: with limits of 4, (4, 0) starts a drag and (3, 3) does not.
    if (std::abs(point.x - m_press.x) < dx && std::abs(point.y - m_press.y) < dy)
        return false;
    Disarm();
    return true;
}

bool DragGesture::Disarm()
{
    if (!m_window)
        return false;
    if (m_window->HasCapture())
        m_window->ReleaseMouse();
    m_window = nullptr;
    return true;
}
