#pragma once
// A CFile over one stream of a compound file held in memory, so that archives read
// and write streams. Writes change the tree at once; the disk changes only when the
// compound file is committed. Close and Abort do nothing: the bytes belong to the
// tree. Errors throw CFileException named after the stream.
#include "afx/CFile.h"

#include <memory>
#include <vector>

namespace platform {

class StreamFile : public CFile {
public:
    using Bytes = std::vector<unsigned char>;

    StreamFile(std::string name, std::shared_ptr<Bytes> bytes, bool readOnly);

    // A stream file is made by its storage; opening it by path is not supported.
    bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_bytes->size(); }
    void SetLength(std::uint64_t length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::string& Name() const { return m_path; }
    bool IsReadOnly() const { return m_readOnly; }

    // The largest stream the file format holds: its sizes are 32-bit.
    static constexpr std::uint64_t maxLength = 0xFFFFFFFFu;

private:
    void CheckWritable() const;

    std::shared_ptr<Bytes> m_bytes;
    std::uint64_t m_position = 0;
    bool m_readOnly;
};

} // namespace platform
