#pragma once
// The edit keys of the menus (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z and any other item's
// Ctrl shortcut) act on the document's selection wherever the keyboard is in the main
// window, as long as the focused control is not a text field, which keeps its own
// clipboard keys. A button or a list of a docked bar (after a click on Apply, say)
// would otherwise take the key and do nothing with it.
class wxFrame;

// Makes the frame run the menu command whose shortcut a key is, when the command is
// enabled and the focus is outside any text field.
void RouteEditKeysToMenu(wxFrame* frame);
