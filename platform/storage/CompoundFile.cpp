#include "storage/CompoundFile.h"

#include "afx/Exceptions.h"
#include "storage/GsfCodec.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"
#include "system/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace platform {

namespace {

constexpr unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
const char* const rootName = "Root Entry";
const char* const flatStreamName = "CONTENTS";

[[noreturn]] void ThrowErrno(int error, const std::string& what)
{
    throw COleException(StorageStatus::FromErrno(error), what + ": " + std::strerror(error));
}

[[noreturn]] void ThrowReadOnly(const std::string& path)
{
    throw COleException(StorageStatus::accessDenied, path + " is read-only");
}

bool HasWriteBits(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Checks that the path names a readable regular file, and a writable one if asked.
void CheckExistingFile(const std::string& path, bool writable)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowErrno(errno, "cannot open " + path);
    if (!S_ISREG(st.st_mode))
        throw COleException(StorageStatus::accessDenied, path + " is not a file");
    if (::access(path.c_str(), R_OK) != 0)
        ThrowErrno(errno, "cannot read " + path);
    if (writable && (!HasWriteBits(st) || ::access(path.c_str(), W_OK) != 0))
        ThrowReadOnly(path);
}

// Checks that a commit may replace whatever lies at the path: nothing, or a writable
// file in an existing folder. Returns the permission bits the new file should get, or
// -1 to take the process's defaults.
int CheckTarget(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT)
            ThrowErrno(errno, "cannot write " + path);
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (folder.empty())
            folder = ".";
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            throw COleException(StorageStatus::fileNotFound, "cannot write " + path + ": the folder does not exist");
        return -1;
    }
    if (!S_ISREG(st.st_mode))
        throw COleException(StorageStatus::accessDenied, "cannot write " + path + ": not a file");
    if (!HasWriteBits(st) || ::access(path.c_str(), W_OK) != 0)
        ThrowReadOnly(path);
    return static_cast<int>(st.st_mode & 07777);
}

} // namespace

CompoundFile::CompoundFile(std::string path, bool readOnly)
    : m_path(std::move(path)), m_root(std::make_unique<Storage>(rootName, readOnly))
{
}

CompoundFile::~CompoundFile() = default;

CompoundFile::FileKind CompoundFile::Probe(const std::string& path)
{
    // Only a regular file is looked into: a named pipe would hold the open, or the read,
    // until another program writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileKind::missing;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return FileKind::missing;
    }
    unsigned char head[sizeof signature] = {};
    ssize_t got;
    do {
        got = ::read(fd, head, sizeof head);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got < 0)
        return FileKind::missing;
    if (got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, signature, sizeof head) == 0)
        return FileKind::compound;
    return FileKind::flat;
}

std::optional<std::uint64_t> CompoundFile::CutShortAt(const std::string& path)
{
    // Only a regular file is looked into: a named pipe would hold the open until another
    // program writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(::fdopen(fd, "rb"), std::fclose);
    if (!in) {
        ::close(fd);
        return std::nullopt;
    }
    const std::uint64_t length = static_cast<std::uint64_t>(st.st_size);
    // The header: the signature, then little-endian fields; its first 109 allocation
    // table sectors are listed from byte 76.
    constexpr std::size_t headerSize = 512;
    unsigned char header[headerSize] = {};
    const std::size_t got = std::fread(header, 1, headerSize, in.get());
    if (got == 0 || std::memcmp(header, signature, std::min(got, sizeof signature)) != 0)
        return std::nullopt;
    if (got < headerSize)
        return length;
    const auto u16 = [](const unsigned char* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; };
    const auto u32 = [](const unsigned char* p) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    };
    const std::uint32_t shift = u16(header + 30);
    if (shift != 9 && shift != 12)
        return std::nullopt; // not a sector size of this format: damaged, not cut short
    const std::uint64_t sectorSize = std::uint64_t(1) << shift;
    // Sector n starts at (n + 1) * sectorSize; the header fills sector -1.
    if (length < sectorSize)
        return length;
    const std::uint64_t sectorsInFile = length / sectorSize - 1;
    constexpr std::uint32_t lastRegular = 0xFFFFFFFAu; // above: free, end of chain and markers
    constexpr std::uint32_t freeSector = 0xFFFFFFFFu;
    // The allocation table's own sectors: those listed in the header, then those of the
    // chain of further lists (each sector's last entry leads to the next).
    // A table of more sectors than the file holds is damaged: only as many are looked at,
    // which bounds the work a damaged header can ask for.
    std::vector<std::uint32_t> tableSectors;
    const std::uint64_t tableCount = std::min<std::uint64_t>(u32(header + 44), sectorsInFile + 1);
    for (std::uint32_t i = 0; i < 109 && tableSectors.size() < tableCount; ++i)
        tableSectors.push_back(u32(header + 76 + 4 * i));
    std::vector<unsigned char> sector(static_cast<std::size_t>(sectorSize));
    const auto readSector = [&](std::uint32_t index) {
        if (index > lastRegular || index >= sectorsInFile)
            return false;
        return ::fseeko(in.get(), off_t((std::uint64_t(index) + 1) * sectorSize), SEEK_SET) == 0
               && std::fread(sector.data(), 1, sector.size(), in.get()) == sector.size();
    };
    std::uint64_t needed = 0; // the sectors the file must hold, counted from sector 0
    const auto uses = [&](std::uint32_t index) {
        if (index <= lastRegular)
            needed = std::max<std::uint64_t>(needed, std::uint64_t(index) + 1);
    };
    const std::uint32_t entriesPerSector = static_cast<std::uint32_t>(sectorSize / 4);
    std::uint32_t further = u32(header + 68);
    for (std::uint64_t lists = std::min<std::uint64_t>(u32(header + 72), sectorsInFile + 1);
         lists > 0 && tableSectors.size() < tableCount; --lists) {
        uses(further);
        if (!readSector(further))
            break;
        for (std::uint32_t i = 0; i + 1 < entriesPerSector && tableSectors.size() < tableCount; ++i)
            tableSectors.push_back(u32(sector.data() + 4 * i));
        further = u32(sector.data() + 4 * (entriesPerSector - 1));
    }
    // Every sector the table marks in use must lie in the file.
    for (std::size_t t = 0; t < tableSectors.size(); ++t) {
        uses(tableSectors[t]);
        if (!readSector(tableSectors[t]))
            continue;
        for (std::uint32_t i = 0; i < entriesPerSector; ++i)
            if (u32(sector.data() + 4 * i) != freeSector)
                uses(static_cast<std::uint32_t>(std::min<std::uint64_t>(t * entriesPerSector + i, lastRegular)));
    }
    if (needed > sectorsInFile)
        return length;
    return std::nullopt;
}

std::unique_ptr<CompoundFile> CompoundFile::Create(const std::string& path)
{
    CheckTarget(LinkTarget(path).string());
    return std::unique_ptr<CompoundFile>(new CompoundFile(path, false));
}

std::unique_ptr<CompoundFile> CompoundFile::Open(const std::string& path, Access access)
{
    const bool readOnly = access == Access::readOnly;
    CheckExistingFile(path, !readOnly);
    if (Probe(path) != FileKind::compound)
        throw COleException(StorageStatus::invalidHeader, path + " is not a compound file");
    std::unique_ptr<CompoundFile> file(new CompoundFile(path, readOnly));
    GsfCodec::Read(path, *file->m_root);
    return file;
}

std::unique_ptr<CompoundFile> CompoundFile::OpenFlat(const std::string& path, Access access)
{
    const bool readOnly = access == Access::readOnly;
    CheckExistingFile(path, !readOnly);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        ThrowErrno(error.value(), "cannot read " + path);
    if (size > StreamFile::maxLength)
        throw COleException(StorageStatus::mediumFull, path + " is too large for one stream");

    auto bytes = std::make_shared<Storage::Bytes>(static_cast<std::size_t>(size));
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        ThrowErrno(errno, "cannot read " + path);
    const std::size_t got = bytes->empty() ? 0 : std::fread(bytes->data(), 1, bytes->size(), in);
    const bool failed = std::ferror(in) != 0 || got != bytes->size() || std::fgetc(in) != EOF;
    std::fclose(in);
    if (failed)
        throw COleException(StorageStatus::readFault, "cannot read " + path + ": it changed while being read");

    std::unique_ptr<CompoundFile> file(new CompoundFile(path, readOnly));
    Storage::Element& element = file->m_root->m_elements.emplace_back();
    element.name = flatStreamName;
    element.stream = std::move(bytes);
    return file;
}

void CompoundFile::Commit()
{
    if (IsReadOnly())
        ThrowReadOnly(m_path);
    // A link is saved through: the file it leads to is replaced and the link stays.
    const std::string target = LinkTarget(m_path).string();
    const int mode = CheckTarget(target);
    RemoveLeftoverTemporaries(target);
    try {
        ReplaceFile(target, mode, [&](std::FILE* out) { GsfCodec::Write(*m_root, out, m_path); });
    } catch (const std::system_error& e) {
        throw COleException(StorageStatus::FromErrno(e.code().value()), e.what());
    }
}

} // namespace platform
