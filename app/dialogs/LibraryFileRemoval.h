#pragma once
// Removing an item's file from the user's library (a material, an animation set, a path,
// a template). The item leaves the library only when its file is gone: a file that stays
// (a read-only folder, a locked disk) would bring the item back at the next start.
#include <string>

class wxWindow;

// Removes the file at `path` (nothing to do for an empty path or a file already gone).
// When it cannot be removed, says which file and why over `parent` and returns false.
bool RemoveLibraryFile(const std::string& path, wxWindow* parent);
