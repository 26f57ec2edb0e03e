#pragma once
// The memory a step takes at its peak, measured in a child process of its own so that the
// heap left by earlier work does not hide it, and a picture of many colours to measure
// the imaging steps on.
#include "imaging/Bitmap.h"

#include <cstdint>
#include <functional>

namespace test {

// How far a child process grows at the peak of `step` on the picture `prepare` makes,
// in bytes: the child's high-water mark is set to its present size (5 written to
// /proc/self/clear_refs) after `prepare` and read after `step`. A step that answers false
// or a child that dies gives a test failure and 0.
std::uint64_t ChildPeakGrowth(const std::function<platform::Bitmap()>& prepare,
                              const std::function<bool(platform::Bitmap&)>& step);

// Whether the system lets a process reset its high-water mark.
bool CanMeasurePeakGrowth();

// A picture of width x height at 24 or 32 bits with colours changing along both axes, as
// lit letters give.
platform::Bitmap ManyColourPicture(int width, int height, int bitsPerPixel);

} // namespace test
