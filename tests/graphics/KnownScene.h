#pragma once
// A small scene with known pixels that exercises what the renderer relies on: the depth
// test, the stencil buffer and the accumulation buffer. Drawn in the current OpenGL
// context into a kSize x kSize viewport at the lower left corner.
#include <array>
#include <functional>

namespace test {

constexpr int kSceneSize = 64;

using Rgb = std::array<int, 3>;

// The current context has at least 24 depth bits, 8 stencil bits and 16 accumulation
// bits a channel.
void ExpectRenderingBuffers();
// A pixel of the current read buffer, read with glReadPixels (x, y from the bottom left).
Rgb ReadPixel(int x, int y);

// First frame: a red quad, a farther green quad that it hides where they overlap, a
// nearer blue quad, and a yellow band drawn only where the stencil was marked.
void DrawKnownFrame();
// Averages the first frame with a plain blue second frame in the accumulation buffer
// and returns the result to the colour buffer.
void AccumulateWithBlueFrame();

// Checks the colour of each known point, read through `pixel` (x, y from the bottom
// left), against the first frame or against the accumulated average.
void ExpectKnownFrame(const std::function<Rgb(int x, int y)>& pixel);
void ExpectAccumulatedFrame(const std::function<Rgb(int x, int y)>& pixel);

} // namespace test
