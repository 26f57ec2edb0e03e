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
        auto* animation = static_cast<CAnimation*>(ar.ReadObject(KV_RUNTIME_CLASS(CAnimation)));
        if (!animation)
            continue; // an empty entry holds nothing to play
        // A back-reference to an animation read before would be owned twice.
        if (Find(animation))
            throw CArchiveException(CArchiveException::badIndex);
        AddTail(animation);
    }
}
