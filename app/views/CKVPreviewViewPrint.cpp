// The picture view's printing: "Print Frame" asks for the printer and the picture's
// place on the page, then prints the current frame at its defined size through a print
// queue or into a PDF file, with progress on the status bar, Esc and the progress
// window's Cancel stopping it, and the spooler's failures told in the program's words.
#include "views/CKVPreviewView.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentBars.h"
#include "picturedata/PictureEstimates.h"
#include "printing/CFramePrintout.h"
#include "printing/CKorvanePrintDialog.h"
#include "printing/CPrintInfo.h"
#include "printing/FastPrint.h"
#include "printing/PrintBackEnds.h"
#include "printing/PrinterQueues.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "dialogs/FileErrorText.h"

#include "render/ExtentObject.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include <cstdio>

namespace {

// The first two texts serve as printf formats, the title's with one unsigned frame number and the
// progress text's with that title as a string, so a changed text must keep its conversion.
constexpr unsigned kPrintTitleFormat = 599;
constexpr unsigned kPrintingProgress = 560;
constexpr unsigned kSendingPage = 561;
constexpr unsigned kGeneralSpoolError = 3000;
constexpr unsigned kOutOfDiskSpoolError = 3001;
constexpr unsigned kOutOfMemorySpoolError = 3002;
// The print command of a start that prints without asking.
constexpr int kDirectPrintCommand = 57608;
// Spooler titles are cut to this many characters.
constexpr std::size_t kDocumentNameLength = 31;
const char* const kCouldNotStartText = "Failed to start print job.";

// Both hooks are shared by all views and stay set until replaced; an empty one brings the real
// dialog back.
CKVPreviewView::PrintDialogHook s_printDialogHook;

// The document's extents at the resolution the picture settings name: a size given in
// pixels prints as large as the picture is at that resolution.
ExtentObject PrintExtents(CKorvaneDoc& doc)
{
    // A copy, so setting the resolution leaves the document's own extents as they are.
    ExtentObject extents = doc.GetExtents();
    const int resolution = picture::EffectiveResolution(*doc.GetBitmapData());
    // At a resolution of 300, a picture defined as 600 pixels wide comes out 2 inches wide.
    extents.SetDeviceResolution(CSize(resolution, resolution));
    return extents;
}
CKVPreviewView::PrintFileHook s_printFileHook;

} // namespace

void CKVPreviewView::SetPrintDialogHook(PrintDialogHook hook)
{
    s_printDialogHook = std::move(hook);
}

void CKVPreviewView::SetPrintFileHook(PrintFileHook hook)
{
    s_printFileHook = std::move(hook);
}

void CKVPreviewView::BindPrintCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrint(); }, ID_PRINT_FRAME);
    // No printer is named here, so the job goes to the default queue.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFilePrint(true); }, kDirectPrintCommand);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(m_currentFrame >= 0); }, ID_PRINT_FRAME);
}

// The cut counts characters, not UTF-8 bytes, so an accented letter of two bytes counts once and
// is not split. A title of 40 characters keeps its first 31.
std::string CKVPreviewView::SpoolerDocumentName(const std::string& title)
{
    const wxString name = wxString::FromUTF8(title);
    return name.Left(kDocumentNameLength).utf8_string();
}

// Fills what the later steps read: the frame, its title, the extents and the dialog in info. False
// means there is nothing to print, no queue was found or the dialog was cancelled.
bool CKVPreviewView::OnPreparePrinting(CPrintInfo* info)
{
    s_cancel = 0;
    // Dropped before the early returns, so that a failed preparation leaves no dialog of an
    // earlier job behind.
    info->m_pPD.reset();
    CKorvaneDoc* doc = Doc();
    m_printFrame = GetFrame(m_currentFrame);
    if (!doc || !m_printFrame)
        return false;
    char title[64];
    // Frames count from 0 inside and from 1 for the user: frame 0 is titled as 1. A text longer
    // than 63 bytes is cut.
    std::snprintf(title, sizeof title, LoadAppString(kPrintTitleFormat).c_str(), unsigned(m_currentFrame + 1));
    m_printTitle = title;
    // The printer's paper and orientation as Print Setup left them.
    wxPrintData printer;
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        printer = manager->GetPageSetupDialogData().GetPrintData();
    // Kept in a member because the dialog receives its address and outlives this method.
    m_printExtents = PrintExtents(*doc);
    // info owns the dialog beyond its closing: OnFilePrint still takes the page size and printer
    // from it, and OnPrint the placement.
    info->m_pPD.reset(new CKorvanePrintDialog(m_printFrame, &m_printExtents, *doc->GetPrintData(), false,
                                              CKorvanePrintDialog::kHidePrintToFile, nullptr, printer));
    CKorvanePrintDialog& dialog = *info->m_pPD;
    if (info->m_bDirect) {
        // No dialog: the named queue, else the default one.
        const auto& printers = dialog.GetPrinters();
        const printing::PrinterQueue* queue = info->m_printerName.empty()
                                                  ? printing::FindDefaultQueue(printers)
                                                  : printing::FindQueue(printers, info->m_printerName);
        if (!queue)
            return false;
        dialog.GetPrintDialogData().GetPrintData().SetPrinterName(wxString::FromUTF8(queue->name));
        // ShowModal would start this step by itself; a dialog that is never shown needs the call.
        // The queue's name is already in its data by then.
        dialog.InitDialog();
        return true;
    }
    if (s_printDialogHook)
        return s_printDialogHook(dialog) == wxID_OK;
    return dialog.ShowModal() == wxID_OK;
}

// The callbacks keep the bare info pointer, and info points back into the printout's context, so
// info must live as long as the printout prints. OnFilePrint holds both as locals, info declared
// first and so destroyed last.
std::unique_ptr<CFramePrintout> CKVPreviewView::CreateFramePrintout(CPrintInfo* info, const std::string& name)
{
    auto printout = std::make_unique<CFramePrintout>(
        wxString::FromUTF8(name),
        [this, info](wxDC* dc, bool preview) {
            info->m_bPreview = preview;
            if (!info->m_bContinuePrinting)
                return false;
            // Read when the page is drawn, not captured: m_context is set only once the printout
            // exists, after this lambda was made.
            printing::PrintContext* context = info->m_context;
            info->m_rectDraw = CRect(0, 0, context->pageWidth, context->pageHeight);
            OnPrint(dc, info);
            if (!preview)
                if (CKorvaneDoc* doc = Doc()) {
                    doc->HideProgressControl();
                    doc->SetProgressTextId(kSendingPage);
                }
            // False reports the page as not done, after a cancel as well as after a failure of the
            // context.
            return !s_cancel && !context->HasFailed();
        },
        [this, info](wxDC* dc) { OnEndPrinting(dc, info); });
    info->m_context = &printout->GetContext();
    printout->GetContext().SetAbortProc(&CKVPreviewView::PrintAbortProc);
    return printout;
}

// Runs a job from the questions to the clean-up. The print calls below drive the page through the
// printout's callbacks, which lead back to OnPrint and OnEndPrinting.
void CKVPreviewView::OnFilePrint(bool direct, const std::string& printerName)
{
    CKorvaneDoc* doc = Doc();
    if (!doc)
        return;
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_printerName = printerName;
    if (!OnPreparePrinting(&info)) {
        // Only a direct start explains itself; after a dialog the method ends silently, since the
        // usual cause is the user's own Cancel.
        if (direct)
            AppMessageBox(kCouldNotStartText, wxOK | wxICON_EXCLAMATION);
        return;
    }
    CKorvanePrintDialog& dialog = *info.m_pPD;
    std::string output;
    const bool toFile = !direct && dialog.IsPrintToFile();
    if (toFile && !AskPrintFile(output)) {
        // No printout exists yet to make this call, so it is made by hand, with no device context.
        OnEndPrinting(nullptr, &info);
        return;
    }
    std::string name = doc->GetTitleText();
    if (name.empty())
        name = doc->GetFileTitle();
    if (name.empty())
        if (wxWindow* frame = m_window ? wxGetTopLevelParent(m_window) : nullptr)
            name = frame->GetLabel().utf8_string();
    std::unique_ptr<CFramePrintout> printout = CreateFramePrintout(&info, SpoolerDocumentName(name));

    // Cleared again after the dialogs, before the progress display gets the flag's address, so
    // that the job starts uncancelled.
    s_cancel = 0;
    doc->BeginProgress(true, &s_cancel);
    if (m_window)
        m_window->SetFocus();
    char text[160];
    std::snprintf(text, sizeof text, LoadAppString(kPrintingProgress).c_str(), m_printTitle.c_str());
    doc->SetProgressText(text);
    doc->SetProgressRange(0, 100);
    doc->SetProgressPosition(0);
    s_printing = true;

    std::error_code fileError;
    // Only the PDF branch can fill fileError, so a queue that fails to start gets the plain
    // message below.
    const printing::JobResult result =
        toFile ? printing::PrintToPdf(output, dialog.GetPageWidth(), dialog.GetPageHeight(), *printout, &fileError,
                                      dialog.GetPrintDialogData().GetNoCopies())
               : printing::PrintToQueue(dialog.GetPrintDialogData(), *printout);

    if (DocumentBars* main = DocumentBars::OfMainWindow())
        main->GetMainWindow()->Enable(true);
    s_printing = false;
    doc->EndProgress();
    Redraw();
    // Spooler errors during a job are told by PrintAbortProc, so only a job that never began is
    // reported here.
    if (result == printing::JobResult::notStarted) {
        std::string text = kCouldNotStartText;
        // A file that cannot be made says which and why.
        if (fileError)
            text += "\n\nThe file \"" + output + "\" cannot be written. " + FileErrorText(fileError);
        AppMessageBox(text, wxOK | wxICON_EXCLAMATION);
    }
}

bool CKVPreviewView::AskPrintFile(std::string& path)
{
    if (s_printFileHook)
        return s_printFileHook(path);
    CKorvaneDoc* doc = Doc();
    // GetName drops folder and extension: "/work/logo.abc" suggests "logo.pdf". Without a file
    // name the document's title is tried, then "print".
    wxString name = doc ? wxFileName(doc->GetFilename()).GetName() : wxString();
    if (name.empty() && doc)
        name = wxFileName(doc->GetTitle()).GetName();
    name = (name.empty() ? wxString("print") : name) + ".pdf";
    wxFileDialog chooser(m_window, "Print to File", wxEmptyString, name, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK)
        return false;
    path = chooser.GetPath().utf8_string();
    return true;
}

// Draws through the context in info and ignores the device context. Any missing piece leaves the
// page empty without an error.
void CKVPreviewView::OnPrint(wxDC*, CPrintInfo* info)
{
    CKorvaneDoc* doc = Doc();
    if (!doc || !info || !info->m_pPD || !info->m_context || !m_printFrame)
        return;
    if (!info->m_bPreview)
        if (CDocSummaryInfo* summary = doc->GetSummaryInfo())
            summary->RecordPrintDate();
    const CPrintData settings = info->m_pPD->GetPrintData();
    // Stored in the document, from which OnPreparePrinting fills the next dialog, so the chosen
    // placement carries over.
    doc->SetPrintData(&settings);
    printing::PrintContext& context = *info->m_context;
    // Worked out afresh from the document, not taken from m_printExtents, which the dialog was
    // given.
    const CSVector2D inches = PrintExtents(*doc).GetExtentsInInches();
    const wxRect place = printing::PlacePicture(context, settings.m_horizontalPosition, settings.m_verticalPosition,
                                                inches.x, inches.y);
    printing::FastPrintBitmap(context, m_printFrame->GetBitmap(), place.x, place.y, place.width, place.height);
}

void CKVPreviewView::OnEndPrinting(wxDC*, CPrintInfo* info)
{
    if (info)
        info->m_lpUserData = nullptr;
}

// Zero stops the job, anything else lets it go on.
int CKVPreviewView::PrintAbortProc(wxDC*, int code)
{
    switch (code) {
    case printing::kSpoolGeneralError:
        AppMessageBoxId(kGeneralSpoolError, wxOK | wxICON_ERROR);
        return 0;
    case printing::kSpoolOutOfDisk:
        AppMessageBoxId(kOutOfDiskSpoolError, wxOK | wxICON_ERROR);
        return 0;
    case printing::kSpoolOutOfMemory:
        AppMessageBoxId(kOutOfMemorySpoolError, wxOK | wxICON_ERROR);
        return 0;
    // No message, because the user asked for the stop.
    case printing::kSpoolUserAbort:
        return 0;
    default:
        break;
    }
    // The interface stays alive while the job works: Esc and Cancel can reach the flag.
    KeepProgressResponsive();
    // Read after the call above, so that a Cancel handled there stops the job at once, not at the
    // next call.
    return s_cancel ? 0 : 1;
}
