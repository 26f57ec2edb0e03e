#include "support/OleStreams.h"

#include <array>
#include <cstdio>

namespace test {

std::string OleStreamHex(const std::filesystem::path& file, const std::string& stream)
{
    // Debian's olefile belongs to the system interpreter, whatever else is on PATH.
    const std::string command = "/usr/bin/python3 -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                                "print(o.openstream(sys.argv[2]).read().hex())\" '" +
                                file.string() + "' '" + stream + "' 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk;
    while (pipe && fgets(chunk.data(), chunk.size(), pipe))
        out += chunk.data();
    if (pipe)
        pclose(pipe);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

std::string PlainHex(const Bytes& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

} // namespace test
