#pragma once
// The three ring points of one contour vertex of an extruded character, in object
// units: on the outline, on the bevel ring, and on the 45-degree ring of a rounded corner.
#include "math/CVector.h"

struct tagVERTEXPOINTS {
    CVector outlinePoint;
    CVector bevelPoint;
    CVector roundPoint;
};
