/*
 * Builds the two popups from command ids, with each item's help text looked up in the string table
 * under the same number as its command. One prompt string serves two texts, split at its first
 * line break: the part before it is the menu help and the part after it is the tool tip.
 */
#include "paths/PathEditorMenus.h"

#include "paths/PathEditorIds.h"
#include "resources/AppStrings.h"
#include "program/MenuCommandIds.h"

#include <wx/menu.h>

namespace {

void AppendItem(wxMenu* menu, int command, const char* text, wxItemKind kind = wxITEM_NORMAL)
{
    menuids::AppendCommand(menu, command, wxString::FromUTF8(text), kind, wxString::FromUTF8(CommandStatusText(command)));
}

} // namespace

std::string CommandStatusText(int command)
{
    const std::string& prompt = LoadAppString(static_cast<unsigned>(command));
    // Without a line break find gives npos, and substr then takes the whole prompt.
    return prompt.substr(0, prompt.find('\n'));
}

std::string CommandToolTip(int command)
{
    const std::string& prompt = LoadAppString(static_cast<unsigned>(command));
    const auto lineBreak = prompt.find('\n');
    return lineBreak == std::string::npos ? std::string() : prompt.substr(lineBreak + 1);
}

wxMenu* CreatePathEditorViewMenu()
{
    auto* zoom = new wxMenu;
    // Check items are independent of each other, so ticking one level does not untick the rest.
    AppendItem(zoom, ID_PATH_ZOOM_400, "400%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_200, "200%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_150, "150%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_100, "100%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_75, "75%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_50, "50%", wxITEM_CHECK);
    AppendItem(zoom, ID_PATH_ZOOM_33, "33%", wxITEM_CHECK);
    auto* view = new wxMenu;
    // Once appended, the submenu belongs to the view menu and is deleted with it.
    view->AppendSubMenu(zoom, "&Zoom...");
    AppendItem(view, ID_PATH_POINT_PROPERTIES, "&Point Properties");
    return view;
}

wxMenu* CreatePathEditorEditMenu()
{
    auto* edit = new wxMenu;
    AppendItem(edit, ID_PATH_UNDO, "&Undo");
    edit->AppendSeparator();
    AppendItem(edit, ID_PATH_DELETE, "&Delete");
    AppendItem(edit, ID_PATH_SELECT_ALL, "Select &All");
    return edit;
}
