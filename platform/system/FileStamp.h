#pragma once
// What a file on disk looked like when a program last read or wrote it: its modification
// time and size. A stamp taken again later that differs tells that another program has
// written the file (or removed it) since.
#include <cstdint>
#include <filesystem>

namespace platform {

struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;

    // The stamp of the file the path leads to now; one that does not exist when the
    // path leads to no regular file.
    static FileStamp Of(const std::filesystem::path& path);

    bool operator==(const FileStamp& other) const = default;
};

} // namespace platform
