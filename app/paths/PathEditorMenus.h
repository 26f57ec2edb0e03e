#pragma once
// The path editor's menu: "&View" with the zoom levels and Point Properties, "&Edit"
// with Undo, Delete and Select All. Each item's help text is the status part of its
// command's prompt string.
#include <string>

class wxMenu;

// The "&View" popup (a new menu; the caller owns it).
wxMenu* CreatePathEditorViewMenu();
// The "&Edit" popup.
wxMenu* CreatePathEditorEditMenu();

// The status text of a command's prompt (before its line break) and its tool tip
// (after it); empty when the command has no prompt.
std::string CommandStatusText(int command);
std::string CommandToolTip(int command);
