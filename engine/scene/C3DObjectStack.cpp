#include "scene/C3DObjectStack.h"

#include <unordered_map>
#include <vector>

struct C3DObjectStack::Index {
    // Each node's entries in the order they were pushed: the last is nearest the head.
    std::unordered_map<const C3DObject*, std::vector<POSITION>> places;
    int entries = 0;

    void Add(const C3DObject* object, POSITION pos)
    {
        places[object].push_back(pos);
        ++entries;
    }
    void Clear()
    {
        places.clear();
        entries = 0;
    }
};

C3DObjectStack::C3DObjectStack(int blockSize, bool indexed)
    : C3DObjectList(blockSize), m_index(indexed ? std::make_unique<Index>() : nullptr)
{
}

C3DObjectStack::~C3DObjectStack() = default;

C3DObjectStack::Index& C3DObjectStack::CurrentIndex()
{
    Index& index = *m_index;
    if (index.entries == GetCount())
        return index;
    index.Clear();
    for (POSITION pos = GetTailPosition(); pos;) {
        const POSITION at = pos;
        index.Add(GetPrev(pos), at);
    }
    return index;
}

void C3DObjectStack::Push(C3DObject* object)
{
    const POSITION pos = AddHead(object);
    if (m_index) {
        // Counted before the entry was added: the index must match the list without it.
        Index& index = *m_index;
        if (index.entries == GetCount() - 1)
            index.Add(object, pos);
    }
}

C3DObject* C3DObjectStack::Pop()
{
    if (IsEmpty())
        return nullptr;
    if (m_index) {
        Index& index = CurrentIndex();
        const auto found = index.places.find(GetHead());
        if (found != index.places.end() && !found->second.empty() && found->second.back() == GetHeadPosition()) {
            found->second.pop_back();
            if (found->second.empty())
                index.places.erase(found);
            --index.entries;
        } else {
            // The head is not where the index has it: made again at the next use.
            index.entries = -1;
        }
    }
    return RemoveHead();
}

C3DObject* C3DObjectStack::Exchange(C3DObject* object)
{
    if (IsEmpty())
        return nullptr;
    C3DObject* old = Pop();
    Push(object);
    return old;
}

int C3DObjectStack::RemoveAllOccurances(const C3DObject* element)
{
    if (!m_index)
        return C3DObjectList::RemoveAllOccurances(element);
    Index& index = CurrentIndex();
    const auto found = index.places.find(element);
    if (found == index.places.end())
        return 1;
    const std::vector<POSITION> places = std::move(found->second);
    index.places.erase(found);
    for (const POSITION pos : places) {
        if (GetAt(pos) != element) {
            // The list changed behind the index: walk it as an unindexed stack, and make
            // the index again at its next use.
            index.entries = -1;
            return C3DObjectList::RemoveAllOccurances(element);
        }
    }
    for (const POSITION pos : places)
        RemoveAt(pos);
    index.entries -= int(places.size());
    return 1;
}

void C3DObjectStack::RemoveAll()
{
    C3DObjectList::RemoveAll();
    if (m_index)
        m_index->Clear();
}
