/*
 * Manages a block of constructed colours of which the first `m_size` are in use. Adding and
 * inserting go through SetSize, the place where storage grows; removing moves colours down and
 * keeps the storage. Reading an archive empties the array, then appends colour by colour.
 */
#include "color/CNamedColorArray.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <algorithm>

KV_IMPLEMENT_SERIAL(CNamedColorArray, CObject, 1)

CNamedColorArray& CNamedColorArray::operator=(const CNamedColorArray& other)
{
    if (this == &other)
        return *this;
    // Dropping the old storage first makes the next call allocate exactly the other array's size.
    // The grow-by value is not copied.
    RemoveAll();
    SetSize(other.m_size);
    for (int i = 0; i < other.m_size; ++i)
        m_slots[i] = other.m_slots[i];
    return *this;
}

void CNamedColorArray::SetSize(int size, int growBy)
{
    if (growBy != -1)
        m_growBy = growBy;
    size = std::max(size, 0);
    if (size == 0) {
        // Swapping with an empty vector releases the memory, which clear() need not do.
        std::vector<CNamedColor>().swap(m_slots);
        m_size = 0;
        return;
    }
    if (m_slots.empty()) {
        m_slots.resize(size);
    } else if (size > Capacity()) {
        // With capacity 10 and grow-by 5, asking for 11 allocates 15. With grow-by 0 it allocates
        // 11, so every further Add reallocates and copies.
        std::vector<CNamedColor> grown(std::max(size, Capacity() + m_growBy));
        for (int i = 0; i < m_size; ++i)
            grown[i] = m_slots[i];
        m_slots.swap(grown);
    }
    m_size = size;
}

void CNamedColorArray::FreeExtra()
{
    if (m_size == Capacity())
        return;
    if (m_size == 0) {
        std::vector<CNamedColor>().swap(m_slots);
        return;
    }
    std::vector<CNamedColor> exact(m_slots.begin(), m_slots.begin() + m_size);
    m_slots.swap(exact);
}

void CNamedColorArray::SetAtGrow(int index, const CNamedColor& color)
{
    // An index beyond the end leaves a gap: size 5 and index 8 give size 9, with slots 5 to 7 not
    // assigned here.
    if (index >= m_size)
        SetSize(index + 1);
    m_slots[index] = color;
}

int CNamedColorArray::Add(const CNamedColor& color)
{
    const int index = m_size;
    SetAtGrow(index, color);
    return index;
}

void CNamedColorArray::InsertAt(int index, const CNamedColor& color, int count)
{
    if (count <= 0)
        return;
    // The colour may be one of ours, which growing moves.
    const CNamedColor inserted(color);
    if (index >= m_size) {
        SetSize(index + count);
    } else {
        const int oldSize = m_size;
        SetSize(m_size + count);
        // Runs from the top down so that no colour is overwritten before it has moved: with size
        // 3, index 1 and count 2, slot 2 goes to 4, then 1 to 3.
        for (int i = oldSize - 1; i >= index; --i)
            m_slots[i + count] = m_slots[i];
    }
    for (int i = index; i < index + count; ++i)
        m_slots[i] = inserted;
}

void CNamedColorArray::InsertAt(int index, const CNamedColorArray& other)
{
    if (other.m_size == 0)
        return;
    if (&other == this) {
        // Making room would shift the very colours being inserted, so they are taken from a copy.
        CNamedColorArray copy;
        copy = *this;
        InsertAt(index, copy);
        return;
    }
    // Opens the gap with the first colour as filler; the loop then puts the real colours in.
    InsertAt(index, other.m_slots[0], other.m_size);
    for (int i = 0; i < other.m_size; ++i)
        m_slots[index + i] = other.m_slots[i];
}

void CNamedColorArray::RemoveAt(int index, int count)
{
    // `index + count` must not exceed the size, or the size would drop too far. With size 5, index
    // 1 and count 2, slots 3 and 4 move to 1 and 2.
    for (int i = index + count; i < m_size; ++i)
        m_slots[i - count] = m_slots[i];
    m_size -= count;
}

int CNamedColorArray::FindName(const std::string& name) const
{
    for (int i = 0; i < m_size; ++i)
        if (m_slots[i].GetName() == name)
            return i;
    return -1;
}

void CNamedColorArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << std::uint32_t(m_size);
        for (int i = 0; i < m_size; ++i)
            m_slots[i].Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CNamedColorArray::DeserializeVersion1(CArchive& ar)
{
    std::uint32_t count = 0;
    ar >> count;
    // The array grows with the colours actually read, so that a damaged count fails at
    // the end of the data instead of reserving room for billions of colours first.
    RemoveAll();
    for (std::uint32_t i = 0; i < count; ++i) {
        CNamedColor color;
        color.Serialize(ar);
        Add(color);
    }
}
