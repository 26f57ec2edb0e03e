#pragma once
// A plain child window of the main frame that only paints a sunken 3-D edge round its
// whole client area. The main frame lays it just outside the area in which the bars and
// documents lie, below the mode tabs, so that its two-pixel edge frames that area.
#include <wx/window.h>

class CFrameEdgeWnd : public wxWindow {
public:
    CFrameEdgeWnd();

    // Makes the window over the rectangle of the parent with the given style (a child
    // window always); it takes no input and is never focused. False when it cannot be made.
    bool Create(long style, const wxRect& rect, wxWindow* parent);

    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
};
