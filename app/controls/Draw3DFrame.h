#pragma once
// The 3-D edge the program's controls draw around themselves, in the current system
// colours. Raised: dark shadow along the left and top, highlight along the right and
// bottom. Sunken: shadow outside and dark shadow inside along the left and top,
// highlight outside and light inside along the right and bottom.
class wxDC;
class wxRect;
class wxWindow;

// The edge on the rectangle's outermost pixels (and, sunken, the ring inside them).
void Draw3DFrame(const wxRect& rect, wxDC& dc, bool sunken);
// The same edge around the window's whole client area.
void Draw3DFrame(wxWindow* window, wxDC& dc, bool sunken);
