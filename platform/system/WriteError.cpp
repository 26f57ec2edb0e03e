#include "system/WriteError.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

std::error_code Errno()
{
    return {errno, std::generic_category()};
}

} // namespace

std::error_code WriteError(const std::filesystem::path& path)
{
    if (path.empty() || !path.has_filename())
        return std::make_error_code(std::errc::is_a_directory);
    const std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::error_code error;
    const std::filesystem::file_status folderStatus = std::filesystem::status(folder, error);
    if (!std::filesystem::exists(folderStatus))
        return std::make_error_code(std::errc::no_such_file_or_directory);
    if (!std::filesystem::is_directory(folderStatus))
        return std::make_error_code(std::errc::not_a_directory);
    if (std::filesystem::is_directory(path, error))
        return std::make_error_code(std::errc::is_a_directory);
    // A new file in the folder: what a save that writes beside the target meets.
    std::string probe = (folder / ".kvwrite-XXXXXX").string();
    const int made = ::mkstemp(probe.data());
    if (made < 0)
        return Errno();
    ::close(made);
    ::unlink(probe.c_str());
    // A pipe, a socket or a device under the name is never replaced by a save; opening
    // one would wait for a reader or write into the device.
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (std::filesystem::exists(target) && !std::filesystem::is_regular_file(target))
        return std::make_error_code(std::errc::no_such_device);
    // The file itself, opened without truncating it.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        const int opened = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (opened < 0)
            return Errno();
        ::close(opened);
    }
    struct statvfs space {};
    if (::statvfs(folder.c_str(), &space) == 0 && space.f_bavail == 0)
        return std::make_error_code(std::errc::no_space_on_device);
    return {};
}

} // namespace platform
