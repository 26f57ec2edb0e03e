/*
 * Draws once in feedback mode into a local buffer, then walks the records that came back and
 * counts the polygon tokens. An overflow makes glRenderMode return -1, so the walk is skipped and
 * the count is 0.
 */
#include "support/FeedbackPolygons.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

namespace test {

int FeedbackPolygons(const std::function<void()>& draw)
{
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    int polygons = 0;
    for (GLint at = 0; at < used;) {
        const auto token = GLint(buffer[std::size_t(at)]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        ++polygons;
        // A GL_2D polygon is its token, a vertex count, then x and y for each vertex: a triangle
        // takes 2 + 2 * 3 = 8 floats.
        at += 2 + 2 * GLint(buffer[std::size_t(at) + 1]);
    }
    return polygons;
}

} // namespace test
