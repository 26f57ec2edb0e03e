#pragma once
// The system colour dialog as the colour controls open it: fully opened, starting from
// one colour, with the library's sixteen custom colours, which take back whatever the
// user changed among them when the dialog closes with OK.
#include <cstdint>
#include <functional>

class wxWindow;

// True and the chosen colour (0x00BBGGRR) after OK; false after Cancel.
bool ChooseSystemColor(wxWindow* parent, std::uint32_t initial, std::uint32_t* chosen);

// Replaces the user: the dialog is answered by this instead (given the initial colour,
// true with a chosen colour for OK), until it is reset with an empty function.
using ColorDialogAnswerer = std::function<bool(std::uint32_t initial, std::uint32_t* chosen)>;
void SetColorDialogAnswerer(ColorDialogAnswerer answerer);
