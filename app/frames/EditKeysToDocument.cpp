#include "frames/EditKeysToDocument.h"

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textentry.h>

#include <memory>

namespace {

// The id of the item of `menu` (or of its submenus) whose shortcut is the key; none is
// wxID_NONE.
int ItemOfShortcut(const wxMenu* menu, int flags, int key)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (const wxMenu* sub = item->GetSubMenu()) {
            if (const int found = ItemOfShortcut(sub, flags, key); found != wxID_NONE)
                return found;
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->GetFlags() == flags && accel->GetKeyCode() == key)
            return item->GetId();
    }
    return wxID_NONE;
}

// Whether the focused window edits text: it keeps the clipboard keys.
bool IsTextField(const wxWindow* focus)
{
    return focus && dynamic_cast<const wxTextEntry*>(focus);
}

} // namespace

void RouteEditKeysToMenu(wxFrame* frame)
{
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        event.Skip();
        if (event.GetModifiers() != wxMOD_CONTROL || IsTextField(wxWindow::FindFocus()))
            return;
        const wxMenuBar* bar = frame->GetMenuBar();
        int key = event.GetKeyCode();
        if (key >= 'a' && key <= 'z')
            key -= 'a' - 'A';
        int id = wxID_NONE;
        for (std::size_t i = 0; bar && i < bar->GetMenuCount() && id == wxID_NONE; ++i)
            id = ItemOfShortcut(bar->GetMenu(i), wxACCEL_CTRL, key);
        if (id == wxID_NONE)
            return;
        // The command's own enabling decides, as for the menu item.
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        event.Skip(false);
        if (update.GetSetEnabled() && !update.GetEnabled())
            return;
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    });
}
