#pragma once
// The program's way out when it cannot go on: a message box, then the process ends.
#include <string>

// Writes the text to the standard error stream and, when the program's windows are up
// and this is the UI thread, shows it in a box titled "Fatal Error" above every other
// window; then ends the process. Never returns.
[[noreturn]] void FatalErrorBox(const std::string& text);

// The same with a message of the program's string table, in a box titled with the
// program's name.
[[noreturn]] void FatalErrorBoxId(unsigned stringId);

// The handler that a failing memory allocation calls: the out-of-memory message through
// FatalErrorBox. Never returns to the allocator.
[[noreturn]] void OutOfMemoryHandler();
