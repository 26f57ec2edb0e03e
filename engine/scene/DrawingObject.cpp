/*
 * Replaces the node by a base-class copy once the inherited conversion has run.
 */
#include "scene/DrawingObject.h"

#include <memory>
#include <vector>

KV_IMPLEMENT_SERIAL(DrawingObject, C3DObject, 0x80000004)

C3DObject* DrawingObject::ConvertToVersion200(WorkProgress* progress)
{
    C3DObject::ConvertToVersion200(progress);
    auto replacement = std::make_unique<C3DObject>(*this);
    // The children are gathered first, because RemoveChild may change the list being walked.
    std::vector<C3DObject*> children;
    for (POSITION pos = m_children.GetHeadPosition(); pos;)
        children.push_back(m_children.GetNext(pos));
    for (C3DObject* child : children)
        if (RemoveChild(child))
            replacement->AddChild(child);
    return replacement.release();
}
