// Printing a frame from the picture view: where the picture lands on the device, the
// abort procedure's answers, real PDF files read back with poppler's tools, failures
// and cancels, the print date in the document's summary, and the direct print.
#include "frames/DocumentFramesFixture.h"

#include "PrintFixtures.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "printing/CFramePrintout.h"
#include "printing/CKorvanePrintDialog.h"
#include "printing/CPageLayoutWnd.h"
#include "printing/CPrintInfo.h"
#include "printing/PrintBackEnds.h"
#include "printing/PrintContext.h"
#include "printing/PrinterQueues.h"
#include "resources/AppStrings.h"
#include "program/MenuCommandIds.h"
#include "dialogs/AppMessageBox.h"
#include "views/CKVPreviewView.h"

#include "ui/CProgressTextWindow.h"
#include "render/ExtentObject.h"

#include "support/CommandOutput.h"
#include "support/DuringWork.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/prntbase.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(PrintPlacementTest, PositionLessMarginAndSizeAtTheDeviceResolution)
{
    const struct {
        int ppi, offsetX, offsetY, horizontal, vertical;
        float width, height;
        wxRect expected;
    } cases[] = {
        {600, 50, 60, 1000, 500, 2.0f, 1.0f, wxRect(550, 240, 1200, 600)},
        // Position 0: the picture's corner at the paper's corner, in the margin.
        {600, 50, 60, 0, 0, 2.0f, 1.0f, wxRect(-50, -60, 1200, 600)},
        {300, 0, 0, 2500, 1333, 1.5f, 0.333f, wxRect(750, 399, 450, 99)},
    };
    for (const auto& c : cases) {
        printing::PrintContext context;
        context.ppiX = context.ppiY = c.ppi;
        context.offsetX = c.offsetX;
        context.offsetY = c.offsetY;
        EXPECT_EQ(printing::PlacePicture(context, c.horizontal, c.vertical, c.width, c.height), c.expected);
    }
}

TEST(PrintPlacementTest, SpoolerTitlesAreCutToThirtyOneCharacters)
{
    EXPECT_EQ(CKVPreviewView::SpoolerDocumentName("A forty character long document title!!!"),
              "A forty character long document");
    EXPECT_EQ(CKVPreviewView::SpoolerDocumentName("Short"), "Short");
    // Characters, not bytes: a name is never cut inside a letter.
    EXPECT_EQ(CKVPreviewView::SpoolerDocumentName(std::string(30, 'a') + "\xC3\xA9\xC3\xA9"),
              std::string(30, 'a') + "\xC3\xA9");
}

TEST(PrintAbortTest, SpoolerCodesAreToldOnceAndStopTheJob)
{
    std::vector<std::string> told;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        told.push_back(text);
        return int(wxOK);
    });
    const struct {
        int code;
        int cancel;
        int answer;
        unsigned message;
    } cases[] = {
        {-1, 0, 0, 3000}, {-4, 0, 0, 3001}, {-5, 0, 0, 3002}, {-3, 0, 0, 0}, {0, 0, 1, 0}, {7, 1, 0, 0}, {-2, 0, 1, 0},
    };
    for (const auto& c : cases) {
        told.clear();
        CKVPreviewView::s_cancel = c.cancel;
        EXPECT_EQ(CKVPreviewView::PrintAbortProc(nullptr, c.code), c.answer) << c.code;
        if (c.message) {
            ASSERT_EQ(told.size(), 1u) << c.code;
            EXPECT_EQ(told[0], LoadAppString(c.message));
        } else {
            EXPECT_TRUE(told.empty()) << c.code;
        }
    }
    CKVPreviewView::s_cancel = 0;
    SetMessageBoxAnswerer({});
    // The back ends' failures as spooler codes.
    EXPECT_EQ(printing::SpoolerCodeOf(ENOSPC), printing::kSpoolOutOfDisk);
    EXPECT_EQ(printing::SpoolerCodeOf(EDQUOT), printing::kSpoolOutOfDisk);
    EXPECT_EQ(printing::SpoolerCodeOf(EFBIG), printing::kSpoolOutOfDisk);
    EXPECT_EQ(printing::SpoolerCodeOf(ENOMEM), printing::kSpoolOutOfMemory);
    EXPECT_EQ(printing::SpoolerCodeOf(EIO), printing::kSpoolGeneralError);
}

// A page of a PDF file as poppler reads it.
struct PdfPage {
    std::string pageSize;
    std::string title;
    wxImage picture;
};

using test::CommandOutput;

std::string Field(const std::string& info, const std::string& name)
{
    const std::size_t at = info.find(name + ":");
    if (at == std::string::npos)
        return {};
    std::size_t begin = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(begin, info.find('\n', begin) - begin);
}

PdfPage ReadPdf(const fs::path& pdf)
{
    PdfPage page;
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    page.pageSize = Field(info, "Page size");
    page.title = Field(info, "Title");
    const fs::path png = pdf.parent_path() / (pdf.stem().string() + "-page");
    std::system(("pdftoppm -r 100 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'").c_str());
    page.picture.LoadFile(png.string() + ".png", wxBITMAP_TYPE_PNG);
    return page;
}

class PrintJob : public framestest::DocumentFramesFixture {
protected:
    void SetUp() override
    {
        framestest::DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        printing::SetQueueSource([] { return std::vector<printing::PrinterQueue>{}; });
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        // A picture of 2 x 1 inches at 100 pixels an inch.
        ExtentObject extents = m_doc->GetExtents();
        extents.SetUnits(ExtentObject::inches);
        extents.SetDeviceResolution(CSize(100, 100));
        extents.SetDefinedExtents(CSVector2D(2.0f, 1.0f));
        extents.SetCropMarksToExtents();
        m_doc->SetExtents(extents);
        m_view = dynamic_cast<CKVPreviewView*>(m_doc->GetPreviewView());
        ASSERT_NE(m_view, nullptr);
        ASSERT_EQ(m_main->SetEditorMode(2), 1);
        ASSERT_TRUE(test::PumpUntil([&] { return m_view->GetCurrentFrame() >= 0; }));
        Settle();
        m_out = test::OutputPath("printing") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_out);
        fs::create_directories(m_out);
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_told.push_back(text);
            return int(wxOK);
        });
    }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        CKVPreviewView::SetPrintDialogHook({});
        CKVPreviewView::SetPrintFileHook({});
        printing::SetQueueSource({});
        framestest::DocumentFramesFixture::TearDown();
    }
    // The current frame becomes a two-colour picture of this many pixels.
    void UseTwoColorFrame(int width, int height)
    {
        printtest::MakeTwoColorFrame(*m_view->GetFrame(m_view->GetCurrentFrame()), width, height);
    }
    // The dialog answered with the PDF entry, this paper and position; the file asked
    // for answered with `path`.
    void AnswerPrint(wxPaperSize paper, wxPrintOrientation orientation, int x, int y, const fs::path& path,
                     int copies = 1)
    {
        CKVPreviewView::SetPrintDialogHook([=, this](CKorvanePrintDialog& dialog) {
            dialog.GetPrintDialogData().SetNoCopies(copies);
            dialog.InitDialog();
            auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(CKorvanePrintDialog::IDC_PRINTER_LIST));
            list->SetSelection(int(list->GetCount()) - 1);
            dialog.OnPrinterChange();
            dialog.GetPrintDialogData().GetPrintData().SetPaperId(paper);
            dialog.GetPrintDialogData().GetPrintData().SetOrientation(orientation);
            dialog.UpdatePageFromPrinter(true);
            dialog.GetPageLayout()->SetPagePosition(x, y);
            m_dialogs++;
            return int(wxID_OK);
        });
        CKVPreviewView::SetPrintFileHook([=](std::string& file) {
            file = path.string();
            return true;
        });
    }

    // The progress window's Cancel is clicked while the next job's bands are drawn (the
    // test forgets it after the job: test::ForgetInputDuringWork).
    void ClickCancelWhileTheJobRuns()
    {
        test::OnceDuringWork(
            [this] {
                CProgressTextWindow* progress = m_doc->GetProgressWindow();
                wxWindow* cancel = progress ? progress->FindWindow(CProgressTextWindow::cancelButtonId) : nullptr;
                ASSERT_NE(cancel, nullptr);
                wxCommandEvent click(wxEVT_BUTTON, cancel->GetId());
                click.SetEventObject(cancel);
                cancel->GetEventHandler()->ProcessEvent(click);
            },
            [] { return CKVPreviewView::s_printing; });
    }
    // A picture as large as letter paper, printed in many bands.
    void UsePagePicture()
    {
        UseTwoColorFrame(850, 1100);
        ExtentObject extents = m_doc->GetExtents();
        extents.SetDefinedExtents(CSVector2D(8.5f, 11.0f));
        m_doc->SetExtents(extents);
    }

    CKorvaneDoc* m_doc = nullptr;
    CKVPreviewView* m_view = nullptr;
    fs::path m_out;
    std::vector<std::string> m_told;
    int m_dialogs = 0;
};

bool Near(const wxImage& image, int x, int y, int r, int g, int b)
{
    return std::abs(image.GetRed(x, y) - r) <= 12 && std::abs(image.GetGreen(x, y) - g) <= 12 &&
           std::abs(image.GetBlue(x, y) - b) <= 12;
}

// Every pixel of the page at 100 ppi: the left colour on its inch, the right colour on
// the next, white elsewhere; pixels within one of an edge are not judged.
void ExpectPicturePlaced(const wxImage& page, int left, int top)
{
    ASSERT_TRUE(page.IsOk());
    int wrong = 0;
    for (int y = 0; y < page.GetHeight(); ++y)
        for (int x = 0; x < page.GetWidth(); ++x) {
            auto near = [](int v, int edge) { return std::abs(v - edge) <= 1; };
            if (near(x, left) || near(x, left + 100) || near(x, left + 200) || near(y, top) || near(y, top + 100))
                continue;
            const bool inRows = y > top && y < top + 100;
            bool ok;
            if (inRows && x > left && x < left + 100)
                ok = Near(page, x, y, printtest::kLeftColor.r, printtest::kLeftColor.g, printtest::kLeftColor.b);
            else if (inRows && x > left + 100 && x < left + 200)
                ok = Near(page, x, y, printtest::kRightColor.r, printtest::kRightColor.g, printtest::kRightColor.b);
            else
                ok = Near(page, x, y, 255, 255, 255);
            wrong += ok ? 0 : 1;
        }
    EXPECT_EQ(wrong, 0) << "at " << left << ", " << top;
}

TEST_F(PrintJob, PdfPagesCarryThePictureWherePlacedOnEachPaper)
{
    UseTwoColorFrame(200, 100);
    const struct {
        wxPaperSize paper;
        wxPrintOrientation orientation;
        int x, y;
        const char* size;
        int width, height;
    } cases[] = {
        {wxPAPER_LETTER, wxPORTRAIT, 1000, 500, "612 x 792 pts (letter)", 850, 1100},
        {wxPAPER_LETTER, wxLANDSCAPE, 2500, 1500, "792 x 612 pts", 1100, 850},
        {wxPAPER_A4, wxPORTRAIT, 500, 3000, "595.224 x 841.896 pts", 827, 1170},
    };
    m_doc->SetTitle("A forty character long document title!!!");
    for (const auto& c : cases) {
        const fs::path pdf = m_out / (std::to_string(c.x) + ".pdf");
        AnswerPrint(c.paper, c.orientation, c.x, c.y, pdf);
        m_view->OnFilePrint();
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        const PdfPage page = ReadPdf(pdf);
        EXPECT_EQ(page.pageSize.substr(0, std::string(c.size).size()), c.size);
        EXPECT_EQ(page.title, "A forty character long document");
        EXPECT_EQ(page.picture.GetWidth(), c.width);
        EXPECT_EQ(page.picture.GetHeight(), c.height);
        ExpectPicturePlaced(page.picture, c.x / 10, c.y / 10);
        // The document keeps the position printed with.
        EXPECT_EQ(m_doc->GetPrintData()->m_horizontalPosition, c.x);
        EXPECT_EQ(m_doc->GetPrintData()->m_verticalPosition, c.y);
    }
    EXPECT_EQ(m_dialogs, 3);
    EXPECT_TRUE(m_told.empty());
    EXPECT_FALSE(CKVPreviewView::s_printing);
}

// A picture sized in pixels prints as large as it is at the resolution its settings name
// (here 100 pixels an inch: 2 x 1 inches), whatever resolution the extents last took, and
// the dialog shows that size.
TEST_F(PrintJob, APictureInPixelsPrintsAtTheResolutionItsSettingsName)
{
    ExtentObject extents = m_doc->GetExtents();
    extents.SetUnits(ExtentObject::pixels);
    extents.SetDeviceResolution(CSize(50, 50));
    extents.SetDefinedExtents(CSVector2D(200.0f, 100.0f));
    extents.SetCropMarksToExtents();
    m_doc->SetExtents(extents);
    m_doc->GetBitmapData()->m_customResolution = 100;
    UseTwoColorFrame(200, 100);
    const fs::path pdf = m_out / "pixels.pdf";
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 1000, 500, pdf);
    m_view->OnFilePrint();
    ASSERT_TRUE(fs::exists(pdf));
    ExpectPicturePlaced(ReadPdf(pdf).picture, 100, 50);
    // The dialog's own answer for the size.
    std::string shown;
    CKVPreviewView::SetPrintDialogHook([&](CKorvanePrintDialog& dialog) {
        dialog.InitDialog();
        if (wxWindow* width = dialog.FindWindow(CKorvanePrintDialog::IDC_IMAGE_WIDTH))
            shown = width->GetLabel().utf8_string();
        return int(wxID_CANCEL);
    });
    m_view->OnFilePrint();
    EXPECT_EQ(shown, "2.00");
}

// The bounds of the picture's pixels (either of its two colours) in an image.
wxRect PictureBounds(const wxImage& image)
{
    int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const printtest::Rgb l = printtest::kLeftColor, r = printtest::kRightColor;
            if (!Near(image, x, y, l.r, l.g, l.b) && !Near(image, x, y, r.r, r.g, r.b))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The printed page and the print dialog's miniature of it agree: for each paper, position
// typed (in inches or centimetres), picture size and resolution, the picture lies on the
// PDF page where the miniature shows it, as a share of the page, and is as large as the
// picture is at its resolution; a picture larger than the page shows and prints the
// part on the page only, and the PDF holds no picture wider or taller than the page.
TEST_F(PrintJob, ThePrintedPageMatchesTheDialogsMiniature)
{
    const struct {
        const char* name;
        wxPaperSize paper;
        wxPrintOrientation orientation;
        int units;
        const char* horizontal;
        const char* vertical;
        // The picture: pixels with a resolution, else inches.
        int pixelsWide, pixelsHigh, resolution;
        float inchesWide, inchesHigh;
        // The picture's place on the printed page, in pixels at 100 an inch.
        wxRect printed;
    } cases[] = {
        {"corner", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "0", "0", 0, 0, 0, 2.0f, 1.0f,
         wxRect(0, 0, 200, 100)},
        {"typed inches", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "3.25", "5", 0, 0, 0, 2.0f, 1.0f,
         wxRect(325, 500, 200, 100)},
        {"typed centimetres", wxPAPER_A4, wxPORTRAIT, CPrintData::centimeters, "5.08", "12.7", 0, 0, 0, 2.0f, 1.0f,
         wxRect(200, 500, 200, 100)},
        {"landscape", wxPAPER_LETTER, wxLANDSCAPE, CPrintData::inches, "4.5", "3.75", 0, 0, 0, 2.0f, 1.0f,
         wxRect(450, 375, 200, 100)},
        {"96 ppi", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "1", "1", 384, 192, 96, 0, 0,
         wxRect(100, 100, 400, 200)},
        {"200 ppi", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "1", "1", 384, 192, 200, 0, 0,
         wxRect(100, 100, 192, 96)},
        {"larger than the page", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "1", "0.5", 300, 200, 10, 0, 0,
         wxRect(100, 50, 750, 1050)},
        {"hanging off the left", wxPAPER_LETTER, wxPORTRAIT, CPrintData::inches, "-1", "2", 0, 0, 0, 2.0f, 1.0f,
         wxRect(0, 200, 100, 100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExtentObject extents = m_doc->GetExtents();
        if (c.resolution) {
            extents.SetUnits(ExtentObject::pixels);
            extents.SetDefinedExtents(CSVector2D(float(c.pixelsWide), float(c.pixelsHigh)));
            m_doc->GetBitmapData()->m_customResolution = c.resolution;
            UseTwoColorFrame(c.pixelsWide, c.pixelsHigh);
        } else {
            extents.SetUnits(ExtentObject::inches);
            extents.SetDefinedExtents(CSVector2D(c.inchesWide, c.inchesHigh));
            m_doc->GetBitmapData()->m_customResolution = 100;
            UseTwoColorFrame(200, 100);
        }
        extents.SetCropMarksToExtents();
        m_doc->SetExtents(extents);
        m_doc->GetPrintData()->m_units = c.units;

        // The position typed into the dialog's fields, the miniature painted as it shows.
        wxImage miniature;
        wxRect page;
        const fs::path pdf = m_out / (std::string(c.name) + ".pdf");
        CKVPreviewView::SetPrintDialogHook([&](CKorvanePrintDialog& dialog) {
            dialog.InitDialog();
            auto* list = dynamic_cast<wxChoice*>(dialog.FindWindow(CKorvanePrintDialog::IDC_PRINTER_LIST));
            list->SetSelection(int(list->GetCount()) - 1);
            dialog.OnPrinterChange();
            dialog.GetPrintDialogData().GetPrintData().SetPaperId(c.paper);
            dialog.GetPrintDialogData().GetPrintData().SetOrientation(c.orientation);
            dialog.UpdatePageFromPrinter(true);
            for (auto [id, text] : {std::pair{CKorvanePrintDialog::IDC_HORIZONTAL, c.horizontal},
                                    std::pair{CKorvanePrintDialog::IDC_VERTICAL, c.vertical}}) {
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->ChangeValue(text);
                dialog.OnPositionKillFocus(id);
            }
            CPageLayoutWnd* layout = dialog.GetPageLayout();
            wxBitmap shown(layout->GetClientSize());
            {
                wxMemoryDC dc(shown);
                dc.SetBackground(*wxLIGHT_GREY_BRUSH);
                dc.Clear();
                layout->DrawPage(dc);
            }
            miniature = shown.ConvertToImage();
            page = layout->GetPageRect();
            return int(wxID_OK);
        });
        CKVPreviewView::SetPrintFileHook([&](std::string& file) {
            file = pdf.string();
            return true;
        });
        m_view->OnFilePrint();
        ASSERT_TRUE(fs::exists(pdf));
        const PdfPage printed = ReadPdf(pdf);
        ASSERT_TRUE(printed.picture.IsOk());
        const wxRect onPaper = PictureBounds(printed.picture);
        EXPECT_NEAR(onPaper.x, c.printed.x, 1);
        EXPECT_NEAR(onPaper.y, c.printed.y, 1);
        EXPECT_NEAR(onPaper.width, c.printed.width, 2);
        EXPECT_NEAR(onPaper.height, c.printed.height, 2);

        // The miniature, as shares of its page, against the printed page's.
        const wxRect shown = PictureBounds(miniature);
        ASSERT_FALSE(shown.IsEmpty());
        const double pageWidth = printed.picture.GetWidth(), pageHeight = printed.picture.GetHeight();
        const double toleranceX = 2.0 / page.width, toleranceY = 2.0 / page.height;
        EXPECT_NEAR(double(shown.x - page.x) / page.width, onPaper.x / pageWidth, toleranceX);
        EXPECT_NEAR(double(shown.y - page.y) / page.height, onPaper.y / pageHeight, toleranceY);
        EXPECT_NEAR(double(shown.GetRight() + 1 - page.x) / page.width, (onPaper.GetRight() + 1) / pageWidth,
                    toleranceX);
        EXPECT_NEAR(double(shown.GetBottom() + 1 - page.y) / page.height, (onPaper.GetBottom() + 1) / pageHeight,
                    toleranceY);

        // No picture in the file reaches beyond the page at the file's 600 pixels an inch.
        std::istringstream images(CommandOutput("pdfimages -list '" + pdf.string() + "'"));
        std::string line;
        int listed = 0, oversized = 0;
        while (std::getline(images, line)) {
            int number = 0, pageNumber = 0, width = 0, height = 0;
            char type[32];
            if (std::sscanf(line.c_str(), "%d %d %31s %d %d", &pageNumber, &number, type, &width, &height) != 5)
                continue;
            ++listed;
            if (width > int(pageWidth * 6) + 1 || height > int(pageHeight * 6) + 1)
                ++oversized;
        }
        EXPECT_EQ(oversized, 0);
        EXPECT_GT(listed, 0);
    }
    EXPECT_TRUE(m_told.empty());
}

TEST_F(PrintJob, PrintingRecordsTheDateAndPreviewingDoesNot)
{
    UseTwoColorFrame(200, 100);
    ASSERT_EQ(m_doc->GetSummaryInfo()->GetLastPrinted(), "");
    // A preview of the printout draws the page without recording a print.
    {
        CPrintInfo info;
        ASSERT_TRUE(wxPrintData().IsOk());
        CKVPreviewView::SetPrintDialogHook([](CKorvanePrintDialog& dialog) {
            dialog.InitDialog();
            return int(wxID_OK);
        });
        ASSERT_TRUE(m_view->OnPreparePrinting(&info));
        // The preview window owns the preview, which owns the printout; showing it draws page 1.
        auto* preview = new wxPrintPreview(m_view->CreateFramePrintout(&info, "preview").release());
        ASSERT_TRUE(preview->IsOk());
        auto* frame = new wxPreviewFrame(preview, m_main, "Print Preview");
        frame->Initialize();
        frame->Show();
        Settle();
        frame->Close();
        Settle();
        EXPECT_TRUE(info.m_bPreview);
    }
    EXPECT_EQ(m_doc->GetSummaryInfo()->GetLastPrinted(), "");
    // Printing records it; it is stored with the document.
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 0, 0, m_out / "dated.pdf");
    m_view->OnFilePrint();
    ASSERT_TRUE(fs::exists(m_out / "dated.pdf"));
    const std::string printed = m_doc->GetSummaryInfo()->GetLastPrinted();
    EXPECT_NE(printed, "");
    const fs::path saved = m_out / "dated.kvn";
    // Saved without asking for the summary (the first save of a new document would).
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(m_doc->OnSaveDocument(wxString::FromUTF8(saved.string())));
    CKorvaneDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(wxString::FromUTF8(saved.string())));
    EXPECT_EQ(reread.GetSummaryInfo()->GetLastPrinted(), printed);
}

TEST_F(PrintJob, AFullDiskIsToldOnceAndEndsTheJob)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    UseTwoColorFrame(200, 100);
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 1000, 1000, "/dev/full");
    m_view->OnFilePrint();
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0], LoadAppString(3001));
    EXPECT_FALSE(CKVPreviewView::s_printing);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(PrintJob, TheProgressWindowsCancelStopsTheJobWithoutAFile)
{
    UsePagePicture();
    const fs::path pdf = m_out / "cancelled.pdf";
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 0, 0, pdf);
    ClickCancelWhileTheJobRuns();
    m_view->OnFilePrint();
    EXPECT_TRUE(m_told.empty());
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(CKVPreviewView::s_cancel, 1);
}

SERIAL_TEST_F(PrintJob, EscapeStopsTheJobWithoutAFileWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    UsePagePicture();
    m_main->Raise();
    Settle();
    const fs::path pdf = m_out / "escaped.pdf";
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 0, 0, pdf);
    CKVPreviewView::SetPrintFileHook([pdf](std::string& file) {
        file = pdf.string();
        return true;
    });
    // The key is pressed at the job's first look for input, with its file being made
    // beside the one asked for, and the job is held until the press has reached the
    // program: the job's own event handling then meets it at the next band, so it cannot
    // finish first however slow the machine.
    auto making = [&] {
        for (const auto& entry : fs::directory_iterator(m_out))
            if (entry.path().extension() == ".tmp")
                return true;
        return false;
    };
    bool pressedWhileRunning = false;
    test::OnceDuringWork(
        [&] {
            pressedWhileRunning =
                std::system("xdotool key Escape") == 0 && test::WaitForQueuedKeyPress("Escape", 30);
        },
        [&] { return CKVPreviewView::s_printing && making() && m_doc->GetProgressWindow(); });
    m_view->OnFilePrint();
    test::ForgetInputDuringWork();
    ASSERT_TRUE(pressedWhileRunning) << "Escape was not pressed while the job ran";
    EXPECT_TRUE(m_told.empty());
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(CKVPreviewView::s_cancel, 1);
}

// The first bytes of a file, or "" when it cannot be read.
std::string FileStart(const fs::path& path, std::size_t count)
{
    std::string bytes(count, '\0');
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
    bytes.resize(std::fread(bytes.data(), 1, count, file));
    std::fclose(file);
    return bytes;
}

// A file that cannot be made says which and why; a print through a symbolic link writes
// the file it leads to and keeps the link; a cancelled print leaves the file that was
// there as it was.
TEST_F(PrintJob, PrintFilesSayWhyTheyFailFollowLinksAndLoseNothingWhenCancelled)
{
    UseTwoColorFrame(200, 100);
    const fs::path missing = m_out / "no such folder" / "page.pdf";
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 1000, 1000, missing);
    m_view->OnFilePrint();
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_EQ(m_told[0].rfind("Failed to start print job.", 0), 0u) << m_told[0];
    EXPECT_NE(m_told[0].find(missing.string()), std::string::npos) << m_told[0];
    EXPECT_NE(m_told[0].find("The folder does not exist."), std::string::npos) << m_told[0];
    EXPECT_FALSE(fs::exists(missing.parent_path()));
    m_told.clear();

    // Through a link: the file it leads to becomes the page, the link stays.
    const fs::path target = m_out / "target.pdf";
    const fs::path link = m_out / "link.pdf";
    {
        FILE* file = std::fopen(target.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("old contents", file);
        std::fclose(file);
    }
    fs::create_symlink(target.filename(), link);
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 1000, 1000, link);
    m_view->OnFilePrint();
    EXPECT_TRUE(m_told.empty());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileStart(target, 5), "%PDF-");
    ExpectPicturePlaced(ReadPdf(link).picture, 100, 100);

    // A job cancelled half way, to an existing file and through the link: both stay.
    UsePagePicture();
    const std::string printed = FileStart(target, 1 << 20);
    for (const fs::path& path : {target, link}) {
        AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 0, 0, path);
        ClickCancelWhileTheJobRuns();
        m_view->OnFilePrint();
        EXPECT_EQ(CKVPreviewView::s_cancel, 1) << path;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(FileStart(target, 1 << 20) == printed) << path << " changed";
    }
    EXPECT_TRUE(m_told.empty());
    // No temporary file is left beside them.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_out))
        files += entry.path().extension() == ".tmp" ? 1 : 0;
    EXPECT_EQ(files, 0);
}

// The number of copies reaches the output: a PDF of 3 copies has 3 pages (pdfinfo), each
// with the picture where placed, and the job sent to a print queue carries 3 copies in
// the printer's settings, which the toolkit hands to GTK.
TEST_F(PrintJob, CopiesArePagesOfThePdfAndCopiesOfTheQueuesJob)
{
    UseTwoColorFrame(200, 100);
    const fs::path pdf = m_out / "copies.pdf";
    AnswerPrint(wxPAPER_LETTER, wxPORTRAIT, 1000, 500, pdf, 3);
    m_view->OnFilePrint();
    EXPECT_TRUE(m_told.empty());
    EXPECT_EQ(Field(CommandOutput("pdfinfo '" + pdf.string() + "'"), "Pages"), "3");
    for (int page = 1; page <= 3; ++page) {
        const std::string png = (m_out / ("copy" + std::to_string(page))).string();
        std::system(("pdftoppm -r 100 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) +
                     " '" + pdf.string() + "' '" + png + "'").c_str());
        wxImage picture(png + ".png", wxBITMAP_TYPE_PNG);
        ExpectPicturePlaced(picture, 100, 50);
    }

    wxPrintDialogData dialog;
    dialog.SetNoCopies(3);
    wxPrintDialogData job = printing::QueueJob(dialog);
    EXPECT_EQ(job.GetPrintData().GetNoCopies(), 3);
    EXPECT_FALSE(job.GetPrintToFile());
}

TEST_F(PrintJob, ADirectPrintWithoutTheQueueCannotStart)
{
    UseTwoColorFrame(200, 100);
    m_view->OnFilePrint(true, "no-such-queue");
    ASSERT_EQ(m_told.size(), 1u);
    EXPECT_NE(m_told[0].find("start"), std::string::npos);
    m_told.clear();
    // Nor without a default queue.
    m_view->OnFilePrint(true);
    EXPECT_EQ(m_told.size(), 1u);
}

SERIAL_TEST_F(PrintJob, MenuCtrlPAndContextMenuOpenThePrintDialogWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    UseTwoColorFrame(200, 100);
    int opened = 0;
    CKVPreviewView::SetPrintDialogHook([&](CKorvanePrintDialog&) {
        ++opened;
        return int(wxID_CANCEL);
    });
    // The picture editor's File menu holds the command, enabled with a frame shown.
    wxMenuBar* bar = m_main->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    wxMenuItem* item = bar->FindItem(menuids::MenuIdOf(CKVPreviewView::ID_PRINT_FRAME));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), "&Print Frame...\tCtrl+P");
    m_main->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(item->IsEnabled());
    wxCommandEvent command(wxEVT_MENU, item->GetId());
    m_main->GetEventHandler()->ProcessEvent(command);
    EXPECT_EQ(opened, 1);

    // Ctrl+P from the keyboard.
    m_main->Raise();
    m_view->GetViewWindow()->SetFocus();
    Settle();
    ASSERT_EQ(std::system("xdotool key ctrl+p"), 0);
    EXPECT_TRUE(test::PumpUntil([&] { return opened == 2; }));

    // The view's context menu, its item chosen by its mnemonic.
    wxWindow* window = m_view->GetViewWindow();
    const wxPoint centre = window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                           " click 3").c_str()), 0);
    ASSERT_EQ(std::system("sh -c 'sleep 1; xdotool key p' &"), 0);
    EXPECT_TRUE(test::PumpUntil([&] { return opened == 3; }));
}

} // namespace
