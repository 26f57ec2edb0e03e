/*
 * Turns fuzz input into what a reader takes, an archive over memory or a file on disk, and turns
 * what was read back into bytes. A refused input is an ordinary result, which LoadArchive reports
 * as false, while a failed Require ends the process. Temporary paths share one folder per process,
 * so a name used again means the same file.
 */
#include "DriverSupport.h"

#include "afx/CMemFile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fuzzdrive {

namespace {

// One folder a process, made on first use and removed at exit.
const std::filesystem::path& TempFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(TempFolder(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

void Require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "reader driver: %s\n", what);
    std::abort();
}

bool LoadArchive(const std::uint8_t* data, std::size_t size, const std::function<void(CArchive&)>& read)
{
    CMemFile file;
    if (size > 0)
        file.Write(data, size);
    file.SeekToBegin();
    try {
        CArchive ar(&file, CArchive::load);
        // A read that throws halfway may leave the caller's object partly filled, so the drivers
        // drop it on false.
        read(ar);
    } catch (const std::exception& error) {
        // KORVANE_FUZZ_VERBOSE=1 says why a reader refused the bytes.
        if (std::getenv("KORVANE_FUZZ_VERBOSE"))
            std::fprintf(stderr, "refused: %s\n", error.what());
        return false;
    }
    return true;
}

Bytes StoreArchive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Closed before the length is taken, so that the archive has finished writing by then. An
        // exception from write is not caught here and reaches the caller.
        ar.Close();
    }
    const std::uint64_t length = file.GetLength();
    Bytes bytes(static_cast<std::size_t>(length));
    file.SeekToBegin();
    if (length > 0)
        file.Read(bytes.data(), bytes.size());
    return bytes;
}

std::filesystem::path TempPath(const std::string& name)
{
    return TempFolder() / name;
}

std::filesystem::path WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path path = TempPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, since the last buffered bytes may fail to reach the disk only then.
    Require(bool(out), "cannot write a temporary file");
    return path;
}

Bytes ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace fuzzdrive
