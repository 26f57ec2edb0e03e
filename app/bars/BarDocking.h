#pragma once
// Alignment bits of the program's bar styles and the docking they allow. A bar's style
// word keeps the sides it may dock on; a frame docks a bar as a pane of its wxAuiManager,
// whose pane then allows exactly those sides.
class wxAuiPaneInfo;

namespace bars {

enum : long {
    alignLeft = 0x1000,
    alignTop = 0x2000,
    alignRight = 0x4000,
    alignBottom = 0x8000,
    alignAny = 0xF000,
};

// Lets the pane dock on the sides whose alignment bits are set, and on no other.
void SetDockingSides(wxAuiPaneInfo& pane, long alignment);

} // namespace bars
