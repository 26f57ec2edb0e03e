#pragma once
// A list of named objects: searchable by name, kept in alphabetical order on request,
// reordered by the user, copied shallowly or deeply. The list never deletes its
// elements except in RemoveAndDeleteAll.
#include "afx/CObList.h"
#include "object/CNamedObject.h"

#include <string>

class CNamedObjectList : public CObList {
public:
    explicit CNamedObjectList(int blockSize = 10) : CObList(blockSize) {}
    // A new list holding the other's pointers (shared, not duplicated).
    CNamedObjectList(const CNamedObjectList& other);
    CNamedObjectList& operator=(const CNamedObjectList& other);
    ~CNamedObjectList() override = default;

    CNamedObject* GetHead() const { return Cast(CObList::GetHead()); }
    CNamedObject* GetTail() const { return Cast(CObList::GetTail()); }
    CNamedObject* GetNext(POSITION& pos) const { return Cast(CObList::GetNext(pos)); }
    CNamedObject* GetPrev(POSITION& pos) const { return Cast(CObList::GetPrev(pos)); }
    CNamedObject* GetAt(POSITION pos) const { return Cast(CObList::GetAt(pos)); }
    void SetAt(POSITION pos, CNamedObject* element) { CObList::SetAt(pos, element); }
    POSITION AddHead(CNamedObject* element) { return CObList::AddHead(element); }
    POSITION AddTail(CNamedObject* element) { return CObList::AddTail(element); }
    void AddHead(const CNamedObjectList* other) { CObList::AddHead(other); }
    void AddTail(const CNamedObjectList* other) { CObList::AddTail(other); }
    POSITION InsertBefore(POSITION pos, CNamedObject* element) { return CObList::InsertBefore(pos, element); }
    POSITION InsertAfter(POSITION pos, CNamedObject* element) { return CObList::InsertAfter(pos, element); }
    CNamedObject* RemoveHead() { return Cast(CObList::RemoveHead()); }
    CNamedObject* RemoveTail() { return Cast(CObList::RemoveTail()); }
    POSITION Find(const CNamedObject* element, POSITION startAfter = nullptr) const
    {
        return CObList::Find(element, startAfter);
    }
    using CObList::FindIndex;
    using CObList::GetCount;
    using CObList::GetHeadPosition;
    using CObList::GetTailPosition;
    using CObList::IsEmpty;
    using CObList::RemoveAt;

    // The first entry whose name equals `name` (case-sensitive), or nullptr.
    POSITION FindName(const std::string& name) const;
    // Inserts before the first entry whose name sorts after the new one; refuses a name
    // already in the list with nullptr.
    POSITION InsertAlphabetically(CNamedObject* element);
    // Zero-based index of the first entry holding `element`; -1 when none.
    int WhichIndex(const CNamedObject* element) const { return CObList::WhichIndex(element); }
    // Removes every entry holding `element`, deleting nothing; returns 1.
    int RemoveAllOccurances(const CNamedObject* element)
    {
        RemoveEvery(element);
        return 1;
    }
    // MoveHead, MoveTail, MoveUp and MoveDown come with the object list: moving up or
    // down swaps the element with its neighbour's; the entries stay, the pointers move.
    using CObList::MoveDown;
    using CObList::MoveHead;
    using CObList::MoveTail;
    using CObList::MoveUp;

    // Empties this list and appends the other's pointers.
    void Copy(const CNamedObjectList& other);
    // A new list holding a duplicate of every element; the caller owns all of it.
    CNamedObjectList* Duplicate() const;
    // Empties this list, then appends duplicates of the other's elements.
    void Duplicate(const CNamedObjectList& other);
    void DuplicateAdd(const CNamedObjectList& other);
    // Deletes every element, then empties the list.
    void RemoveAndDeleteAll();

protected:
    static CNamedObject* Cast(CObject* object) { return static_cast<CNamedObject*>(object); }
};
