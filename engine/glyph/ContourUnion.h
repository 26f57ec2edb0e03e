#pragma once
// Contours of one glyph that cross, touch or run along each other, and the outline of the
// area they fill together. The face of a glyph is cut with the non-zero winding rule, so
// where contours overlap the face covers their union while walls built on each contour
// would stand inside the letter; walls and corners built on the union's outline instead
// follow only the boundary of the filled area.
#include "glyph/Vertex.h"

#include <vector>

class TTPolyGlyph;

namespace ContourUnion {

// Whether two edges of the glyph's contours meet: edges of two contours that cross or
// touch anywhere, edges of one contour that are not neighbours and do, or neighbouring
// edges that fold back along each other.
bool ContoursOverlap(const TTPolyGlyph& glyph);

// The closed boundary loops of the area the contours fill under the non-zero winding
// rule, outer loops clockwise and holes counter-clockwise, each a run of vertices with their points and approximate flags; a crossing of
// two edges is a new, sharp vertex. Points closer than dropDistance to the last kept
// point of their loop are left out, as flattening leaves them out, and loops of fewer
// than three points with them. False (loops emptied) when the tessellator fails.
bool UniteContours(const TTPolyGlyph& glyph, double dropDistance, std::vector<std::vector<Vertex>>& loops);

} // namespace ContourUnion
