// A bevelled text rendered off-screen with a light and a perspective view: a picture for a
// person to look at, and pixels that show lit solid letters over the background.
#include "support/GlyphSource.h"
#include "support/OffscreenGL.h"
#include "support/TestPaths.h"
#include "glyph/CGlyph.h"
#include "font/FontList.h"
#include "render/CDrawingParameters.h"
#include "text/CStringObject.h"
#include "text/CharacterGeometry.h"

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

namespace {

// Draws a mesh with its corner normals, one triangle at a time.
void DrawMesh(const CSVectorArray& vertices, const CSVectorArray& normals, const CMeshTriangleArray& triangles)
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < triangles.GetSize(); ++i) {
        const CMeshTriangle& t = triangles.GetData()[i];
        for (int k = 0; k < 3; ++k) {
            const CSVector n = normals[t.GetNormalArray()[k]];
            const CSVector v = vertices[t.GetVertexArray()[k]];
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}

TEST(CharacterRender, BevelledTextIsLitAgainstTheBackground)
{
    const test::FontGlyphs font("DejaVu Sans");
    ASSERT_TRUE(font.IsOpen());
    test::OffscreenGL gl(480, 200);

    glViewport(0, 0, gl.Width(), gl.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, double(gl.Width()) / gl.Height(), 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat lightPosition[] = {-1.0f, 1.5f, 2.0f, 0.0f};  // fixed to the eye, from the upper left
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_CULL_FACE);  // every triangle faces outwards, so back faces may go
    glFrontFace(GL_CCW);
    const GLfloat diffuse[] = {0.9f, 0.6f, 0.1f, 1.0f};
    const GLfloat ambient[] = {0.2f, 0.15f, 0.05f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glClearColor(0.1f, 0.1f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // "Korvane" laid out along x by advance widths, seen a little from the right and above.
    const char text[] = "Korvane";
    ExtrusionData data;
    data.SetSize(CSVector(1.0f, 1.0f, 0.3f));
    data.SetCornerDepth(0.04f);
    data.CalculateHeights();
    glTranslated(-2.5, -0.35, -6.0);
    glRotated(-20.0, 0.0, 1.0, 0.0);
    glRotated(15.0, 1.0, 0.0, 0.0);
    int drawn = 0;
    for (const char* c = text; *c; ++c) {
        unsigned size = 0;
        const TTGlyph outline = font.Outline(char32_t(*c), &size);
        platform::GLYPHMETRICS metrics{};
        CGlyph glyph(size, metrics);
        ASSERT_EQ(glyph.ConstructGlyph(outline, font.Em()), 1);
        CSVectorArray vertices, normals;
        CMeshTriangleArray triangles;
        vertices.CreateHashTable();
        normals.CreateHashTable();
        CharacterGeometry geometry(vertices, normals, triangles, CharacterGeometry::Bevel,
                                   CharacterGeometry::BothFaces, font.Em());
        ASSERT_EQ(geometry.Construct(&glyph, data), 1);
        DrawMesh(vertices, normals, triangles);
        drawn += triangles.GetSize();
        // The advance: the glyph's width with a little room; the glyph metrics are not read here.
        glTranslated(glyph.GetXMax() + 0.12, 0.0, 0.0);
    }
    glFinish();
    gl.SavePng(test::OutputPath("bevelled-text.png").c_str());
    ASSERT_GT(drawn, 0);

    const test::Rgba background = gl.Pixel(2, 2);
    int lit = 0, shades = 0;
    int lowest = 255, highest = 0;
    for (int y = 0; y < gl.Height(); y += 2)
        for (int x = 0; x < gl.Width(); x += 2) {
            const test::Rgba p = gl.Pixel(x, y);
            if (p == background)
                continue;
            ++lit;
            EXPECT_GT(p.r, p.b) << x << "," << y;  // the orange material, not the blue clear colour
            lowest = std::min(lowest, int(p.r));
            highest = std::max(highest, int(p.r));
            ++shades;
        }
    // A fair part of the picture shows the letters, and their faces and bevels are lit
    // differently as their normals turn from the light.
    EXPECT_GT(lit, gl.Width() * gl.Height() / 4 / 20);
    EXPECT_GT(highest - lowest, 60);
    EXPECT_NEAR(background.b, 0.3 * 255, 1.0);  // the corner shows the clear colour
}

// The string node draws its characters' meshes through the scene graph, rendered.
TEST(CharacterRender, StringNodeDrawsItsBevelledCharacters)
{
    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    ASSERT_TRUE(face);
    CStringObject text;
    text.SetFontData(GetFontDataList()->GetAt(face));
    text.SetName("Korvane\n3D");
    text.SetSize(CVector(1.0, 1.0, 0.3));
    text.SetCornerDepth(0.04f);
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);

    test::OffscreenGL gl(320, 240);
    glViewport(0, 0, gl.Width(), gl.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(35.0, double(gl.Width()) / gl.Height(), 0.5, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat lightPosition[] = {1.0f, 1.0f, 2.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslated(0.0, 0.0, -6.0);
    glRotated(25.0, 0.0, 1.0, 0.0);

    CDrawingParameters parameters;
    parameters.SetFlags(CDrawingParameters::Render | CDrawingParameters::ShowObject |
                        CDrawingParameters::ShowChildren | CDrawingParameters::NoTerminate);
    EXPECT_EQ(text.Draw(&parameters), 1);
    glFinish();
    gl.SavePng(test::OutputPath("string-node.png").c_str());

    // Both lines show, centred about the middle of the picture, lit in several shades.
    int top = 0, bottom = 0, left = 0, right = 0;
    int lowest = 255, highest = 0;
    for (int y = 0; y < gl.Height(); ++y)
        for (int x = 0; x < gl.Width(); ++x) {
            const test::Rgba p = gl.Pixel(x, y);
            if (p.r == 0 && p.g == 0 && p.b == 0)
                continue;
            ++(y >= gl.Height() / 2 ? top : bottom);
            ++(x >= gl.Width() / 2 ? right : left);
            lowest = std::min(lowest, int(p.g));
            highest = std::max(highest, int(p.g));
        }
    EXPECT_GT(top, 1000);
    EXPECT_GT(bottom, 300);
    EXPECT_GT(left, 500);
    EXPECT_GT(right, 500);
    EXPECT_GT(highest - lowest, 60);
}

} // namespace
