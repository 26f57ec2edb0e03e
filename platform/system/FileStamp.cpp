/*
 * Fills the stamp only after both the time and the size were read, so a failure at any step gives
 * the default stamp, equal to a missing file's.
 */
#include "system/FileStamp.h"

#include <system_error>

namespace platform {

FileStamp FileStamp::Of(const std::filesystem::path& path)
{
    FileStamp stamp;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return stamp;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return stamp;
    stamp.exists = true;
    stamp.time = time;
    stamp.size = size;
    return stamp;
}

} // namespace platform
