#pragma once
// An array of texture maps, searched by name. It never deletes its maps.
#include "afx/CObArray.h"
#include "texture/TextureMap.h"

#include <string>

class TextureMapArray : public CObArray {
public:
    TextureMapArray() = default;
    ~TextureMapArray() override = default;

    TextureMap* GetAt(int index) const { return static_cast<TextureMap*>(CObArray::GetAt(index)); }
    CObject*& ElementAt(int index) { return CObArray::ElementAt(index); }
    void SetAt(int index, TextureMap* map) { CObArray::SetAt(index, map); }
    void SetAtGrow(int index, TextureMap* map) { CObArray::SetAtGrow(index, map); }
    int Add(TextureMap* map) { return CObArray::Add(map); }
    void InsertAt(int index, TextureMap* map, int count = 1) { CObArray::InsertAt(index, map, count); }
    void InsertAt(int index, const TextureMapArray* other) { CObArray::InsertAt(index, other); }

    // Index of the first map with this name (case-sensitive); -1 when none.
    int FindName(const std::string& name) const;
    // Appends a copy of `map` (which the array's filler then owns); returns its index.
    int AddNew(const TextureMap& map);
};
