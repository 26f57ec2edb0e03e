#pragma once
// The drop target of a CDropTargetWnd: hands every drag event over to the window's own
// virtual operations, with the key state and the point in the window's client
// coordinates, and returns what they return. A drop arrives only when the last drag
// position was offered an effect; the window reads the dragged data in its OnDrop.
#include <wx/dnd.h>

class CDropTargetWnd;

class CForwardingDropTarget : public wxDropTarget {
public:
    // Forwards to `window`; accepts the formats of `data` (none when null), which the
    // target owns.
    explicit CForwardingDropTarget(CDropTargetWnd* window, wxDataObject* data = nullptr);
    ~CForwardingDropTarget() override;

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    // The key and mouse-button state of a drag at this moment (keyLeftButton and so on).
    static unsigned CurrentKeyState();

private:
    CDropTargetWnd* m_window;
    wxDragResult m_lastEffect = wxDragNone;
};
