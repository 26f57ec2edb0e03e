#pragma once
// The OpenGL palette of the program's windows.

// Asks the display for a window pixel format with OpenGL, double buffering and RGBA
// colour with 8 bits a channel and a depth buffer; 0 when the display has none, else 1.
// X offers OpenGL only on true-colour visuals, which need no palette, so g_glPalette is
// never filled and g_hasGLPalette stays as it is. Needs the wx display.
int SetupGLPalette();
