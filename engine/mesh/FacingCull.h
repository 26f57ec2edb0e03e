#pragma once
// What back-face culling keeps of triangles, foreseen from the matrices without
// transforming a corner. Whether culling removes a triangle follows from the side of its
// plane that the point of projection (the eye) lies on: the triangle turns one way on the
// window when the eye lies in front of it and the other way behind it. A projection that
// flattens the scene along one direction, as a planar shadow's does, has its point of
// projection infinitely far along that direction: then one dot product a triangle decides.
#include <array>

class FacingCull {
public:
    // Triangles closer to edge-on than this cosine, seen from the point of projection, are
    // kept whichever side faces it: the renderer snaps corners to a sub-pixel grid, and may
    // turn such a sliver either way.
    static constexpr float kMargin = 0.05f;

    // From OpenGL's current projection and model-view matrices, the side culling removes
    // and the turn of front faces.
    static FacingCull FromCurrentState();

    // True when culling, while it is on, removes the triangles turned away from the point of
    // projection for a mesh whose vertices lie within `reach` of its origin along every
    // axis: culling removes one side only, and either the matrices flatten along one
    // direction (a point of projection far enough away that it is one direction across the
    // whole mesh), or the whole mesh lies in front of the eye, where no corner is clipped
    // away behind it.
    bool Applies(float reach) const;
    // The point of projection in the mesh's coordinates as (x, y, z, w), scaled so that
    // culling keeps the triangle a, b, c when ((b - a) x (c - a)) . (w a - (x, y, z)) is
    // positive and removes it when negative; w is 0 for a projection along a direction.
    const std::array<float, 4>& Viewpoint() const { return m_viewpoint; }
    // The triangle with unit normal n ((b - a) x (c - a) made unit length; zero for a
    // triangle without area) and plane constant d = n . a faces the point of projection,
    // or lies within the margin of edge-on, when w d - n . (x, y, z), its facing, is at
    // least the value returned for a mesh within `reach` of its origin along every axis.
    // The value is the margin's share of the farthest the point of projection can lie from
    // a corner of the mesh, so it keeps every triangle within the margin and a few more,
    // which culling removes anyway.
    float LeastKeptFacing(float reach) const;

private:
    bool m_foreseeable = false;
    std::array<float, 4> m_viewpoint{};
    // How far, in the mesh's units, the point of projection lies: infinite for a
    // projection along a direction.
    double m_distance = 0.0;
    // The row of clip coordinates' w, scaled to unit length: positive in front of the eye.
    std::array<double, 4> m_clipW{};
};
