#pragma once
// The caption of a file chooser's OK button. The toolkit's chooser makes its own "Open"
// or "Save" button and wx offers no way to change it, so the toolkit is asked directly,
// through the functions it exports (the program links no toolkit headers).
#include <string>

class wxFileDialog;

// Gives the chooser's OK button this caption ("&" marks the mnemonic, as in menus);
// false when the toolkit's button cannot be had.
bool SetAcceptButtonCaption(wxFileDialog& dialog, const std::string& caption);
// The OK button's caption as the toolkit shows it ("_" before the mnemonic); empty when
// the button cannot be had.
std::string GetAcceptButtonCaption(wxFileDialog& dialog);
