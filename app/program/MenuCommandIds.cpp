#include "program/MenuCommandIds.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <iterator>

namespace menuids {

namespace {

// The blocks of commands above 0x7FFF, each 512 ids long, in the order of their
// stand-ins.
constexpr int kBlockSize = 512;
constexpr int kBlocks[] = {32768, 57344};

} // namespace

int MenuIdOf(int command)
{
    if (command >= 0 && command < 0x7FFF)
        return command;
    // 57600 misses the first block (offset 24832) and has offset 256 in the second, giving 24576 +
    // 512 + 256 = 25344.
    for (int block = 0; block < static_cast<int>(std::size(kBlocks)); ++block) {
        const int offset = command - kBlocks[block];
        if (offset >= 0 && offset < kBlockSize)
            return kFirstStandIn + block * kBlockSize + offset;
    }
    return -1;
}

bool IsStandIn(int menuId)
{
    return menuId >= kFirstStandIn && menuId < kFirstStandIn + kStandInCount;
}

int CommandOf(int menuId)
{
    if (!IsStandIn(menuId))
        return menuId;
    // 25344 gives index 768, which is block 1 and offset 256, so 57600 again.
    const int index = menuId - kFirstStandIn;
    return kBlocks[index / kBlockSize] + index % kBlockSize;
}

wxMenuItem* AppendCommand(wxMenu* menu, int command, const wxString& text, wxItemKind kind, const wxString& help)
{
    return menu->Append(MenuIdOf(command), text, help, kind);
}

void ForwardStandIns(wxWindow* window)
{
    const int firstStandIn = kFirstStandIn;
    const int lastStandIn = kFirstStandIn + kStandInCount - 1;
    window->Bind(
        wxEVT_MENU,
        [window](wxCommandEvent& event) {
            wxCommandEvent command(wxEVT_MENU, CommandOf(event.GetId()));
            command.SetEventObject(event.GetEventObject());
            command.SetInt(event.GetInt());
            command.SetString(event.GetString());
            window->ProcessWindowEvent(command);
        },
        firstStandIn, lastStandIn);
    window->Bind(
        wxEVT_UPDATE_UI,
        [window](wxUpdateUIEvent& event) {
            wxUpdateUIEvent update(CommandOf(event.GetId()));
            update.SetEventObject(event.GetEventObject());
            if (!window->ProcessWindowEvent(update))
                return;
            // Only what the command's handler set is copied back; the rest of the item's state
            // stays as it was.
            if (update.GetSetEnabled())
                event.Enable(update.GetEnabled());
            if (update.GetSetChecked())
                event.Check(update.GetChecked());
            if (update.GetSetText())
                event.SetText(update.GetText());
        },
        firstStandIn, lastStandIn);
}

} // namespace menuids
