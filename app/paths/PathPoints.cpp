/*
 * Gathers a path's points into arrays by walking its list, with the selected set filtered from the
 * full one.
 */
#include "paths/PathPoints.h"

#include "path/CBezierPath.h"

#include <algorithm>

std::vector<CBezierControlPoint*> LivePoints(CBezierPath* path)
{
    std::vector<CBezierControlPoint*> points;
    if (!path || !path->GetBCPList())
        return points;
    POSITION pos = path->GetBCPList()->GetHeadPosition();
    // GetNextBCP moves pos on by itself, and its null ends the walk.
    while (CBezierControlPoint* point = path->GetNextBCP(pos))
        points.push_back(point);
    return points;
}

std::vector<CBezierControlPoint*> SelectedPoints(CBezierPath* path)
{
    std::vector<CBezierControlPoint*> points = LivePoints(path);
    std::erase_if(points, [](const CBezierControlPoint* point) { return !point->IsSelected(); });
    return points;
}
