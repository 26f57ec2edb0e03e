/*
 * Searches from index 0 by exact name, passing over null entries, and appends copies made on the
 * heap.
 */
#include "texture/TextureMapArray.h"

int TextureMapArray::FindName(const std::string& name) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (const TextureMap* map = GetAt(i); map && map->GetName() == name)
            return i;
    return -1;
}

int TextureMapArray::AddNew(const TextureMap& map)
{
    return Add(new TextureMap(map));
}
