#pragma once
// A growable array of named colours held by value. Every slot of the storage holds a
// constructed colour; slots past the size keep what they held until the storage is
// reallocated. Indexes are the caller's to keep within 0 <= index < size.
#include "color/CNamedColor.h"

#include <vector>

class CNamedColorArray : public CObject {
    KV_DECLARE_SERIAL(CNamedColorArray)
public:
    CNamedColorArray() = default;
    CNamedColorArray& operator=(const CNamedColorArray& other);

    int GetSize() const { return m_size; }
    int GetUpperBound() const { return m_size - 1; }
    // Sizes the array; a grow-by other than -1 is kept for later growth.
    void SetSize(int size, int growBy = -1);
    // Shrinks the storage to the size.
    void FreeExtra();
    void RemoveAll() { SetSize(0); }

    CNamedColor GetAt(int index) const { return m_slots[index]; }
    CNamedColor operator[](int index) const { return m_slots[index]; }
    CNamedColor* GetElement(int index) { return &m_slots[index]; }
    const CNamedColor* GetElement(int index) const { return &m_slots[index]; }
    void SetAt(int index, const CNamedColor& color) { m_slots[index] = color; }
    void SetAtGrow(int index, const CNamedColor& color);
    int Add(const CNamedColor& color);
    void InsertAt(int index, const CNamedColor& color, int count = 1);
    void InsertAt(int index, const CNamedColorArray& other);
    void RemoveAt(int index, int count = 1);
    // The index of the first colour with exactly this name, or -1.
    int FindName(const std::string& name) const;

    // The version word 1, a 32-bit count, then every colour in its own form.
    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    int Capacity() const { return static_cast<int>(m_slots.size()); }

    std::vector<CNamedColor> m_slots; // the storage: capacity constructed colours
    int m_size = 0;
    int m_growBy = 0;
};
