#pragma once
// Raised whenever a docking bar or a tool bar of the program is sized (their creation
// included); the main frame reads it when it captures a bar layout and lowers it then,
// so that a layout is captured again only after a bar has moved or changed size.
extern int g_dockLayoutChanged;
