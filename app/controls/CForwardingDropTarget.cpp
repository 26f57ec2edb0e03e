#include "controls/CForwardingDropTarget.h"

#include "controls/CDropTargetWnd.h"
#include "ui/DrawDuringWork.h"

#include <wx/utils.h>

CForwardingDropTarget::CForwardingDropTarget(CDropTargetWnd* window, wxDataObject* data)
    : wxDropTarget(data), m_window(window)
{
}

CForwardingDropTarget::~CForwardingDropTarget() = default;

unsigned CForwardingDropTarget::CurrentKeyState()
{
    const wxMouseState state = wxGetMouseState();
    unsigned keys = 0;
    if (state.LeftIsDown())
        keys |= CDropTargetWnd::keyLeftButton;
    if (state.RightIsDown())
        keys |= CDropTargetWnd::keyRightButton;
    if (state.MiddleIsDown())
        keys |= CDropTargetWnd::keyMiddleButton;
    if (state.ShiftDown())
        keys |= CDropTargetWnd::keyShift;
    if (state.ControlDown())
        keys |= CDropTargetWnd::keyControl;
    if (state.AltDown())
        keys |= CDropTargetWnd::keyAlt;
    return keys;
}

wxDragResult CForwardingDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
    // Long work drawing its progress takes no drop: the drop would run inside it.
    if (IsDrawingDuringWork())
        return wxDragNone;
    m_lastEffect = m_window->OnDragEnter(*this, CurrentKeyState(), wxPoint(x, y));
    return m_lastEffect;
}

wxDragResult CForwardingDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    if (IsDrawingDuringWork())
        return wxDragNone;
    m_lastEffect = m_window->OnDragOver(*this, CurrentKeyState(), wxPoint(x, y));
    return m_lastEffect;
}

void CForwardingDropTarget::OnLeave()
{
    // GTK announces a leave right before every drop too, so the last effect stays for
    // that drop; the next drag's enter sets it afresh.
    m_window->OnDragLeave();
}

bool CForwardingDropTarget::OnDrop(wxCoord, wxCoord)
{
    if (IsDrawingDuringWork())
        return false;
    // A position that offered no effect refuses the drop.
    return m_lastEffect != wxDragNone;
}

wxDragResult CForwardingDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    const wxDragResult effect = m_lastEffect != wxDragNone ? m_lastEffect : def;
    m_lastEffect = wxDragNone;
    return m_window->OnDrop(*this, effect, wxPoint(x, y)) ? effect : wxDragNone;
}
