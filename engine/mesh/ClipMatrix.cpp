/*
 * Multiplies OpenGL's current projection by its model-view, so both must be set before the call.
 */
#include "mesh/ClipMatrix.h"

#include <GL/gl.h>

ClipMatrix CurrentClipMatrix()
{
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    ClipMatrix clip{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[4 * k + r] * modelView[4 * c + k];
            // Row r of column c sits at 4c + r: row 3 of column 2 is element 11.
            clip[std::size_t(4 * c + r)] = sum;
        }
    return clip;
}
