#pragma once
// The program's command ids as menu item ids. wx takes menu item ids below 0x7FFF
// only, but many of the program's commands lie above (32768 to 33279, and the
// framework's block 57344 to 57855). A menu or tool item of such a command carries a
// stand-in id from a block of its own below 0x7FFF, and the window that receives the
// item's events hands them on under the command's own id.
#include <wx/defs.h>
#include <wx/string.h>

class wxMenu;
class wxMenuItem;
class wxWindow;

namespace menuids {

// The first stand-in id and the number of stand-ins.
constexpr int kFirstStandIn = 24576;
constexpr int kStandInCount = 1024;

// The id a menu item of `command` carries: the command itself when wx takes it, else its
// stand-in; -1 for a command outside the blocks that have stand-ins.
int MenuIdOf(int command);
// The command of a menu item id: the id itself unless it is a stand-in.
int CommandOf(int menuId);
bool IsStandIn(int menuId);

// Appends an item of the command to the menu under the id wx takes for it.
wxMenuItem* AppendCommand(wxMenu* menu, int command, const wxString& text, wxItemKind kind = wxITEM_NORMAL,
                          const wxString& help = wxString());

// Makes the window hand the menu and update events of stand-in ids on under their
// commands' own ids, so that handlers bound to the commands see items of any menu the
// window or its children show.
void ForwardStandIns(wxWindow* window);

} // namespace menuids
