#pragma once
// One section of a property set: its format id, its properties in insertion order and
// its name dictionary (stored as property 0).
#include "documentfile/CPropertyItem.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using FormatId = std::array<unsigned char, 16>;

class CPropertyGroup {
public:
    explicit CPropertyGroup(const FormatId& formatId);

    const FormatId& GetFormatID() const { return m_formatId; }
    // Section size in bytes as last read or written.
    std::uint32_t GetSize() const { return m_size; }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_properties.size()); }

    // Sets an existing property or appends a new one; 1, or 0 when the value is refused.
    int SetProperty(std::uint32_t id, const void* value, std::uint32_t type);
    // The value as CPropertyItem::Get gives it; nullptr when there is no such property.
    const void* GetProperty(std::uint32_t id, std::size_t* size) const;
    const CPropertyItem* FindProperty(std::uint32_t id) const;
    const std::vector<std::unique_ptr<CPropertyItem>>& Properties() const { return m_properties; }
    // Deletes every property.
    void RemoveAll();

    // Adds the name, in lower case, unless the dictionary holds it already; 1 when added.
    int AddName(std::uint32_t id, const std::string& name);
    const std::map<std::string, std::uint32_t>& Names() const { return m_names; }
    const std::string& GetSectionName() const { return m_sectionName; }
    void SetSectionName(const std::string& name) { m_sectionName = name; }

    // Writes the section at the stream's position: size and count, the table of
    // (id, offset) pairs, then the values, property 0 as the dictionary. Property 0 is
    // made to exist first, so every written section carries a dictionary. 1 on success.
    int WriteToStream(CFile& stream);
    // Reads the section at `start`, the stream's position; property 0 fills the
    // dictionary and the section name, every other property is appended. 1 on success;
    // a failure leaves what was read so far.
    int ReadFromStream(CFile& stream, std::uint64_t start);

private:
    int WriteDictionary(CFile& stream) const;
    int ReadDictionary(CFile& stream);

    FormatId m_formatId;
    std::uint32_t m_size = 0;
    std::vector<std::unique_ptr<CPropertyItem>> m_properties;
    std::map<std::string, std::uint32_t> m_names;
    std::string m_sectionName;
};
