#pragma once
// A print job's device as the program's page drawing sees it: the device context, its
// resolution and unprintable margin, and the job's abort procedure, which the drawing
// asks between bands whether to go on. The back ends (a print queue, a PDF file) fill it
// and report their own failures through it as spooler codes.
#include <wx/gdicmn.h>

#include <functional>

class wxDC;

namespace printing {

// Spooler codes of a failing job, as the abort procedure receives them.
enum : int {
    kSpoolGeneralError = -1,
    kSpoolUserAbort = -3,
    kSpoolOutOfDisk = -4,
    kSpoolOutOfMemory = -5,
};

// The spooler code of a failed write or allocation: no room on the disk, over the quota
// or a file too large -> out of disk; no memory -> out of memory; the rest -> general.
int SpoolerCodeOf(int errorNumber);

class PrintContext {
public:
    // The abort procedure: the device context and a spooler code (0 while all is well);
    // non-zero to go on.
    using AbortProc = std::function<int(wxDC* dc, int code)>;

    wxDC* dc = nullptr;
    // Pixels per inch of the device and its physical page offsets in device pixels.
    int ppiX = 0;
    int ppiY = 0;
    int offsetX = 0;
    int offsetY = 0;
    // The printable area in device pixels.
    int pageWidth = 0;
    int pageHeight = 0;

    void SetAbortProc(AbortProc proc) { m_abortProc = std::move(proc); }
    // A back end's failure, handed to the abort procedure at the next check; the first
    // one stays.
    void ReportError(int code)
    {
        if (m_error == 0)
            m_error = code;
    }
    int GetError() const { return m_error; }
    // Whether the job goes on: asks the abort procedure with the pending failure (or 0).
    // Once it has said no, the job has failed and it is not asked again.
    bool Continue();
    bool HasFailed() const { return m_failed; }
    void SetFailed() { m_failed = true; }

private:
    AbortProc m_abortProc;
    int m_error = 0;
    bool m_failed = false;
};

// Where a picture of width x height inches goes on the context's device when its corner
// lies `horizontal` and `vertical` thousandths of an inch from the paper's corner: the
// position in device pixels less the unprintable margin, the size truncated.
wxRect PlacePicture(const PrintContext& context, int horizontal, int vertical, float width, float height);

// The part of `place` (device pixels) on the context's printable area; all of it when the
// context names no page size.
wxRect VisiblePart(const PrintContext& context, const wxRect& place);

} // namespace printing
