#pragma once
// The program's help: topics of an HTML help book (wx's .htb, .zip or .hhp books) shown
// in wx's help window, looked up by numeric context id as the program's help calls give
// them.
#include <cstdint>
#include <string>

namespace platform {

// The help commands the program uses.
enum HelpCommand : unsigned {
    HELP_CONTEXT = 0x0001,      // show the topic of a context id
    HELP_QUIT = 0x0002,         // close the help window
    HELP_CONTENTS = 0x0003,     // show the contents
    HELP_CONTEXTPOPUP = 0x0008, // show the topic of a context id as a pop-up
    HELP_FINDER = 0x000B,       // show the help window with its contents and index
};

// Runs a help command on a help book. A window name may follow the file name after '>'
// ("Korvane.htb>tutorial"); wx has one help window, which every name opens. False when
// the book cannot be read or the command is not one of the above.
bool WinHelp(const std::string& helpFile, unsigned command, std::uint32_t data);

} // namespace platform
