/*
 * Gives the untyped object list a scene-node face: calls go straight to CNamedObjectList, and the
 * objects that come back are cast to C3DObject. No state is added, so positions, order and results
 * are those of the base list. The casts are unchecked and hold only as long as nothing but scene
 * nodes is put in.
 */
#include "scene/C3DObjectList.h"

#include "scene/C3DObject.h"

namespace {
// The cast needs the full C3DObject class, which the list's header merely declares. A null pointer
// stays null.
C3DObject* AsSceneNode(CNamedObject* object)
{
    return static_cast<C3DObject*>(object);
}
} // namespace

C3DObject* C3DObjectList::GetHead() const { return AsSceneNode(CNamedObjectList::GetHead()); }
C3DObject* C3DObjectList::GetTail() const { return AsSceneNode(CNamedObjectList::GetTail()); }
// The position is passed by reference and moved on by the base list, so the node returned is the
// one at the old position.
C3DObject* C3DObjectList::GetNext(POSITION& pos) const { return AsSceneNode(CNamedObjectList::GetNext(pos)); }
C3DObject* C3DObjectList::GetPrev(POSITION& pos) const { return AsSceneNode(CNamedObjectList::GetPrev(pos)); }
C3DObject* C3DObjectList::GetAt(POSITION pos) const { return AsSceneNode(CNamedObjectList::GetAt(pos)); }
void C3DObjectList::SetAt(POSITION pos, C3DObject* element) { CNamedObjectList::SetAt(pos, element); }
POSITION C3DObjectList::AddHead(C3DObject* element) { return CNamedObjectList::AddHead(element); }
POSITION C3DObjectList::AddTail(C3DObject* element) { return CNamedObjectList::AddTail(element); }
POSITION C3DObjectList::InsertBefore(POSITION pos, C3DObject* element)
{
    return CNamedObjectList::InsertBefore(pos, element);
}
POSITION C3DObjectList::InsertAfter(POSITION pos, C3DObject* element)
{
    return CNamedObjectList::InsertAfter(pos, element);
}
C3DObject* C3DObjectList::RemoveHead() { return AsSceneNode(CNamedObjectList::RemoveHead()); }
C3DObject* C3DObjectList::RemoveTail() { return AsSceneNode(CNamedObjectList::RemoveTail()); }
POSITION C3DObjectList::Find(const C3DObject* element, POSITION startAfter) const
{
    return CNamedObjectList::Find(element, startAfter);
}
POSITION C3DObjectList::InsertAlphabetically(C3DObject* element)
{
    return CNamedObjectList::InsertAlphabetically(element);
}
int C3DObjectList::WhichIndex(const C3DObject* element) const { return CNamedObjectList::WhichIndex(element); }
int C3DObjectList::RemoveAllOccurances(const C3DObject* element)
{
    return CNamedObjectList::RemoveAllOccurances(element);
}
