/*
 * Holds a property's value as the bytes that follow its type word and moves it between memory and
 * a stream. Accepted types follow one of three size rules: fixed, byte-counted, or the 16-bit
 * characters of type 31; setting, getting and reading all rest on them. New values are built in a
 * local vector and moved into the members last, so a failed Set or read leaves the item as it was.
 */
#include "documentfile/CPropertyItem.h"

#include "documentfile/PropertyCursor.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr std::uint32_t wideStringType = 31;

// The types for which Set takes a C string. Other counted types, such as 65 and 70, must bring
// their own count. A type with vectorFlag matches none of these, so vectors take the stored-form
// path.
bool IsNarrowString(std::uint32_t type)
{
    return type == 8 || type == 30 || (type >= 66 && type <= 69);
}

bool IsKnown(std::uint32_t type)
{
    // FixedSize(0) returns an optional that holds 0, which still tests as present, so the empty
    // type 0 is accepted.
    return CPropertyItem::FixedSize(type) || CPropertyItem::IsCounted(type) || type == wideStringType;
}

// Bytes of one stored element of a known non-vector type whose count word (for counted
// types) is `count`.
std::uint64_t ElementSize(std::uint32_t type, std::uint32_t count)
{
    if (auto fixed = CPropertyItem::FixedSize(type))
        return *fixed;
    // The 4 is the count word itself. A count of 6 takes 10 bytes for type 30 and 16 for type 31;
    // 64-bit arithmetic keeps a count near 2^32 from wrapping.
    return 4 + (type == wideStringType ? 2 * std::uint64_t(count) : count);
}

// Size of a value given in stored form in memory (the program's own values).
std::size_t StoredSize(const unsigned char* value, std::uint32_t type)
{
    const std::uint32_t element = type & ~CPropertyItem::vectorFlag;
    // There is no length to check against, so the caller must pass a complete value with a correct
    // count.
    if (!(type & CPropertyItem::vectorFlag))
        return static_cast<std::size_t>(ElementSize(element, CPropertyItem::FixedSize(element) ? 0 : propertyio::LoadU32(value)));
    // Elements follow one another without padding, so each count word is found by adding up the
    // sizes before it. Type 0x101E with counts 3 and 2 gives 4 + 7 + 6 = 17.
    const std::uint32_t elements = propertyio::LoadU32(value);
    std::size_t size = 4;
    for (std::uint32_t i = 0; i < elements; ++i) {
        const std::uint32_t count = CPropertyItem::FixedSize(element) ? 0 : propertyio::LoadU32(value + size);
        size += static_cast<std::size_t>(ElementSize(element, count));
    }
    return size;
}

} // namespace

std::optional<std::size_t> CPropertyItem::FixedSize(std::uint32_t type)
{
    switch (type) {
    case 0:
        return 0;
    case 2:
    case 11:
        return 2;
    case 3:
    case 4:
        return 4;
    case 5:
    case 6:
    case 7:
    case 20:
    case 64:
        return 8;
    case 72:
        return 16;
    default:
        return std::nullopt;
    }
}

bool CPropertyItem::IsCounted(std::uint32_t type)
{
    return type == 8 || type == 30 || (type >= 65 && type <= 71) || (type >= 73 && type <= 75);
}

CPropertyItem::CPropertyItem(std::uint32_t id, const void* value, std::uint32_t type)
{
    Set(id, value, type);
}

int CPropertyItem::Set(std::uint32_t id, const void* value, std::uint32_t type)
{
    if (!IsKnown(type & ~vectorFlag))
        return 0;
    std::vector<unsigned char> stored;
    try {
        // A null value is no error: the item takes the id and type and holds no bytes.
        if (value && type != 0) {
            if (IsNarrowString(type)) {
                const auto* text = static_cast<const char*>(value);
                // The count includes the terminator: "abc" is stored as the count 4 and then 4
                // bytes.
                const std::size_t count = std::strlen(text) + 1;
                stored.resize(4 + count);
                propertyio::StoreU32(stored.data(), static_cast<std::uint32_t>(count));
                std::memcpy(stored.data() + 4, text, count);
            } else if (type == wideStringType) {
                const auto* text = static_cast<const char16_t*>(value);
                std::size_t characters = 0;
                while (text[characters])
                    ++characters;
                const std::size_t count = characters + 1;
                stored.resize(4 + 2 * count);
                propertyio::StoreU32(stored.data(), static_cast<std::uint32_t>(count));
                // Written byte by byte, low byte first, so the stored form does not depend on the
                // host. The loop also stores the terminator.
                for (std::size_t i = 0; i < count; ++i) {
                    stored[4 + 2 * i] = static_cast<unsigned char>(text[i]);
                    stored[5 + 2 * i] = static_cast<unsigned char>(text[i] >> 8);
                }
            } else {
                const auto* bytes = static_cast<const unsigned char*>(value);
                stored.assign(bytes, bytes + StoredSize(bytes, type));
            }
        }
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    m_id = id;
    m_type = type;
    m_value = std::move(stored);
    return 1;
}

const void* CPropertyItem::Get(std::size_t* size) const
{
    std::size_t length = 0;
    const unsigned char* value = nullptr;
    if (!IsKnown(m_type & ~vectorFlag))
        return nullptr;
    const bool counted = !(m_type & vectorFlag) && (IsCounted(m_type) || m_type == wideStringType);
    // A counted item that was set without a value has no count word to load, so it yields nullptr
    // and size 0.
    if (counted && m_value.size() >= 4) {
        const std::uint32_t count = propertyio::LoadU32(m_value.data());
        // For these three types the pointer stays at the count word while the size is still the
        // count alone: a count of 10 means 14 stored bytes from that pointer.
        const bool atCount = m_type == 65 || m_type == 70 || m_type == 75;
        value = m_value.data() + (atCount ? 0 : 4);
        length = m_type == wideStringType ? 2 * std::size_t(count) : count;
    } else if (!counted) {
        value = m_value.data();
        length = m_value.size();
    }
    if (size)
        *size = length;
    return value;
}

int CPropertyItem::WriteToStream(CFile& stream) const
{
    if (!IsKnown(m_type & ~vectorFlag))
        return 0;
    static const unsigned char zeros[3] = {};
    // The outer % 4 turns a padding of 4 into 0: a 2-byte value gets 2 zero bytes, an 8-byte value
    // none.
    const std::size_t padding = (4 - m_value.size() % 4) % 4;
    return propertyio::WriteU32(stream, m_type) && propertyio::Write(stream, m_value.data(), m_value.size())
        && propertyio::Write(stream, zeros, padding);
}

int CPropertyItem::ReadFromStream(CFile& stream)
{
    std::uint32_t type = 0;
    if (!propertyio::ReadU32(stream, type))
        return 0;
    const std::uint32_t element = type & ~vectorFlag;
    if (!IsKnown(element))
        return 0;

    // Measure the value through a cursor of its own, reading each count word ahead;
    // nothing is allocated before the whole value is known to lie inside the stream.
    const std::uint64_t available = propertyio::Remaining(stream);
    PropertyCursor ahead(stream);
    std::uint64_t size = 0;
    // A value that is not a vector is measured as a single element.
    std::uint64_t elements = 1;
    if (type & vectorFlag) {
        std::uint32_t count = 0;
        if (!ahead.ReadU32(count))
            return 0;
        size = 4;
        elements = count;
    }
    if (auto fixed = FixedSize(element)) {
        // A 32-bit element count times at most 16 bytes fits easily in 64 bits.
        size += elements * *fixed;
    } else {
        // Each pass adds at least 4 bytes, so stopping once size passes available bounds the loop
        // even for a count of 4294967295.
        for (std::uint64_t i = 0; i < elements && size <= available; ++i) {
            std::uint32_t count = 0;
            if (!ahead.ReadU32(count))
                return 0;
            const std::uint64_t bytes = ElementSize(element, count);
            size += bytes;
            // ElementSize includes the count word the cursor has just read, hence 4 less.
            ahead.Skip(bytes - 4);
        }
    }
    if (size > available)
        return 0;

    std::vector<unsigned char> value;
    try {
        value.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Starts just past the type word, since measuring moved only the cursor, and stops at the
    // value's last byte. Padding stays unread, because the group finds the next value by its
    // offset.
    if (!propertyio::Read(stream, value.data(), value.size()))
        return 0;
    m_type = type;
    m_value = std::move(value);
    return 1;
}
