#pragma once
// The live points of a Bezier path (those not marked deleted) as plain arrays, for the
// editor's walks over them.
#include <vector>

class CBezierControlPoint;
class CBezierPath;

// The live points in list order; empty for no path.
std::vector<CBezierControlPoint*> LivePoints(CBezierPath* path);
// The live points that are selected, in list order.
std::vector<CBezierControlPoint*> SelectedPoints(CBezierPath* path);
