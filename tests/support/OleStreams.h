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
// The summary information that olefile's get_metadata() reads from the file: one
// "attribute=value" line (Python's repr of the value) for each attribute named in the
// comma-separated list, or olefile's error text.
std::string OleSummary(const std::filesystem::path& file, const std::string& attributes);
// Bytes in the same form, to compare with OleStreamHex.
std::string PlainHex(const Bytes& bytes);

} // namespace test
