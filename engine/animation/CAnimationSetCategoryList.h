#pragma once
// The animation-set library: its categories in order. The list never deletes its
// categories on destruction; RemoveAndDeleteAll deletes them with their sets.
#include "animation/CAnimationSetList.h"

#include <string>

class CAnimationSetCategoryList : public CNamedObjectList {
public:
    explicit CAnimationSetCategoryList(int blockSize = 10) : CNamedObjectList(blockSize) {}

    CAnimationSetList* GetHead() const { return Cast(CNamedObjectList::GetHead()); }
    CAnimationSetList* GetTail() const { return Cast(CNamedObjectList::GetTail()); }
    CAnimationSetList* GetNext(POSITION& pos) const { return Cast(CNamedObjectList::GetNext(pos)); }
    CAnimationSetList* GetPrev(POSITION& pos) const { return Cast(CNamedObjectList::GetPrev(pos)); }
    CAnimationSetList* GetAt(POSITION pos) const { return Cast(CNamedObjectList::GetAt(pos)); }
    POSITION AddHead(CAnimationSetList* category) { return CNamedObjectList::AddHead(AsNamed(category)); }
    POSITION AddTail(CAnimationSetList* category) { return CNamedObjectList::AddTail(AsNamed(category)); }
    POSITION InsertAlphabetically(CAnimationSetList* category)
    {
        return CNamedObjectList::InsertAlphabetically(category);
    }
    int WhichIndex(const CAnimationSetList* category) const { return CNamedObjectList::WhichIndex(category); }
    int RemoveAllOccurances(const CAnimationSetList* category)
    {
        return CNamedObjectList::RemoveAllOccurances(category);
    }
    CAnimationSetList* RemoveHead() { return Cast(CNamedObjectList::RemoveHead()); }
    CAnimationSetList* RemoveTail() { return Cast(CNamedObjectList::RemoveTail()); }

    // Deletes every category's sets, then the categories, and empties the list.
    void RemoveAndDeleteAll();
    // The first set of that name, in category order and list order, or nullptr.
    CAnimationSet* FindAnimationSet(const std::string& name) const;
    // The first category holding a set of that name, or nullptr.
    CAnimationSetList* FindAnimationSetCategory(const std::string& name) const;
    // The category holding that very set, or nullptr.
    CAnimationSetList* FindAnimationSetCategory(const CAnimationSet* set) const;

private:
    // A category is a named object and a list; the list holds its named-object part.
    static CNamedObject* AsNamed(CAnimationSetList* category) { return category; }
    static CAnimationSetList* Cast(CNamedObject* object) { return static_cast<CAnimationSetList*>(object); }
};
