#include "printing/PrintBackEnds.h"

#include "printing/CFramePrintout.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/print.h>

#include "system/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>

namespace printing {

namespace {

// The PDF's bytes written straight to the file; the first failing write is kept as a
// spooler code and every later write refused.
struct PdfSink {
    int fd = -1;
    int error = 0;
};

cairo_status_t WritePdf(void* closure, const unsigned char* data, unsigned int length)
{
    auto* sink = static_cast<PdfSink*>(closure);
    if (sink->error != 0)
        return CAIRO_STATUS_WRITE_ERROR;
    while (length > 0) {
        const ssize_t written = ::write(sink->fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            sink->error = SpoolerCodeOf(errno);
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= unsigned(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// The spooler code of the job's state: the sink's failure, cairo's own (no memory), or 0.
int PdfError(const PdfSink& sink, cairo_surface_t* surface)
{
    if (sink.error != 0)
        return sink.error;
    const cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        return 0;
    return status == CAIRO_STATUS_NO_MEMORY ? kSpoolOutOfMemory : kSpoolGeneralError;
}

// Hands a failure to the abort procedure; false when the job is to stop.
bool Check(PrintContext& context, int error)
{
    if (error != 0)
        context.ReportError(error);
    return context.Continue();
}

} // namespace

namespace {

// A job's drawing ended early (cancelled or failed): the file being made is dropped.
struct JobStopped {};

// Draws the printout's page `copies` times into a PDF written to `sink`, a page a copy;
// false when the job failed or was stopped.
bool DrawPdf(PdfSink& sink, int paperWidth, int paperHeight, CFramePrintout& printout, int copies)
{
    PrintContext& context = printout.GetContext();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WritePdf, &sink, paperWidth * 0.072,
                                                                   paperHeight * 0.072);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, printout.GetTitle().utf8_string().c_str());
    cairo_t* cr = cairo_create(surface);
    bool ok = Check(context, PdfError(sink, surface));
    if (ok) {
        wxGraphicsContext* graphics = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        graphics->Scale(72.0 / kPdfPixelsPerInch, 72.0 / kPdfPixelsPerInch);
        wxGCDC dc(graphics);
        printout.SetDC(&dc);
        ok = printout.OnBeginDocument(1, 1);
        for (int copy = 0; ok && copy < copies; ++copy) {
            ok = printout.OnPrintPage(1) && !context.HasFailed();
            graphics->Flush();
            if (ok) {
                cairo_show_page(cr);
                ok = Check(context, PdfError(sink, surface));
            }
        }
        printout.OnEndDocument();
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (ok)
        ok = Check(context, PdfError(sink, surface));
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

JobResult PrintToPdf(const std::string& path, int paperWidth, int paperHeight, CFramePrintout& printout,
                     std::error_code* openError, int copies)
{
    copies = std::max(copies, 1);
    PrintContext& context = printout.GetContext();
    const int width = int(std::int64_t(paperWidth) * kPdfPixelsPerInch / 1000);
    const int height = int(std::int64_t(paperHeight) * kPdfPixelsPerInch / 1000);
    printout.SetPPIScreen(kPdfPixelsPerInch, kPdfPixelsPerInch);
    printout.SetPPIPrinter(kPdfPixelsPerInch, kPdfPixelsPerInch);
    printout.SetPageSizePixels(width, height);
    printout.SetPageSizeMM(int(paperWidth * 0.0254), int(paperHeight * 0.0254));
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    printout.OnPreparePrinting();
    printout.OnBeginPrinting();
    auto notStarted = [&](int error) {
        if (openError)
            *openError = std::error_code(error, std::generic_category());
        printout.OnEndPrinting();
        return JobResult::notStarted;
    };
    if (width < 1 || height < 1)
        return notStarted(EINVAL);

    PdfSink sink;
    bool ok = false;
    std::error_code ignored;
    const std::filesystem::path target = platform::LinkTarget(path);
    if (std::filesystem::exists(target, ignored) && !std::filesystem::is_regular_file(target, ignored)) {
        // A device such as /dev/full is written as it is, and never replaced or removed.
        sink.fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (sink.fd < 0)
            return notStarted(errno);
        ok = DrawPdf(sink, paperWidth, paperHeight, printout, copies);
        if (::close(sink.fd) != 0 && ok)
            ok = Check(context, SpoolerCodeOf(errno));
    } else {
        // A file is made whole beside the old one and replaces it only when the page is
        // done: a cancelled or failed job leaves the old file as it was, and a link stays
        // a link to the file it leads to.
        bool began = false;
        try {
            platform::ReplaceFile(target, -1, [&](std::FILE* out) {
                began = true;
                sink.fd = ::fileno(out);
                if (!DrawPdf(sink, paperWidth, paperHeight, printout, copies))
                    throw JobStopped{};
            });
            ok = true;
        } catch (const JobStopped&) {
            ok = false;
        } catch (const std::system_error& error) {
            if (!began)
                return notStarted(error.code().value());
            Check(context, SpoolerCodeOf(error.code().value()));
            ok = false;
        }
    }
    printout.OnEndPrinting();
    return ok ? JobResult::printed : JobResult::failed;
}

wxPrintDialogData QueueJob(const wxPrintDialogData& data)
{
    wxPrintDialogData job(data);
    job.SetPrintToFile(false);
    // The dialog keeps its number of copies apart from the printer's settings, and the
    // toolkit sends the settings' number.
    job.GetPrintData().SetNoCopies(std::max(data.GetNoCopies(), 1));
    return job;
}

JobResult PrintToQueue(const wxPrintDialogData& data, CFramePrintout& printout)
{
    wxPrintDialogData job = QueueJob(data);
    wxPrinter printer(&job);
    if (printer.Print(nullptr, &printout, false))
        return printout.GetContext().HasFailed() ? JobResult::failed : JobResult::printed;
    // A failure the abort procedure has not heard of yet: the toolkit's cancel or error.
    PrintContext& context = printout.GetContext();
    if (!context.HasFailed())
        Check(context, wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? kSpoolUserAbort : kSpoolGeneralError);
    return JobResult::failed;
}

} // namespace printing
