#include "mesh/FacingCull.h"

#include "mesh/ClipMatrix.h"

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

FacingCull FacingCull::FromCurrentState()
{
    // Whether culling is on is not asked here: a material may turn it on or off between
    // the draws of one mesh, and the sender asks before each draw.
    FacingCull cull;
    GLint mode = GL_BACK, frontFace = GL_CCW;
    glGetIntegerv(GL_CULL_FACE_MODE, &mode);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    if (mode != GL_BACK && mode != GL_FRONT)
        return cull;

    // The clip coordinates x, y and w of a vertex: rows 0, 1 and 3 of the clip matrix.
    const ClipMatrix clip = CurrentClipMatrix();
    double rows[3][4];
    const int clipRow[3] = {0, 1, 3};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            rows[r][c] = clip[std::size_t(4 * c + clipRow[r])];
    // For corners a, b, c (each with w = 1) in front of the eye the window area's sign is
    // the sign of det(rows x [a b c]) = g . h, g the cross product of the three rows in four
    // dimensions (g_j = (-1)^(3+j) x the minor without column j) and h the corners' own,
    // whose first three terms are -((b - a) x (c - a)) and whose last is a . (b x c), which
    // is a . ((b - a) x (c - a)). So the area's sign is that of N . (g_w a - g_xyz), N the
    // triangle's normal: g is the point of projection (the point all three rows send to
    // zero), and g_w / |g_xyz| one over its distance (zero for a projection along a
    // direction).
    const double g[4] = {-MinorWithout(rows, 0), MinorWithout(rows, 1), -MinorWithout(rows, 2), MinorWithout(rows, 3)};
    const double length = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
    const double size = std::sqrt(length * length + g[3] * g[3]);
    const double wLength = std::sqrt(rows[2][0] * rows[2][0] + rows[2][1] * rows[2][1] + rows[2][2] * rows[2][2] +
                                     rows[2][3] * rows[2][3]);
    if (!(length > 0.0) || !std::isfinite(size) || !(wLength > 0.0) || !std::isfinite(wLength))
        return cull;
    // Culling keeps the front: counter-clockwise (or clockwise) turns, or the back.
    const bool keepCounterClockwise = (frontFace == GL_CCW) == (mode == GL_BACK);
    const double sign = keepCounterClockwise ? 1.0 : -1.0;
    for (int i = 0; i < 4; ++i) {
        cull.m_viewpoint[std::size_t(i)] = float(sign * g[i] / size);
        cull.m_clipW[std::size_t(i)] = rows[2][i] / wLength;
    }
    cull.m_distance = g[3] == 0.0 ? INFINITY : length / std::fabs(g[3]);
    cull.m_foreseeable = true;
    return cull;
}

float FacingCull::LeastKeptFacing(float reach) const
{
    // |w a - (x, y, z)| <= |w| |a| + |(x, y, z)|, and |a| <= reach sqrt(3).
    const double w = std::fabs(double(m_viewpoint[3]));
    const double xyz = std::sqrt(double(m_viewpoint[0]) * m_viewpoint[0] + double(m_viewpoint[1]) * m_viewpoint[1] +
                                 double(m_viewpoint[2]) * m_viewpoint[2]);
    return float(-double(kMargin) * (w * std::sqrt(3.0) * double(reach) + xyz));
}

bool FacingCull::Applies(float reach) const
{
    if (!m_foreseeable || !std::isfinite(reach))
        return false;
    // A point of projection at distance D turns the direction by at most reach / D across the
    // mesh: far below the margin, the one direction decides every triangle.
    if (double(reach) * 1000.0 <= double(kMargin) * m_distance)
        return true;
    // Else every corner of the cube of the mesh's reach must have a clip w above zero, with
    // room to spare for rounding.
    const double nearest =
        m_clipW[3] - double(reach) * (std::fabs(m_clipW[0]) + std::fabs(m_clipW[1]) + std::fabs(m_clipW[2]));
    return nearest > 1e-6 * (1.0 + double(reach));
}
