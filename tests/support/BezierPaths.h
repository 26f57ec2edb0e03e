#pragma once
// Bezier paths for tests, built the way the path editor builds them.
#include "path/CBezierPath.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace test {

// A new control point at (x, y, 0) with no handles; the caller owns it.
CBezierControlPoint* BezierPoint(double x, double y);
// A path through the points, each added with AddPointToList (handles along the chords),
// its total length calculated.
std::unique_ptr<CBezierPath> BezierPathThrough(std::initializer_list<std::pair<double, double>> points);

} // namespace test
