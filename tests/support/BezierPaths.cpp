/*
 * Builds paths from plain coordinate pairs; the total length is calculated after the last point,
 * because it depends on all of them.
 */
#include "support/BezierPaths.h"

namespace test {

CBezierControlPoint* BezierPoint(double x, double y)
{
    auto* point = new CBezierControlPoint;
    point->SetPoint(x, y, 0.0);
    return point;
}

std::unique_ptr<CBezierPath> BezierPathThrough(std::initializer_list<std::pair<double, double>> points)
{
    auto path = std::make_unique<CBezierPath>();
    for (const auto& [x, y] : points)
        path->AddPointToList(BezierPoint(x, y));
    path->CalculateTotalLength();
    return path;
}

} // namespace test
