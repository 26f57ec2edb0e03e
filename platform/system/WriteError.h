#pragma once
// Why a file cannot be written at a path, as the system says it: tried by making a file
// in the path's folder (and by opening the file itself for writing when it exists), so
// that a missing folder, a folder or file without write permission, a read-only file
// system and a full disk each give their own error. A name held by something other than
// a file or a folder (a pipe, a socket, a device) gives std::errc::no_such_device.
#include <filesystem>
#include <system_error>

namespace platform {

// The error of writing a file at `path`; an empty code when a file can be written there.
// Nothing is left behind and an existing file is not changed.
std::error_code WriteError(const std::filesystem::path& path);

} // namespace platform
