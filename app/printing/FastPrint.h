#pragma once
// Prints a picture on a print job's device, scaled to a size, in bands of rows, only the
// part that lies on the printable area: after each band the job's abort procedure is
// asked whether to go on and the imaging status callback is told the progress (an answer
// other than 1 stops the print, as the user's abort does).
#include "imaging/Bitmap.h"

namespace printing {

class PrintContext;

// Device rows of one band.
constexpr int kBandRows = 256;

// Draws `picture` at (x, y) on the context's device, width x height device pixels
// (nearest pixel scaling). False when it stopped before the last band, or when there is
// no device or picture; true at once when no part of it lies on the printable area.
bool FastPrintBitmap(PrintContext& context, const platform::Bitmap& picture, int x, int y, int width, int height);

} // namespace printing
