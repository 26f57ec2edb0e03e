#include "support/OleStreams.h"

#include <array>
#include <cstdio>

namespace test {

namespace {

// Runs a Python snippet on the file and one more argument; its output without the
// final line break.
std::string RunOlefile(const std::string& script, const std::filesystem::path& file, const std::string& argument)
{
    // Debian's olefile belongs to the system interpreter, whatever else is on PATH.
    const std::string command = "/usr/bin/python3 -c \"" + script + "\" '" + file.string() + "' '" + argument
        + "' 2>&1";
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

} // namespace

std::string OleStreamHex(const std::filesystem::path& file, const std::string& stream)
{
    return RunOlefile("import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                      "print(o.openstream(sys.argv[2]).read().hex())",
                      file, stream);
}

std::string OleSummary(const std::filesystem::path& file, const std::string& attributes)
{
    return RunOlefile("import olefile,sys; m=olefile.OleFileIO(sys.argv[1]).get_metadata(); "
                      "print(chr(10).join(a+'='+repr(getattr(m,a)) for a in sys.argv[2].split(',')))",
                      file, attributes);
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
