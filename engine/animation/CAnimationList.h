#pragma once
// A list of animations. Like every named-object list it never deletes its animations
// on destruction; the animation set that holds one owns them.
#include "animation/CAnimation.h"
#include "object/CNamedObjectList.h"

class CAnimationList : public CNamedObjectList {
public:
    explicit CAnimationList(int blockSize = 10) : CNamedObjectList(blockSize) {}

    CAnimation* GetHead() const { return Cast(CNamedObjectList::GetHead()); }
    CAnimation* GetTail() const { return Cast(CNamedObjectList::GetTail()); }
    CAnimation* GetNext(POSITION& pos) const { return Cast(CNamedObjectList::GetNext(pos)); }
    CAnimation* GetPrev(POSITION& pos) const { return Cast(CNamedObjectList::GetPrev(pos)); }
    CAnimation* GetAt(POSITION pos) const { return Cast(CNamedObjectList::GetAt(pos)); }
    POSITION AddHead(CAnimation* animation) { return CNamedObjectList::AddHead(animation); }
    POSITION AddTail(CAnimation* animation) { return CNamedObjectList::AddTail(animation); }
    POSITION InsertAlphabetically(CAnimation* animation) { return CNamedObjectList::InsertAlphabetically(animation); }
    CAnimation* RemoveHead() { return Cast(CNamedObjectList::RemoveHead()); }
    CAnimation* RemoveTail() { return Cast(CNamedObjectList::RemoveTail()); }

    // Appends a copy of each of the other list's animations, in order.
    void Duplicate(const CAnimationList& other);

    // A count, then every animation with its class tag. Loading appends; it accepts only
    // animations, each once, and passes over empty entries.
    void Serialize(CArchive& ar) override;

private:
    static CAnimation* Cast(CNamedObject* object) { return static_cast<CAnimation*>(object); }
};
