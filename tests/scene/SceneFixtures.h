#pragma once
// Small scene nodes shared by the drawing suites of this folder.
#include "mesh/CMeshObject.h"
#include "scene/C3DObject.h"
#include "system/Event.h"

namespace test {

// A square of side `side` in the x-y plane facing +z, centred on (x, y, z): one flat face
// run of two triangles on surface `surface`.
inline CMeshObject* SquareMesh(double x, double y, double z, float side, std::uint16_t surface = 0)
{
    auto* mesh = new CMeshObject;
    mesh->Translate(CVector(x, y, z));
    const float h = side / 2;
    for (auto [vx, vy] : {std::pair{-h, -h}, {h, -h}, {h, h}, {-h, h}})
        mesh->GetVerticies().Add(CSVector(vx, vy, 0));
    CMeshTriangle a, b;
    a.SetVertices(0, 1, 2);
    b.SetVertices(0, 2, 3);
    a.SetPrimitiveType(CMeshTriangle::FirstOfFaceRun);
    b.SetPrimitiveType(CMeshTriangle::LastOfRun);
    a.SetSurfaceIndex(surface);
    b.SetSurfaceIndex(surface);
    mesh->GetTriangles().Add(a);
    mesh->GetTriangles().Add(b);
    mesh->CalculateNormals();
    return mesh;
}

// A node that raises the termination event while it draws, as another thread would.
class Interrupter : public C3DObject {
public:
    explicit Interrupter(platform::Event* event) : m_event(event) {}
    int DrawObject(CDrawingParameters* parameters) override
    {
        m_event->Set();
        return C3DObject::DrawObject(parameters);
    }

private:
    platform::Event* m_event;
};

} // namespace test
