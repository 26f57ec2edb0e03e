#pragma once
// The element-typed face of a list of named objects: elements go in and come out as
// the element class. `Base` is CNamedObjectList or a list derived from it (a named
// list, for instance); everything not typed here is the base's.
#include "object/CNamedObjectList.h"

template <class T, class Base = CNamedObjectList>
class TypedNamedObjectList : public Base {
public:
    using Base::Base;

    T* GetHead() const { return Cast(Base::GetHead()); }
    T* GetTail() const { return Cast(Base::GetTail()); }
    T* GetNext(POSITION& pos) const { return Cast(Base::GetNext(pos)); }
    T* GetPrev(POSITION& pos) const { return Cast(Base::GetPrev(pos)); }
    T* GetAt(POSITION pos) const { return Cast(Base::GetAt(pos)); }
    void SetAt(POSITION pos, T* element) { Base::SetAt(pos, Up(element)); }
    T* RemoveHead() { return Cast(Base::RemoveHead()); }
    T* RemoveTail() { return Cast(Base::RemoveTail()); }

    POSITION AddHead(T* element) { return Base::AddHead(Up(element)); }
    POSITION AddTail(T* element) { return Base::AddTail(Up(element)); }
    // All entries of another list, in their order; nothing for a null list.
    void AddHead(const TypedNamedObjectList* other)
    {
        if (other)
            Base::AddHead(static_cast<const CNamedObjectList*>(other));
    }
    void AddTail(const TypedNamedObjectList* other)
    {
        if (other)
            Base::AddTail(static_cast<const CNamedObjectList*>(other));
    }
    POSITION InsertBefore(POSITION pos, T* element) { return Base::InsertBefore(pos, Up(element)); }
    POSITION InsertAfter(POSITION pos, T* element) { return Base::InsertAfter(pos, Up(element)); }
    POSITION InsertAlphabetically(T* element) { return Base::InsertAlphabetically(Up(element)); }
    POSITION Find(const T* element, POSITION startAfter = nullptr) const
    {
        return Base::Find(Up(element), startAfter);
    }
    int WhichIndex(const T* element) const { return Base::WhichIndex(Up(element)); }
    int RemoveAllOccurances(const T* element) { return Base::RemoveAllOccurances(Up(element)); }

private:
    static T* Cast(CNamedObject* object) { return static_cast<T*>(object); }
    static CNamedObject* Up(T* element) { return element; }
    static const CNamedObject* Up(const T* element) { return element; }
};
