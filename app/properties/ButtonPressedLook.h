#pragma once
// A push button drawn pressed without being clicked, as a mnemonic key shows it for a
// moment before the click. wx has no such call, so the toolkit is asked directly through
// the functions it exports (the program links no toolkit headers).
class wxWindow;

// Draws the button pressed, or as it normally is; nothing without the toolkit's widget.
void ShowButtonPressed(wxWindow* button, bool pressed);
// Whether the button is drawn pressed.
bool IsButtonShownPressed(const wxWindow* button);
