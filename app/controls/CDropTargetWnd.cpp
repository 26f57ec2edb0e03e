#include "controls/CDropTargetWnd.h"

#include "controls/CForwardingDropTarget.h"

CDropTargetWnd::CDropTargetWnd() = default;

CDropTargetWnd::~CDropTargetWnd()
{
    // Revoked here, while the window's own operations still exist, and not only when
    // the base window goes.
    SetDropTarget(nullptr);
}

bool CDropTargetWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxWindow::Create(parent, id, pos, size, style))
        return false;
    SetDropTarget(new CForwardingDropTarget(this));
    return true;
}

wxDragResult CDropTargetWnd::OnDragEnter(wxDropTarget&, unsigned, const wxPoint&)
{
    return wxDragNone;
}

void CDropTargetWnd::OnDragLeave()
{
}

wxDragResult CDropTargetWnd::OnDragOver(wxDropTarget&, unsigned, const wxPoint&)
{
    return wxDragNone;
}

bool CDropTargetWnd::OnDrop(wxDropTarget&, wxDragResult, const wxPoint&)
{
    return false;
}
