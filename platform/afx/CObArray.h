#pragma once
// A growable array of object pointers. The array never deletes its elements.
#include "afx/CObject.h"

#include <vector>

class CObArray : public CObject {
    KV_DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;

    int GetSize() const { return static_cast<int>(m_data.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_data.empty(); }
    // New slots are null. The grow-by hint is accepted; growth is amortised anyway.
    void SetSize(int newSize, int growBy = -1);
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    CObject* GetAt(int index) const { return m_data.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, CObject* element) { m_data.at(static_cast<std::size_t>(index)) = element; }
    CObject*& ElementAt(int index) { return m_data.at(static_cast<std::size_t>(index)); }
    CObject* operator[](int index) const { return GetAt(index); }
    CObject*& operator[](int index) { return ElementAt(index); }
    CObject** GetData() { return m_data.data(); }

    void SetAtGrow(int index, CObject* element);
    int Add(CObject* element);
    int Append(const CObArray& other);
    void Copy(const CObArray& other);
    void InsertAt(int index, CObject* element, int count = 1);
    void InsertAt(int index, const CObArray* other);
    void RemoveAt(int index, int count = 1);

    // A count, then every element as a tagged object. Loading replaces the contents.
    void Serialize(CArchive& ar) override;

private:
    std::vector<CObject*> m_data;
};
