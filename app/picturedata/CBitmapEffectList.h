#pragma once
// The document's ordered list of effects, applied head to tail to every rendered picture.
// The list owns its effects: RemoveAll and the destructor delete them, while the single
// removals (RemoveAt, RemoveHead, RemoveTail) hand the effect back to the caller.
#include "afx/CObList.h"
#include "picturedata/CBitmapEffect.h"

#include <string>

class CBitmapEffectList : public CObList {
    KV_DECLARE_SERIAL(CBitmapEffectList)
public:
    explicit CBitmapEffectList(int blockSize = 10) : CObList(blockSize) {}
    ~CBitmapEffectList() override;

    CBitmapEffect* GetHead() const { return Cast(CObList::GetHead()); }
    CBitmapEffect* GetTail() const { return Cast(CObList::GetTail()); }
    CBitmapEffect* GetNext(POSITION& pos) const { return Cast(CObList::GetNext(pos)); }
    CBitmapEffect* GetPrev(POSITION& pos) const { return Cast(CObList::GetPrev(pos)); }
    CBitmapEffect* GetAt(POSITION pos) const { return Cast(CObList::GetAt(pos)); }
    void SetAt(POSITION pos, CBitmapEffect* effect) { CObList::SetAt(pos, effect); }
    POSITION AddHead(CBitmapEffect* effect) { return CObList::AddHead(effect); }
    POSITION AddTail(CBitmapEffect* effect) { return CObList::AddTail(effect); }
    POSITION InsertBefore(POSITION pos, CBitmapEffect* effect) { return CObList::InsertBefore(pos, effect); }
    POSITION InsertAfter(POSITION pos, CBitmapEffect* effect) { return CObList::InsertAfter(pos, effect); }
    CBitmapEffect* RemoveHead() { return Cast(CObList::RemoveHead()); }
    CBitmapEffect* RemoveTail() { return Cast(CObList::RemoveTail()); }
    POSITION Find(const CBitmapEffect* effect, POSITION startAfter = nullptr) const
    {
        return CObList::Find(effect, startAfter);
    }
    using CObList::FindIndex;
    using CObList::GetCount;
    using CObList::GetHeadPosition;
    using CObList::GetTailPosition;
    using CObList::IsEmpty;
    using CObList::RemoveAt;

    // Deletes every effect, then empties the list.
    void RemoveAll();
    // The first effect whose name is exactly `name`, or nullptr.
    POSITION FindName(const std::string& name) const;
    // Zero-based index of this very effect; -1 when it is not in the list.
    int WhichIndex(const CBitmapEffect* effect) const { return CObList::WhichIndex(effect); }
    // Exchanges the effect with its neighbour and returns the position now holding it;
    // the head (tail) position comes back unchanged, a null position gives null.
    POSITION MoveUp(POSITION pos) { return CObList::MoveUp(pos); }
    POSITION MoveDown(POSITION pos) { return CObList::MoveDown(pos); }
    // Moves the effect to the head (tail) and returns that position; null for null. An
    // effect already there stays where it is, so its position stays valid.
    POSITION MoveHead(POSITION pos) { return pos == GetHeadPosition() ? pos : CObList::MoveHead(pos); }
    POSITION MoveTail(POSITION pos) { return pos == GetTailPosition() ? pos : CObList::MoveTail(pos); }

    // The count, then every effect as a tagged object. Loading appends and accepts only
    // effects, each at most once.
    void Serialize(CArchive& ar) override;

private:
    static CBitmapEffect* Cast(CObject* object) { return static_cast<CBitmapEffect*>(object); }
};
