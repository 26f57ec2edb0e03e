#pragma once
// A stack of scene nodes on the list's head: a node's undo snapshots, a document's
// stack of nodes that have snapshots. It never deletes its nodes except in
// RemoveAndDeleteAll.
#include "scene/C3DObjectList.h"

class C3DObjectStack : public C3DObjectList {
public:
    explicit C3DObjectStack(int blockSize = 10) : C3DObjectList(blockSize) {}
    ~C3DObjectStack() override = default;

    void Push(C3DObject* object) { AddHead(object); }
    // The head, or nullptr when the stack is empty.
    C3DObject* Peek() const { return IsEmpty() ? nullptr : GetHead(); }
    // Removes and returns the head; nullptr when the stack is empty.
    C3DObject* Pop() { return IsEmpty() ? nullptr : RemoveHead(); }
    // Replaces the head by `object` and returns the old head; nullptr, changing nothing,
    // when the stack is empty.
    C3DObject* Exchange(C3DObject* object);
};
