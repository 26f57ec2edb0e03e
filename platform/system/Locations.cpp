#include "system/Locations.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// The value of an environment variable when it is set and not empty.
const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder()
{
    if (const char* home = Env("HOME"))
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

// An XDG base folder: the variable when it holds an absolute path (the XDG rules
// ignore relative ones), else the fallback below the home folder.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& fallback)
{
    if (const char* value = Env(variable)) {
        const std::filesystem::path path(value);
        if (path.is_absolute())
            return path;
    }
    return HomeFolder() / fallback;
}

} // namespace

std::filesystem::path ProfilePath()
{
    if (const char* home = Env("KORVANE_HOME"))
        return std::filesystem::path(home) / "config" / "Korvane.ini";
    return XdgFolder("XDG_CONFIG_HOME", ".config") / "Korvane" / "Korvane.ini";
}

std::filesystem::path LibraryRoot()
{
    if (const char* home = Env("KORVANE_HOME"))
        return std::filesystem::path(home) / "data";
    return XdgFolder("XDG_DATA_HOME", ".local/share") / "Korvane";
}

} // namespace platform
