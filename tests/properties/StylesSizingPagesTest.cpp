// The Styles and Sizing pages on a property bar: what they load from the text working
// copy, how their boxes, spins and lists turn edits into values, and what Apply writes
// into the working copy and commits into the attached text.
#include "TextPagesFixture.h"

#include "properties/PropertyBar.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StringPropertyPage.h"
#include "properties/StylesPropertyPage.h"
#include "controls/CDragSpinButton.h"
#include "controls/CStyleComboBox.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "text/CStringObject.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

using namespace bars_test;

namespace {

// A bar that owns the two pages and deletes them before its window goes, as the
// program's bars do.
class StylesSizingBar : public PropertyBar {
public:
    // The page indexes follow the order of the AddPage calls: Styles is page 0 and Sizing is page
    // 1, which the tests rely on when they call SetActivePage. The bar is given plain pointers, so
    // ownership stays with the two unique_ptrs.
    explicit StylesSizingBar(wxWindow* owner)
        : PropertyBar(159, owner, 0)
        , styles(std::make_unique<StylesPropertyPage>())
        , sizing(std::make_unique<SizingSettingsPage>())
    {
        AddPage(styles.get());
        AddPage(sizing.get());
    }
    // This body runs before the destructor of PropertyBar, so both pages are deleted while the
    // base part of the bar still exists. The explicit resets also fix the order: Styles goes
    // first, where plain member destruction would take Sizing first.
    ~StylesSizingBar() override
    {
        styles.reset();
        sizing.reset();
    }
    // Public so that SetUp can borrow the raw page pointers. Those pointers are valid for as long
    // as the bar lives.
    std::unique_ptr<StylesPropertyPage> styles;
    std::unique_ptr<SizingSettingsPage> sizing;
};

class StylesSizingPagesTest : public TextPagesTest {
protected:
    // The text gets its values first, then the bar is built and created, and the frame is shown
    // last. The text is not attached here: a test can still change m_text and then call Attach.
    void SetUp() override
    {
        TextPagesTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so this
        // one has to stop itself before it builds a bar on m_frame.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_text.SetDefined();
        m_text.SetName("Abc");
        m_text.SetCornerStyle(CTextObject::BevelCorners);
        // Exactly representable as a float, so the box can be compared with "0.125". It also lies
        // halfway between two spin positions, at 12.5 hundredths, which makes the rounding visible
        // in the tests.
        m_text.SetCornerDepth(0.125f);
        // Location 2 loads as the Both radio button; choosing Front writes 0.
        m_text.SetCornerLocation(2);
        m_text.SetCurveSmoothness(7);
        m_text.SetSize(CVector(4.0, 2.0, 0.75));
        m_text.SetInterCharacterSpacing(0.5f);
        m_text.SetInterLineSpacing(1.25f);
        auto* bar = new StylesSizingBar(m_frame);
        m_bar = bar;
        m_styles = bar->styles.get();
        m_sizing = bar->sizing.get();
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
        // Both pages come to the front once before any test starts, ending on Styles. Attach and
        // the lookups through Sizing() use the controls of both pages, whichever is in front.
        ASSERT_TRUE(m_bar->SetActivePage(1));
        ASSERT_TRUE(m_bar->SetActivePage(0));
        ShowFrame();
    }
    // The attached text and the template mode are static state of the page classes, so they would
    // carry over into the next test. The text must also be detached before m_text is destroyed
    // with the fixture. GoogleTest calls TearDown even when SetUp stopped early.
    void TearDown() override
    {
        StringPropertyPage::DetachText();
        StylesPropertyPage::SetTemplateMode(false);
        TextPagesTest::TearDown();
    }
    // Attaches m_text and then loads both pages. Changes made directly to m_text belong before
    // this call; a later change needs RefreshText and LoadControls before the controls show it.
    // Calling it again is fine, as the template test does for each mode.
    void Attach()
    {
        StringPropertyPage::AttachText(&m_text);
        m_styles->LoadControls();
        m_sizing->LoadControls();
    }
    // The lookup starts at one page because both pages have a kDepthId; Sizing() does the same for
    // the other page.
    wxWindow* Styles(int id) { return m_styles->FindWindow(id); }
    wxWindow* Sizing(int id) { return m_sizing->FindWindow(id); }
    // The cast is unchecked, so the id passed to the lookup must be that of a spin.
    int SpinValue(wxWindow* spin) { return static_cast<wxSpinButton*>(spin)->GetValue(); }
    CStyleComboBox* StyleList() { return static_cast<CStyleComboBox*>(Styles(StylesPropertyPage::kStyleId)); }

    CStringObject m_text;
    StylesPropertyPage* m_styles = nullptr;
    SizingSettingsPage* m_sizing = nullptr;
    PropertyBar* m_bar = nullptr;
};

TEST_F(StylesSizingPagesTest, StylesLoadFromTheWorkingCopy)
{
    Attach();
    // The list index equals the style's number, so style constants serve as list positions here
    // and in ChooseItem.
    EXPECT_EQ(StyleList()->GetSelection(), CTextObject::BevelCorners);
    EXPECT_EQ(FieldText(Styles(StylesPropertyPage::kDepthId)), "0.125");
    // 0.125 is 12.5 hundredths and the spin takes 13. The Sizing spins treat a half differently:
    // there 12.5 tenths gives 12.
    EXPECT_EQ(SpinValue(Styles(StylesPropertyPage::kDepthSpinId)), 13);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Styles(StylesPropertyPage::kBothId))->GetValue());
    EXPECT_EQ(static_cast<wxSlider*>(Styles(StylesPropertyPage::kSmoothnessId))->GetValue(), 7);
    // Loading changes values but leaves the page unmodified.
    EXPECT_FALSE(m_styles->IsModified());
    EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled());

    // Step up is not offered: no item is selected, and choosing one replaces it.
    m_text.SetCornerStyle(CTextObject::StepUpCorners);
    // LoadControls reads the working copy, so the style just set in m_text has to be brought over
    // first. Without this the list would still show Beveled.
    StringPropertyPage::RefreshText();
    m_styles->LoadControls();
    EXPECT_EQ(StyleList()->GetSelection(), wxNOT_FOUND);
    // With no item selected the page still reports the style it loaded, so an empty selection is
    // not mistaken for one of the five listed styles.
    EXPECT_EQ(m_styles->GetChosenStyle(), CTextObject::StepUpCorners);
    ChooseItem(StyleList(), CTextObject::OuterRoundCorners);
    m_bar->ApplyPages();
    EXPECT_EQ(StringPropertyPage::WorkingText().GetCornerStyle(), CTextObject::OuterRoundCorners);
}

TEST_F(StylesSizingPagesTest, StyleListOffersFiveStylesWithPictures)
{
    Attach();
    CStyleComboBox* list = StyleList();
    // Fatal on purpose: the loop below indexes five items, and a shorter list would be read past
    // its end.
    ASSERT_EQ(list->GetCount(), 5u);
    const char* names[] = {"Square", "Beveled", "Outer Round", "Inner Round", "Step Down"};
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(list->GetString(i).utf8_string(), names[i]);
        ASSERT_TRUE(list->GetEntry(static_cast<int>(i))->picture.IsOk());
        EXPECT_EQ(list->GetEntry(static_cast<int>(i))->picture.GetSize(), wxSize(22, 22));
    }
    EXPECT_EQ(list->GetItemHeight(), 26);
    // An item drawn: the style's picture at the item's top-left corner, its name right of
    // it; a highlighted item fills the rest with the highlight colour.
    wxBitmap canvas(160, 26, 24);
    {
        // The inner scope destroys the memory DC, which releases the bitmap, before the canvas is
        // converted to an image below.
        wxMemoryDC dc(canvas);
        // A black start makes unpainted areas visible: a spot that DrawItem leaves alone stays
        // black instead of taking the highlight colour.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        list->DrawItem(dc, wxRect(0, 0, 160, 26), 1, wxODCB_PAINTING_SELECTED);
    }
    const wxImage drawn = canvas.ConvertToImage();
    const wxImage picture = list->GetEntry(1)->picture.ConvertToImage();
    // Counts the pixels that match in red and green. All 22 * 22 = 484 must match, which shows
    // that highlighting the item does not tint or cover its picture.
    int same = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 22; ++x)
            same += drawn.GetRed(x, y) == picture.GetRed(x, y) && drawn.GetGreen(x, y) == picture.GetGreen(x, y);
    EXPECT_EQ(same, 22 * 22);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // The sample at (150, 24) lies below the picture, whose rows are 0 to 21, and right of the
    // area searched for the name.
    EXPECT_EQ(wxColour(drawn.GetRed(150, 24), drawn.GetGreen(150, 24), drawn.GetBlue(150, 24)), highlight);
    // The name is drawn in the text colour somewhere right of the picture.
    int textPixels = 0;
    for (int y = 0; y < 26; ++y)
        for (int x = 27; x < 150; ++x)
            textPixels += wxColour(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y)) != highlight;
    // A loose threshold, because the number of text pixels depends on the font and its smoothing.
    EXPECT_GT(textPixels, 10);
}

TEST_F(StylesSizingPagesTest, SquareDisablesTheFacesAndOtherStylesEnableThem)
{
    Attach();
    const struct {
        int style;
        bool facesEnabled;
    } cases[] = {{CTextObject::SquareCorners, false}, {CTextObject::StepDownCorners, true},
                 {CTextObject::SquareCorners, false}, {CTextObject::BevelCorners, true}};
    // The page loads as Beveled, so every case is a real change of style: to Square, to Step Down,
    // back to Square and back to Beveled. The faces are therefore seen going off and coming on
    // twice.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        ChooseItem(StyleList(), c.style);
        for (int id : {StylesPropertyPage::kFrontId, StylesPropertyPage::kBackId, StylesPropertyPage::kBothId})
            EXPECT_EQ(Styles(id)->IsEnabled(), c.facesEnabled);
        EXPECT_TRUE(m_styles->IsModified());
    }
}

TEST_F(StylesSizingPagesTest, StyleDepthBoxAndSpin)
{
    Attach();
    wxWindow* depth = Styles(StylesPropertyPage::kDepthId);
    wxWindow* spin = Styles(StylesPropertyPage::kDepthSpinId);
    // In hundredths, 0 to 10000 is a depth of 0 to 100, the same range that the refusal message
    // for this box names.
    EXPECT_EQ(static_cast<wxSpinButton*>(spin)->GetMin(), 0);
    EXPECT_EQ(static_cast<wxSpinButton*>(spin)->GetMax(), 10000);
    // Typed -2 shows 0 once the box is left, with the spin at 0.
    TypeText(depth, "-2");
    EXPECT_TRUE(m_styles->IsModified());
    // The correction to 0 is tied to leaving the box, not to the keystrokes, so the focus change
    // is needed before the text is compared.
    LeaveField(depth);
    EXPECT_EQ(FieldText(depth), "0.000");
    EXPECT_EQ(SpinValue(spin), 0);
    // The spin counts hundredths.
    const struct {
        int position;
        const char* shown;
        float depth;
    } steps[] = {{1, "0.010", 0.01f}, {25, "0.250", 0.25f}, {10000, "100.000", 100.0f}};
    // Each position is followed from the spin to the box and on to the working copy: 25 shows
    // "0.250" and is applied as 0.25. The depth is a float and 0.01 has no exact binary form,
    // hence the tolerant comparison.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.position);
        SpinTo(spin, step.position);
        EXPECT_EQ(FieldText(depth), step.shown);
        m_bar->ApplyPages();
        EXPECT_FLOAT_EQ(StringPropertyPage::WorkingText().GetCornerDepth(), step.depth);
    }
    // A negative depth still in the box becomes 0 on Apply.
    TypeText(depth, "-0.5");
    // Applied without leaving the box first, so Apply has to do the correction itself and also
    // rewrite what the box shows.
    m_bar->ApplyPages();
    EXPECT_EQ(StringPropertyPage::WorkingText().GetCornerDepth(), 0.0f);
    EXPECT_EQ(FieldText(depth), "0.000");
}

SERIAL_TEST_F(StylesSizingPagesTest, DraggingTheDepthSpinUpRaisesTheDepthWithRealInput)
{
    Attach();
    wxWindow* spin = Styles(StylesPropertyPage::kDepthSpinId);
    const wxRect rect = spin->GetScreenRect();
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    // Each move and the release wait until the spin has handled them: the toolkit merges
    // moves that queue up into one, and a drag counts from the last move it saw in the
    // middle band.
    wxPoint seen(-1, -1);
    int releases = 0;
    // Handlers bound last are asked first, so this one sees the event before the spin does.
    // Without Skip the spin would get no motion and the drag would do nothing.
    spin->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        event.Skip();
        // Event positions are relative to the spin, while the simulator works in screen
        // coordinates; the conversion lets moveTo compare the two.
        seen = spin->ClientToScreen(event.GetPosition());
    });
    spin->Bind(wxEVT_LEFT_UP, [&](wxMouseEvent& event) {
        event.Skip();
        ++releases;
    });
    wxUIActionSimulator mouse;
    // Moves the pointer and pumps events until the spin has reported exactly that point. The
    // result is false when that does not happen in time, which fails the ASSERT at the call.
    const auto moveTo = [&](const wxPoint& point) {
        mouse.MouseMove(point);
        return test::PumpUntil([&] { return seen == point; });
    };
    // From a row beside the middle, so that the pointer moves even when it is already there.
    mouse.MouseMove(middle + wxPoint(0, 1));
    ASSERT_TRUE(moveTo(middle));
    // The press reaches the spin before the moves that follow it (the press in the band
    // is kept from the arrows, so it is not seen here).
    mouse.MouseDown();
    // Up by 13 pixels, one at a time: the first stays in the middle band.
    for (int rise = 1; rise <= 13; ++rise)
        ASSERT_TRUE(moveTo(middle - wxPoint(0, rise))) << rise;
    mouse.MouseUp();
    // The release has to be handled before the values are read, and a count of exactly one also
    // shows that it came once.
    ASSERT_TRUE(test::PumpUntil([&] { return releases == 1; }));
    // The depth was 0.125 (spin 13); the pointer leaves the middle band 2 pixels above
    // the middle, and each pixel above that adds a hundredth.
    static_assert(CDragSpinButton::kBandHalfHeight == 2);
    // Of the 13 pixels, 2 are used up by the middle band and 11 count. They are added to the
    // rounded spin position, 13 + 11 = 24, which gives 0.240; adding them to the loaded depth
    // would have given 0.235.
    EXPECT_EQ(FieldText(Styles(StylesPropertyPage::kDepthId)), "0.240");
    EXPECT_EQ(SpinValue(spin), 24);
    EXPECT_TRUE(m_styles->IsModified());
    // The drag is over: a click elsewhere reaches its control.
    Click(Styles(StylesPropertyPage::kScaleWithTextId));
    // A capture left behind would keep sending the mouse to the spin.
    EXPECT_FALSE(spin->HasCapture());
}

TEST_F(StylesSizingPagesTest, StylesApplyAndCommitEveryValue)
{
    Attach();
    // The edits below differ from what SetUp loaded, for example Beveled to Inner Round and Both
    // to Front, so a value that was not carried over shows up as the old one.
    ChooseItem(StyleList(), CTextObject::InnerRoundCorners);
    Click(Styles(StylesPropertyPage::kFrontId));
    TypeText(Styles(StylesPropertyPage::kDepthId), "0.3");
    Click(Styles(StylesPropertyPage::kScaleWithTextId));
    Click(Styles(StylesPropertyPage::kCastsShadowId));
    // SetValue on a wxSlider sends no event. The 3 arrives in the text because Apply reads the
    // slider itself.
    static_cast<wxSlider*>(Styles(StylesPropertyPage::kSmoothnessId))->SetValue(3);
    m_bar->ApplyPages();
    // The working copy holds the edits; the attached text does not until the commit.
    const CTextObject& working = StringPropertyPage::WorkingText();
    EXPECT_EQ(working.GetCornerStyle(), CTextObject::InnerRoundCorners);
    EXPECT_EQ(m_text.GetCornerStyle(), CTextObject::BevelCorners);
    // Returns 1 when the page wrote into the attached text and 0 when no text is attached, as the
    // end of this test shows.
    ASSERT_EQ(m_styles->CommitToObject(), 1);
    EXPECT_EQ(m_text.GetCornerStyle(), CTextObject::InnerRoundCorners);
    EXPECT_EQ(m_text.GetCornerLocation(), 0);
    EXPECT_FLOAT_EQ(m_text.GetCornerDepth(), 0.3f);
    EXPECT_NE(m_text.ShouldScaleCorners(), 0u);
    EXPECT_EQ(m_text.GetCurveSmoothness(), 3u);
    // The box loads checked, so the single click above clears the flag.
    EXPECT_EQ(m_text.GetFlags() & C3DObject::ShadowObject, 0u);
    EXPECT_FALSE(m_styles->IsModified());
    // Without a text the page commits nothing.
    StringPropertyPage::DetachText();
    EXPECT_EQ(m_styles->CommitToObject(), 0);
}

TEST_F(StylesSizingPagesTest, TemplateOptionsShowOnlyInTemplateMode)
{
    // Off, on and off again: the last round shows that the options are hidden again after having
    // been shown, not merely hidden at the start.
    for (bool mode : {false, true, false}) {
        SCOPED_TRACE(mode);
        // The mode is static and set before Attach, so that the LoadControls calls in Attach bring
        // the page in line with it.
        StylesPropertyPage::SetTemplateMode(mode);
        Attach();
        EXPECT_EQ(Styles(StylesPropertyPage::kTemplateTextId)->IsShown(), mode);
        EXPECT_EQ(Styles(StylesPropertyPage::kScaleToFitId)->IsShown(), mode);
        EXPECT_TRUE(Styles(StylesPropertyPage::kCastsShadowId)->IsShown());
    }
    StylesPropertyPage::SetTemplateMode(true);
    Attach();
    Click(Styles(StylesPropertyPage::kTemplateTextId));
    Click(Styles(StylesPropertyPage::kScaleToFitId));
    m_bar->ApplyPages();
    m_styles->CommitToObject();
    EXPECT_NE(m_text.IsTemplateObject(), 0u);
    EXPECT_NE(m_text.IsScaleTemplateObject(), 0u);
    test::CaptureWindow(*m_bar, "styles-page-template.png");
}

TEST_F(StylesSizingPagesTest, SizingLoadsAndShowsThreeDecimals)
{
    // Has to come before Attach, which is what carries the size into the working copy. The values
    // end in halves of a tenth where the spin and the box must differ.
    m_text.SetSize(CVector(12.5, -3.25, 0.5));
    Attach();
    ASSERT_TRUE(m_bar->SetActivePage(1));
    const struct {
        int box, spin;
        const char* shown;
        int position;
    } cases[] = {
        {SizingSettingsPage::kWidthId, SizingSettingsPage::kWidthSpinId, "12.500", 125},
        {SizingSettingsPage::kHeightId, SizingSettingsPage::kHeightSpinId, "-3.250", -32},
        {SizingSettingsPage::kDepthId, SizingSettingsPage::kDepthSpinId, "0.500", 5},
        {SizingSettingsPage::kCharacterSpacingId, SizingSettingsPage::kCharacterSpacingSpinId, "0.500", 5},
        {SizingSettingsPage::kLineSpacingId, SizingSettingsPage::kLineSpacingSpinId, "1.250", 12},
    };
    // The boxes keep three decimals while the spins count whole tenths and drop the half towards
    // zero: 1.25 is 12.5 tenths and stands at 12, and -3.25 is -32.5 and stands at -32.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(FieldText(Sizing(c.box)), c.shown);
        EXPECT_EQ(SpinValue(Sizing(c.spin)), c.position);
    }
    EXPECT_FALSE(m_sizing->IsModified());
    test::CaptureWindow(*m_bar, "sizing-page.png");
}

TEST_F(StylesSizingPagesTest, SizingSpinsStepByATenthWithinTheirRanges)
{
    Attach();
    const struct {
        int box, spin, minimum;
    } values[] = {
        {SizingSettingsPage::kWidthId, SizingSettingsPage::kWidthSpinId, -10000},
        {SizingSettingsPage::kHeightId, SizingSettingsPage::kHeightSpinId, -10000},
        {SizingSettingsPage::kDepthId, SizingSettingsPage::kDepthSpinId, 0},
        {SizingSettingsPage::kCharacterSpacingId, SizingSettingsPage::kCharacterSpacingSpinId, -10000},
        {SizingSettingsPage::kLineSpacingId, SizingSettingsPage::kLineSpacingSpinId, -10000},
    };
    // Depth is the one value with a minimum of 0; the others go down to -10000 tenths, which is
    // -1000.
    for (const auto& v : values) {
        SCOPED_TRACE(v.box);
        auto* spin = static_cast<wxSpinButton*>(Sizing(v.spin));
        EXPECT_EQ(spin->GetMin(), v.minimum);
        EXPECT_EQ(spin->GetMax(), 10000);
        // None of the five spins loads at 11, so this is a real move for each of them: they start
        // at 40, 20, 7, 5 and 12.
        SpinTo(spin, 11);
        EXPECT_EQ(FieldText(Sizing(v.box)), "1.100");
        SpinTo(spin, v.minimum);
        EXPECT_EQ(FieldText(Sizing(v.box)), v.minimum ? "-1000.000" : "0.000");
        SpinTo(spin, 10000);
        EXPECT_EQ(FieldText(Sizing(v.box)), "1000.000");
    }
    EXPECT_TRUE(m_sizing->IsModified());
}

TEST_F(StylesSizingPagesTest, SizingApplyClampsANegativeDepthAndCommits)
{
    Attach();
    ASSERT_TRUE(m_bar->SetActivePage(1));
    // Negative width and line spacing are legal and must survive, while the negative depth is the
    // one that Apply turns into 0.
    TypeText(Sizing(SizingSettingsPage::kWidthId), "-5");
    TypeText(Sizing(SizingSettingsPage::kHeightId), "250");
    TypeText(Sizing(SizingSettingsPage::kDepthId), "-1");
    TypeText(Sizing(SizingSettingsPage::kCharacterSpacingId), "0.2");
    TypeText(Sizing(SizingSettingsPage::kLineSpacingId), "-0.75");
    EXPECT_TRUE(m_sizing->IsModified());
    m_bar->ApplyPages();
    EXPECT_EQ(FieldText(Sizing(SizingSettingsPage::kDepthId)), "0.000");
    EXPECT_EQ(SpinValue(Sizing(SizingSettingsPage::kDepthSpinId)), 0);
    ASSERT_EQ(m_sizing->CommitToObject(), 1);
    // Typed values within the spins' reach are taken as typed.
    EXPECT_EQ(m_text.GetSize().x, -5.0);
    EXPECT_EQ(m_text.GetSize().y, 250.0);
    EXPECT_EQ(m_text.GetSize().z, 0.0);
    EXPECT_FLOAT_EQ(m_text.GetInterCharacterSpacing(), 0.2f);
    EXPECT_FLOAT_EQ(m_text.GetInterLineSpacing(), -0.75f);
    EXPECT_FALSE(m_sizing->IsModified());
}

TEST_F(StylesSizingPagesTest, ValuesBeyondTheSpinsAreRefusedAtTheFieldAndNothingIsTaken)
{
    std::vector<std::string> messages;
    // Stands in for the message box, recording the text and answering OK. The lambda refers to the
    // local vector, so the answerer is replaced at the end of the test before the vector goes.
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return int(wxOK);
    });
    Attach();
    struct Case {
        int page;
        int id;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {1, SizingSettingsPage::kWidthId, "1e30", "The width must be a number from -1000 to 1000."},
        {1, SizingSettingsPage::kHeightId, "-1000.5", "The height must be a number from -1000 to 1000."},
        {1, SizingSettingsPage::kDepthId, "2500", "The depth must be a number from 0 to 1000."},
        {1, SizingSettingsPage::kCharacterSpacingId, "99999999", "The inter character spacing must be a number from -1000 to 1000."},
        {1, SizingSettingsPage::kLineSpacingId, "-1e9", "The inter line spacing must be a number from -1000 to 1000."},
        {0, StylesPropertyPage::kDepthId, "100.5", "The depth must be a number from 0 to 100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(m_bar->SetActivePage(c.page));
        PropertyPage* page = c.page == 0 ? static_cast<PropertyPage*>(m_styles) : m_sizing;
        wxWindow* field = page->FindWindow(c.id);
        // Kept so that it can be typed back after the refusal, which gives the next case a page
        // that applies cleanly.
        const std::string before = FieldText(field);
        TypeText(field, c.typed);
        // Cleared so that the count below covers the messages of this Apply alone.
        messages.clear();
        EXPECT_FALSE(m_bar->ApplyPages());
        ASSERT_EQ(messages.size(), 1u);
        // The limits are the spin's range in the units of the box: 10000 tenths is 1000 on Sizing,
        // and 10000 hundredths is 100 on Styles.
        EXPECT_EQ(messages[0], c.message);
        // Nothing reached the working copy; the previous value is taken again.
        TypeText(field, before);
        messages.clear();
        EXPECT_TRUE(m_bar->ApplyPages());
        EXPECT_TRUE(messages.empty());
    }
    // Committing after all the refusals shows the text's original values, so no refused number was
    // left behind on the way.
    ASSERT_EQ(m_sizing->CommitToObject(), 1);
    ASSERT_EQ(m_styles->CommitToObject(), 1);
    EXPECT_EQ(m_text.GetSize().x, 4.0);
    EXPECT_EQ(m_text.GetSize().y, 2.0);
    EXPECT_EQ(m_text.GetSize().z, 0.75);
    EXPECT_FLOAT_EQ(m_text.GetInterCharacterSpacing(), 0.5f);
    EXPECT_FLOAT_EQ(m_text.GetInterLineSpacing(), 1.25f);
    EXPECT_FLOAT_EQ(m_text.GetCornerDepth(), 0.125f);
    SetMessageBoxAnswerer({});
}

TEST_F(StylesSizingPagesTest, ClearingBlanksAndDisablesThePages)
{
    Attach();
    // Leaves an unapplied edit on the page, so that the unmodified state checked below is the work
    // of ClearControls.
    TypeText(Sizing(SizingSettingsPage::kWidthId), "3");
    StringPropertyPage::DetachText();
    m_styles->ClearControls();
    m_sizing->ClearControls();
    EXPECT_EQ(FieldText(Sizing(SizingSettingsPage::kWidthId)), "");
    EXPECT_FALSE(Sizing(SizingSettingsPage::kWidthId)->IsEnabled());
    EXPECT_FALSE(Styles(StylesPropertyPage::kDepthId)->IsEnabled());
    EXPECT_FALSE(StyleList()->IsEnabled());
    EXPECT_FALSE(m_sizing->IsModified());
    // Without a text the pages write nothing into the working copy.
    const CVector before = StringPropertyPage::WorkingText().GetSize();
    m_bar->ApplyPages();
    EXPECT_EQ(StringPropertyPage::WorkingText().GetSize().x, before.x);
}

} // namespace
