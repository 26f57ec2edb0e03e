#pragma once
// Hand-made stored forms of colours for the byte tests of this suite.
#include "support/ArchiveBytes.h"

namespace test {

// A colour in its version-2 form: version words of colour, plain colour and blend
// object, the blend value, red, green, blue and the two transparency terms.
inline ByteWriter& ColorForm(ByteWriter& w, float blend, float r, float g, float b, float first, float second)
{
    return w.u32(2).u32(1).u32(1).f32(blend).f32(r).f32(g).f32(b).f32(first).f32(second);
}

// The material colours of a new CGLColor in their version-2 form.
inline ByteWriter& DefaultGLColorForm(ByteWriter& w)
{
    w.u32(2);
    ColorForm(w, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
    ColorForm(w, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
    ColorForm(w, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ColorForm(w, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
    return w.f32(64.0f);
}

} // namespace test
