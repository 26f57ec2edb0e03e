#pragma once
// A file held in memory: archives of clipboard data, in-memory pictures, tests.
#include "afx/CFile.h"

#include <vector>

class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<unsigned char> bytes) : m_data(std::move(bytes)) {}

    bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* buffer, std::size_t count) override;
    std::uint64_t Seek(std::int64_t offset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return m_position; }
    std::uint64_t GetLength() const override { return m_data.size(); }
    void SetLength(std::uint64_t length) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

    const std::vector<unsigned char>& Data() const { return m_data; }
    // Takes the bytes out, leaving the file empty.
    std::vector<unsigned char> Detach();

private:
    std::vector<unsigned char> m_data;
    std::size_t m_position = 0;
};
