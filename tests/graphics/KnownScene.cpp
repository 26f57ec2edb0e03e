/*
 * Draws a small scene whose colours can be worked out by hand and checks chosen points of it,
 * first as drawn and then averaged with blue. The checks fetch pixels through a callback, so one
 * table of points serves both glReadPixels and a caller's own memory. Everything acts on the
 * current context, and AccumulateWithBlueFrame takes the colour buffer as it finds it, so
 * DrawKnownFrame must run first. The table follows from the quads' coordinates, and a change to
 * either needs the other changed.
 */
#include "graphics/KnownScene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace test {

namespace {

void Quad(float x0, float y0, float x1, float y1, float z)
{
    glBegin(GL_QUADS);
    glVertex3f(x0, y0, z);
    glVertex3f(x1, y0, z);
    glVertex3f(x1, y1, z);
    glVertex3f(x0, y1, z);
    glEnd();
}

struct KnownPoint {
    const char* what;
    int x, y;
    Rgb frame;       // after DrawKnownFrame
    Rgb accumulated; // after AccumulateWithBlueFrame
};

// Averages of 255 and 0 may round either way.
const KnownPoint kPoints[] = {
    {"red alone", 8, 24, {255, 0, 0}, {128, 0, 128}},
    {"red in front of green", 32, 24, {255, 0, 0}, {128, 0, 128}},
    {"green alone", 56, 24, {0, 255, 0}, {0, 128, 128}},
    {"blue in front of both", 44, 8, {0, 0, 255}, {0, 0, 255}},
    {"background", 8, 44, {0, 0, 0}, {0, 0, 128}},
    {"yellow where stencilled", 8, 56, {255, 255, 0}, {128, 128, 128}},
    {"yellow over green", 56, 56, {255, 255, 0}, {128, 128, 128}},
};

// The tolerance of 2 absorbs rounding: half of 255 is 127.5, which may be stored as 127 or 128.
void ExpectPoints(const std::function<Rgb(int, int)>& pixel, bool accumulated)
{
    for (const KnownPoint& point : kPoints) {
        const Rgb expected = accumulated ? point.accumulated : point.frame;
        const Rgb actual = pixel(point.x, point.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[c], expected[c], 2)
                << point.what << " at (" << point.x << ", " << point.y << ") channel " << c;
    }
}

} // namespace

void ExpectRenderingBuffers()
{
    GLint depth = 0, stencil = 0, accum = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    glGetIntegerv(GL_ACCUM_RED_BITS, &accum);
    EXPECT_GE(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_GE(accum, 16);
}

Rgb ReadPixel(int x, int y)
{
    unsigned char rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

void DrawKnownFrame()
{
    // Viewport and projection together make one unit one pixel, so quad corners can be compared
    // directly with the table's coordinates.
    glViewport(0, 0, kSceneSize, kSceneSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // z towards the viewer: a larger z is nearer.
    glOrtho(0, kSceneSize, 0, kSceneSize, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lighting would replace the glColor values and dithering could shift them.
    glDisable(GL_LIGHTING);
    glDisable(GL_DITHER);

    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glColor3f(1, 0, 0);
    Quad(0, 16, 48, 32, 0);
    glColor3f(0, 1, 0);
    // Drawn after red yet farther away: depth is 0.5 - z / 20, so 0.55 here fails against red's
    // 0.5. Without the depth test, green would cover the point (32, 24).
    Quad(16, 16, 64, 32, -1);
    glColor3f(0, 0, 1);
    Quad(40, 0, 48, 16, 1);

    // Mark the top band in the stencil buffer without touching colour or depth, then
    // fill the whole picture where the mark is.
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The depth test is still on, and GL_REPLACE marks only where it passes; z = 5 is nearer than
    // anything drawn.
    Quad(0, 48, 64, 64, 5);
    // The masks also govern glClear, so leaving them off would spoil later clears.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    // From here the stencil alone decides: the quad covers everything, yet (8, 44), below the
    // band, stays black.
    glDisable(GL_DEPTH_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColor3f(1, 1, 0);
    Quad(0, 0, 64, 64, 0);
    glDisable(GL_STENCIL_TEST);
    // Completes the drawing before a caller reads the pixels from its own memory.
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void AccumulateWithBlueFrame()
{
    // GL_LOAD overwrites the accumulation buffer, so it needs no clearing, and it must save the
    // first frame before the blue clear erases it. Red then ends as half red plus half blue, about
    // (128, 0, 128).
    glAccum(GL_LOAD, 0.5f);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glAccum(GL_ACCUM, 0.5f);
    glAccum(GL_RETURN, 1.0f);
    glFinish();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void ExpectKnownFrame(const std::function<Rgb(int, int)>& pixel)
{
    ExpectPoints(pixel, false);
}

void ExpectAccumulatedFrame(const std::function<Rgb(int, int)>& pixel)
{
    ExpectPoints(pixel, true);
}

} // namespace test
