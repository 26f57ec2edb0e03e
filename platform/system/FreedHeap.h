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
//
// A fixed threshold also stops the allocator from moving the size from which a block is
// mapped by itself, which then stays at 128 KiB: the renderer's larger blocks (a frame's
// pixels drawn into a window, 144 KiB pieces of its working memory) were each mapped and
// unmapped at every frame, and unmapping memory of a process whose threads run on several
// cores interrupts each of those cores. Blocks up to 32 MiB (the allocator's own ceiling
// for that size) come from the heap too.
#include <cstddef>

namespace platform {

// The memory kept: enough for the frames of a large scene.
constexpr std::size_t kKeptFreedHeap = std::size_t(32) << 20;

// Keeps up to `bytes` of freed memory at the end of the heap, and takes blocks below
// `bytes` (at most 32 MiB) from the heap. Called at the start of the program, before the
// first frame; true when the allocator took both settings.
bool KeepFreedHeap(std::size_t bytes = kKeptFreedHeap);

} // namespace platform
