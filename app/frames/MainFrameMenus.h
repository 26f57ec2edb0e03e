#pragma once
// The main window's menu bars and tool-bar buttons. Without documents the window shows
// the main menu bar; with documents the menu bar of the current editor mode. Items carry
// the program's command ids; accelerators are written after a tab in their texts.
// File New, Open, Close, Save, Save As, Print Setup and Exit use wx's standard ids, so
// that the document manager runs them.
class wxAuiToolBar;
class wxMenuBar;

namespace mainframe {

// The menu bar kinds: without documents, then the three editor modes.
enum MenuKind : int { menuMain = 0, menuScene = 1, menuAnimation = 2, menuPicture = 3 };

// A new menu bar of a kind.
wxMenuBar* CreateMenuBar(MenuKind kind);

// Adds "Ti&p of the Day..." (command 118) to the Help menu (the last popup whose text is
// "&Help"), after a separator, at position 3, unless it is there already. True when it
// was added.
bool AddTipOfTheDay(wxMenuBar* menuBar);

// Fills a tool bar with the buttons of a tool-bar resource (128 scene, 222 animation, 224
// animation play, 223 picture). False for another resource.
bool LoadToolBar(wxAuiToolBar* toolBar, unsigned resourceId);

} // namespace mainframe
