/*
 * Narrows CNamedObjectList to scene nodes by redeclaring its members with C3DObject pointers, so
 * that callers need no casts and cannot add another kind of object through this type. Copying
 * copies the base list, as there are no fields here.
 */
#pragma once
// A list of scene nodes: a node's children, a document's selection. It never deletes
// its nodes except in RemoveAndDeleteAll.
#include "object/CNamedObjectList.h"

// A declaration is enough here because the casts are made in the source file.
class C3DObject;

class C3DObjectList : public CNamedObjectList {
public:
    explicit C3DObjectList(int blockSize = 10) : CNamedObjectList(blockSize) {}
    C3DObjectList(const C3DObjectList& other) : CNamedObjectList(other) {}
    C3DObjectList& operator=(const C3DObjectList& other)
    {
        CNamedObjectList::operator=(other);
        return *this;
    }
    ~C3DObjectList() override = default;

    C3DObject* GetHead() const;
    C3DObject* GetTail() const;
    C3DObject* GetNext(POSITION& pos) const;
    C3DObject* GetPrev(POSITION& pos) const;
    C3DObject* GetAt(POSITION pos) const;
    void SetAt(POSITION pos, C3DObject* element);
    POSITION AddHead(C3DObject* element);
    POSITION AddTail(C3DObject* element);
    // The single-node AddHead hides the base class's overloads of that name, so the form taking a
    // whole list has to be declared again.
    void AddHead(const C3DObjectList* other) { CNamedObjectList::AddHead(other); }
    void AddTail(const C3DObjectList* other) { CNamedObjectList::AddTail(other); }
    POSITION InsertBefore(POSITION pos, C3DObject* element);
    POSITION InsertAfter(POSITION pos, C3DObject* element);
    C3DObject* RemoveHead();
    C3DObject* RemoveTail();
    POSITION Find(const C3DObject* element, POSITION startAfter = nullptr) const;
    POSITION InsertAlphabetically(C3DObject* element);
    int WhichIndex(const C3DObject* element) const;
    int RemoveAllOccurances(const C3DObject* element);
};
