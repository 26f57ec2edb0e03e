// The animation gallery: its tabs after the library changed, the grid's layout as a
// table, the notice without sets, playing previews across a category switch, and the
// two toggles that the drag payload carries.
#include "AnimLibFixture.h"

#include "animation/CAnimationSetCategoryList.h"
#include "controls/CImageButton.h"
#include "library/CAnimationPaletteBar.h"
#include "library/CAnimationPaletteWnd.h"
#include "library/CAnimationPreviewWnd.h"
#include "program/ProgramGlobals.h"
#include "support/ScreenCapture.h"
#include "support/StandardErrorCapture.h"

#include <wx/notebook.h>

#include <string>

namespace animlib_test {
namespace {

// Tests the gallery at two levels: a bare grid of a chosen client size for layout, and a whole bar
// whose tabs and toggles drive a grid inside it. Sets go into the shared category list first. A
// bare grid then gets its category through SetCategory, while a bar reads the list when it is made
// and again on RefreshCategories. The toggles write the global drop mode and target, so the tests
// read those globals next to the buttons' check marks. Clicks and presses are sent as events
// straight to the windows' handlers, and only the tab changes and the painting need events pumped.
class Gallery : public AnimLibTest {
protected:
    CAnimationPaletteBar* MakeBar(int size = 100) { return MakeGalleryBar<CAnimationPaletteBar>(1110, size); }
    CAnimationPaletteWnd* MakeGallery(wxSize client) { return MakeGalleryGrid<CAnimationPaletteWnd>(client); }
    static CAnimationSetList* Fill(const std::string& category, int count)
    {
        // Names run from 11 upwards, so Fill("Alpha", 3) adds Alpha11, Alpha12 and Alpha13, and
        // the preview at index 1 shows Alpha12. A count of 0 skips the loop and adds no set.
        for (int i = 1; i <= count; ++i)
            AddSet(category, category + std::to_string(10 + i));
        return Category(category);
    }
    static void Press(CAnimationPaletteBar& bar, int command)
    {
        // The event goes to the bar and not through the button, so the button never sees a click.
        // A check mark that differs afterwards was therefore set by the bar's own handling of the
        // command.
        wxCommandEvent click(wxEVT_BUTTON, command);
        bar.GetEventHandler()->ProcessEvent(click);
    }
    // How many of the gallery's previews play.
    static int Playing(const CAnimationPaletteWnd& gallery)
    {
        int playing = 0;
        // Runs over the cells and not the sets, so a preview that is hidden because its category
        // is shorter still counts if it plays on. IsPlaying adds 0 or 1.
        for (int i = 0; i < gallery.GetCellCount(); ++i)
            playing += gallery.GetPreview(i)->IsPlaying();
        return playing;
    }
};

TEST_F(Gallery, LayoutOfTheGrid)
{
    // The first three numbers are the input, the rest is what the grid must report. The content
    // height counts the full height of the rows, whether or not it fits the window.
    struct Case {
        int sets, width, height;
        int columns, rows, content;
        bool scrolls;
    };
    // The content height is 12 plus 108 for each row: 7 sets in 2 columns need 4 rows, so 12 + 4 *
    // 108 = 444, which scrolls in a height of 300 but not in 500. A width of 89 holds no column,
    // which gives 0 rows and a bare 12 even though there are 7 sets. Without sets the 3 columns
    // remain and only the rows drop to 0.
    const Case cases[] = {
        {7, 200, 300, 2, 4, 444, true},  {7, 200, 500, 2, 4, 444, false}, {7, 89, 300, 0, 0, 12, false},
        {3, 290, 150, 3, 1, 120, false}, {4, 290, 100, 3, 2, 228, true},  {0, 300, 200, 3, 0, 12, false},
    };
    // The loop variable has to stay a reference: the category name comes from its distance to the
    // start of the table, and a copy would not lie in the table.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sets << " sets in " << c.width << " x " << c.height);
        CAnimationPaletteWnd* gallery = MakeGallery(wxSize(c.width, c.height));
        // Each case fills a category of its own.
        const std::string category = "C" + std::to_string(&c - cases);
        gallery->SetCategory(Fill(category, c.sets));
        EXPECT_EQ(gallery->GetColumns(), c.columns);
        EXPECT_EQ(gallery->GetRows(), c.rows);
        EXPECT_EQ(gallery->GetContentHeight(), c.content);
        EXPECT_EQ(gallery->IsScrollBarEnabled(), c.scrolls);
        for (int i = 0; i < gallery->GetCellCount(); ++i) {
            CAnimationPreviewWnd* preview = gallery->GetPreview(i);
            // The column test comes first for a reason: at width 89 the category has 7 sets, yet
            // none may show, and the position check below would divide by zero.
            EXPECT_EQ(preview->IsShown(), c.columns > 0 && i < c.sets) << i;
            EXPECT_EQ(preview->GetSurface(), gallery->GetSurface()) << "the previews share the gallery's surface";
            if (c.columns > 0 && i < c.sets) {
                // Cells fill row by row. With 2 columns, cell 5 is in column 5 % 2 = 1 and row 5 /
                // 2 = 2, so it stands at (3 + 90, 12 + 216) = (93, 228).
                EXPECT_EQ(preview->GetPosition(), wxPoint(3 + 90 * (i % c.columns), 12 + 108 * (i / c.columns))) << i;
            }
        }
        gallery->Destroy();
    }
}

TEST_F(Gallery, AnEmptyCategoryHidesEveryPreviewAndSaysSo)
{
    CAnimationPaletteWnd* gallery = MakeGallery(wxSize(300, 200));
    // Nine sets at this width make 3 rows, 12 + 3 * 108 = 336 high against a window of 200. The
    // scroll bar is thus on beforehand, and the later check that it is off means something.
    gallery->SetCategory(Fill("Many", 9));
    EXPECT_TRUE(gallery->IsScrollBarEnabled());
    gallery->SetCategory(Category("Empty"));
    ShowFrame();
    EXPECT_EQ(gallery->GetSetCount(), 0);
    // The cell count does not shrink with the category, so code that walks the cells must compare
    // with the set count to know which of them are in use.
    EXPECT_EQ(gallery->GetCellCount(), 9) << "previews are kept for later";
    for (int i = 0; i < gallery->GetCellCount(); ++i)
        EXPECT_FALSE(gallery->GetPreview(i)->IsShown()) << i;
    EXPECT_FALSE(gallery->IsScrollBarEnabled());
    // The notice lies round the middle and nowhere else.
    const wxImage picture = test::CaptureWindow(*gallery, "animation-gallery-empty.png");
    const wxColour face = gallery->GetBackgroundColour();
    int middle = 0, elsewhere = 0;
    // A pixel counts as dark when its red lies more than 60 below the background's, which leaves
    // the plain background out. The middle band is 23 rows, at most 11 above or below the centre
    // line: rows 89 to 111 in a picture 200 high.
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (picture.GetRed(x, y) + 60 < face.Red())
                (std::abs(y - picture.GetHeight() / 2) < 12 ? middle : elsewhere) += 1;
    EXPECT_GT(middle, 30);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(Gallery, NoCategoriesGiveNoTabsWhileTheTogglesStillWork)
{
    CAnimationPaletteBar* bar = MakeBar();
    EXPECT_EQ(bar->GetLabel(), "Animation Gallery");
    EXPECT_EQ(bar->GetSize(), wxSize(212, 112));
    EXPECT_TRUE(bar->GetCategories().empty());
    EXPECT_EQ(bar->GetGallery()->GetCategory(), nullptr);
    EXPECT_EQ(bar->GetGallery()->GetSetCount(), 0);

    // The toggles as a table: start (replace, string), then each press.
    struct Step {
        int command;
        int mode, target;
        int addChecked, charactersChecked;
    };
    // Each row builds on the state the previous press left, so the order matters. Mode 1 is add
    // with its button checked and 2 is replace; target 2 is the characters with its button checked
    // and 1 is the string. The four presses end where they began, at 2 and 1.
    const Step steps[] = {
        {CAnimationPaletteBar::kAddReplaceId, 1, 1, 1, 0},
        {CAnimationPaletteBar::kStringCharactersId, 1, 2, 1, 1},
        {CAnimationPaletteBar::kAddReplaceId, 2, 2, 0, 1},
        {CAnimationPaletteBar::kStringCharactersId, 2, 1, 0, 0},
    };
    EXPECT_EQ(bar->GetAddReplaceButton()->GetCheck(), 0);
    EXPECT_EQ(bar->GetStringCharactersButton()->GetCheck(), 0);
    for (const Step& step : steps) {
        Press(*bar, step.command);
        EXPECT_EQ(g_animationDropMode, step.mode) << step.command;
        EXPECT_EQ(g_animationDropTarget, step.target) << step.command;
        EXPECT_EQ(bar->GetAddReplaceButton()->GetCheck(), step.addChecked) << step.command;
        EXPECT_EQ(bar->GetStringCharactersButton()->GetCheck(), step.charactersChecked) << step.command;
    }
    // Any other value counts as add or characters being off.
    g_animationDropMode = 7;
    // From 7 the press leads to 2, just as it does from 1.
    Press(*bar, CAnimationPaletteBar::kAddReplaceId);
    EXPECT_EQ(g_animationDropMode, 2);
    EXPECT_EQ(bar->GetAddReplaceButton()->GetCheck(), 0);
}

TEST_F(Gallery, TheSelectedIndexSurvivesARefreshAndNoCategoriesClearTheGallery)
{
    Fill("Alpha", 2);
    Fill("Gamma", 3);
    CAnimationPaletteBar* bar = MakeBar();
    EXPECT_EQ(bar->GetCategories(), (std::vector<std::string>{"Alpha", "Gamma"}));
    bar->GetTabs()->SetSelection(1);
    // The gallery is read only once the bar reports the new tab, with events pumped until then.
    test::PumpUntil([&] { return bar->GetSelectedCategory() == 1; });
    EXPECT_EQ(bar->GetGallery()->GetCategory(), Category("Gamma"));

    // A category added before the shown one: the index stays, so Beta shows.
    Fill("Beta", 1);
    bar->RefreshCategories();
    // Beta was filled last but is listed second, so the tabs follow the names and not the order of
    // adding. That is what moves Gamma from index 1 to 2.
    EXPECT_EQ(bar->GetCategories(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(bar->GetSelectedCategory(), 1);
    EXPECT_EQ(bar->GetGallery()->GetCategory(), Category("Beta"));
    EXPECT_EQ(bar->GetGallery()->GetSetCount(), 1);

    // This deletes the category the gallery still points to. The refresh must follow before the
    // gallery is used or painted, so no events are pumped between the two.
    g_animationCategories.RemoveAndDeleteAll();
    bar->RefreshCategories();
    EXPECT_TRUE(bar->GetCategories().empty());
    EXPECT_EQ(bar->GetGallery()->GetCategory(), nullptr) << "cleared, not left on a freed category";
    EXPECT_EQ(bar->GetGallery()->GetSetCount(), 0);
}

// A set saved into a category the gallery shows: the gallery reads the category again and
// shows the set on the same tab, and nothing is written to the terminal.
TEST_F(Gallery, ASetSavedIntoAShownCategoryShowsOnItsTabSayingNothing)
{
    Fill("Alpha", 2);
    Fill("Gamma", 3);
    CAnimationPaletteBar* bar = MakeBar();
    m_host->Show();
    bar->GetTabs()->SetSelection(1);
    ASSERT_TRUE(test::PumpUntil([&] { return bar->GetSelectedCategory() == 1; }));
    test::Settle(std::chrono::milliseconds(200));

    // The capture begins after the window has settled, so output from building and first showing
    // the bar is not counted. It stays on through the wait after the refresh, to catch what later
    // painting might print.
    test::StandardErrorCapture errors;
    AddSet("Gamma", "Gamma99");
    bar->RefreshCategories();
    test::Settle(std::chrono::milliseconds(300));
    EXPECT_EQ(errors.Text(), "");
    EXPECT_EQ(bar->GetSelectedCategory(), 1);
    EXPECT_EQ(bar->GetGallery()->GetCategory(), Category("Gamma"));
    EXPECT_EQ(bar->GetGallery()->GetSetCount(), 4);
}

TEST_F(Gallery, APlayingPreviewStopsWhenTheCategoryChanges)
{
    Fill("Alpha", 3);
    Fill("Beta", 2);
    CAnimationPaletteBar* bar = MakeBar(200);
    ShowFrame();
    CAnimationPaletteWnd* gallery = bar->GetGallery();
    ASSERT_EQ(gallery->GetSetCount(), 3);
    CAnimationPreviewWnd* preview = gallery->GetPreview(1);
    EXPECT_EQ(preview->GetShownAnimationSet()->GetName(), "Alpha12");
    EXPECT_TRUE(preview->GetFlags() & CAnimationPreviewWnd::galleryPreview);
    // A click plays it; a second click stops it; a third plays it again.
    for (bool playing : {true, false, true}) {
        // Down and up follow each other without a motion event, which makes them a click and not
        // the start of a drag. The state is read only after the release. The odd number of clicks
        // leaves the preview playing for the category switch below.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetPosition(wxPoint(40, 40));
        down.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(preview);
        preview->GetEventHandler()->ProcessEvent(up);
        EXPECT_EQ(preview->IsPlaying(), playing);
    }
    EXPECT_EQ(Playing(*gallery), 1);
    bar->GetTabs()->SetSelection(1);
    test::PumpUntil([&] { return bar->GetSelectedCategory() == 1; });
    EXPECT_EQ(gallery->GetCategory(), Category("Beta"));
    EXPECT_EQ(Playing(*gallery), 0);
    // Cell 1 played Alpha12 before the switch and now holds Beta12 at rest, so playing does not
    // carry over to the set that takes the cell.
    EXPECT_EQ(gallery->GetPreview(1)->GetShownAnimationSet()->GetName(), "Beta12");
}

TEST_F(Gallery, PreviewsShowTheSetsThroughTheirStoredCameras)
{
    CAnimationSet* set = AddSet("Alpha", "Near");
    CTransform stored;
    stored.SetTranslation(CVector(0.0, 0.0, -3.0));
    // The camera is stored before the gallery gets the category, because a preview works on its
    // own copy of the set and would not see a later change to the original.
    set->SetPreviewCameraTransform(stored);
    CAnimationPaletteWnd* gallery = MakeGallery(wxSize(200, 200));
    gallery->SetCategory(Category("Alpha"));
    EXPECT_EQ(gallery->GetPreview(0)->GetCamera().GetTranslation().z, -3.0);
    EXPECT_EQ(gallery->GetPreview(0)->TipText(), "Near");
}

} // namespace
} // namespace animlib_test
