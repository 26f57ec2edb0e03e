#include "scene/C3DObjectStack.h"

C3DObject* C3DObjectStack::Exchange(C3DObject* object)
{
    if (IsEmpty())
        return nullptr;
    C3DObject* old = RemoveHead();
    Push(object);
    return old;
}
