#pragma once
// What back-face culling keeps of triangles drawn through a projection that flattens the
// scene along one direction, as a planar shadow's does. Every point on a line along that
// direction lands on the same place of the window, so the way a triangle's corners turn
// on the window (and with it whether culling removes the triangle) follows from the side
// of the triangle that direction leaves by: one dot product a triangle, with no corner
// transformed.
#include <array>

class FlatteningCull {
public:
    // Triangles closer to edge-on than this cosine are kept whichever side faces the
    // direction: the renderer snaps corners to a sub-pixel grid, and may turn such a
    // sliver either way.
    static constexpr float kMargin = 0.05f;

    // From OpenGL's current projection and model-view matrices and culling state.
    static FlatteningCull FromCurrentState();

    // True when culling removes the triangles turned away from KeptDirection for a mesh
    // whose vertices lie within `reach` of its origin along every axis: culling is on for
    // one side only, and the matrices flatten along one direction (a point of projection
    // far enough away that it is one direction across the whole mesh).
    bool Applies(float reach) const;
    // The unit direction d such that culling keeps the triangle a, b, c when
    // ((b - a) x (c - a)) . d is positive and removes it when negative.
    const std::array<float, 3>& KeptDirection() const { return m_direction; }

private:
    bool m_culling = false;
    std::array<float, 3> m_direction{};
    // How far, in the mesh's units, the point the matrices project from lies: infinite
    // for a projection along a direction.
    double m_distance = 0.0;
};
