#pragma once
// A byte file with a position: a disk file here; memory files and compound-file
// streams derive from it. Errors throw CFileException.
#include <cstdint>
#include <string>

class CFileException;

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(const std::string& path, unsigned flags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens the file; on failure fills `error` (when given) and returns false.
    virtual bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);

    // Reads up to `count` bytes and returns how many were read (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t count);
    virtual void Write(const void* buffer, std::size_t count);
    virtual std::uint64_t Seek(std::int64_t offset, SeekPosition from);
    std::uint64_t SeekToBegin() { return Seek(0, begin); }
    std::uint64_t SeekToEnd() { return Seek(0, end); }
    virtual std::uint64_t GetPosition() const;
    virtual std::uint64_t GetLength() const;
    virtual void SetLength(std::uint64_t length);
    virtual void Flush();
    virtual void Close();
    // Closes without reporting errors.
    virtual void Abort();

    const std::string& GetFilePath() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }

protected:
    void ThrowErrno(int error) const;

    int m_fd = -1;
    std::string m_path;
};
