#pragma once
// Runs a python script of the test sources with the system's interpreter (whose olefile
// the independent-reader tests use, whatever else is on PATH).
#include <filesystem>
#include <string>

namespace test {

// The script's standard output for one file argument; a test failure when the script
// cannot run or exits with an error.
std::string ScriptOutput(const std::filesystem::path& script, const std::filesystem::path& file);

} // namespace test
