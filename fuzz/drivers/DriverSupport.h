#pragma once
// What the reader drivers share: archives over bytes in memory, temporary files for
// readers that take a path, and the check that ends a run when a reader's result is
// unusable.
#include "afx/CArchive.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fuzzdrive {

using Bytes = std::vector<std::uint8_t>;

// Ends the process with `what` when `condition` is false.
void Require(bool condition, const char* what);

// Runs `read` on a loading archive over the bytes; false when it threw (the reader
// refused the bytes).
bool LoadArchive(const std::uint8_t* data, std::size_t size, const std::function<void(CArchive&)>& read);
// The bytes `write` stores through a storing archive.
Bytes StoreArchive(const std::function<void(CArchive&)>& write);

// A file of this process's own temporary folder, holding the bytes; removed again with
// the folder when the process ends.
std::filesystem::path WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::filesystem::path TempPath(const std::string& name);

// The bytes of a file; empty when it cannot be read.
Bytes ReadWholeFile(const std::filesystem::path& path);

} // namespace fuzzdrive
