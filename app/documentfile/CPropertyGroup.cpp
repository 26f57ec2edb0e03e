/*
 * Holds one section's properties and name dictionary and converts them to and from a stream. On
 * writing, a table of ids and offsets is filled through a cursor while the values go out behind
 * it, and the size is put in the header last. On reading, each table entry leads either to the
 * dictionary or to an ordinary item. The dictionary lives in m_names and m_sectionName; an item
 * with id 0 only gives it a place in the table.
 */
#include "documentfile/CPropertyGroup.h"

#include "documentfile/PropertyCursor.h"

#include <algorithm>
#include <new>

namespace {

// Dictionary names are stored with at most 255 bytes, terminator included when it fits.
constexpr std::uint32_t longestStoredName = 255;

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through and the
// result does not depend on the locale.
std::string LowerCase(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool WriteName(CFile& stream, std::uint32_t id, const std::string& name)
{
    // A 3-byte name is stored as 4 bytes and a 254-byte name as 255, both with terminator; a
    // 300-byte name is cut to its first 255 bytes and has none.
    const std::uint32_t length = static_cast<std::uint32_t>(std::min<std::size_t>(name.size() + 1, longestStoredName));
    // c_str() carries the terminator that a name shorter than 255 bytes is stored with.
    return propertyio::WriteU32(stream, id) && propertyio::WriteU32(stream, length)
        && propertyio::Write(stream, name.c_str(), length);
}

} // namespace

CPropertyGroup::CPropertyGroup(const FormatId& formatId)
    : m_formatId(formatId)
{
}

// Returns the first match. Reading appends items without looking for repeated ids, so the earliest
// wins, and SetProperty updates that same one. The group keeps ownership, so the pointer ends with
// RemoveAll.
const CPropertyItem* CPropertyGroup::FindProperty(std::uint32_t id) const
{
    for (const auto& item : m_properties) {
        if (item->GetPropertyID() == id)
            return item.get();
    }
    return nullptr;
}

int CPropertyGroup::SetProperty(std::uint32_t id, const void* value, std::uint32_t type)
{
    for (auto& item : m_properties) {
        if (item->GetPropertyID() == id)
            return item->Set(id, value, type);
    }
    try {
        auto item = std::make_unique<CPropertyItem>();
        // The item joins the list only after Set accepts it, so a refused value leaves the list as
        // it was.
        if (!item->Set(id, value, type))
            return 0;
        m_properties.push_back(std::move(item));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

const void* CPropertyGroup::GetProperty(std::uint32_t id, std::size_t* size) const
{
    const CPropertyItem* item = FindProperty(id);
    return item ? item->Get(size) : nullptr;
}

// The dictionary and the section name stay in place.
void CPropertyGroup::RemoveAll()
{
    m_properties.clear();
}

// The name is the key, so several names may share an id, but a repeated name keeps its first id:
// after "Owner" with 5, adding "OWNER" with 6 returns 0.
int CPropertyGroup::AddName(std::uint32_t id, const std::string& name)
{
    try {
        return m_names.emplace(LowerCase(name), id).second ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int CPropertyGroup::WriteToStream(CFile& stream)
{
    // Property 0 is missing after ReadFromStream, which fills the dictionary without making an
    // item. It must exist before the count is taken, or the table would have no entry for the
    // dictionary.
    if (!FindProperty(0) && !SetProperty(0, nullptr, 0))
        return 0;

    const std::uint64_t start = stream.GetPosition();
    const auto count = static_cast<std::uint32_t>(m_properties.size());
    // The size is not known yet, so a 0 holds its place until the end.
    if (!propertyio::WriteU32(stream, 0) || !propertyio::WriteU32(stream, count))
        return 0;
    if (count > 0) {
        // The table is filled through a cursor while each value follows at the
        // position reached so far.
        PropertyCursor table(stream);
        // Values begin after the 8 header bytes and 8 bytes for each table entry: with 3
        // properties, at offset 32.
        if (!propertyio::SeekTo(stream, start + 8 + 8 * std::uint64_t(count)))
            return 0;
        for (const auto& item : m_properties) {
            // Offsets count from the section's start, not the stream's, and are taken before the
            // value moves the position.
            const std::uint64_t offset = stream.GetPosition() - start;
            if (!table.WriteU32(item->GetPropertyID()) || !table.WriteU32(static_cast<std::uint32_t>(offset)))
                return 0;
            const int written = item->GetPropertyID() == 0 ? WriteDictionary(stream) : item->WriteToStream(stream);
            if (!written)
                return 0;
        }
    }
    const std::uint64_t end = stream.GetPosition();
    m_size = static_cast<std::uint32_t>(end - start);
    PropertyCursor header(stream, start);
    return header.WriteU32(m_size) && header.WriteU32(count);
}

int CPropertyGroup::WriteDictionary(CFile& stream) const
{
    // The section name is an entry too, written first under id 0, hence the extra one: two names
    // give a count of 3.
    if (!propertyio::WriteU32(stream, static_cast<std::uint32_t>(m_names.size() + 1)))
        return 0;
    if (!WriteName(stream, 0, m_sectionName))
        return 0;
    for (const auto& [name, id] : m_names) {
        if (!WriteName(stream, id, name))
            return 0;
    }
    return 1;
}

int CPropertyGroup::ReadFromStream(CFile& stream, std::uint64_t start)
{
    RemoveAll();
    std::uint32_t size = 0;
    std::uint32_t count = 0;
    if (!propertyio::SeekTo(stream, start) || !propertyio::ReadU32(stream, size) || !propertyio::ReadU32(stream, count))
        return 0;
    // Both header words were read, so start lies inside the stream and the subtraction below
    // cannot wrap.
    m_size = size;
    // A section lies inside its stream.
    if (std::uint64_t(size) > stream.GetLength() - start)
        return 0;

    // The values of a section are disjoint parts of it, so together they never take
    // more than its size: a table whose entries point at the same bytes again and
    // again is refused before it can multiply them in memory.
    std::uint64_t valueBytes = 0;
    PropertyCursor table(stream);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        std::uint32_t offset = 0;
        if (!table.ReadU32(id) || !table.ReadU32(offset))
            return 0;
        // Each value is found by its own offset, so values need not follow the table's order.
        if (!propertyio::SeekTo(stream, start + offset))
            return 0;
        if (id == 0) {
            if (!ReadDictionary(stream))
                return 0;
        } else {
            try {
                // The id stands in the table, not with the value, and
                // CPropertyItem::ReadFromStream does not set it, so it is given here.
                auto item = std::make_unique<CPropertyItem>(id, nullptr, 0);
                if (!item->ReadFromStream(stream))
                    return 0;
                m_properties.push_back(std::move(item));
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
        // The position is now just past the value, without its padding. In a section of size 100,
        // two entries pointing at one 60-byte value reach 120 and fail.
        valueBytes += stream.GetPosition() - (start + offset);
        if (valueBytes > size)
            return 0;
    }
    return 1;
}

int CPropertyGroup::ReadDictionary(CFile& stream)
{
    std::uint32_t entries = 0;
    if (!propertyio::ReadU32(stream, entries))
        return 0;
    bool sawSectionName = false;
    for (std::uint32_t i = 0; i < entries; ++i) {
        std::uint32_t id = 0;
        std::uint32_t length = 0;
        if (!propertyio::ReadU32(stream, id) || !propertyio::ReadU32(stream, length))
            return 0;
        // Checked before the string is made, so a false length cannot ask for more memory than the
        // stream has bytes left.
        if (length > propertyio::Remaining(stream))
            return 0;
        std::string name(length, '\0');
        if (!propertyio::Read(stream, name.data(), length))
            return 0;
        // Drops the terminator and whatever follows it; a name stored without one is kept whole.
        name.resize(std::min(name.find('\0'), name.size()));
        // Only the first entry with id 0 names the section; later ones become ordinary names.
        // AddName's result is ignored, so a repeated name does not fail the read.
        if (id == 0 && !sawSectionName) {
            m_sectionName = name;
            sawSectionName = true;
        } else {
            AddName(id, name);
        }
    }
    return 1;
}
