/*
 * Collects a command's standard output through a pipe, in blocks of up to 512 bytes until nothing
 * more comes.
 */
#include "support/CommandOutput.h"

#include <cstdio>

namespace test {

std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

} // namespace test
