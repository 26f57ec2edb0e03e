#pragma once
// Paper sizes of the print dialog: a printer's paper code gives the page's width and
// height in thousandths of an inch, portrait. The codes are the device-mode paper codes
// the program has always stored and compared; the toolkit's paper ids are turned into
// them first.
#include "afx/CSize.h"

#include <wx/defs.h>

namespace printing {

// Device-mode paper codes the program names.
enum : int { kPaperLetter = 1, kPaperLegal = 5, kPaperA3 = 8, kPaperA4 = 9, kPaperA5 = 11 };

// Portrait width and height of a paper code in thousandths of an inch; codes without a
// size of their own (1, 18 and any unknown code) are letter, 8500 x 11000.
CSize PageSizeOfPaper(int paperCode);

// The device-mode paper code of a toolkit paper id; papers the codes do not name (and
// wxPAPER_NONE) become letter.
int PaperCodeOf(wxPaperSize paper);

} // namespace printing
