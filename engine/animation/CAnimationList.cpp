#include "animation/CAnimationList.h"

#include "afx/CArchive.h"

void CAnimationList::Duplicate(const CAnimationList& other)
{
    // Copies first, so that a list can take copies of its own animations.
    CAnimationList copies;
    for (POSITION pos = other.GetHeadPosition(); pos;)
        copies.AddTail(other.GetNext(pos)->Duplicate());
    CNamedObjectList::AddTail(&copies);
}

void CAnimationList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObList::Serialize(ar);
        return;
    }
    for (DWORD count = ar.ReadCount(); count > 0; --count) {
        // A back-reference to an animation read before would be owned twice: the read
        // refuses it.
        auto* animation = static_cast<CAnimation*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CAnimation)));
        if (!animation)
            continue; // an empty entry holds nothing to play
        AddTail(animation);
    }
}
