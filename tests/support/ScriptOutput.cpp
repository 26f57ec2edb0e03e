/*
 * Runs a Python script through a shell pipe and gathers what it prints, so that a failed start or
 * a nonzero exit fails the running test.
 */
#include "support/ScriptOutput.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace test {

std::string ScriptOutput(const std::filesystem::path& script, const std::filesystem::path& file)
{
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // pclose waits for the script to end; zero means it exited normally with code 0.
    EXPECT_EQ(::pclose(pipe), 0) << command << " refused " << file;
    return output;
}

} // namespace test
