#include "storage/CompoundFile.h"

#include "afx/Exceptions.h"
#include "storage/GsfCodec.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes a new temporary file beside the target, with the default permissions.
int MakeTemporary(const std::string& target, std::string& tempPath)
{
    const std::filesystem::path path(target);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                      static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
        tempPath = (folder / ("." + path.filename().string() + suffix)).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            ThrowErrno(errno, "cannot write " + target);
    }
    throw COleException(StorageStatus::writeFault, "cannot write " + target + ": no free temporary name");
}

void SyncFolder(const std::string& target)
{
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CompoundFile::CompoundFile(std::string path, bool readOnly)
    : m_path(std::move(path)), m_root(std::make_unique<Storage>(rootName, readOnly))
{
}

CompoundFile::~CompoundFile() = default;

CompoundFile::FileKind CompoundFile::Probe(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileKind::missing;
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

std::unique_ptr<CompoundFile> CompoundFile::Create(const std::string& path)
{
    CheckTarget(path);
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
    const int mode = CheckTarget(m_path);

    std::string tempPath;
    const int fd = MakeTemporary(m_path, tempPath);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        ThrowErrno(error, "cannot write " + m_path);
    }
    try {
        if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0)
            ThrowErrno(errno, "cannot write " + m_path);
        GsfCodec::Write(*m_root, out, m_path);
        if (std::fflush(out) != 0 || std::ferror(out))
            ThrowErrno(errno ? errno : EIO, "cannot write " + m_path);
        if (::fsync(fd) != 0)
            ThrowErrno(errno, "cannot write " + m_path);
        FILE* closing = out;
        out = nullptr;
        if (std::fclose(closing) != 0)
            ThrowErrno(errno, "cannot write " + m_path);
        if (::rename(tempPath.c_str(), m_path.c_str()) != 0)
            ThrowErrno(errno, "cannot replace " + m_path);
    } catch (...) {
        if (out)
            std::fclose(out);
        ::unlink(tempPath.c_str());
        throw;
    }
    SyncFolder(m_path);
}

} // namespace platform
