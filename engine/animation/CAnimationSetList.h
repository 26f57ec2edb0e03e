/*
 * Gives a named list of animation sets a typed interface, so callers pass and receive
 * CAnimationSet pointers without casting. Each method forwards to CNamedObjectList, and the
 * pointers coming back go through one private cast.
 */
#pragma once
// One category of the animation-set library: a name and the sets filed under it. The
// category never deletes its sets on destruction; RemoveAndDeleteAll does.
#include "animation/CAnimationSet.h"
#include "object/CNamedNamedObjectList.h"

class CAnimationSetList : public CNamedNamedObjectList {
public:
    explicit CAnimationSetList(int blockSize = 10) : CNamedNamedObjectList(blockSize) {}

    CAnimationSet* GetHead() const { return Cast(CNamedObjectList::GetHead()); }
    CAnimationSet* GetTail() const { return Cast(CNamedObjectList::GetTail()); }
    // Moves the position on as it returns the set, so a loop runs until the position is null.
    CAnimationSet* GetNext(POSITION& pos) const { return Cast(CNamedObjectList::GetNext(pos)); }
    CAnimationSet* GetPrev(POSITION& pos) const { return Cast(CNamedObjectList::GetPrev(pos)); }
    CAnimationSet* GetAt(POSITION pos) const { return Cast(CNamedObjectList::GetAt(pos)); }
    POSITION AddHead(CAnimationSet* set) { return CNamedObjectList::AddHead(set); }
    POSITION AddTail(CAnimationSet* set) { return CNamedObjectList::AddTail(set); }
    POSITION InsertAlphabetically(CAnimationSet* set) { return CNamedObjectList::InsertAlphabetically(set); }
    CAnimationSet* RemoveHead() { return Cast(CNamedObjectList::RemoveHead()); }
    CAnimationSet* RemoveTail() { return Cast(CNamedObjectList::RemoveTail()); }

private:
    // The cast makes no runtime check, so nothing but CAnimationSet objects may be put in the
    // list, even through the base class.
    static CAnimationSet* Cast(CNamedObject* object) { return static_cast<CAnimationSet*>(object); }
};
