#pragma once
// The program's help: topics of an HTML help book (a zipped .htb book with its project,
// contents, index and pages) shown in wx's help window, looked up by numeric context id
// as the program's help calls give them. The book carries its own table from help id to
// topic page or pop-up text, the file "helpids.txt": one line per id, the id (decimal or
// 0x hex), a tab, the page (or nothing), a tab, the pop-up text (or nothing).
#include <cstdint>
#include <optional>
#include <string>

class wxWindow;

namespace platform {

// The help commands the program uses.
enum HelpCommand : unsigned {
    HELP_CONTEXT = 0x0001,      // show the topic of a context id
    HELP_QUIT = 0x0002,         // close the help window
    HELP_CONTENTS = 0x0003,     // show the contents
    HELP_CONTEXTPOPUP = 0x0008, // show the pop-up of a context id (its topic when it has none)
    HELP_FINDER = 0x000B,       // show the help window with its contents and index
};

// What the book's table holds for one help id.
struct HelpEntry {
    std::string page;  // a page of the book, or empty
    std::string popup; // a short text shown beside the control, or empty
};

// Runs a help command on a help book. A window name may follow the file name after '>'
// ("Korvane.htb>tutorial"); wx has one help window, which every name opens. A context
// id shows its page in the help window, a pop-up shows its text in a tip window at the
// pointer (the page when it has no text). Asked for from a modal dialog, the help window
// is modal over the dialog and this returns once the user has closed it. False when the
// book cannot be read, the id has no entry or the command is not one of the above.
bool WinHelp(const std::string& helpFile, unsigned command, std::uint32_t data);

// The help window while it is open; none otherwise.
wxWindow* OpenHelpWindow();

// The help pop-up while it shows; none otherwise. Its label is its text.
wxWindow* OpenHelpPopup();

// Whether the file is a help book the help window can open.
bool CanOpenHelpBook(const std::string& helpFile);

// The entry of a help id in the book's table; none when the book cannot be read or has
// no entry for the id.
std::optional<HelpEntry> FindHelpEntry(const std::string& helpFile, std::uint32_t id);

// Whether the book holds a file of that name (a page or a picture).
bool HelpBookHasFile(const std::string& helpFile, const std::string& name);

} // namespace platform
