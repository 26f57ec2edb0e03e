/*
 * Keeps a growable array of CObject pointers and stores or loads it through an archive. Elements
 * are not deleted here: shrinking, removing or overwriting just drops pointers, so their lifetime
 * is the caller's concern.
 */
#include "afx/CObArray.h"

#include "afx/CArchive.h"

#include <stdexcept>

KV_IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::SetSize(int newSize, int)
{
    if (newSize < 0)
        throw std::invalid_argument("CObArray::SetSize with a negative size");
    // New slots are null; the second parameter has no effect.
    m_data.resize(static_cast<std::size_t>(newSize), nullptr);
}

void CObArray::SetAtGrow(int index, CObject* element)
{
    if (index < 0)
        throw std::out_of_range("CObArray::SetAtGrow with a negative index");
    if (index >= GetSize())
        SetSize(index + 1);
    m_data[static_cast<std::size_t>(index)] = element;
}

int CObArray::Add(CObject* element)
{
    m_data.push_back(element);
    return GetUpperBound();
}

int CObArray::Append(const CObArray& other)
{
    const int first = GetSize();
    // Appending an array to itself goes through a copy, since a vector may not insert a range of
    // its own elements.
    if (&other == this) {
        const std::vector<CObject*> copy = m_data;
        m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    }
    return first;
}

void CObArray::Copy(const CObArray& other)
{
    if (&other != this)
        m_data = other.m_data;
}

void CObArray::InsertAt(int index, CObject* element, int count)
{
    if (index < 0 || count < 0)
        throw std::out_of_range("CObArray::InsertAt with a negative index or count");
    // An index past the end first pads with nulls: inserting at 5 into 3 elements leaves slots 3
    // and 4 null.
    if (index >= GetSize())
        SetSize(index);
    m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), element);
}

void CObArray::InsertAt(int index, const CObArray* other)
{
    if (other->IsEmpty())
        return;
    if (index < 0)
        throw std::out_of_range("CObArray::InsertAt with a negative index");
    // The copy makes it possible to insert an array into itself.
    const std::vector<CObject*> copy = other->m_data;
    if (index >= GetSize())
        SetSize(index);
    m_data.insert(m_data.begin() + index, copy.begin(), copy.end());
}

void CObArray::RemoveAt(int index, int count)
{
    if (index < 0 || count < 0 || index + count > GetSize())
        throw std::out_of_range("CObArray::RemoveAt outside the array");
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
}

void CObArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_data.size()));
        for (CObject* element : m_data)
            ar.WriteObject(element);
    } else {
        RemoveAll();
        // Elements are added one at a time with nothing reserved for the count, so a damaged count
        // ends in a read error, not a huge allocation. Null elements are kept, and back-references
        // are allowed, so the same pointer can appear twice; code that deletes the elements must
        // allow for that.
        for (DWORD count = ar.ReadCount(); count > 0; --count)
            m_data.push_back(ar.ReadObject(nullptr));
    }
}
