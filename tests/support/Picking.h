#pragma once
// Reading OpenGL selection hits: each hit's name stack, in hit order.
#include <GL/gl.h>

#include <vector>

namespace test {

// Runs `draw` in selection mode with a fresh name stack and returns the name stack of
// every hit it made.
template <typename Draw>
std::vector<std::vector<GLuint>> SelectionHits(Draw&& draw)
{
    std::vector<GLuint> buffer(512);
    glSelectBuffer(GLsizei(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    draw();
    const GLint hits = glRenderMode(GL_RENDER);
    std::vector<std::vector<GLuint>> paths;
    std::size_t at = 0;
    for (GLint h = 0; h < hits; ++h) {
        const GLuint names = buffer[at];
        paths.emplace_back(buffer.begin() + std::ptrdiff_t(at + 3), buffer.begin() + std::ptrdiff_t(at + 3 + names));
        at += 3 + names;
    }
    return paths;
}

} // namespace test
