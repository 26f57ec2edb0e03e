#pragma once
// A modeless window opened over a modal dialog (a tool window, the help window): GTK
// keeps a modal dialog's input grab per window group, and every window starts in the one
// default group, so a grab there sends the clicks and keys of every other window of the
// program to the modal dialog.
// A window in a group of its own is outside that grab and takes its own input, while
// the modal dialog keeps blocking the windows under it.
class wxTopLevelWindow;

namespace platform {

// Moves the created window into a new window group of its own.
void PutInOwnWindowGroup(wxTopLevelWindow& window);

} // namespace platform
