// The New File wizard driven as a user drives it: no wizard without templates; a
// template without template objects finishes on the first page with its scene; one with
// three template objects walks their texts with Back and Next and rebuilds them; no
// template leads through the view port and picture pages. Every page is captured.
#include "properties/TextPropertyPage.h"
#include "controls/CPickListBox.h"
#include "document/CKorvaneDoc.h"
#include "picture/CPicturePage.h"
#include "document/CViewportPage.h"
#include "scene/CSceneObject.h"
#include "scene/SceneTemplateList.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CNewFilePage.h"
#include "shell/CTemplateQueryPage.h"
#include "shell/NewFileWizard.h"
#include "program/ProgramGlobals.h"
#include "TemplateFiles.h"
#include "WizardFixture.h"

#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "TestBuildPaths.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using wizard_test::PageTest;
using wizard_test::SaveTemplate;

// Lists the direct children of the scene in their order; the letters below a text object are not
// visited.
std::vector<std::string> SceneNames(CKorvaneDoc& doc)
{
    std::vector<std::string> names;
    const C3DObjectList& children = doc.GetScene()->GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos;)
        names.push_back(children.GetNext(pos)->GetName());
    return names;
}

// Points the global templates folder at a fresh one for each test and puts the former value back
// afterwards. The global template list is emptied at both ends, so templates of one test do not
// reach the next.
class NewFileWizardTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        if (IsSkipped())
            return;
        m_folder = fs::path(KORVANE_TEST_OUTPUT) / "wizard-templates";
        // Clearing happens at the start rather than the end: leftovers of an earlier run cannot
        // enter the list, and the files of the last test remain on disk.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_savedFolder = g_templatesFolder;
        g_templatesFolder = m_folder.string();
        g_sceneTemplates.RemoveAll();
    }
    void TearDown() override
    {
        g_sceneTemplates.RemoveAll();
        g_templatesFolder = m_savedFolder;
        PageTest::TearDown();
    }
    // Runs the wizard; `drive` runs once it shows its first page.
    int RunWizard(const std::function<void(NewFileWizard&)>& drive)
    {
        wxTimer timer;
        // Run does not return while the wizard is open, so the test has to act from inside its
        // modal loop. The timer looks for a visible wizard and, until there is one, starts itself
        // again every 50 milliseconds.
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* wizard = dynamic_cast<NewFileWizard*>(window); wizard && wizard->IsShownOnScreen()) {
                    test::Settle(std::chrono::milliseconds(200));
                    drive(*wizard);
                    // A failed ASSERT inside `drive` leaves just that lambda, with the wizard
                    // still open. Ending it here lets Run return, so the test fails instead of
                    // hanging.
                    if (wizard->IsModal())
                        wizard->EndModal(wxID_CANCEL);
                    return;
                }
            timer.StartOnce(50);
        });
        timer.StartOnce(50);
        return NewFileWizard::Run(m_frame, m_doc.get());
    }
    // Clicks a button with the pointer and waits until the page or buttons changed.
    static void Click(wxWindow* button)
    {
        // Simulated input reaches the window as ordinary events, so the pauses give the program
        // time to handle the move before the click, and the click before the caller looks at the
        // result.
        wxUIActionSimulator mouse;
        const wxRect rect = button->GetScreenRect();
        mouse.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        test::Settle(std::chrono::milliseconds(60));
        mouse.MouseClick();
        test::Settle(std::chrono::milliseconds(150));
    }
    static void Capture(NewFileWizard& wizard, const std::string& name) { test::CaptureWindow(wizard, name); }

    fs::path m_folder;
    std::string m_savedFolder;
};

// Run must return 0 by itself and leave the document's scene empty.
TEST_F(NewFileWizardTest, AnEmptyTemplatesFolderMakesNoWizard)
{
    bool shown = false;
    wxTimer timer;
    // A way out in case a wizard does open: Run would wait for input, so the handler notes the
    // window and closes it, and the test fails on `shown`. Unlike RunWizard it also accepts a
    // wizard that is not yet visible.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* wizard = dynamic_cast<NewFileWizard*>(window)) {
                shown = true;
                wizard->EndModal(wxID_CANCEL);
            }
    });
    timer.StartOnce(50);
    EXPECT_EQ(NewFileWizard::Run(m_frame, m_doc.get()), 0);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(SceneNames(*m_doc).empty());
    EXPECT_TRUE(g_sceneTemplates.IsEmpty());
}

// Goes through the whole path of a template with texts: choosing it by keyboard, changing the
// first and last text, stepping back once, and finishing. The checks after RunWizard see what
// reached the document.
SERIAL_TEST_F(NewFileWizardTest, TemplatesAreWalkedTextByTextWithRealInput)
{
    // The trailing true makes the texts template objects that the wizard asks for. The second
    // template leaves it out, and a template saved that way has no text page.
    SaveTemplate(m_folder / "three.kvt", {"Three Lines", {"One", "Two", "Three"}, true});
    SaveTemplate(m_folder / "plain.kvt", {"Plain Logo", {"Logo"}});
    // Counted inside the lambda and checked after it, so the outer test can tell that the text
    // page was really reached.
    int shownPages = 0;
    const int result = RunWizard([&](NewFileWizard& wizard) {
        auto* first = static_cast<CNewFilePage*>(wizard.GetPage(0));
        wxListBox* list = first->GetList()->GetList();
        // The two templates plus the fixed first entry "No Template". The templates appear by
        // title, not in the order they were saved above.
        ASSERT_EQ(list->GetCount(), 3u);
        EXPECT_EQ(list->GetString(0), "No Template");
        EXPECT_EQ(list->GetString(1), "Plain Logo");
        EXPECT_EQ(list->GetString(2), "Three Lines");
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(wizard.GetCancelButton()->GetLabel(), "Close");
        EXPECT_FALSE(wizard.GetBackButton()->IsEnabled());
        EXPECT_TRUE(wizard.GetNextButton()->IsShown());
        EXPECT_FALSE(wizard.GetFinishButton()->IsShown());
        Capture(wizard, "wizard-new-file.png");

        // Down twice in the list: the template with three texts, and Next.
        list->SetFocus();
        test::Settle(std::chrono::milliseconds(100));
        wxUIActionSimulator keys;
        // The selection starts at 0, so two steps down reach entry 2, "Three Lines". The keys are
        // handled later as events, hence the wait before the selection is checked.
        keys.Char(WXK_DOWN);
        keys.Char(WXK_DOWN);
        test::PumpUntil([&] { return list->GetSelection() == 2; });
        ASSERT_EQ(list->GetSelection(), 2);
        // With texts still to be asked for, this page offers Next alone and no Finish.
        EXPECT_EQ(wizard.GetWizardButtons(), WizardSheet::kNext);
        Click(wizard.GetNextButton());
        ASSERT_EQ(wizard.GetActiveIndex(), 1);
        ++shownPages;

        auto* query = static_cast<CTemplateQueryPage*>(wizard.GetActivePage());
        // The same field serves all three texts. Next and Back change its content while the page
        // stays the active one, which is why this pointer remains usable to the end of the lambda.
        auto* field = static_cast<wxTextCtrl*>(query->FindWindow(CTemplateQueryPage::IDC_TEXT));
        EXPECT_EQ(query->GetObjectCount(), 3);
        EXPECT_EQ(field->GetValue(), "One");
        EXPECT_EQ(field->GetFont().GetPointSize(), 20);
        EXPECT_FALSE(wizard.GetBackButton()->IsEnabled()) << "no Back on the first text";
        EXPECT_TRUE(wizard.GetNextButton()->IsEnabled());
        Capture(wizard, "wizard-template-texts.png");
        field->SetFocus();
        // Typing replaces a selection, so "Uno" takes the place of "One" instead of being added to
        // it.
        field->SelectAll();
        keys.Text("Uno");
        test::PumpUntil([&] { return field->GetValue() == "Uno"; });
        Click(wizard.GetNextButton());
        EXPECT_EQ(field->GetValue(), "Two");
        EXPECT_TRUE(wizard.GetBackButton()->IsEnabled());
        Click(wizard.GetNextButton());
        EXPECT_EQ(field->GetValue(), "Three");
        EXPECT_TRUE(wizard.GetFinishButton()->IsShown()) << "Finish on the last text";
        EXPECT_FALSE(wizard.GetNextButton()->IsShown());
        field->SetFocus();
        field->SelectAll();
        keys.Text("Tres");
        test::PumpUntil([&] { return field->GetValue() == "Tres"; });
        // Back has to store the text being left, just as Next does: "Tres" is found again when
        // Next returns to the last text.
        Click(wizard.GetBackButton());
        EXPECT_EQ(field->GetValue(), "Two");
        // The index counts from 0, so 1 is the second text.
        EXPECT_EQ(query->GetShownIndex(), 1);
        Click(wizard.GetNextButton());
        EXPECT_EQ(field->GetValue(), "Tres");
        Capture(wizard, "wizard-template-last.png");
        Click(wizard.GetFinishButton());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shownPages, 1);
    // The middle text was shown but never edited and keeps its template wording.
    EXPECT_EQ(SceneNames(*m_doc), (std::vector<std::string>{"Uno", "Two", "Tres"}));
    const C3DObjectList& children = m_doc->GetScene()->GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos;)
        EXPECT_GE(children.GetNext(pos)->GetChildCount(), 2) << "rebuilt with a letter a character";
    EXPECT_EQ(m_doc->GetTemplateName(), "Three Lines");
    // The template box on the first page was not ticked here, so the new document is an ordinary
    // one.
    EXPECT_FALSE(m_doc->IsTemplateMode());
}

// A long document pasted into a template's text is refused at Finish with a message at the
// field, before any of its letters is built; the wizard stays open with the text.
SERIAL_TEST_F(NewFileWizardTest, APastedTextLongerThanTheTextPageTakesIsRefusedWithRealInput)
{
    // One template object, so its text is first and last at once and the page offers Finish
    // straight away.
    SaveTemplate(m_folder / "logo.kvt", {"Logo", {"Logo"}, true});
    std::size_t pastedLength = 0;
    std::vector<std::string> messages;
    bool stayed = false;
    RunWizard([&](NewFileWizard& wizard) {
        wxListBox* list = static_cast<CNewFilePage*>(wizard.GetPage(0))->GetList()->GetList();
        list->SetFocus();
        test::Settle(std::chrono::milliseconds(100));
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        test::PumpUntil([&] { return list->GetSelection() == 1; });
        ASSERT_EQ(list->GetSelection(), 1);
        Click(wizard.GetNextButton());
        auto* query = dynamic_cast<CTemplateQueryPage*>(wizard.GetActivePage());
        ASSERT_NE(query, nullptr);
        auto* field = static_cast<wxTextCtrl*>(query->FindWindow(CTemplateQueryPage::IDC_TEXT));
        ASSERT_TRUE(wxTheClipboard->Open());
        // One character more than the limit: 32767 + 1 = 32768, the two numbers in the expected
        // message. The clipboard takes over the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(wxString(TextPropertyPage::kLongestText + 1, 'x')));
        wxTheClipboard->Close();
        field->SetFocus();
        field->SelectAll();
        test::Settle(std::chrono::milliseconds(100));
        keys.Char('v', wxMOD_CONTROL);
        // The old text "Logo" has 4 characters, so a longer value means that the paste has
        // arrived.
        test::PumpUntil([&] { return field->GetValue().length() > 4; });
        // Kept for the check after the wizard has closed. It proves that the field took all the
        // characters, so the refusal comes from Finish and not from a field that cuts the text.
        pastedLength = field->GetValue().length();
        // Answers the message in place of a user, who would otherwise have to close it. It is set
        // just around the click on Finish and removed right after, since it refers to a local
        // variable.
        SetMessageBoxAnswerer([&](const std::string& text, long) {
            messages.push_back(text);
            return wxOK;
        });
        Click(wizard.GetFinishButton());
        SetMessageBoxAnswerer({});
        // Must be read before Cancel below closes the wizard; afterwards it could no longer show
        // that the refusal kept the page open.
        stayed = wizard.IsModal() && wizard.GetActivePage() == query;
        Click(wizard.GetCancelButton());
    });
    EXPECT_EQ(pastedLength, TextPropertyPage::kLongestText + 1);
    EXPECT_EQ(messages, std::vector<std::string>{"The text may hold at most 32767 characters; it holds 32768."});
    EXPECT_TRUE(stayed);
    // The template's object is in the document even after Cancel, so this compares its text and
    // shows that the refused one was not put in.
    EXPECT_EQ(SceneNames(*m_doc), std::vector<std::string>{"Logo"}) << "the template's text is as it was";
}

// The counterpart to the template with texts: nothing has to be asked, so the first page itself
// ends the wizard.
SERIAL_TEST_F(NewFileWizardTest, ATemplateWithoutTemplateObjectsFinishesOnTheFirstPageWithRealInput)
{
    SaveTemplate(m_folder / "plain.kvt", {"Plain Logo", {"Logo"}});
    const int result = RunWizard([&](NewFileWizard& wizard) {
        auto* first = static_cast<CNewFilePage*>(wizard.GetPage(0));
        wxListBox* list = first->GetList()->GetList();
        list->SetFocus();
        test::Settle(std::chrono::milliseconds(100));
        wxUIActionSimulator keys;
        keys.Char(WXK_DOWN);
        test::PumpUntil([&] { return list->GetSelection() == 1; });
        // The buttons follow the selection: this entry offers Finish where "Three Lines" offers
        // Next.
        EXPECT_EQ(wizard.GetWizardButtons(), WizardSheet::kFinish);
        EXPECT_TRUE(wizard.GetFinishButton()->IsEnabled());
        // The file becomes a template.
        Click(first->FindWindow(CNewFilePage::IDC_TEMPLATE));
        Capture(wizard, "wizard-plain-template.png");
        Click(wizard.GetFinishButton());
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(SceneNames(*m_doc), (std::vector<std::string>{"Logo"}));
    EXPECT_TRUE(m_doc->IsTemplateMode());
}

// Leaves the list on "No Template" and changes one value on each of the two later pages, then
// looks for both in the finished document.
SERIAL_TEST_F(NewFileWizardTest, NoTemplateLeadsThroughTheViewPortAndPicturePagesWithRealInput)
{
    SaveTemplate(m_folder / "plain.kvt", {"Plain Logo", {"Logo"}});
    const int result = RunWizard([&](NewFileWizard& wizard) {
        Click(wizard.GetNextButton());
        // The page is identified by its template id before the controls are fetched with casts
        // that are not checked at run time.
        ASSERT_EQ(wizard.GetActivePage()->GetTemplateId(), CViewportPage::IDD_WIZARD);
        EXPECT_TRUE(wizard.GetBackButton()->IsEnabled());
        EXPECT_TRUE(wizard.GetNextButton()->IsEnabled());
        auto* width = static_cast<wxTextCtrl*>(wizard.GetActivePage()->FindWindow(CViewportPage::IDC_WIDTH));
        EXPECT_EQ(width->GetValue(), "300");
        // ChangeValue sends no text event, unlike typing, so the page has to read the field itself
        // when it is left.
        width->ChangeValue("640");
        Capture(wizard, "wizard-view-port.png");
        // Back leads to the template page, and Next again to the view port.
        Click(wizard.GetBackButton());
        EXPECT_EQ(wizard.GetActiveIndex(), 0);
        // The first click returns to the view port page, the second goes on to the picture page.
        // The width of 640 has to survive this detour, as the check on the document's extents
        // confirms.
        Click(wizard.GetNextButton());
        Click(wizard.GetNextButton());
        ASSERT_EQ(wizard.GetActivePage()->GetTemplateId(), CPicturePage::IDD_WIZARD);
        EXPECT_TRUE(wizard.GetFinishButton()->IsEnabled());
        EXPECT_TRUE(wizard.GetBackButton()->IsEnabled());
        auto* picture = static_cast<CPicturePage*>(wizard.GetActivePage());
        // Setting a selection from code sends no event either, so the handler is called by hand.
        // The enum value serves as the list index, which requires the entries to stand in the
        // order of the enum.
        picture->GetChoice(CPicturePage::IDC_EXPORT_TYPE)->SetSelection(CBitmapData::typePng);
        picture->OnExportTypeChanged();
        Capture(wizard, "wizard-picture.png");
        Click(wizard.GetFinishButton());
    });
    EXPECT_EQ(result, 1);
    // A template was present in the folder but not chosen, so the scene must stay empty.
    EXPECT_TRUE(SceneNames(*m_doc).empty());
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetDefinedExtents().x, 640.0f);
    EXPECT_EQ(m_doc->GetBitmapData()->m_pictureType, CBitmapData::typePng);
}

} // namespace
