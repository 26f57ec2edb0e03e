// The summary sheet under the X display: filled from the summary information, edited,
// closed with OK and written back; the template name that template mode requires; and
// a picture of the sheet for a person to look at.
#include "documentfile/CDocSummaryInfo.h"
#include "document/CStatisticsPage.h"
#include "document/CSummaryPage.h"
#include "document/SummarySheet.h"
#include "resources/AppStrings.h"
#include "support/TestPaths.h"
#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shared setup for the sheet tests: the wxWidgets session of the base class plus a PNG handler,
// which saving the captured picture needs.
class SummarySheetTest : public test::WxSuiteTestOn<::testing::Test, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        WxSuiteTestOn::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before wxWidgets is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Handlers are registered for the whole process and wxImage owns them, so one is added
        // only if an earlier test has not done it.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
};

// Answers every message box with OK without showing it, and keeps what it said.
class MessageCatcher : public wxModalDialogHook {
public:
    // The hook is active exactly as long as the object lives, so a test declares it before the
    // first step that may show a message.
    MessageCatcher() { Register(); }
    ~MessageCatcher() override { Unregister(); }
    struct Message {
        std::string text;
        long style;
    };
    std::vector<Message> messages;

protected:
    // wxWidgets calls this before showing a modal dialog. Returning wxID_NONE lets the dialog open
    // as usual; another value becomes its result and it is never shown.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            // Text and style are copied, since the dialog may be gone when the test looks at them.
            messages.push_back({box->GetMessage().utf8_string(), box->GetMessageDialogStyle()});
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Runs what is pending, calls made after an event included.
void Settle()
{
    // One handled event may queue another, so a single pass is not enough. The fixed number of
    // turns keeps it from looping forever.
    for (int i = 0; i < 10; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

std::string Text(wxWindow* window)
{
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window))
        return edit->GetValue().utf8_string();
    if (auto* label = dynamic_cast<wxStaticText*>(window))
        return label->GetLabelText().utf8_string();
    // Also reached for a null window, because dynamic_cast of null gives null. A missing control
    // therefore shows up as a text mismatch instead of a crash.
    return "(not a text control)";
}

std::string Control(wxWindow* sheet, int id)
{
    return Text(sheet->FindWindow(id));
}

void ClickOK(wxDialog& sheet)
{
    wxWindow* button = sheet.FindWindow(wxID_OK);
    ASSERT_NE(button, nullptr);
    // The event is handed straight to the button's handler and processed before the call returns,
    // so checks right after ClickOK see its effect without pumping events.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// How many different colours the picture holds (a blank picture holds one).
std::size_t Colours(const wxImage& image)
{
    std::vector<unsigned> seen;
    const unsigned char* data = image.GetData();
    // Stops at 64 different colours: callers only ask whether there are more than a few, and the
    // linear search stays short.
    for (int i = 0; i < image.GetWidth() * image.GetHeight() && seen.size() < 64; ++i) {
        // Packs the three bytes into one number for comparing, so 255, 128, 0 becomes 0xFF8000.
        const unsigned colour = data[3 * i] << 16 | data[3 * i + 1] << 8 | data[3 * i + 2];
        if (std::find(seen.begin(), seen.end(), colour) == seen.end())
            seen.push_back(colour);
    }
    return seen.size();
}

// The common starting state of the sheet tests. The template name is left empty on purpose,
// because the template mode test begins without one.
CDocSummaryInfo FilledInfo()
{
    CDocSummaryInfo info;
    info.SetAppName("Korvane");
    info.SetAuthor("Ann Ames");
    info.SetKeywords("red, planet");
    info.SetComments("First line\nSecond line");
    info.SetTitle("Mars");
    info.SetSubject("Planets");
    info.SetTemplate("");
    info.SetLastAuthor("Bo Berg");
    // Raised twice, so the statistics page is expected to show "2" as the revision.
    info.IncrementRevision();
    info.IncrementRevision();
    info.SetPageCount(1);
    info.SetWordCount(3);
    // Records the current time, which is why the test compares the shown date with the summary's
    // own value and not with a fixed text.
    info.RecordCreateDate();
    return info;
}

} // namespace

TEST_F(SummarySheetTest, FilledEditedAndAppliedWithOK)
{
    CDocSummaryInfo info = FilledInfo();
    // Set inside the queued call; without it, a sheet that closed before the checks ran could pass
    // unnoticed.
    bool checked = false;
    // Runs inside the sheet's modal loop: reads the pages, edits the author, clicks OK.
    wxTheApp->CallAfter([&] {
        // The sheet is created inside Run, so the test has no pointer to it and reaches it through
        // a control it is known to contain.
        wxWindow* author = wxWindow::FindWindowById(CSummaryPage::IDC_AUTHOR);
        auto* sheet = author ? dynamic_cast<SummarySheet*>(wxGetTopLevelParent(author)) : nullptr;
        if (!sheet) {
            ADD_FAILURE() << "the sheet is not shown";
            return;
        }
        EXPECT_EQ(sheet->GetTitle().utf8_string(), "Korvane Document Summary");
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 2u);
        EXPECT_EQ(book->GetPageText(0).utf8_string(), "Summary");
        EXPECT_EQ(book->GetPageText(1).utf8_string(), "Statistics");
        EXPECT_EQ(book->GetPage(0)->GetId(), 10000);
        EXPECT_EQ(book->GetPage(1)->GetId(), 10500);

        EXPECT_EQ(Control(sheet, 120), "Korvane");
        EXPECT_EQ(Control(sheet, 105), "Ann Ames");
        EXPECT_EQ(Control(sheet, 106), "red, planet");
        EXPECT_EQ(Control(sheet, 107), "First line\nSecond line");
        EXPECT_EQ(Control(sheet, 108), "Mars");
        EXPECT_EQ(Control(sheet, 109), "Planets");
        EXPECT_EQ(Control(sheet, 110), "");
        EXPECT_EQ(Control(sheet, 111), "Bo Berg");
        EXPECT_EQ(Control(sheet, 112), "2");
        EXPECT_EQ(Control(sheet, 113), "0 min");
        EXPECT_EQ(Control(sheet, 114), "");
        // Compared with the summary and then with an empty text, since two empty dates would also
        // be equal.
        EXPECT_EQ(Control(sheet, 115), info.GetCreateDate());
        EXPECT_NE(Control(sheet, 115), "");
        EXPECT_EQ(Control(sheet, 116), "");
        EXPECT_EQ(Control(sheet, 117), "1");
        EXPECT_EQ(Control(sheet, 118), "3");
        EXPECT_EQ(Control(sheet, 122), "0");

        static_cast<wxTextCtrl*>(author)->SetValue("Cy Cole");
        static_cast<wxTextCtrl*>(sheet->FindWindow(CSummaryPage::IDC_TEMPLATE))->SetValue("Red Planet");
        // Set only after every ASSERT above, which would leave the lambda early, and before OK
        // ends the modal loop.
        checked = true;
        ClickOK(*sheet);
    });
    // Blocks until the queued call has clicked OK. Run returns 1 for OK and 0 for cancel, as the
    // next test shows.
    EXPECT_EQ(SummarySheet::Run(nullptr, info, false), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(info.GetAuthor(), "Cy Cole");
    EXPECT_EQ(info.GetTemplate(), "Red Planet");
    EXPECT_EQ(info.GetTitle(), "Mars");
    EXPECT_EQ(info.GetComments(), "First line\nSecond line");
    EXPECT_EQ(info.GetLastAuthor(), "Bo Berg") << "statistics are not written back";
    // The cancel test expects this mark to be off for the same filled summary, so here it must
    // come from applying the sheet.
    EXPECT_TRUE(info.IsChanged());
}

TEST_F(SummarySheetTest, CancelLeavesTheSummaryAsItWas)
{
    CDocSummaryInfo info = FilledInfo();
    wxTheApp->CallAfter([] {
        wxWindow* author = wxWindow::FindWindowById(CSummaryPage::IDC_AUTHOR);
        ASSERT_NE(author, nullptr);
        // The field is really changed before cancelling; otherwise an unchanged author would prove
        // nothing.
        static_cast<wxTextCtrl*>(author)->SetValue("Someone Else");
        // Ends the modal loop directly with the cancel code, without going through a button.
        static_cast<wxDialog*>(wxGetTopLevelParent(author))->EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(SummarySheet::Run(nullptr, info, false), 0);
    EXPECT_EQ(info.GetAuthor(), "Ann Ames");
    EXPECT_FALSE(info.IsChanged());
}

TEST_F(SummarySheetTest, TemplateModeRequiresATemplateName)
{
    CDocSummaryInfo info = FilledInfo();
    SummarySheet sheet(nullptr, true);
    sheet.Fill(info);
    // Shown without a modal loop, so the test can act on the sheet step by step from its own code.
    sheet.Show();
    EXPECT_EQ(sheet.GetTitle().utf8_string(), "Korvane Template Summary");
    wxBookCtrlBase* book = sheet.GetBookCtrl();

    MessageCatcher catcher;
    // Neither turning the page nor OK leaves the Summary page with an empty name.
    book->SetSelection(1);
    // The return to the first page may come only after the selection call has ended, so events are
    // pumped until it happens.
    EXPECT_TRUE(test::PumpUntil([&] { return book->GetSelection() == 0; }));
    ClickOK(sheet);
    EXPECT_TRUE(sheet.IsShown());
    EXPECT_NE(sheet.GetReturnCode(), wxID_OK);
    // One message from turning the page and one from OK. A third would mean that going back to the
    // page ran the check again.
    ASSERT_EQ(catcher.messages.size(), 2u);
    EXPECT_EQ(catcher.messages[0].text, LoadAppString(337));
    EXPECT_TRUE(catcher.messages[0].style & wxICON_INFORMATION);
    // rfind with position 0 can only match at the start, so this tests how the text begins.
    EXPECT_TRUE(catcher.messages[0].text.rfind("Korvane template files require a template name\n", 0) == 0);

    static_cast<wxTextCtrl*>(sheet.FindWindow(CSummaryPage::IDC_TEMPLATE))->SetValue("Gallery");
    book->SetSelection(1);
    // Lets a delayed return to the first page happen, if there is one, before the selection is
    // checked.
    Settle();
    EXPECT_EQ(book->GetSelection(), 1);
    ClickOK(sheet);
    EXPECT_EQ(sheet.GetReturnCode(), wxID_OK);
    EXPECT_FALSE(sheet.IsShown());
    // Still the two messages from before, so neither the page turn nor OK complained once a name
    // was given.
    EXPECT_EQ(catcher.messages.size(), 2u);
    // Without Run nothing writes the fields back, so the test calls Apply itself.
    sheet.Apply(info);
    EXPECT_EQ(info.GetTemplate(), "Gallery");

    // A document (not a template) may have no template name.
    SummarySheet document(nullptr, false);
    document.Fill(info);
    // The summary holds "Gallery" by now, so the field has to be emptied to test a missing name.
    static_cast<wxTextCtrl*>(document.FindWindow(CSummaryPage::IDC_TEMPLATE))->SetValue("");
    document.GetBookCtrl()->SetSelection(1);
    EXPECT_EQ(document.GetBookCtrl()->GetSelection(), 1);
    EXPECT_EQ(catcher.messages.size(), 2u);
}

TEST_F(SummarySheetTest, PictureOfTheSummaryPage)
{
    CDocSummaryInfo info = FilledInfo();
    SummarySheet sheet(nullptr, false);
    sheet.Fill(info);
    sheet.Show();
    // The capture reads what is on the display, so the window has to be there first.
    ASSERT_TRUE(test::PumpUntil([&] { return sheet.IsShownOnScreen(); }));
    const wxImage picture = test::CaptureWindow(sheet, "summary-sheet.png");
    EXPECT_EQ(picture.GetSize(), sheet.GetScreenRect().GetSize());
    // A blank picture has one colour; borders, texts and fields together must bring more than
    // four.
    EXPECT_GT(Colours(picture), 4u) << "the sheet is drawn, not blank";
}
