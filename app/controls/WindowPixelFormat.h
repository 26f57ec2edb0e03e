#pragma once
// Choosing the pixel format of an OpenGL window: the request every OpenGL window of the
// program makes, and the score that picks the best of the display's formats.
#include "gl/PixelFormat.h"
#include "gl/WindowPixelFormats.h"

#include <wx/glcanvas.h>

// Fills `out` with the request (draw to a window, OpenGL, double buffer, RGBA, 24 colour
// bits, 32 accumulation bits, 32 depth bits) and returns the index of the best-scoring
// format of the display, its description in `out`; 0 when the display offers nothing for
// the request. Formats of equal score keep the display's own choice, then the earlier.
int ChooseWindowPixelFormat(const platform::WindowPixelFormats& display, platform::PixelFormatDescriptor* out);

// 10000 for a window format, less 5000 unless generic, 4000 unless double-buffered, 4000
// when its colour bits differ from the screen's, 4000 unless RGBA, 1000 below 32
// accumulation bits, 1000 below 32 depth bits and 2000 without stencil bits.
int ScoreWindowPixelFormat(const platform::PixelFormatDescriptor& format, const platform::WindowPixelFormats& display);

// The attributes that make a wxGLCanvas with exactly format `index` of the display.
wxGLAttributes WindowFormatAttributes(const platform::WindowPixelFormats& display, int index);
