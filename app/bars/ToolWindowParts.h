#pragma once
// What the tool windows with a picture on top (scene, selected and camera) share: the
// side of the picture for a client size, and a control's status text and tool tip.
class wxWindow;

// The side of the square picture of a tool window of W x H client pixels with a strip
// of controls `strip` pixels high below it: the least side when the window is short,
// else the lesser of the width and the height above the strip, less 10; a narrow
// window keeps at least the least side.
int ToolWindowPictureSide(int width, int height, int strip);

// The control's status text (the command's string before its line break), which shows in
// the main window's status bar while the pointer is over the control, and tool tip (after
// the line break; the whole string when it has none).
void DescribeCommandControl(wxWindow* window, int command);
// Takes a control's status text off the main window's message pane, as the pointer
// leaving it does: for a control whose click ran a dialog, which the pointer left unseen.
void ClearCommandPrompt(wxWindow* window);
