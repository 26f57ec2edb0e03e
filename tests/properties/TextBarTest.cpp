// The scene editor's property bar with a selected text: the text pages in place of the
// View page, the Text page's font box, text box and justification, the apply protocol
// with its undo snapshot, the questions before the selection changes and the refusal of
// blank and empty strings.
#include "TextPagesFixture.h"

#include "properties/BackgroundSettingsPage.h"
#include "properties/CommonPropertyBar.h"
#include "colors/RGBAColorButton.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StringPropertyPage.h"
#include "properties/StylesPropertyPage.h"
#include "bars/TabControl.h"
#include "properties/TextPropertyPage.h"
#include "properties/ViewSettingsPage.h"
#include "controls/CFontComboBox.h"
#include "controls/CImageButton.h"
#include "font/CFontData.h"
#include "font/FontList.h"
#include "scene/CCameraObject.h"
#include "scene/C3DObjectStack.h"
#include "scene/CSceneObject.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScreenCapture.h"
#include "text/CStringObject.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace bars_test;

namespace {

class TextBarTest : public TextPagesTest {
protected:
    // Builds the whole editor side: a scene with its camera, a defined text with an undo stack,
    // and the bar created before it receives the font list and camera. Nothing is selected yet, so
    // a test starts with the View and Background pages.
    void SetUp() override
    {
        TextPagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_fonts = Fonts();
        m_camera.AttachScene(&m_scene);
        m_text.AttachExternalUndoStack(&m_undo);
        m_text.SetFontData(Face("DejaVu Sans"));
        m_text.SetName("Hello");
        m_text.SetDefined();
        m_bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
        m_bar->SetFontList(m_fonts);
        m_bar->SetCamera(&m_camera);
        // Apply Now ends in the owner, which runs the apply protocol (as the document does).
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_bar->ApplyChanges(); }, PropertyBar::kApplyId);
        // Questions and messages are recorded, not shown. The reply is read from m_answer at the
        // moment of the call, so a test can change its answer between two questions.
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_messages.push_back(text);
            return m_answer;
        });
        ShowFrame();
    }
    // The answerer goes first because it holds this fixture. The bar then lets go of the text and
    // the camera, which are members here and are destroyed after TearDown. m_bar is still null
    // when SetUp stopped early.
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        if (m_bar)
            m_bar->DetachAll();
        m_text.AttachExternalUndoStack(nullptr);
        TextPagesTest::TearDown();
    }
    // Captions of the pages now on the bar, in tab order, so that one comparison checks which
    // pages are there and how they are arranged.
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < m_bar->GetPageCount(); ++i)
            tabs.push_back(m_bar->GetPage(i)->GetCaption());
        return tabs;
    }
    TextPropertyPage* Text() const { return m_bar->GetTextPage(); }
    // A control of a page, as the user reaches it: the page's tab first.
    wxWindow* On(PropertyPage* page, int id)
    {
        // The page has to be on the bar at this point; the text pages are there while a text is
        // selected.
        m_bar->SetActivePage(m_bar->GetPageIndex(page));
        return page->FindWindow(id);
    }
    wxTextCtrl* Box() const { return Text()->GetTextBox(); }
    // Sends the update event at once instead of waiting for idle time. GetEnabled is false until a
    // handler calls Enable(true), so an unanswered event counts as disabled. The button's own
    // state has to agree.
    bool ApplyEnabled()
    {
        wxUpdateUIEvent update(PropertyBar::kApplyId);
        m_bar->GetApplyButton()->GetEventHandler()->ProcessEvent(update);
        return m_bar->GetApplyButton()->IsEnabled() && update.GetEnabled();
    }

    CFontDataList* m_fonts = nullptr;
    // Members are destroyed in reverse order, so the scene outlives the camera attached to it and
    // m_undo outlives m_text, which uses it. Keep that order when adding members.
    CSceneObject m_scene;
    CCameraObject m_camera;
    C3DObjectStack m_undo;
    CStringObject m_text;
    CommonPropertyBar* m_bar = nullptr;
    std::vector<std::string> m_messages;
    // With No as the default, a question applies edits in tests that have set wxYES beforehand and
    // in no others.
    int m_answer = wxNO;
};

TEST_F(TextBarTest, ANewTextBringsTheTextPagesWithNewTextAndApplyEnabled)
{
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"View", "Background"}));
    CStringObject created;
    created.AttachExternalUndoStack(&m_undo);
    // SetSelection returns 1 for a text and 0 for an object that is not one, as the deselecting
    // test shows with a plain C3DObject.
    ASSERT_EQ(m_bar->SetSelection(&created), 1);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Text", "Styles", "Sizing", "Material"}));
    EXPECT_EQ(m_bar->GetActivePage(), Text());
    EXPECT_EQ(m_bar->GetTabControl()->GetCurSel(), 0);
    EXPECT_EQ(Box()->GetValue(), "New Text");
    // A text that is not yet defined counts as modified from the start, so it can be created by
    // pressing Apply without typing anything.
    EXPECT_TRUE(Text()->IsModified());
    EXPECT_TRUE(ApplyEnabled());
    // The working copy had no face: it takes the list's default (plain sans) face.
    EXPECT_EQ(StringPropertyPage::WorkingText().GetFontData(), m_fonts->GetDefaultFace());
    test::CaptureWindow(*m_bar, "text-page-new-text.png");

    m_bar->ApplyChanges();
    EXPECT_NE(created.IsDefined(), 0u);
    EXPECT_EQ(created.GetName(), "New Text");
    EXPECT_EQ(created.GetFontData(), m_fonts->GetDefaultFace());
    EXPECT_NE(created.IsShadowObject(), 0);
    // Created texts take no snapshot: undoing the creation deletes them.
    EXPECT_EQ(m_undo.GetCount(), 0);
    EXPECT_FALSE(ApplyEnabled());
    // The bar must drop the text before this local object goes out of scope, since TearDown uses
    // the bar once more afterwards.
    m_bar->DetachSelection();
    created.AttachExternalUndoStack(nullptr);
}

TEST_F(TextBarTest, AnEditedTextTakesOneSnapshotBeforeAnyCommit)
{
    m_bar->SetSelection(&m_text);
    EXPECT_FALSE(Text()->IsModified());
    EXPECT_FALSE(ApplyEnabled());
    TypeText(Box(), "Two\nlines");
    // Line breaks reach the working copy as they are.
    EXPECT_EQ(StringPropertyPage::WorkingText().GetName(), "Two\nlines");
    EXPECT_TRUE(ApplyEnabled());
    ChooseItem(Text()->GetFontBox(), Text()->GetFontBox()->FindFace(Face("DejaVu Serif")));
    // A second page is edited as well, so the single snapshot checked below covers changes from
    // both the Text and the Sizing page.
    TypeText(On(m_bar->GetSizingPage(), SizingSettingsPage::kDepthId), "0.5");
    // The click takes the route of a real one: from the button through the bar to the frame, whose
    // handler from SetUp calls ApplyChanges.
    wxCommandEvent click(wxEVT_BUTTON, PropertyBar::kApplyId);
    click.SetEventObject(m_bar->GetApplyButton());
    m_bar->GetApplyButton()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(m_undo.GetCount(), 1);
    ASSERT_EQ(m_text.GetUndoStack().GetCount(), 1);
    // Both the old name and the old face are in the snapshot. Had it been taken between two
    // commits, one of them would already be the new value.
    const auto* snapshot = static_cast<const CTextObject*>(m_text.GetUndoStack().Peek());
    EXPECT_EQ(snapshot->GetName(), "Hello");
    EXPECT_EQ(snapshot->GetFontData(), Face("DejaVu Sans"));
    EXPECT_EQ(m_text.GetName(), "Two\nlines");
    EXPECT_EQ(m_text.GetFontData(), Face("DejaVu Serif"));
    EXPECT_EQ(m_text.GetSize().z, 0.5);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(TextBarTest, BlankStringsDisableApplyAndAskNothing)
{
    m_bar->SetSelection(&m_text);
    for (const char* blank : {"", "   ", "\n", " \n \n "}) {
        // PrintToString writes line breaks as escapes, so the blank strings can be told apart in a
        // failure message.
        SCOPED_TRACE(testing::PrintToString(std::string(blank)));
        TypeText(Box(), blank);
        // The page is modified and Apply is still off: the blank string alone blocks it, and it
        // also keeps QueryApplyChanges from asking.
        EXPECT_TRUE(Text()->IsModified());
        EXPECT_FALSE(ApplyEnabled());
        EXPECT_EQ(m_bar->QueryApplyChanges(), 0);
        EXPECT_TRUE(m_messages.empty());
    }
    TypeText(Box(), " x ");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(TextBarTest, AnswersToTheQuestionBeforeTheSelectionChanges)
{
    m_bar->SetSelection(&m_text);
    TypeText(Box(), "Edited");
    m_answer = wxNO;
    // Answering No returns 0 and drops the edit: the text keeps its name, Apply goes off and no
    // snapshot is taken.
    EXPECT_EQ(m_bar->QueryApplyChanges(), 0);
    ASSERT_EQ(m_messages.size(), 1u);
    // Compares the first 39 characters, the length of the expected opening, and leaves the rest of
    // the question free.
    EXPECT_EQ(m_messages[0].substr(0, 39), "The currently selected text has changed");
    EXPECT_EQ(m_text.GetName(), "Hello");
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(m_undo.GetCount(), 0);

    TypeText(Box(), "Applied");
    m_answer = wxYES;
    EXPECT_EQ(m_bar->QueryApplyChanges(), 1);
    EXPECT_EQ(m_text.GetName(), "Applied");
    EXPECT_EQ(m_undo.GetCount(), 1);
    // Nothing modified: nothing asked.
    EXPECT_EQ(m_bar->QueryApplyChanges(), 0);
    // Two questions for three calls: one answered No, one answered Yes, and none for the last
    // call.
    EXPECT_EQ(m_messages.size(), 2u);
}

TEST_F(TextBarTest, AnEmptyStringAtCommitIsRefusedAndTheRestApplies)
{
    m_bar->SetSelection(&m_text);
    TypeText(Box(), "");
    TypeText(On(m_bar->GetSizingPage(), SizingSettingsPage::kWidthId), "7");
    // Called directly because the Apply button is off while the string is blank. The commit has to
    // refuse the empty string by itself and still let the Sizing page through.
    m_bar->ApplyChanges();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].substr(0, 35), "An empty text string is not allowed");
    EXPECT_EQ(m_text.GetName(), "Hello");
    EXPECT_EQ(m_text.GetSize().x, 7.0);
}

// A long document pasted into the box is refused at Apply with a message at the box, and
// the text keeps its string while the other pages apply; a text of the longest length is
// taken. Line breaks count as characters.
TEST_F(TextBarTest, ATextLongerThanTheBoxHoldsIsRefusedAtApply)
{
    m_bar->SetSelection(&m_text);
    const std::string line = std::string(63, 'x') + "\n";
    std::string longest;
    // Lines of 64 characters are added until the limit is reached or passed: 512 lines make 32768.
    // The resize then cuts the last one, a line break, which leaves 32767.
    while (longest.size() < TextPropertyPage::kLongestText)
        longest += line;
    longest.resize(TextPropertyPage::kLongestText);
    TypeText(Box(), longest + "y");
    TypeText(On(m_bar->GetSizingPage(), SizingSettingsPage::kWidthId), "7");
    m_bar->ApplyChanges();
    EXPECT_EQ(m_messages, std::vector<std::string>{"The text may hold at most 32767 characters; it holds 32768."});
    EXPECT_EQ(m_text.GetName(), "Hello");
    EXPECT_EQ(m_text.GetSize().x, 7.0);

    m_messages.clear();
    // The Sizing page is still in front from the first half, so the Text page is brought back
    // before typing.
    m_bar->SetActivePage(m_bar->GetPageIndex(Text()));
    TypeText(Box(), longest);
    m_bar->ApplyChanges();
    EXPECT_TRUE(m_messages.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of 32767
    // characters.
    EXPECT_TRUE(m_text.GetName() == longest) << "the longest text is taken whole";
}

TEST_F(TextBarTest, JustificationButtonsCheckOneAndApply)
{
    m_text.SetJustification(CTextObject::RightJustify);
    m_bar->SetSelection(&m_text);
    const int ids[3] = {TextPropertyPage::kJustifyLeftId, TextPropertyPage::kJustifyCenterId,
                        TextPropertyPage::kJustifyRightId};
    auto checked = [&] {
        std::vector<int> states;
        for (int id : ids)
            states.push_back(Text()->GetButton(id)->GetCheck());
        return states;
    };
    EXPECT_EQ(checked(), (std::vector<int>{0, 0, 1}));
    // Centre is pressed twice in a row to show that a second press leaves the button checked and
    // does not toggle it off. Left then takes the check over.
    for (int which : {1, 1, 0}) {
        SCOPED_TRACE(which);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(Text()->GetButton(ids[which]));
        Text()->GetButton(ids[which])->GetEventHandler()->ProcessEvent(press);
        std::vector<int> expected(3, 0);
        expected[static_cast<std::size_t>(which)] = 1;
        EXPECT_EQ(checked(), expected);
    }
    EXPECT_TRUE(ApplyEnabled());
    m_bar->ApplyChanges();
    EXPECT_EQ(m_text.GetJustification(), CTextObject::LeftJustify);
}

TEST_F(TextBarTest, DeselectingBringsBackTheViewPage)
{
    m_bar->SetSelection(&m_text);
    // Page 2 is Sizing, one of the pages that deselecting removes, so the bar has to find another
    // page to show.
    ASSERT_TRUE(m_bar->SetActivePage(2));
    C3DObject plain;
    EXPECT_EQ(m_bar->SetSelection(&plain), 0);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"View", "Background"}));
    EXPECT_EQ(m_bar->GetActivePage(), m_bar->GetViewPage());
    EXPECT_EQ(m_bar->GetText(), nullptr);
    EXPECT_FALSE(StringPropertyPage::IsTextAttached());
    // The camera stays attached with its page loaded.
    EXPECT_TRUE(m_bar->GetViewPage()->FindWindow(ViewSettingsPage::kRenderId)->IsEnabled());
    // The Background page shows the camera's scene, and what changed in it elsewhere
    // once the bar refreshes it.
    BackgroundSettingsPage* background = m_bar->GetBackgroundPage();
    ASSERT_TRUE(m_bar->SetActivePage(1));
    EXPECT_EQ(m_bar->GetActivePage(), background);
    EXPECT_TRUE(background->GetColorWell()->IsEnabled());
    CColor green;
    green.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
    m_scene.SetBackgroundColor(green);
    // The colour was changed in the scene directly, behind the page's back; this call is what
    // makes the page read it again. Green 1.0 then shows as 100 percent.
    m_bar->RefreshBackgroundAndMaterial();
    EXPECT_EQ(background->GetColorWell()->GetGreenPercent(), 100.0f);
    EXPECT_EQ(background->GetColorWell()->GetRedPercent(), 0.0f);
}

TEST_F(TextBarTest, RefreshReloadsThePagesFromTheText)
{
    m_bar->SetSelection(&m_text);
    // Visits Styles while the text still has its old depth, so the page has shown that value
    // before it changes.
    On(m_bar->GetStylesPage(), StylesPropertyPage::kDepthId);
    m_bar->SetActivePage(0);
    TypeText(Box(), "Unapplied");
    // Changes the text directly, past the pages, as an undo would. The refresh takes these values
    // and the unapplied typing is lost.
    m_text.SetName("Undone");
    m_text.SetCornerDepth(0.25f);
    m_bar->RefreshPages();
    EXPECT_EQ(Box()->GetValue(), "Undone");
    EXPECT_EQ(FieldText(On(m_bar->GetStylesPage(), StylesPropertyPage::kDepthId)), "0.250");
}

TEST_F(TextBarTest, FontBoxAndDisplayFontFollowTheFace)
{
    m_bar->SetSelection(&m_text);
    CFontComboBox* box = Text()->GetFontBox();
    ASSERT_EQ(box->GetCount(), static_cast<unsigned>(m_fonts->GetCount()));
    EXPECT_EQ(box->GetFace(box->GetSelection()), Face("DejaVu Sans"));
    EXPECT_TRUE(Text()->GetDisplayFont().IsOk());
    EXPECT_EQ(Box()->GetFont(), Text()->GetDisplayFont());
    ChooseItem(box, box->FindFace(Face("Liberation Mono")));
    EXPECT_EQ(StringPropertyPage::WorkingText().GetFontData(), Face("Liberation Mono"));
    EXPECT_EQ(Box()->GetFont().GetFaceName(), "Liberation Mono");
    EXPECT_TRUE(Text()->IsModified());
    // An empty font list leaves the box empty.
    CFontDataList empty;
    m_bar->SetFontList(&empty);
    EXPECT_EQ(box->GetCount(), 0u);
    m_bar->RefreshPages();
    EXPECT_EQ(box->GetSelection(), wxNOT_FOUND);
    // The bar was given the address of the local list, so the shared one is put back before that
    // list is destroyed.
    m_bar->SetFontList(m_fonts);
}

TEST_F(TextBarTest, AFaceThisMachineLacksLoadsAndIsKeptThroughAnApplyOfOtherEdits)
{
    // A text from a document made where "Nowhere Sans" was installed.
    const CFontData* installed = Face("DejaVu Sans");
    // A copy by value, so renaming the face below does not touch the installed one that the font
    // list shares.
    platform::ENUMLOGFONTA record = *installed->GetEnumLogFont();
    std::snprintf(record.elfLogFont.lfFaceName, sizeof record.elfLogFont.lfFaceName, "Nowhere Sans");
    std::snprintf(record.elfFullName, sizeof record.elfFullName, "Nowhere Sans");
    CFontData missing(&record, installed->GetTextMetricsA());
    // A precondition of the test: if this face could be created here, the empty selection expected
    // below would prove nothing.
    ASSERT_EQ(missing.CreateDisplayFont(20), nullptr) << "the face must be missing on this machine";
    m_text.SetFontData(&missing);

    m_bar->SetSelection(&m_text);
    EXPECT_EQ(Text()->GetFontBox()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Box()->GetValue(), "Hello");
    // Another edit, applied: the face stays the one the text came with.
    TypeText(Box(), "Hello again");
    m_bar->ApplyChanges();
    EXPECT_EQ(m_text.GetName(), "Hello again");
    ASSERT_NE(m_text.GetFontData(), nullptr);
    // Apply writes the page with no face selected in the box, and that empty selection must not
    // replace the face with a listed one.
    EXPECT_EQ(m_text.GetFontData()->GetName(), "Nowhere Sans");
    EXPECT_EQ(Text()->GetFontBox()->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(m_messages.empty());
}

} // namespace
