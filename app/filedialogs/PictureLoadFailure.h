#pragma once
// The message shown when a picture file chosen by the user (a material's texture, a
// scene's backdrop) cannot be loaded: which file, and why as far as the file itself
// tells: missing, not a file, empty, or a file the picture reader refused.
#include <string>

class wxWindow;

// The message's text for the file at `path`.
std::string PictureLoadFailureText(const std::string& path);
// Shows that text in a message box over `parent`.
void ShowPictureLoadFailure(const std::string& path, wxWindow* parent);
