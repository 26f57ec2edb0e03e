#pragma once
// The scene root of files written by the older program version: a plain node in every
// respect but its class, which the upgrade replaces by an ordinary C3DObject.
#include "scene/C3DObject.h"

class DrawingObject : public C3DObject {
    KV_DECLARE_SERIAL(DrawingObject)
public:
    DrawingObject() = default;
    DrawingObject(const DrawingObject& other) : C3DObject(other) {}
    DrawingObject& operator=(const DrawingObject& other)
    {
        C3DObject::operator=(other);
        return *this;
    }
    ~DrawingObject() override = default;

    // Converts the children, then returns a new C3DObject copied from this node that
    // has taken over all of this node's children in their order.
    C3DObject* ConvertToVersion200(WorkProgress* progress) override;
};
