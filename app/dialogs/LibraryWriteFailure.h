#pragma once
// Telling the user why an item could not be written into the library, or a category's
// folder could not be made there: which file or folder, and the cause in the user's terms.
// A library folder the user may not write in is called read-only, rather than the name
// the user typed being blamed.
#include <string>
#include <system_error>

class wxWindow;

// The cause of a failed write of the library file at `path`.
std::string LibraryWriteCause(const std::string& path);

// "<heading>\n\nKorvane could not write the file\n<path>\n\n<cause>", over `parent`;
// the heading is the first line of the library's own message for the failure.
void ShowLibraryWriteFailure(const std::string& heading, const std::string& path, wxWindow* parent);

// Whether making the category folder failed for its name (too long, not valid, or a name
// that stands for a folder already there), as the library's own message says; otherwise
// the folder that holds it refused the new folder.
bool IsFolderNameFault(const std::error_code& error);

// "Error: Category Folder Creation Failed\n\nKorvane could not make the folder\n<folder>\n
// for the new category.\n\n<cause>", over `parent`.
void ShowCategoryFolderFailure(const std::string& folder, const std::error_code& error, wxWindow* parent);
