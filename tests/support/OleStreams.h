#pragma once
// One stream of a compound file as the independent olefile reader sees it, for tests
// that check what the storage layer wrote.
#include "support/ArchiveBytes.h"

#include <filesystem>
#include <string>

namespace test {

// The stream's bytes as lower-case hex digits without separators, or olefile's error
// text when it cannot read the stream.
std::string OleStreamHex(const std::filesystem::path& file, const std::string& stream);
// Bytes in the same form, to compare with OleStreamHex.
std::string PlainHex(const Bytes& bytes);

} // namespace test
