#pragma once
// Counts the polygons a drawing sends to OpenGL, as feedback mode returns them after
// culling and clipping, in the context current on the calling thread.
#include <functional>

namespace test {

// The number of polygons `draw` sends; a feedback buffer that overflows or holds
// anything but polygons fails the calling test.
int FeedbackPolygons(const std::function<void()>& draw);

} // namespace test
