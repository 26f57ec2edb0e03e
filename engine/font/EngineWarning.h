#pragma once
// Warnings the engine shows the user. The program sets a hook that shows them
// in a message box; without one they go to standard error, so that tests and
// command-line runs never open a window.
#include <string>

using EngineWarningHook = void (*)(const std::string& text, const std::string& caption);

// Sets the hook (nullptr restores standard error); returns the previous one.
EngineWarningHook SetEngineWarningHook(EngineWarningHook hook);

// Shows a warning through the hook.
void ShowEngineWarning(const std::string& text, const std::string& caption);

// The glyph construction error of a character of a face: string 21231 with
// the character code and the face name, captioned with string 21232.
void ShowGlyphConstructionError(unsigned characterCode, const std::string& fontName);
