#pragma once
// A stack of scene nodes on the list's head: a node's undo snapshots, a document's
// stack of nodes that have snapshots. It never deletes its nodes except in
// RemoveAndDeleteAll.
//
// A stack made indexed keeps where each node stands on it, so that taking a node off
// (RemoveAllOccurances, which every node going away does on its document's stack) costs
// that node's own entries instead of a walk over the whole stack: a document's stack
// holds an entry for every character of every text snapshot. An indexed stack's entries
// change through the members below; changed any other way, the index is made again from
// the list before it is next used.
#include "scene/C3DObjectList.h"

#include <memory>

class C3DObjectStack : public C3DObjectList {
public:
    explicit C3DObjectStack(int blockSize = 10, bool indexed = false);
    C3DObjectStack(const C3DObjectStack&) = delete;
    C3DObjectStack& operator=(const C3DObjectStack&) = delete;
    ~C3DObjectStack() override;

    void Push(C3DObject* object);
    // The head, or nullptr when the stack is empty.
    C3DObject* Peek() const { return IsEmpty() ? nullptr : GetHead(); }
    // Removes and returns the head; nullptr when the stack is empty.
    C3DObject* Pop();
    // Replaces the head by `object` and returns the old head; nullptr, changing nothing,
    // when the stack is empty.
    C3DObject* Exchange(C3DObject* object);
    // Removes every entry of the node; 1, as a plain list answers.
    int RemoveAllOccurances(const C3DObject* element);
    void RemoveAll();

private:
    struct Index;
    // The index, made again from the list when the list no longer matches it.
    Index& CurrentIndex();

    std::unique_ptr<Index> m_index;
};
