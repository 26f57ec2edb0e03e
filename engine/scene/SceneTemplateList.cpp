/*
 * Searches, fills in sorted order and empties a list that owns its entries, each by one walk from
 * the head.
 */
#include "scene/SceneTemplateList.h"

SceneTemplateList::~SceneTemplateList()
{
    RemoveAll();
}

void SceneTemplateList::RemoveAll()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    // Unqualified, this call would recurse without end.
    CObList::RemoveAll();
}

POSITION SceneTemplateList::FindName(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the entry's own position is saved first.
        const POSITION here = pos;
        if (GetNext(pos)->GetName() == name)
            return here;
    }
    return nullptr;
}

SceneTemplate* SceneTemplateList::InsertAlphabetically(SceneTemplate* entry)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const SceneTemplate* existing = GetNext(pos);
        if (*existing == *entry)
            return nullptr;
        // With B and D listed, C passes B and lands before D.
        if (*existing > *entry) {
            InsertBefore(here, entry);
            return entry;
        }
    }
    AddTail(entry);
    return entry;
}
