#pragma once
// The vertices of every contour of a flattened glyph, contour after contour.
#include "geometry/GrowableArray.h"
#include "glyph/Vertex.h"

class VertexArray : public GrowableArray<Vertex> {
};
