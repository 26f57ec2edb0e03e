#pragma once
// Where the program keeps its profile and its libraries.
//
// Both follow the XDG base directories: the profile is
// $XDG_CONFIG_HOME/Korvane/Korvane.ini (~/.config when XDG_CONFIG_HOME is unset) and
// the library root is $XDG_DATA_HOME/Korvane (~/.local/share). When KORVANE_HOME is
// set, both move below it: $KORVANE_HOME/config/Korvane.ini and $KORVANE_HOME/data.
// The environment is read on every call, so a change takes effect at once.
#include <filesystem>

namespace platform {

std::filesystem::path ProfilePath();
std::filesystem::path LibraryRoot();

} // namespace platform
