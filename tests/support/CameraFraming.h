#pragma once
// The framing a camera gives an off-screen picture of width x height pixels: the
// projection sized to the picture and made current, the viewport the whole picture and
// the model-view matrix at identity. The context must be current.
#include "render/CProjection.h"

#include <GL/gl.h>

namespace test {

inline void FrameLikeCamera(CProjection& projection, int width, int height)
{
    projection.SetUnscaledSize(width, height);
    projection.SetViewSize(width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    projection.ApplyToProjectionMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace test
