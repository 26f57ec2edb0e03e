/*
 * Searches and frees a two-level library by walking the categories in list order and asking each
 * one about its sets. Searches by name stop at the first match, so a name used twice yields the
 * earlier category's set.
 */
#include "animation/CAnimationSetCategoryList.h"

void CAnimationSetCategoryList::RemoveAndDeleteAll()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves the position on before the category is deleted.
        CAnimationSetList* category = GetNext(pos);
        category->RemoveAndDeleteAll();
        delete category;
    }
    // Until this call the entries still point to deleted categories.
    RemoveAll();
}

CAnimationSet* CAnimationSetCategoryList::FindAnimationSet(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CAnimationSetList* category = GetNext(pos);
        if (POSITION found = category->FindName(name))
            return category->GetAt(found);
    }
    return nullptr;
}

// The name is that of a set, not of the category returned.
CAnimationSetList* CAnimationSetCategoryList::FindAnimationSetCategory(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CAnimationSetList* category = GetNext(pos);
        if (category->FindName(name))
            return category;
    }
    return nullptr;
}

CAnimationSetList* CAnimationSetCategoryList::FindAnimationSetCategory(const CAnimationSet* set) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CAnimationSetList* category = GetNext(pos);
        if (category->Find(set))
            return category;
    }
    return nullptr;
}
