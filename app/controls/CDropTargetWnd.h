#pragma once
// A window that is a drop target from its creation to its destruction and receives the
// drag events as its own virtual operations. Without overrides it accepts nothing: every
// position offers no effect (the no-drop cursor) and a drop is refused.
#include <wx/dnd.h>
#include <wx/window.h>

class CDropTargetWnd : public wxWindow {
public:
    // Key-state bits handed to OnDragEnter and OnDragOver.
    enum : unsigned {
        keyLeftButton = 0x1,
        keyRightButton = 0x2,
        keyShift = 0x4,
        keyControl = 0x8,
        keyMiddleButton = 0x10,
        keyAlt = 0x20,
    };

    CDropTargetWnd();
    ~CDropTargetWnd() override;

    // Creates the window, then registers it as a drop target (a CForwardingDropTarget).
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // A drag came over the window; returns the effect a drop here would have.
    virtual wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point);
    // The drag left the window without a drop.
    virtual void OnDragLeave();
    // The drag moved over the window; returns the effect a drop here would have.
    virtual wxDragResult OnDragOver(wxDropTarget& data, unsigned keyState, const wxPoint& point);
    // The data was dropped with `effect`; `data.GetData()` reads it. True takes the drop.
    virtual bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point);
};
