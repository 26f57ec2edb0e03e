#include "mesh/FlatteningCull.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// The determinant of the 3 x 3 matrix of the rows' columns other than `skip`.
double MinorWithout(const double rows[3][4], int skip)
{
    int c[3];
    for (int j = 0, k = 0; j < 4; ++j)
        if (j != skip)
            c[k++] = j;
    const auto at = [&](int r, int k) { return rows[r][c[k]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

} // namespace

FlatteningCull FlatteningCull::FromCurrentState()
{
    FlatteningCull cull;
    if (!glIsEnabled(GL_CULL_FACE))
        return cull;
    GLint mode = GL_BACK, frontFace = GL_CCW;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    if (mode != GL_BACK && mode != GL_FRONT)
        return cull;

    // The clip coordinates x, y and w of a vertex: rows 0, 1 and 3 of projection x model-view.
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    double rows[3][4];
    const int clipRow[3] = {0, 1, 3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[4 * k + clipRow[r]] * modelView[4 * c + k];
            rows[r][c] = sum;
        }
    // For corners a, b, c (each with w = 1) the window area's sign, where every corner lies
    // in front of the eye, is the sign of det(rows x [a b c]) = g . h, g the cross product
    // of the three rows in four dimensions (g_j = (-1)^(3+j) x the minor without column j)
    // and h the corners' own, whose first three terms are -((b - a) x (c - a)) and whose
    // last is a . (b x c). So (g_x, g_y, g_z) points against the normal of a triangle that
    // turns counter-clockwise, and g_w / |g_xyz| is one over the distance of the point of
    // projection (zero for a projection along a direction).
    const double g[4] = {-MinorWithout(rows, 0), MinorWithout(rows, 1), -MinorWithout(rows, 2), MinorWithout(rows, 3)};
    const double length = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(g[3]))
        return cull;
    // Culling keeps the front: counter-clockwise (or clockwise) turns, or the back.
    const bool keepCounterClockwise = (frontFace == GL_CCW) == (mode == GL_BACK);
    const double sign = keepCounterClockwise ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i)
        cull.m_direction[std::size_t(i)] = float(sign * g[i] / length);
    cull.m_distance = g[3] == 0.0 ? INFINITY : length / std::fabs(g[3]);
    cull.m_culling = true;
    return cull;
}

bool FlatteningCull::Applies(float reach) const
{
    // A point of projection at distance D turns the direction by at most reach / D across the
    // mesh: far below the margin, the one direction decides every triangle.
    return m_culling && std::isfinite(reach) && double(reach) * 1000.0 <= double(kMargin) * m_distance;
}
