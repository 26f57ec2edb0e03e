// The print dialog: following the printer's paper and orientation, the position fields
// and spins in inches and centimetres, the picture's size, the units kept in the
// profile, and the picture dragged on the miniature page.
#include "printing/CKorvanePrintDialog.h"
#include "printing/CPageLayoutWnd.h"
#include "printing/PrinterQueues.h"
#include "dialogs/AppMessageBox.h"

#include "controls/CFloatEdit.h"

#include "PrintFixtures.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"
#include "system/Profile.h"

#include <wx/choice.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

// Opens the print dialog on a made-up queue and a two-colour picture, drives it through its
// handlers, synthetic mouse events or the real pointer, and checks that the fields, spins,
// miniature page and print data agree. Positions are stored in thousandths of an inch whatever
// unit is shown, while the spins count tenths of the shown unit. The tests before the fixture need
// no dialog: they cover how resolutions are read and printers listed. The fixture replaces the
// queue source and reopens the profile, both shared by the whole process, so its teardown resets
// the one and reopens the other.
TEST(PrintDialogResolutionTest, QualityAndVerticalResolutionStandInForEachOther)
{
    // Used only when neither value of the device mode is above zero.
    const CSize document(150, 150);
    const struct {
        int quality, vertical;
        CSize expected;
    } cases[] = {
        {0, 300, CSize(300, 300)},   {600, 0, CSize(600, 600)},   {600, 300, CSize(600, 300)},
        {-3, 300, CSize(300, 300)},  {0, 0, CSize(150, 150)},     {-1, -1, CSize(150, 150)},
    };
    // A value of zero or less counts as not given, and the other one then serves both directions:
    // -3 and 300 give 300 x 300, 600 and 0 give 600 x 600.
    for (const auto& c : cases) {
        CKorvanePrintDialog::DeviceMode mode;
        mode.printQuality = c.quality;
        mode.yResolution = c.vertical;
        const CSize result = CKorvanePrintDialog::DeviceResolutionOf(mode, document);
        EXPECT_EQ(result.cx, c.expected.cx) << c.quality << ", " << c.vertical;
        EXPECT_EQ(result.cy, c.expected.cy) << c.quality << ", " << c.vertical;
    }
}

TEST(PrinterQueuesTest, ResolutionOptionsReadAsDotsPerInch)
{
    // One number stands for both directions, and dots per centimetre are converted: 118 x 2.54 =
    // 299.7, rounded to 300. A text without a unit, without a number or with a resolution of 0 is
    // refused.
    const struct {
        const char* text;
        bool ok;
        int x, y;
    } cases[] = {{"600dpi", true, 600, 600}, {"600x300dpi", true, 600, 300}, {"118dpcm", true, 300, 300},
                 {"dpi", false, 0, 0},       {"600", false, 0, 0},           {"0dpi", false, 0, 0},
                 {"600x", false, 0, 0},      {"", false, 0, 0}};
    for (const auto& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(printing::ParseResolution(c.text, &x, &y), c.ok) << c.text;
        // Nothing is expected of the outputs when the text is refused.
        if (c.ok) {
            EXPECT_EQ(x, c.x) << c.text;
            EXPECT_EQ(y, c.y) << c.text;
        }
    }
}

// The print server's library is loaded by the first listing, not with the program; where
// it cannot be loaded, the list still offers the PDF file entry, whose comment says why.
TEST(PrinterQueuesTest, TheServerLibraryIsLoadedAtTheFirstListingAndItsAbsenceIsExplained)
{
    // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the process.
    // The check therefore holds only while no earlier listing in this process has loaded it.
    EXPECT_EQ(dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD), nullptr) << "loaded with the program";

    // A name chosen so that loading fails, whatever print software the machine has.
    printing::SetPrintServerLibrary("libkorvane-no-print-server.so.2");
    std::vector<printing::PrinterQueue> printers = printing::ListPrinters();
    // Asserted rather than expected, because the next lines index the first entry.
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_TRUE(printers[0].toFile);
    EXPECT_NE(printers[0].comment.find("The printers cannot be listed"), std::string::npos) << printers[0].comment;
    EXPECT_NE(printers[0].comment.find("libkorvane-no-print-server.so.2"), std::string::npos) << printers[0].comment;

    // The installed library answers (with or without a server to ask): no complaint.
    printing::SetPrintServerLibrary("");
    printers = printing::ListPrinters();
    ASSERT_FALSE(printers.empty());
    // The file entry follows whatever queues the server reports, so it is looked for at the back.
    EXPECT_TRUE(printers.back().toFile);
    EXPECT_EQ(printers.back().comment, "");
    // A dlopen that succeeds adds a reference even with RTLD_NOLOAD, so the handle has to be
    // closed again below.
    void* loaded = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    if (loaded)
        dlclose(loaded);
}

// Gives each test a temporary home directory, one known queue and a small picture with its
// extents. A dialog made by Open is released through Destroy in TearDown, whereas the picture and
// the extents it was given by pointer belong to the fixture and have to outlive it.
class PrintDialogTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        WxSuiteTest::SetUp();
        // TearDown still runs after a skip and then finds m_dialog null.
        if (IsSkipped())
            return;
        // The home directory is changed before the profile is reopened, so that units saved by a
        // test land in the temporary directory.
        setenv("KORVANE_HOME", m_home.Path().c_str(), 1);
        platform::Profile::Reopen();
        // One queue whose default resolution is 300 dpi, chosen by default, then the file.
        printing::SetQueueSource([] {
            printing::PrinterQueue queue;
            queue.name = "office";
            queue.status = "Ready";
            queue.type = "Laser";
            queue.where = "Second floor";
            queue.comment = "Shared";
            queue.isDefault = true;
            queue.resolutionX = 300;
            queue.resolutionY = 300;
            return std::vector<printing::PrinterQueue>{queue};
        });
        // 200 x 100 pixels over 2 x 1 inches make 100 pixels an inch both ways.
        printtest::MakeTwoColorFrame(m_frame, 200, 100);
        m_extents.SetDefinedExtents(CSVector2D(2.0f, 1.0f));
    }
    void TearDown() override
    {
        printing::SetQueueSource({});
        if (m_dialog)
            m_dialog->Destroy();
        // Destroy only schedules a top-level window for deletion, so events are pumped until none
        // is left. The dialog has to be gone before the fixture's picture and extents are.
        test::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        platform::Profile::Reopen();
    }

    // A dialog on letter paper in this orientation, opened (initialised) but not shown.
    CKorvanePrintDialog* Open(int units, int x, int y, wxPrintOrientation orientation = wxPORTRAIT)
    {
        CPrintData settings;
        settings.m_units = units;
        // In thousandths of an inch: 1000 is shown as 1.000.
        settings.m_horizontalPosition = x;
        settings.m_verticalPosition = y;
        wxPrintData printer;
        printer.SetPaperId(wxPAPER_LETTER);
        printer.SetOrientation(orientation);
        m_dialog = new CKorvanePrintDialog(&m_frame, &m_extents, settings, false, CKorvanePrintDialog::kHidePrintToFile,
                                           nullptr, printer);
        // Called by hand because the dialog is not shown here, and the tests read its controls
        // right after.
        m_dialog->InitDialog();
        return m_dialog;
    }
    // The content of an edit field, or the label of another kind of control. A missing control
    // gives an empty string.
    std::string Item(int id) const
    {
        wxWindow* item = m_dialog->FindWindow(id);
        if (auto* edit = dynamic_cast<wxTextCtrl*>(item))
            return edit->GetValue().utf8_string();
        return item ? item->GetLabel().utf8_string() : "";
    }
    // Null when the id is missing or belongs to another kind of control.
    wxSpinButton* Spin(int id) const { return dynamic_cast<wxSpinButton*>(m_dialog->FindWindow(id)); }
    // Changes the printer settings the dialog itself holds, then has it work out the page from
    // them again.
    void ChangePrinter(wxPaperSize paper, wxPrintOrientation orientation)
    {
        m_dialog->GetPrintDialogData().GetPrintData().SetPaperId(paper);
        m_dialog->GetPrintDialogData().GetPrintData().SetOrientation(orientation);
        m_dialog->UpdatePageFromPrinter(true);
    }

    test::TempDir m_home;
    CLeadBitmap m_frame;
    ExtentObject m_extents;
    CKorvanePrintDialog* m_dialog = nullptr;
};

TEST_F(PrintDialogTest, OpensOnThePrintersPaperWithThePositionAndSizeInInches)
{
    Open(CPrintData::inches, 1000, 500);
    EXPECT_EQ(m_dialog->GetPageWidth(), 8500);
    EXPECT_EQ(m_dialog->GetPageHeight(), 11000);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), "1.000");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_VERTICAL), "0.500");
    // The spin counts tenths of an inch, so 1000 thousandths are 10 steps. Its range follows the
    // page: 8500 / 100 = 85 across and 11000 / 100 = 110 down, with negative values for a picture
    // that starts before the page's edge.
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetValue(), 10);
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetMin(), -85);
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_VERTICAL_SPIN)->GetMax(), 110);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_IMAGE_WIDTH), "2.00");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_IMAGE_HEIGHT), "1.00");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_IMAGE_WIDTH_UNIT), "Inches");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL_UNIT), "Inches");
    // The printer's list: the queue (chosen, its details shown), then the PDF file.
    auto* list = dynamic_cast<wxChoice*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_PRINTER_LIST));
    ASSERT_EQ(list->GetCount(), 2u);
    EXPECT_EQ(list->GetString(1), printing::kPrintToFileName);
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_WHERE), "Second floor");
    // The flag passed in Open hides this control but does not remove it, so the lookup still finds
    // it.
    EXPECT_FALSE(m_dialog->FindWindow(CKorvanePrintDialog::IDC_PRINT_TO_FILE)->IsShown());
    // The queue's 300 dpi is the device resolution.
    EXPECT_EQ(m_dialog->GetExtentsCopy().GetDeviceResolution().cx, 300);
    EXPECT_EQ(m_dialog->GetPrintData().m_horizontalPosition, 1000);
    EXPECT_EQ(m_dialog->GetPrintData().m_verticalPosition, 500);
}

TEST_F(PrintDialogTest, TurningThePaperKeepsThePositionAndAnotherPaperResetsIt)
{
    Open(CPrintData::inches, 1000, 500);
    // Width and height change here too, so a different page size alone is not what resets the
    // position: the paper itself has to differ, as it does with A4 below.
    ChangePrinter(wxPAPER_LETTER, wxLANDSCAPE);
    EXPECT_EQ(m_dialog->GetPageWidth(), 11000);
    EXPECT_EQ(m_dialog->GetPageHeight(), 8500);
    EXPECT_EQ(m_dialog->GetPrintData().m_horizontalPosition, 1000);
    EXPECT_EQ(m_dialog->GetPrintData().m_verticalPosition, 500);
    ChangePrinter(wxPAPER_A4, wxLANDSCAPE);
    EXPECT_EQ(m_dialog->GetPageWidth(), 11693);
    EXPECT_EQ(m_dialog->GetPageHeight(), 8267);
    EXPECT_EQ(m_dialog->GetPrintData().m_horizontalPosition, 0);
    EXPECT_EQ(m_dialog->GetPrintData().m_verticalPosition, 0);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), "0.000");
    // 11693 / 100 = 116.93, cut to 116 so that the last step still lies within the page.
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetMax(), 116);
    // The PDF file names no resolution: the document's.
    auto* list = dynamic_cast<wxChoice*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_PRINTER_LIST));
    // SetSelection sends no event, so the handler has to be called by hand.
    list->SetSelection(1);
    m_dialog->OnPrinterChange();
    EXPECT_TRUE(m_dialog->IsPrintToFile());
    EXPECT_EQ(m_dialog->GetExtentsCopy().GetDeviceResolution().cx, m_extents.GetDeviceResolution().cx);
}

TEST_F(PrintDialogTest, CentimetresShowThePositionAndSpinRangeInCentimetres)
{
    Open(CPrintData::inches, 1000, 0);
    auto* units = dynamic_cast<wxChoice*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_UNITS));
    units->SetSelection(1);
    m_dialog->OnUnitsChange();
    EXPECT_EQ(m_dialog->GetDecimals(), 2);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), "2.54");
    // The page is 8.5 x 2.54 = 21.59 cm wide, that is 215.9 tenths, cut to 215. The position of
    // 2.54 cm is 25.4 tenths and gives 25 in the same way.
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetMin(), -215);
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetMax(), 215);
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetValue(), 25);
    // 2 x 2.54 = 5.08: in centimetres the picture's size has one decimal, the position two.
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_IMAGE_WIDTH), "5.1");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_IMAGE_WIDTH_UNIT), "Centimeters");
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_VERTICAL_UNIT), "Centimeters");

    // A spin moves the picture by tenths of a centimetre.
    m_dialog->OnVScroll(CKorvanePrintDialog::IDC_VERTICAL_SPIN, 50);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_VERTICAL), "5.00");
    EXPECT_EQ(m_dialog->GetPrintData().m_verticalPosition, 1968);
    // A typed value takes effect when the edit loses the focus.
    dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_HORIZONTAL))->ChangeValue("10");
    m_dialog->OnPositionKillFocus(CKorvanePrintDialog::IDC_HORIZONTAL);
    EXPECT_EQ(m_dialog->GetPrintData().m_horizontalPosition, 3937);
    EXPECT_EQ(Spin(CKorvanePrintDialog::IDC_HORIZONTAL_SPIN)->GetValue(), 100);
    const CPageLayoutWnd* layout = m_dialog->GetPageLayout();
    // The miniature page has followed as well: its offset is the position times the drawn width
    // over the page's width, in whole pixels.
    EXPECT_EQ(layout->GetImageOffset().x, layout->GetPageRect().width * 3937 / 8500);
    // A position beyond the page's side, however far, is held at the side.
    // The field then shows the position taken; an empty one reads 0.
    for (auto [typed, position, shown] : {std::tuple{"1e30", 8500, "21.59"}, {"-1e30", -8500, "-21.59"},
                                          {"1e999", 8500, "21.59"}, {"", 0, "0.00"}, {"5", 1968, "5.00"}}) {
        // 1e999 is more than a double can hold and still ends at the side, 8.5 x 2.54 = 21.59 cm.
        // The field is filled from the stored position, not from the typed text: 5 cm is stored as
        // 1968, and 1.968 x 2.54 = 4.9987 reads 5.00.
        dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_HORIZONTAL))->ChangeValue(typed);
        m_dialog->OnPositionKillFocus(CKorvanePrintDialog::IDC_HORIZONTAL);
        EXPECT_EQ(m_dialog->GetPrintData().m_horizontalPosition, position) << typed;
        EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), shown) << typed;
    }
}

// The number of copies is held to whole numbers from 1 to 9999: anything else is refused
// at the field when OK is pressed, and the dialog stays open until a good number is typed.
TEST_F(PrintDialogTest, CopiesBeyondTheirRangeAreRefusedAtTheFieldOnOk)
{
    Open(CPrintData::inches, 0, 0);
    std::vector<std::string> messages;
    // Answers message boxes in the user's place and records their texts; a real one would wait for
    // a click. It refers to the local list of messages, so it has to be removed before the test
    // ends.
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return wxOK;
    });
    auto* copies = dynamic_cast<wxTextCtrl*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_COPIES));
    ASSERT_NE(copies, nullptr);
    const std::string refused = "The number of copies must be a number from 1 to 9999.";
    // Besides the neighbours of the range, 0 and 10000, there are a fraction, an exponent and a
    // number too long for 64 bits, none of which may be cut or wrapped into a valid count.
    for (const char* typed : {"", "0", "-3", "10000", "2000000000", "1e99", "abc", "2.5", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        const int answer = test::RunModal(*m_dialog, [&] {
            copies->SetValue(typed);
            // A refused OK leaves the dialog modal, and Cancel then ends it so that RunModal can
            // return. The answer wxID_CANCEL is thus the proof that OK did not close the dialog.
            m_dialog->EndModal(wxID_OK);
            if (m_dialog->IsModal())
                m_dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(answer, wxID_CANCEL) << "the dialog stayed open";
        // Exactly one message for each attempt: the closing Cancel must not complain about the
        // same bad number again.
        EXPECT_EQ(messages, std::vector<std::string>{refused});
    }
    messages.clear();
    EXPECT_EQ(test::RunModal(*m_dialog, [&] {
                  // Blanks around the number are accepted.
                  copies->SetValue(" 12 ");
                  m_dialog->EndModal(wxID_OK);
              }),
              wxID_OK);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(m_dialog->GetPrintDialogData().GetNoCopies(), 12);
    SetMessageBoxAnswerer({});
}

TEST_F(PrintDialogTest, CancelStillKeepsTheChosenUnits)
{
    Open(CPrintData::inches, 0, 0);
    const int answer = test::RunModal(*m_dialog, [this] {
        auto* units = dynamic_cast<wxChoice*>(m_dialog->FindWindow(CKorvanePrintDialog::IDC_UNITS));
        units->SetSelection(1);
        m_dialog->OnUnitsChange();
        m_dialog->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    // A second profile object reads the file afresh, so the units must have reached the disk and
    // not just the profile in memory. The default of -1 would show that the value is missing.
    platform::Profile reread(platform::Profile::Current().File());
    EXPECT_EQ(reread.GetProfileInt("Settings\\Print", "Units", -1), 1);
    // The next settings start in centimetres.
    EXPECT_EQ(CPrintData().m_units, CPrintData::centimeters);
}

TEST_F(PrintDialogTest, DraggingThePictureRefillsThePositionFields)
{
    Open(CPrintData::inches, 1000, 1000);
    m_dialog->Show();
    test::Settle(std::chrono::milliseconds(200));
    CPageLayoutWnd* layout = m_dialog->GetPageLayout();
    const wxRect picture = layout->GetPictureRect();
    // Two pixels inside the corner, so that the press lands on the picture.
    const wxPoint from(picture.x + 2, picture.y + 2);
    test::SendMouse(layout, wxEVT_MOTION, from.x, from.y);
    test::SendMouse(layout, wxEVT_LEFT_DOWN, from.x, from.y);
    test::SendMouse(layout, wxEVT_MOTION, from.x + 10, from.y + 5);
    test::SendMouse(layout, wxEVT_LEFT_UP, from.x + 10, from.y + 5);
    test::Settle(std::chrono::milliseconds(100));
    const int x = m_dialog->GetPrintData().m_horizontalPosition;
    // How far 10 pixels reach depends on the size the page is drawn at, so only the direction is
    // tested. The field then has to show that same position in inches with three decimals.
    EXPECT_GT(x, 1000);
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), FormatFixed(3, x * 0.001));
}

SERIAL_TEST_F(PrintDialogTest, DraggingWithTheRealMouseStaysOnThePageWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    Open(CPrintData::inches, 1000, 1000);
    m_dialog->Show();
    // The real pointer acts on whichever window lies on top, so the dialog is raised first.
    m_dialog->Raise();
    test::Settle(std::chrono::milliseconds(500));
    CPageLayoutWnd* layout = m_dialog->GetPageLayout();
    const wxRect page = layout->GetPageRect();
    const wxRect picture = layout->GetPictureRect();
    // The pointer is moved in screen coordinates, while the layout gives its rectangles in its
    // own.
    const wxPoint grab = layout->ClientToScreen(wxPoint(picture.x + 3, picture.y + 3));
    // A failed ASSERT inside the lambda leaves only the lambda: the failure is recorded, and the
    // test goes on with its next step.
    auto run = [](const std::string& command) { ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0); };
    run("mousemove " + std::to_string(grab.x) + " " + std::to_string(grab.y));
    test::Settle(std::chrono::milliseconds(150));
    run("mousedown 1");
    // Real input arrives through the window system with some delay, so the test waits for the drag
    // to begin before it moves on.
    ASSERT_TRUE(test::PumpUntil([layout] { return layout->IsDragging(); }));
    run("mousemove " + std::to_string(grab.x + 15) + " " + std::to_string(grab.y + 20));
    ASSERT_TRUE(test::PumpUntil([layout, picture] { return layout->GetPictureRect().x == picture.x + 15; }));
    const wxImage during = test::CaptureWindow(*m_dialog, "print-dialog-dragging.png");
    // Far past the page's bottom right corner the picture stops with the point at the edge.
    run("mousemove " + std::to_string(grab.x + 2000) + " " + std::to_string(grab.y + 2000));
    test::Settle(std::chrono::milliseconds(200));
    run("mouseup 1");
    ASSERT_TRUE(test::PumpUntil([layout] { return !layout->IsDragging(); }));
    test::Settle(std::chrono::milliseconds(200));
    const wxRect moved = layout->GetPictureRect();
    // The picture moves only as far as the pointer got before it was held at the page's edge. As
    // it was grabbed 3 pixels in, its left side ends at page.GetRight() - 3 and its top at
    // page.GetBottom() - 3, with the rest of it off the page.
    EXPECT_EQ(moved.x, picture.x + (page.GetRight() - (picture.x + 3)));
    EXPECT_EQ(moved.y, picture.y + (page.GetBottom() - (picture.y + 3)));
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_HORIZONTAL), FormatFixed(3, m_dialog->GetPrintData().m_horizontalPosition * 0.001));
    EXPECT_EQ(Item(CKorvanePrintDialog::IDC_VERTICAL), FormatFixed(3, m_dialog->GetPrintData().m_verticalPosition * 0.001));
    test::CaptureWindow(*m_dialog, "print-dialog-dropped.png");
}

} // namespace
