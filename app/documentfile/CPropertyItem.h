#pragma once
// One property of a property set: its id, its type (a VARTYPE number, 0x1000 marking a
// vector) and its value held exactly in its stored form, without the type word.
//
// Value sizes after the type word (a vector holds a 32-bit element count, then its
// elements):
//   0: nothing; 2, 11: 2 bytes; 3, 4: 4; 5, 6, 7, 20, 64: 8; 72: 16;
//   8, 30, 65 to 71, 73 to 75: a 32-bit byte count n, then n bytes;
//   31: a 32-bit character count n, then 2 n bytes.
// Any other type makes setting, reading or writing the property fail.
#include "afx/CFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CPropertyItem {
public:
    static constexpr std::uint32_t vectorFlag = 0x1000;

    CPropertyItem() = default;
    // Sets the property as Set does; a value Set refuses leaves the item empty.
    CPropertyItem(std::uint32_t id, const void* value, std::uint32_t type);

    // Stores the id and type and copies the value. Strings come as C strings: for
    // types 8, 30 and 66 to 69 the stored value is the count (length + 1) followed by
    // the characters and their terminator; for type 31 the value is a string of
    // 16-bit characters, stored as the count (characters + 1) and the characters with
    // their terminator. Vectors and every other type come already in their stored
    // form. No value, or type 0, leaves the value empty. 1, or 0 for a type outside
    // the size table (the item is then left unchanged).
    int Set(std::uint32_t id, const void* value, std::uint32_t type);

    // The value and its size: past the count for types 8, 30, 66 to 69, 71, 73 and
    // 74 (size = count), for 31 (size = 2 x count); at the count for 65, 70 and 75
    // (size = count); the whole stored value for fixed-size types and vectors.
    // nullptr for a type outside the size table.
    const void* Get(std::size_t* size) const;

    // The type word, the value, then zero bytes up to the next multiple of 4.
    // 1 when every write was complete.
    int WriteToStream(CFile& stream) const;
    // The type word and the value that follows it; 1 on success. A value that runs
    // past the end of the stream, or a type outside the size table, fails with 0.
    int ReadFromStream(CFile& stream);

    std::uint32_t GetPropertyID() const { return m_id; }
    std::uint32_t GetType() const { return m_type; }
    // The value in its stored form.
    const std::vector<unsigned char>& Value() const { return m_value; }

    // Bytes of one value of this (non-vector) type when it has a fixed size.
    static std::optional<std::size_t> FixedSize(std::uint32_t type);
    // Whether the type is a count-prefixed run of bytes (8, 30, 65 to 71, 73 to 75).
    static bool IsCounted(std::uint32_t type);

private:
    std::uint32_t m_id = 0;
    std::uint32_t m_type = 0;
    std::vector<unsigned char> m_value;
};
