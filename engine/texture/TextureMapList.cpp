/*
 * Deletes the maps it holds and keeps them in name order as long as they come in through
 * InsertAlphabetically.
 */
#include "texture/TextureMapList.h"

#include "afx/TextEncoding.h"

TextureMapList::~TextureMapList()
{
    RemoveAll();
}

void TextureMapList::RemoveAll()
{
    // GetNext moves pos on before the map is deleted; the base RemoveAll then drops the pointers
    // left behind.
    for (POSITION pos = GetHeadPosition(); pos;)
        delete GetNext(pos);
    CObList::RemoveAll();
}

POSITION TextureMapList::FindName(const std::string& name) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (GetNext(pos)->GetName() == name)
            return here;
    }
    return nullptr;
}

TextureMap* TextureMapList::InsertAlphabetically(TextureMap* map)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        const int order = platform::MbsCompare(GetNext(pos)->GetName(), map->GetName());
        // The list did not take the map, so it still belongs to the caller.
        if (order == 0)
            return nullptr;
        if (order > 0) {
            InsertBefore(here, map);
            return map;
        }
    }
    AddTail(map);
    return map;
}
