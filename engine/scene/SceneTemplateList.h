#pragma once
// The entries of the template library, kept in name order by the program. The list owns
// its entries: emptying or destroying it deletes them.
#include "afx/CObList.h"
#include "scene/SceneTemplate.h"

#include <string>

class SceneTemplateList : public CObList {
public:
    explicit SceneTemplateList(int blockSize = 10) : CObList(blockSize) {}
    ~SceneTemplateList() override;

    // Deletes every entry, then empties the list.
    void RemoveAll();

    SceneTemplate* GetHead() const { return Cast(CObList::GetHead()); }
    SceneTemplate* GetTail() const { return Cast(CObList::GetTail()); }
    SceneTemplate* GetNext(POSITION& pos) const { return Cast(CObList::GetNext(pos)); }
    SceneTemplate* GetPrev(POSITION& pos) const { return Cast(CObList::GetPrev(pos)); }
    SceneTemplate* GetAt(POSITION pos) const { return Cast(CObList::GetAt(pos)); }
    void SetAt(POSITION pos, SceneTemplate* entry) { CObList::SetAt(pos, entry); }
    POSITION AddHead(SceneTemplate* entry) { return CObList::AddHead(entry); }
    POSITION AddTail(SceneTemplate* entry) { return CObList::AddTail(entry); }
    POSITION InsertBefore(POSITION pos, SceneTemplate* entry) { return CObList::InsertBefore(pos, entry); }
    POSITION InsertAfter(POSITION pos, SceneTemplate* entry) { return CObList::InsertAfter(pos, entry); }
    SceneTemplate* RemoveHead() { return Cast(CObList::RemoveHead()); }
    SceneTemplate* RemoveTail() { return Cast(CObList::RemoveTail()); }
    POSITION Find(const SceneTemplate* entry, POSITION startAfter = nullptr) const
    {
        return CObList::Find(entry, startAfter);
    }
    int WhichIndex(const SceneTemplate* entry) const { return CObList::WhichIndex(entry); }

    // The first entry whose name equals `name` exactly, or nullptr.
    POSITION FindName(const std::string& name) const;
    // Inserts before the first entry whose name sorts after the new one, or at the end.
    // An entry of the same name makes it insert nothing and return nullptr (the caller
    // keeps the entry); otherwise the entry is returned.
    SceneTemplate* InsertAlphabetically(SceneTemplate* entry);

private:
    static SceneTemplate* Cast(CObject* object) { return static_cast<SceneTemplate*>(object); }
};
