#pragma once
// The smallest sphere around two spheres A and B, each given by centre, radius and
// diameter (the older sphere record keeps its own diameter beside the radius).
#include "math/CSVector.h"

struct SphereUnionResult {
    CSVector centre;
    float diameter;
};

inline SphereUnionResult SphereUnion(const CSVector& centreA, float radiusA, float diameterA, const CSVector& centreB,
                                     float radiusB, float diameterB)
{
    const CSVector v = centreA - centreB;
    const float h = v.Length();
    if (h == 0.0f)
        return {centreA, diameterA > diameterB ? diameterA : diameterB};
    const CSVector n = v / h; // from B towards A
    CSVector far1 = centreA + n * radiusA;
    float d = float(double(radiusA) + h + radiusB);
    CSVector far2 = far1 - n * d;
    if (d < diameterA) { // B lies inside A
        far2 = far1 - n * diameterA;
        d = diameterA;
    }
    if (d < diameterB) { // A lies inside B
        far1 = centreB - n * radiusB;
        far2 = far1 + n * diameterB;
        d = diameterB;
    }
    return {far1 + (far2 - far1) / 2.0f, d};
}
