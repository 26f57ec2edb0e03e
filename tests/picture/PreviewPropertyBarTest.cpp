// The picture editor's property bar: General and Specific edit a shared working copy of
// the attached picture settings; Apply commits it; attaching other settings first offers
// to apply; the lists keep the settings consistent.
#include "bars/BarsFixture.h"

#include "controls/CImagePreviewButton.h"
#include "picturedata/CBitmapData.h"
#include "picture/CPreviewGeneralSettingsPage.h"
#include "picture/CPreviewPropertyBar.h"
#include "picture/CPreviewSpecificSettingsPage.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/PictureLoadFailure.h"
#include "support/BlankPng.h"
#include "support/TestPaths.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

using bars_test::FrameTest;

namespace {

using General = CPreviewGeneralSettingsPage;
using Specific = CPreviewSpecificSettingsPage;

// Puts a property bar into a test frame and stands in for the user and the owner. A test attaches
// settings, edits through Choose, Click or a page's own handlers, then compares three places: the
// working copy shared by the pages, the state of the Apply button, and the attached settings,
// which change when the edits are applied.
class PreviewPropertyBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Without a frame there is nothing to hold the bar, so the rest of the setup is skipped
        // and m_bar stays null.
        if (!m_frame)
            return;
        // Apply Now ends in the owner, which applies as the document does.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
            // The picture flag has to be read before ApplyChanges: once the edits are committed
            // they no longer count as a pending picture change.
            ++m_applyNow;
            m_pictureChanged = m_bar->IsPictureChanged();
            m_bar->ApplyChanges();
        }, PropertyBar::kApplyId);
        // Message boxes are answered here instead of waiting for a user. Their texts pile up in
        // m_questions over the whole test, so a test that counts them clears the list first.
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_questions.push_back(text);
            return m_answer;
        });
        // With this panel the frame has a second child. A wxFrame stretches a sole child over its
        // whole client area, which would override the bar's own size.
        new wxPanel(m_frame, wxID_ANY, wxPoint(600, 0), wxSize(10, 10));
        m_bar = new CPreviewPropertyBar(188, m_frame, 0);
        // A fatal assertion in SetUp keeps the test body from running, so the tests can use m_bar
        // without checking it.
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59455));
        ShowFrame();
    }
    void TearDown() override
    {
        // The answerer holds this fixture's address and is installed outside the fixture, so it
        // has to go before the fixture does.
        SetMessageBoxAnswerer({});
        FrameTest::TearDown();
    }
    General* GeneralPage() const { return m_bar->GetGeneralPage(); }
    Specific* SpecificPage() const { return m_bar->GetSpecificPage(); }
    wxChoice* List(int id) const { return GeneralPage()->GetChoice(id); }
    // The user picks an entry of a General list.
    void Choose(int id, int index)
    {
        // wxChoice::SetSelection sends no event, so the notification is built by hand with the
        // index a real choice would carry. ProcessEvent runs the handlers before it returns, so
        // the result can be checked on the next line.
        wxChoice* list = List(id);
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Shows the Specific page (its controls are made on first use).
    void ShowSpecific() { ASSERT_TRUE(m_bar->SetActivePage(1)); }
    // Gives null when the page has no such check box, which is the case until ShowSpecific has
    // made the controls. Click relies on that having been done.
    wxCheckBox* Check(int id) const { return wxDynamicCast(SpecificPage()->FindWindow(id), wxCheckBox); }
    void Click(int id)
    {
        // Setting the value raises no event either. The box is toggled first because the event,
        // like a real click, reports the new state.
        wxCheckBox* box = Check(id);
        box->SetValue(!box->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(box->GetValue());
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
    bool ApplyEnabled() const
    {
        // The button is read after the frame has settled, so tests ask here rather than reading
        // the button right after an edit.
        bars_test::Settle(50);
        return m_bar->GetApplyButton()->IsEnabled();
    }

    CPreviewPropertyBar* m_bar = nullptr;
    // Counts the Apply commands that reach the frame; a direct call of ApplyChanges does not
    // count.
    int m_applyNow = 0;
    // Result of IsPictureChanged at the last Apply command; -1 until one has arrived.
    int m_pictureChanged = -1;
    std::vector<std::string> m_questions;
    // Returned for questions and plain messages alike. The default, No, drops pending edits when
    // other settings are attached.
    int m_answer = wxNO;
};

TEST_F(PreviewPropertyBarTest, PagesAreGeneralThenSpecificAndClearedWithoutSettings)
{
    ASSERT_EQ(m_bar->GetPageCount(), 2);
    EXPECT_EQ(m_bar->GetPage(0), GeneralPage());
    EXPECT_EQ(m_bar->GetPage(1), SpecificPage());
    EXPECT_EQ(GeneralPage()->GetCaption(), "General");
    EXPECT_EQ(SpecificPage()->GetCaption(), "Specific");
    // Null is a valid argument: it returns 0, where real settings give 1, and leaves the lists
    // disabled and without a selection.
    EXPECT_EQ(m_bar->AttachBitmapData(nullptr), 0);
    EXPECT_FALSE(List(General::kTypeId)->IsEnabled());
    EXPECT_EQ(List(General::kDepthId)->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(m_bar->IsPictureChanged(), 0);
}

TEST_F(PreviewPropertyBarTest, GifAskingForFrameFilesLoadsAndAppliesWithOneFile)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_individualFrameFiles = 1;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);
    // GIF keeps its frames in one file, so the contradictory request is corrected in the working
    // copy as it loads.
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_individualFrameFiles, 0);
    EXPECT_EQ(List(General::kTypeId)->GetSelection(), CBitmapData::typeGif);
    // GIF offers grey and 256 colours.
    EXPECT_EQ(List(General::kDepthId)->GetCount(), 2u);
    EXPECT_TRUE(List(General::kDitherId)->IsEnabled());

    // Another type that writes one file per frame: the setting follows the type.
    Choose(General::kTypeId, CBitmapData::typeBmp);
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_individualFrameFiles, 1);
    Choose(General::kTypeId, CBitmapData::typeGif);
    // The type is back where it began, yet there is something to apply: the attached settings
    // still ask for frame files, while the working copy no longer does.
    EXPECT_TRUE(ApplyEnabled());
    m_bar->ApplyChanges();
    EXPECT_EQ(settings.m_pictureType, CBitmapData::typeGif);
    EXPECT_EQ(settings.m_individualFrameFiles, 0);
    EXPECT_FALSE(ApplyEnabled());
}

TEST_F(PreviewPropertyBarTest, ListNotificationsMarkOnlyRealChangesAndStaleOnlyPictureChanges)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherErrorDiffusion;
    settings.m_palette = CBitmapData::paletteOptimized;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);

    // The stored value chosen again changes nothing.
    Choose(General::kDitherId, CBitmapData::ditherErrorDiffusion);
    // The notification arrives although the value is the same, so the page has to compare with
    // what it holds instead of marking itself on each event.
    Choose(General::kPaletteId, CBitmapData::paletteOptimized);
    Choose(General::kTypeId, CBitmapData::typeGif);
    EXPECT_FALSE(ApplyEnabled());

    // Dithering 3 brings its own palette and changes the picture.
    Choose(General::kDitherId, CBitmapData::ditherKorvane);
    // The palette moves with the dithering without a choice in its own list, and that list is
    // disabled so that the two cannot be set apart.
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_palette, CBitmapData::paletteKorvane);
    EXPECT_FALSE(List(General::kPaletteId)->IsEnabled());
    EXPECT_TRUE(ApplyEnabled());
    // Takes the whole path of a click: the button's event becomes the Apply command, the frame's
    // handler counts it, notes the picture flag and calls ApplyChanges.
    wxCommandEvent click(wxEVT_BUTTON, PropertyBar::kApplyId);
    click.SetEventObject(m_bar->GetApplyButton());
    m_bar->GetApplyButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_applyNow, 1);
    EXPECT_NE(m_pictureChanged, 0);
    EXPECT_EQ(settings.m_dither, CBitmapData::ditherKorvane);
    EXPECT_EQ(settings.m_palette, CBitmapData::paletteKorvane);

    // JPEG at 256 colours becomes 24 bits; the JPEG slider alone does not change the
    // picture, only the file.
    Choose(General::kTypeId, CBitmapData::typeJpeg);
    // The depth was 8 bits, which is 256 colours. JPEG has no palette, so choosing the type raises
    // the depth as well.
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_colorDepth, 24);
    // The change of type is committed first; left pending, it would itself count as a picture
    // change and hide what the slider does.
    m_bar->ApplyChanges();
    ShowSpecific();
    wxSlider* slider = wxDynamicCast(SpecificPage()->FindWindow(Specific::kJpegSliderId), wxSlider);
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsEnabled());
    EXPECT_FALSE(ApplyEnabled());
    SpecificPage()->OnSliderScrolled(50);
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(m_bar->IsPictureChanged(), 0);
    m_bar->ApplyChanges();
    // Position 50 gives 2 + 126.5 = 128.5, cut to 128. The test repeats the float expression, so
    // both sides are rounded alike.
    EXPECT_EQ(settings.m_jpegQuality, int(2 + 50 * 2.53f));
}

TEST_F(PreviewPropertyBarTest, CustomResolutionDisablesTheTypicalList)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typePng;
    settings.m_colorDepth = 24;
    settings.m_predefinedResolution = 150;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);
    EXPECT_TRUE(List(General::kTypicalId)->IsEnabled());
    EXPECT_EQ(List(General::kTypicalId)->GetStringSelection(), "150 ppi");
    auto* edit = wxDynamicCast(GeneralPage()->FindWindow(General::kCustomId), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    // With no custom resolution set the field is empty instead of showing a number.
    EXPECT_EQ(edit->GetValue(), "");
    edit->SetValue("300"); // raises the change, as typing does
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_customResolution, 300);
    // A custom value takes precedence, so the typical list and its label are switched off
    // together.
    EXPECT_FALSE(List(General::kTypicalId)->IsEnabled());
    EXPECT_FALSE(GeneralPage()->FindWindow(General::kTypicalLabelId)->IsEnabled());
    // Updating the page in answer to the edit must leave the typed text as it is.
    EXPECT_EQ(edit->GetValue(), "300");
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(PreviewPropertyBarTest, ACustomResolutionBeyondItsRangeIsRefusedAtTheFieldAndNotApplied)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typePng;
    settings.m_colorDepth = 24;
    settings.m_customResolution = 300;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);
    auto* edit = wxDynamicCast(GeneralPage()->FindWindow(General::kCustomId), wxTextCtrl);
    ASSERT_NE(edit, nullptr);
    edit->SetValue("99999999");
    // Cleared after the typing, so that the count below covers just the message raised by
    // ApplyChanges.
    m_questions.clear();
    EXPECT_FALSE(m_bar->ApplyChanges());
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], "The custom resolution must be a number from 1 to 10000 pixels per inch, "
                              "or empty for the typical resolution.");
    // The refusal stops the commit: ApplyChanges returns false and the attached settings keep
    // their 300.
    EXPECT_EQ(settings.m_customResolution, 300);
    // Within the range, or empty for the typical one, it is applied.
    for (auto [typed, stored] : {std::pair{"10000", 10000}, {"", 0}}) {
        // 10000 is the upper limit and still passes; the empty field passes too and is stored as
        // 0.
        edit->SetValue(typed);
        m_questions.clear();
        EXPECT_TRUE(m_bar->ApplyChanges()) << typed;
        EXPECT_TRUE(m_questions.empty()) << typed;
        EXPECT_EQ(settings.m_customResolution, stored);
    }
}

TEST_F(PreviewPropertyBarTest, TransparencySectionFollowsTypeAndFlags)
{
    // The stored flags disagree on purpose: a colour index is selected although transparency is
    // off. What the page shows must therefore depend on both flags.
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_transparent = 0;
    settings.m_selectColorIndex = 1;
    settings.m_colorIndex = 17;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);
    ShowSpecific();
    auto* index = wxDynamicCast(SpecificPage()->FindWindow(Specific::kColorIndexId), wxTextCtrl);
    ASSERT_NE(index, nullptr);
    // Not transparent: the index and the background are off, whatever is stored.
    EXPECT_TRUE(Check(Specific::kTransparentId)->IsEnabled());
    EXPECT_FALSE(Check(Specific::kSelectColorIndexId)->IsEnabled());
    EXPECT_FALSE(Check(Specific::kSelectColorIndexId)->GetValue());
    EXPECT_FALSE(index->IsEnabled());
    EXPECT_FALSE(SpecificPage()->FindWindow(Specific::kNoneId)->IsEnabled());

    Click(Specific::kTransparentId);
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_transparent, 1);
    // Nobody clicked this box. Its stored flag was kept while it showed cleared, so it reappears
    // checked, with index 17, once transparency is on.
    EXPECT_TRUE(Check(Specific::kSelectColorIndexId)->GetValue());
    EXPECT_TRUE(index->IsEnabled());
    EXPECT_EQ(index->GetValue(), "17");
    EXPECT_TRUE(SpecificPage()->FindWindow(Specific::kBrowseId)->IsEnabled());
    EXPECT_TRUE(ApplyEnabled());
    m_bar->ApplyChanges();
    EXPECT_EQ(settings.m_transparent, 1);

    // A colour index picked in the picture shows without marking the page.
    settings.m_colorIndex = 42;
    // Attaching the same settings again reloads them, which is how a value written straight into
    // them reaches the page. Nothing is pending here, so no question comes up.
    EXPECT_EQ(m_bar->AttachBitmapData(&settings), 1);
    EXPECT_EQ(index->GetValue(), "42");
    // Filling a text control can raise the same change event as typing, so the page has to tell
    // its own loading from an edit.
    EXPECT_FALSE(ApplyEnabled());

    // Another type: the section is off and its boxes show cleared, the stored flags stay.
    m_bar->SetActivePage(0);
    Choose(General::kTypeId, CBitmapData::typePng);
    ShowSpecific();
    EXPECT_FALSE(SpecificPage()->FindWindow(Specific::kTransparencyGroupId)->IsEnabled());
    EXPECT_FALSE(Check(Specific::kTransparentId)->IsEnabled());
    EXPECT_FALSE(Check(Specific::kTransparentId)->GetValue());
    EXPECT_EQ(index->GetValue(), "");
    // The clearing is for display; had it been written back, applying the PNG settings would lose
    // the transparency choice.
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_transparent, 1);
}

TEST_F(PreviewPropertyBarTest, BackgroundPictureNoneAnUnchangedChoiceAndOneBeyondThePictureLimit)
{
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_transparent = 1;
    ASSERT_EQ(m_bar->AttachBitmapData(&settings), 1);
    ShowSpecific();
    EXPECT_FALSE(SpecificPage()->GetPreview()->HasPicture());
    // The choice equals what the settings already hold, so the page is not marked.
    SpecificPage()->ChooseBackgroundPicture("");
    EXPECT_FALSE(ApplyEnabled());
    const test::TempDir folder;
    const std::string path = (folder / "checker.png").string();
    wxImage checker(4, 4);
    checker.SetRGB(wxRect(0, 0, 2, 2), 255, 0, 0);
    ASSERT_TRUE(checker.SaveFile(path, wxBITMAP_TYPE_PNG));
    SpecificPage()->ChooseBackgroundPicture(path);
    EXPECT_TRUE(SpecificPage()->GetPreview()->HasPicture());
    EXPECT_TRUE(ApplyEnabled());
    m_bar->ApplyChanges();
    EXPECT_EQ(settings.m_backgroundPicture, path);

    // A picture larger than a backdrop or texture may be is refused from its header with
    // the reason (it took gigabytes and seconds to decode); the choice before stays.
    const std::string large = (folder / "large.png").string();
    // 9000 x 9000 is 81 million pixels, while the file itself is an ordinary readable PNG: the
    // size is the reason for the refusal.
    test::WriteBlankPng(large, 9000, 9000);
    m_answer = wxOK;
    SpecificPage()->ChooseBackgroundPicture(large);
    // The list was not cleared in this test, so the comparison also shows that the earlier choices
    // raised no message.
    ASSERT_EQ(m_questions, std::vector<std::string>{PictureLoadFailureText(large)});
    EXPECT_NE(m_questions[0].find("The picture is 9000 x 9000 pixels."), std::string::npos) << m_questions[0];
    EXPECT_EQ(CPreviewPropertyPage::WorkingCopy().m_backgroundPicture, path);
    EXPECT_TRUE(SpecificPage()->GetPreview()->HasPicture());
    // The path was applied just before, so a refused choice must leave nothing to apply.
    EXPECT_FALSE(ApplyEnabled());

    SpecificPage()->OnNone();
    EXPECT_FALSE(SpecificPage()->GetPreview()->HasPicture());
    m_bar->ApplyChanges();
    EXPECT_EQ(settings.m_backgroundPicture, "");
}

TEST_F(PreviewPropertyBarTest, AttachingOtherSettingsOffersToApplyTheEdits)
{
    CBitmapData first;
    CBitmapData second;
    second.m_pictureType = CBitmapData::typeTiff;
    second.m_colorDepth = 24;
    ASSERT_EQ(m_bar->AttachBitmapData(&first), 1);
    Choose(General::kAntiAliasId, 2);

    // No: the edits are dropped and the other settings load.
    m_answer = wxNO;
    // The pending edit of the first settings raises the question inside this call. No is not a
    // cancel: the call still returns 1 and the switch takes place.
    ASSERT_EQ(m_bar->AttachBitmapData(&second), 1);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], "The current preview settings have changed.\n\nWould you like to save these "
                              "changes\nbefore proceeding?");
    EXPECT_EQ(first.m_antiAliasing, 0);
    EXPECT_EQ(List(General::kTypeId)->GetSelection(), CBitmapData::typeTiff);
    EXPECT_FALSE(ApplyEnabled());

    // Yes: Apply Now runs before the other settings load.
    Choose(General::kAntiAliasId, 3);
    m_answer = wxYES;
    // Yes sends the Apply command through the frame while the second settings are still attached,
    // so the edit lands in them. Switching first would write it into the wrong object.
    ASSERT_EQ(m_bar->AttachBitmapData(&first), 1);
    EXPECT_EQ(m_applyNow, 1);
    EXPECT_EQ(second.m_antiAliasing, 3);
    // The list shows the first settings' own 0, not the 3 just applied to the others.
    EXPECT_EQ(List(General::kAntiAliasId)->GetSelection(), 0);

    // Nothing modified: no question.
    m_questions.clear();
    m_bar->DetachBitmapData();
    EXPECT_TRUE(m_questions.empty());
    // The attached pointer is shared by the pages, so detaching must leave it null for all of
    // them.
    EXPECT_EQ(CPreviewPropertyPage::AttachedSettings(), nullptr);
}

} // namespace
