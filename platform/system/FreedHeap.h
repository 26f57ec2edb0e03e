#pragma once
// How much freed memory the C library's allocator keeps at the end of its heap instead
// of handing it back to the system.
//
// The software OpenGL renderer takes the working memory of a frame (the triangles it
// sorts into the screen's tiles: several megabytes for a scene of many letters) in
// blocks of 64 KiB and frees them once the frame is drawn. With the allocator's own
// threshold, which it moves up and down with the large blocks the program happens to free,
// the heap's end was handed back at every frame and taken again at the next, a page fault
// for each page: close to half of a scene editor frame's processor time. A fixed threshold
// keeps that memory for the next frame and makes frame times independent of what the
// program freed before.
#include <cstddef>

namespace platform {

// The memory kept: enough for the frames of a large scene.
constexpr std::size_t kKeptFreedHeap = std::size_t(32) << 20;

// Keeps up to `bytes` of freed memory at the end of the heap. Called at the start of the
// program, before the first frame; true when the allocator took the setting.
bool KeepFreedHeap(std::size_t bytes = kKeptFreedHeap);

} // namespace platform
