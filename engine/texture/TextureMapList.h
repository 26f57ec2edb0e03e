#pragma once
// A list of texture maps that owns them: its destructor and RemoveAll delete every map.
#include "afx/CObList.h"
#include "texture/TextureMap.h"

#include <string>

class TextureMapList : public CObList {
public:
    explicit TextureMapList(int blockSize = 10) : CObList(blockSize) {}
    ~TextureMapList() override;

    // Deletes every map and empties the list.
    void RemoveAll();

    TextureMap* GetHead() const { return Cast(CObList::GetHead()); }
    TextureMap* GetTail() const { return Cast(CObList::GetTail()); }
    TextureMap* GetNext(POSITION& pos) const { return Cast(CObList::GetNext(pos)); }
    TextureMap* GetPrev(POSITION& pos) const { return Cast(CObList::GetPrev(pos)); }
    TextureMap* GetAt(POSITION pos) const { return Cast(CObList::GetAt(pos)); }
    void SetAt(POSITION pos, TextureMap* map) { CObList::SetAt(pos, map); }
    TextureMap* RemoveHead() { return Cast(CObList::RemoveHead()); }
    TextureMap* RemoveTail() { return Cast(CObList::RemoveTail()); }
    POSITION AddHead(TextureMap* map) { return CObList::AddHead(map); }
    POSITION AddTail(TextureMap* map) { return CObList::AddTail(map); }
    POSITION InsertBefore(POSITION pos, TextureMap* map) { return CObList::InsertBefore(pos, map); }
    POSITION InsertAfter(POSITION pos, TextureMap* map) { return CObList::InsertAfter(pos, map); }
    POSITION Find(const TextureMap* map, POSITION startAfter = nullptr) const
    {
        return CObList::Find(map, startAfter);
    }
    using CObList::FindIndex;
    using CObList::GetHeadPosition;
    using CObList::GetTailPosition;
    using CObList::MoveDown;
    using CObList::MoveHead;
    using CObList::MoveTail;
    using CObList::MoveUp;
    using CObList::RemoveAt;

    // Position of the first map with this name (case-sensitive); nullptr when none.
    POSITION FindName(const std::string& name) const;
    // Index of the map; -1 when it is not in the list.
    int WhichIndex(const TextureMap* map) const { return CObList::WhichIndex(map); }
    // Inserts before the first map with a greater name, else at the tail; nullptr (and
    // nothing inserted) when a map of the same name is met first.
    TextureMap* InsertAlphabetically(TextureMap* map);

private:
    static TextureMap* Cast(CObject* object) { return static_cast<TextureMap*>(object); }
};
