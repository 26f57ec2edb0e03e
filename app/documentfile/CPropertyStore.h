#pragma once
// A property set in memory: the header (byte order, format version, OS version, class
// id) and its sections, read from and written to one stream in the OLE property-set
// layout.
#include "documentfile/CPropertyGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPropertyStore {
public:
    static constexpr std::uint16_t byteOrderMark = 0xFFFE;
    // Low word: the Windows version the set claims to come from (4.0, the 32-bit
    // Windows the file format was made for; there is none here to ask); high word 2:
    // 32-bit Windows.
    static constexpr std::uint32_t defaultOSVersion = (0x0004 & 0xFFFF) | 0x20000;

    CPropertyStore() = default;
    CPropertyStore(const CPropertyStore&) = delete;
    CPropertyStore& operator=(const CPropertyStore&) = delete;
    CPropertyStore(CPropertyStore&&) = default;
    CPropertyStore& operator=(CPropertyStore&&) = default;
    virtual ~CPropertyStore() = default;

    void SetFormatVersion(std::uint16_t version) { m_formatVersion = version; }
    void SetOSVersion(std::uint32_t version) { m_osVersion = version; }
    void SetClassID(const FormatId& classId) { m_classId = classId; }
    std::uint16_t GetByteOrder() const { return m_byteOrder; }
    std::uint16_t GetFormatVersion() const { return m_formatVersion; }
    std::uint32_t GetOSVersion() const { return m_osVersion; }
    const FormatId& GetClassID() const { return m_classId; }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_sections.size()); }

    // The section with this format id, appended when there is none yet.
    CPropertyGroup* AddSection(const FormatId& formatId);
    // The section whose format id matches in all 16 bytes; nullptr when absent.
    CPropertyGroup* GetSection(const FormatId& formatId) const;
    const std::vector<std::unique_ptr<CPropertyGroup>>& Sections() const { return m_sections; }
    void RemoveAll();

    // Writes the set at the stream's position: the 28-byte header, the section list
    // (format id and offset from the set's start) and the sections after it. 1 on
    // success.
    int WriteToStream(CFile& stream);
    // Reads a set from the stream's position, replacing the sections. A set of the
    // other byte order, a section list or section past the end of the stream, or any
    // short read fails with 0, leaving what was read so far.
    int ReadFromStream(CFile& stream);

private:
    std::uint16_t m_byteOrder = byteOrderMark;
    std::uint16_t m_formatVersion = 0;
    std::uint32_t m_osVersion = defaultOSVersion;
    FormatId m_classId{};
    std::vector<std::unique_ptr<CPropertyGroup>> m_sections;
};
