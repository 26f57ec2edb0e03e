#pragma once
// Fonts that this process adds for itself at run time, seen by the enumeration
// and by Font::Create while they are added.
#include <filesystem>

namespace platform {

// Adds the faces of one font file; the number of faces added, 0 on failure
// (no font file, or already added).
int AddFontResource(const std::filesystem::path& file);

// Removes a file added with AddFontResource; false when it was not added.
bool RemoveFontResource(const std::filesystem::path& file);

// Adds every font file (.ttf, .ttc, .otf, any case) directly in a folder;
// the number of files added.
int AddFontFolder(const std::filesystem::path& folder);

// Removes every file of the folder that was added; the number removed.
int RemoveFontFolder(const std::filesystem::path& folder);

// Fontconfig starts a new configuration when it finds the system's font
// folders changed, which forgets the added files; this adds them to the
// current configuration again. The font lookups call it before they list faces.
void RestorePrivateFonts();

} // namespace platform
