#pragma once
// Runs a command of the system's tools (ffprobe, identify, pdfinfo) that reads a file a
// test wrote, and gives back what it printed.
#include <string>

namespace test {

// What the command writes to its standard output; empty when it cannot run.
std::string CommandOutput(const std::string& command);

} // namespace test
