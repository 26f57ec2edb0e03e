#pragma once
// Texts the picture file dialogs are made from: paths split into folder and name, and the
// string table's filters ("description|patterns|...||") as the toolkit's wildcards.
#include <string>
#include <vector>

// The folder part of a path: everything before the last '/', "/" for a file in the root
// folder, and empty for a name without a '/'.
std::string PathFolder(const std::string& path);
// The name part: everything after the last '/', or the whole text without one.
std::string PathName(const std::string& path);

// One entry of a filter: its description and its patterns ("*.bmp;*.dib").
struct FilterEntry {
    std::string description;
    std::string patterns;
};
// The entries of a filter text; empty patterns between ';' are dropped, and the empty
// pair that ends the text is no entry.
std::vector<FilterEntry> FilterEntries(const std::string& filter);
// The entries as a wildcard of the toolkit's file dialog.
std::string FilterWildcard(const std::vector<FilterEntry>& entries);

// The toolkit's file dialog style for the open flag and the dialog options of the callers
// (2: ask before overwriting).
long FileDialogStyle(bool open, long options);
