#pragma once
// Where a printout goes: a print queue through the toolkit's printing without its
// dialog, or a PDF file of the paper's size drawn through cairo at 600 pixels per inch
// with no unprintable margin. Both report failures to the printout's abort procedure as
// spooler codes. A PDF file replaces the one at its path (through symbolic links) only
// once it is whole: a failed or cancelled job leaves what was there before.
#include <wx/cmndata.h>

#include <string>
#include <system_error>

class CFramePrintout;

namespace printing {

enum class JobResult { printed, failed, notStarted };

constexpr int kPdfPixelsPerInch = 600;

// The paper in thousandths of an inch, in the orientation printed; the page is drawn
// `copies` times, one PDF page a copy. A file that cannot be made at the path does not
// start the job, with the system's error in `openError`.
JobResult PrintToPdf(const std::string& path, int paperWidth, int paperHeight, CFramePrintout& printout,
                     std::error_code* openError = nullptr, int copies = 1);
// The queue named in the data's printer name, with its paper, orientation and copies.
JobResult PrintToQueue(const wxPrintDialogData& data, CFramePrintout& printout);
// The job PrintToQueue sends for the dialog's data: the printer's settings carrying the
// number of copies chosen (the toolkit's printing reads them from there), never a file.
wxPrintDialogData QueueJob(const wxPrintDialogData& data);

} // namespace printing
