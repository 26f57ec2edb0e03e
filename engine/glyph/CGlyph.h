#pragma once
// The flattened glyph of one character with the triangles of its face. Glyph
// construction is made exclusive by one library-wide mutex, because the face
// tessellator's callbacks share static state; construction re-enters the lock
// on the same thread, so the mutex is recursive.
#include "glyph/TTPolyGlyph.h"

#include <mutex>

class CGlyph : public TTPolyGlyph {
public:
    // Created when the engine library loads, destroyed when it unloads.
    static std::recursive_mutex* TessellationMutex;
};
