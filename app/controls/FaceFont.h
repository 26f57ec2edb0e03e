#pragma once
// A face of the engine's font list as a font the windows can draw with, at a cell height
// (ascent plus descent) in pixels: the font sample, the Text page's edit box and the
// character picker draw their faces with it.
#include <wx/font.h>

class CFontData;

// wx sizes fonts by their em height, so the cell height is turned into the em height
// through the face's metrics. An invalid font when wx cannot make one.
wxFont FaceFont(const CFontData& face, int cellHeight);
