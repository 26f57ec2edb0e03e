#pragma once
// The growable array under CSVectorArray and CSVector2DArray: a contiguous block of
// vectors that grows by a fixed step, with an optional hash table through which AddHash
// stores each distinct vector once. The table is open-addressed, sized from the room
// reserved in the array (at most half full, doubled as it fills), and keyed by the
// vector's cell (each coordinate scaled and truncated on its own), so that a lookup
// compares only vectors of the same cell.
//
// The table is not kept in step with the elements: only AddHash enters elements into it;
// emptying the array, assignment and DestroyHashTable discard it. Index arguments are
// not range-checked.
//
// A block can be shared (Share): from then on nobody writes to it, and arrays assigned
// from it read the same block instead of copying it. Whatever hands out an element or
// the block to change (the non-const accessors) or changes the array first gives the
// array a block of its own, so a change never reaches another array. Reads that mean
// to keep sharing go through a const array.
#include "afx/CArchive.h"
#include "afx/CObject.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

template <typename T>
class VectorArray : public CObject {
public:
    static constexpr int defaultGrowBy = 64;

    VectorArray() = default;
    VectorArray(const VectorArray& other) : CObject(other) { *this = other; }
    ~VectorArray() override { SetSize(0, -1); }

    // Drops this array's table and copies the other's elements (not its table); a shared
    // block is shared, not copied.
    VectorArray& operator=(const VectorArray& other)
    {
        if (this == &other)
            return *this;
        SetSize(0, -1);
        if (other.m_shared) {
            m_shared = other.m_shared;
            m_data = other.m_data;
            m_size = m_maxSize = other.m_size;
            return *this;
        }
        SetSize(other.m_size, -1);
        std::copy(other.m_data, other.m_data + other.m_size, m_data);
        return *this;
    }

    // Shares the block: it is never written again, and arrays assigned from this one read
    // it too until they change. The table goes, as nothing may enter the block again.
    void Share()
    {
        DestroyHashTable();
        if (m_shared || !m_data)
            return;
        m_shared = std::shared_ptr<T[]>(m_data);
        m_maxSize = m_size;
    }
    // Whether the block is shared with other arrays (or may be, once assigned from).
    bool IsShared() const { return m_shared != nullptr; }

    int GetSize() const { return m_size; }
    int GetUpperBound() const { return m_size - 1; }
    int GetMaxSize() const { return m_maxSize; }
    T* GetData()
    {
        Unshare();
        return m_data;
    }
    const T* GetData() const { return m_data; }

    // A growBy other than -1 replaces the growth step. 0 frees the block and the table.
    void SetSize(int size, int growBy = -1)
    {
        if (growBy != -1)
            m_growBy = growBy;
        if (size == 0) {
            Release();
            m_size = m_maxSize = 0;
            DestroyHashTable();
            return;
        }
        Unshare();
        if (!m_data) {
            Reallocate(size);
        } else if (size > m_maxSize) {
            Reallocate(std::max(size, m_maxSize + m_growBy));
        }
        m_size = size;
    }
    // Reserves room for n elements and the growth step, unless the block is larger.
    void SetMaxSize(int n)
    {
        Unshare();
        if (n + m_growBy >= m_maxSize)
            Reallocate(n + m_growBy);
    }
    void FreeExtra()
    {
        if (m_size == 0) {
            Release();
            m_maxSize = 0;
        } else if (m_size != m_maxSize) {
            Reallocate(m_size);
        }
    }
    void RemoveAll() { SetSize(0, -1); }

    T GetAt(int i) const { return m_data[i]; }
    const T& operator[](int i) const { return m_data[i]; }
    T& operator[](int i) { return ElementAt(i); }
    T& ElementAt(int i)
    {
        Unshare();
        return m_data[i];
    }
    T* GetElement(int i) { return &ElementAt(i); }
    // The element to read, without giving the array a block of its own.
    const T& ElementAt(int i) const { return m_data[i]; }
    void SetAt(int i, const T& v) { ElementAt(i) = v; }
    void SetAtGrow(int i, const T& v)
    {
        const T value = v; // v may be an element of this array, moved by the growth
        if (i >= m_size)
            SetSize(i + 1, -1);
        else
            Unshare();
        m_data[i] = value;
    }
    int Add(const T& v)
    {
        const int index = m_size;
        if (index < m_maxSize && !m_shared) {
            m_data[index] = v;
            m_size = index + 1;
        } else {
            SetAtGrow(index, v);
        }
        return index;
    }
    // Inserts count copies of v before element i; past the end the array grows to i + count.
    void InsertAt(int i, const T& v, int count = 1)
    {
        const T value = v; // v may be an element of this array
        if (i >= m_size) {
            SetSize(i + count, -1);
        } else {
            const int oldSize = m_size;
            SetSize(m_size + count, -1);
            std::copy_backward(m_data + i, m_data + oldSize, m_data + oldSize + count);
        }
        std::fill(m_data + i, m_data + i + count, value);
    }
    // Inserts all of the other array's elements before element i.
    void InsertAt(int i, const VectorArray* other)
    {
        if (!other || other->m_size == 0)
            return;
        const std::vector<T> elements(other->m_data, other->m_data + other->m_size);
        InsertAt(i, elements[0], int(elements.size()));
        std::copy(elements.begin(), elements.end(), m_data + i);
    }
    void RemoveAt(int i, int count = 1)
    {
        Unshare();
        std::copy(m_data + i + count, m_data + m_size, m_data + i);
        m_size -= count;
    }

    // Discards an existing table and makes an empty one; 0 when it cannot be allocated.
    int CreateHashTable()
    {
        DestroyHashTable();
        try {
            m_hashTable = std::make_unique<HashTable>();
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return 1;
    }
    int DestroyHashTable()
    {
        m_hashTable.reset();
        return 1;
    }
    bool HasHashTable() const { return m_hashTable != nullptr; }

protected:
    // The index of an element of the same cell equal to v, or else v appended and entered
    // in the table.
    template <typename Equal>
    int AddHashed(const T& v, std::uint64_t cell, Equal equal)
    {
        if (!m_hashTable && !CreateHashTable())
            throw std::bad_alloc();
        HashTable& table = *m_hashTable;
        if (2 * (table.count + 1) > table.slots.size())
            Rehash(table, std::max<std::size_t>(2 * table.slots.size(), 2 * std::size_t(std::max(m_maxSize, 32))));
        const std::size_t mask = table.slots.size() - 1;
        std::size_t slot = Spread(cell) & mask;
        for (; table.slots[slot].index >= 0; slot = (slot + 1) & mask)
            if (table.slots[slot].cell == cell && equal(m_data[table.slots[slot].index], v))
                return table.slots[slot].index;
        const int index = Add(v);
        table.slots[slot] = {cell, index};
        ++table.count;
        return index;
    }

    // One coordinate's share of a cell: the scaled value truncated towards zero
    // to 64 bits, low 32 bits kept. Values beyond the 64-bit range (and NaN) saturate.
    static std::uint32_t HashTerm(double value)
    {
        constexpr double limit = 9223372036854775807.0;
        std::int64_t whole = 0;
        if (value >= limit)
            whole = INT64_MAX;
        else if (value <= -limit)
            whole = INT64_MIN;
        else if (value == value)
            whole = static_cast<std::int64_t>(value);
        return static_cast<std::uint32_t>(whole);
    }

    static bool Close(double a, double b) { return std::fabs(a - b) < 1e-10; }

    // The cell of a vector from its coordinates' HashTerm values: vectors whose
    // coordinates are close enough to be one vector share their cell.
    static std::uint64_t Cell(std::uint32_t x, std::uint32_t y, std::uint32_t z = 0)
    {
        return (std::uint64_t(x) * 0x9E3779B97F4A7C15ull) ^ (std::uint64_t(y) * 0xC2B2AE3D27D4EB4Full) ^
               (std::uint64_t(z) * 0x165667B19E3779F9ull);
    }

    // Replaces the elements by those read from a count and a reader of one element. The
    // block grows as elements arrive, so a corrupt count meets the end of the data
    // before it can claim memory; on any failure the array keeps what it held.
    template <typename ReadOne>
    void LoadElements(std::int32_t count, ReadOne readOne)
    {
        if (count < 0)
            throw CArchiveException(CArchiveException::genericException);
        std::vector<T> loaded;
        loaded.reserve(std::min<std::int32_t>(count, 65536));
        for (std::int32_t i = 0; i < count; ++i) {
            T element;
            readOne(element);
            loaded.push_back(element);
        }
        SetSize(0, -1);
        if (!loaded.empty()) {
            SetSize(int(loaded.size()), -1);
            std::copy(loaded.begin(), loaded.end(), m_data);
        }
    }

    // The stored form of an array whose elements store themselves: the version word 1,
    // a 32-bit count, then every element by its own Serialize.
    void SerializeElements(CArchive& ar)
    {
        if (ar.IsStoring()) {
            ar << std::uint32_t(1) << std::int32_t(m_size);
            // Storing only reads: each element stores from a copy, so a shared block stays
            // shared.
            for (int i = 0; i < m_size; ++i) {
                T element = m_data[i];
                element.Serialize(ar);
            }
            return;
        }
        ReadVersionWord(ar, 1);
        std::int32_t count = 0;
        ar >> count;
        LoadElements(count, [&](T& element) { element.Serialize(ar); });
    }

private:
    // A slot holds an element's cell and index (-1 when free) side by side, so that a
    // probe reads one place.
    struct Slot {
        std::uint64_t cell;
        int index;
    };
    struct HashTable {
        std::vector<Slot> slots;
        std::size_t count = 0;
    };

    // The cells of nearby vectors differ little: the high bits are mixed into the low.
    static std::size_t Spread(std::uint64_t cell) { return std::size_t(cell ^ (cell >> 29) ^ (cell >> 47)); }

    // Moves the entries into a table of at least `size` slots (a power of two).
    static void Rehash(HashTable& table, std::size_t size)
    {
        std::size_t slots = 64;
        while (slots < size)
            slots *= 2;
        HashTable grown;
        grown.slots.assign(slots, Slot{0, -1});
        grown.count = table.count;
        for (const Slot& entry : table.slots) {
            if (entry.index < 0)
                continue;
            std::size_t slot = Spread(entry.cell) & (slots - 1);
            while (grown.slots[slot].index >= 0)
                slot = (slot + 1) & (slots - 1);
            grown.slots[slot] = entry;
        }
        table = std::move(grown);
    }

    void Reallocate(int capacity)
    {
        T* block = capacity > 0 ? new T[capacity] : nullptr;
        const int kept = std::max(std::min(m_size, capacity), 0);
        std::copy(m_data, m_data + kept, block);
        Release();
        m_data = block;
        m_maxSize = capacity;
        m_size = kept;
    }

    // Gives a shared block up for a copy of its elements of this array's own.
    void Unshare()
    {
        if (m_shared)
            Reallocate(m_size);
    }
    // Lets go of the block: deleted when it is this array's own.
    void Release()
    {
        if (m_shared)
            m_shared.reset();
        else
            delete[] m_data;
        m_data = nullptr;
    }

    T* m_data = nullptr;
    std::shared_ptr<T[]> m_shared;  // the block, when it is shared: m_data points into it
    int m_size = 0;
    int m_maxSize = 0;
    int m_growBy = defaultGrowBy;
    std::unique_ptr<HashTable> m_hashTable;
};
