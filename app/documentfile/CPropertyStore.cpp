#include "documentfile/CPropertyStore.h"

#include "documentfile/PropertyCursor.h"

#include <new>

CPropertyGroup* CPropertyStore::AddSection(const FormatId& formatId)
{
    if (CPropertyGroup* existing = GetSection(formatId))
        return existing;
    m_sections.push_back(std::make_unique<CPropertyGroup>(formatId));
    return m_sections.back().get();
}

CPropertyGroup* CPropertyStore::GetSection(const FormatId& formatId) const
{
    for (const auto& section : m_sections) {
        if (section->GetFormatID() == formatId)
            return section.get();
    }
    return nullptr;
}

void CPropertyStore::RemoveAll()
{
    m_sections.clear();
}

int CPropertyStore::WriteToStream(CFile& stream)
{
    const std::uint64_t start = stream.GetPosition();
    const auto count = static_cast<std::uint32_t>(m_sections.size());
    if (!propertyio::WriteU16(stream, m_byteOrder) || !propertyio::WriteU16(stream, m_formatVersion)
        || !propertyio::WriteU32(stream, m_osVersion) || !propertyio::Write(stream, m_classId.data(), m_classId.size())
        || !propertyio::WriteU32(stream, count))
        return 0;

    // The section list is filled through a cursor while each section follows at the
    // position reached so far.
    PropertyCursor list(stream);
    if (!propertyio::SeekTo(stream, start + 28 + 20 * std::uint64_t(count)))
        return 0;
    for (const auto& section : m_sections) {
        const std::uint64_t offset = stream.GetPosition() - start;
        if (!list.Write(section->GetFormatID().data(), 16) || !list.WriteU32(static_cast<std::uint32_t>(offset)))
            return 0;
        if (!section->WriteToStream(stream))
            return 0;
    }
    return 1;
}

int CPropertyStore::ReadFromStream(CFile& stream)
{
    const std::uint64_t start = stream.GetPosition();
    RemoveAll();
    std::uint16_t byteOrder = 0;
    std::uint16_t formatVersion = 0;
    std::uint32_t osVersion = 0;
    FormatId classId{};
    std::uint32_t count = 0;
    if (!propertyio::ReadU16(stream, byteOrder) || !propertyio::ReadU16(stream, formatVersion)
        || !propertyio::ReadU32(stream, osVersion) || !propertyio::Read(stream, classId.data(), classId.size())
        || !propertyio::ReadU32(stream, count))
        return 0;
    // Every number of the set is little-endian; a set of the other byte order cannot
    // be read as one.
    if (byteOrder != byteOrderMark)
        return 0;
    m_formatVersion = formatVersion;
    m_osVersion = osVersion;
    m_classId = classId;

    // Sections are disjoint parts of the stream, so together they never take more
    // than its length: a list naming one section again and again is refused before it
    // can multiply it in memory.
    const std::uint64_t setLength = stream.GetLength() - start;
    std::uint64_t sectionBytes = 0;
    PropertyCursor list(stream);
    for (std::uint32_t i = 0; i < count; ++i) {
        FormatId formatId{};
        std::uint32_t offset = 0;
        if (!list.Read(formatId.data(), formatId.size()) || !list.ReadU32(offset))
            return 0;
        try {
            auto section = std::make_unique<CPropertyGroup>(formatId);
            const int read = section->ReadFromStream(stream, start + offset);
            sectionBytes += section->GetSize();
            m_sections.push_back(std::move(section));
            if (!read || sectionBytes > setLength)
                return 0;
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    return 1;
}
