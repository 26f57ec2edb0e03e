// The upgrade of nodes read from files of the older program version.
#include "scene/C3DObject.h"

C3DObject* C3DObject::ConvertToVersion200(CProgressTextWindow* progress)
{
    for (POSITION pos = m_children.GetHeadPosition(); pos;) {
        C3DObject* child = m_children.GetNext(pos);
        C3DObject* converted = child->ConvertToVersion200(progress);
        if (!converted || converted == child)
            continue;
        // The replacement takes the child's place in the list; the child goes. Should the
        // list refuse it, the child stays and the replacement is dropped.
        if (ReplaceChild(child, converted))
            delete child;
        else
            delete converted;
    }
    return this;
}
