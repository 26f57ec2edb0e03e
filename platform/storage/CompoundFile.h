#pragma once
// A compound file (structured storage) held in memory as a tree of storages and
// streams. Open reads the whole file; nothing touches the disk again until Commit,
// which replaces the file as ReplaceFile does (system/FileReplacement.h): through a
// temporary file beside it, renamed over it, so that a failed commit leaves the old
// file as it was; a symbolic link is followed to the file it leads to. A file that is
// never committed stays unchanged on disk.
//
// Errors: every failure throws COleException whose m_sc is a StorageStatus code and
// whose what() names the file and the reason; nothing here returns a null pointer.
// Stream functions of Storage throw CFileException instead (see Storage.h).
//
// A file counts as writable when the process may write it and it has at least one
// write permission bit, so a file without write bits is read-only even for root,
// like a file with the read-only attribute.
#include "storage/Storage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class CompoundFile {
public:
    enum class FileKind {
        compound, // begins with the compound-file signature
        flat, // readable, but not a compound file (an empty file is flat)
        missing, // missing or unreadable
    };
    enum class Access { readWrite, readOnly };

    // What kind of file lies at the path.
    static FileKind Probe(const std::string& path);
    // The length of a file that ends before the last sector its header and allocation
    // table use, or of one that holds the start of the signature and ends inside the
    // header: the byte it was cut short at. None for a whole file, and for one that
    // cannot be read or is no compound file at all.
    static std::optional<std::uint64_t> CutShortAt(const std::string& path);

    // A new, empty tree for the path; the file is written by the first Commit, which
    // replaces any file already there. Fails at once when the target is a read-only
    // file or the folder does not exist.
    static std::unique_ptr<CompoundFile> Create(const std::string& path);
    // Reads an existing compound file. readWrite fails (accessDenied) when the file is
    // not writable, so callers can fall back to readOnly; a read-only tree refuses
    // every change and Commit.
    static std::unique_ptr<CompoundFile> Open(const std::string& path, Access access);
    // Presents any file's bytes as the one stream "CONTENTS" of a new tree, the way a
    // flat file is converted to a compound file. The file on disk changes only if a
    // read-write tree is committed, which writes it as a compound file.
    static std::unique_ptr<CompoundFile> OpenFlat(const std::string& path, Access access);

    CompoundFile(const CompoundFile&) = delete;
    CompoundFile& operator=(const CompoundFile&) = delete;
    ~CompoundFile();

    Storage& Root() { return *m_root; }
    const Storage& Root() const { return *m_root; }
    bool IsReadOnly() const { return m_root->IsReadOnly(); }
    const std::string& Path() const { return m_path; }

    // Writes the whole tree over the file at Path(), atomically, after removing what
    // commits of the same file that ended half way left beside it.
    void Commit();

private:
    CompoundFile(std::string path, bool readOnly);

    std::string m_path;
    std::unique_ptr<Storage> m_root;
};

} // namespace platform
