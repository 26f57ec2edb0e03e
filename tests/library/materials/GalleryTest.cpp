// The material gallery: the "Korvane Material" payload byte for byte, the bar's sizes,
// the grid's layout and scrolling, the tabs after the library changed, the Drop
// Surfaces mode carried by a drag, and drops onto a swatch.
#include "MaterialsFixture.h"

#include "bars/CKVControlBar.h"
#include "controls/CImageButton.h"
#include "library/CEditMaterialDlg.h"
#include "library/CMaterialGridWnd.h"
#include "library/CMaterialPaletteBar.h"
#include "library/CMaterialSwatchWnd.h"
#include "library/MaterialDragData.h"
#include "library/SwatchPicturesAhead.h"
#include "material/CMaterialCategoryList.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"
#include "support/ScreenCapture.h"
#include "support/StandardErrorCapture.h"
#include "views/ViewDropTarget.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include <string>
#include <vector>

using materials_test::MaterialsTest;

namespace {

// Takes ints so that hex values and character literals can stand in one braced list; the cast then
// keeps the low eight bits of each.
std::vector<unsigned char> Bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> bytes;
    for (int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

// Builds the long expected payloads: the length prefix in head, the name's characters as they are,
// then the mode's four bytes. head is taken by value, so the caller's vector isn't changed by the
// appending.
std::vector<unsigned char> Join(std::vector<unsigned char> head, const std::string& middle,
                                std::initializer_list<int> tail)
{
    head.insert(head.end(), middle.begin(), middle.end());
    for (int value : tail)
        head.push_back(static_cast<unsigned char>(value));
    return head;
}

} // namespace

// The name comes first behind its length, then the mode as four bytes, lowest first. Up to the
// short names here the length is one byte; 300 is 0x012C and becomes 0xFF, 0x2C, 0x01; 65534 is
// written as 0xFF, then 0xFFFF as a second marker, then the four bytes 0xFE, 0xFF, 0x00, 0x00.
TEST(MaterialPayload, NameAndModeByteForByte)
{
    const std::string name300(300, 'x');
    const std::string name65534(65534, 'y');
    struct Case {
        std::string name;
        std::int32_t mode;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"Oak", 2, Bytes({0x03, 'O', 'a', 'k', 0x02, 0x00, 0x00, 0x00})},
        {"Oak", 1, Bytes({0x03, 'O', 'a', 'k', 0x01, 0x00, 0x00, 0x00})},
        {"", 2, Bytes({0x00, 0x02, 0x00, 0x00, 0x00})},
        {name300, 2, Join(Bytes({0xFF, 0x2C, 0x01}), name300, {0x02, 0, 0, 0})},
        // The 16-bit length stops below 0xFFFE: this one takes the 32-bit form.
        {name65534, 1, Join(Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}), name65534, {0x01, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        // The trace gives the length and not the name itself, which in the last case would fill
        // the log with 65534 characters.
        SCOPED_TRACE(c.name.size());
        const std::vector<unsigned char> stored = StoreMaterialPayload(c.name, c.mode);
        EXPECT_EQ(stored, c.bytes);
        std::string name;
        std::int32_t mode = 0;
        // Loads from the expected bytes, not from what was just stored, so an error made alike in
        // storing and loading can't cancel itself out.
        ASSERT_TRUE(LoadMaterialPayload(c.bytes.data(), c.bytes.size(), &name, &mode));
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(mode, c.mode);
    }
}

TEST(MaterialPayload, TruncatedPayloadsAreRefused)
{
    // The two payloads cover both a one-byte length and the longer 0xFF form. "Oak" gives 1 + 3 +
    // 4 = 8 bytes, the 300 characters give 3 + 300 + 4 = 307.
    const std::vector<std::vector<unsigned char>> whole = {
        StoreMaterialPayload("Oak", 2), StoreMaterialPayload(std::string(300, 'x'), 1)};
    // Each cut falls in another part. For 307 bytes: nothing, the 0xFF marker alone, the whole
    // length without a character, 303 bytes with the whole name but no mode, and 306 with a mode
    // one byte short. For "Oak" the cut at 3 falls inside the name.
    for (const auto& bytes : whole)
        for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(3), bytes.size() - 4, bytes.size() - 1}) {
            // Values no payload here holds, so a partial write shows. Both outputs must stay as
            // they were even where the name could be read whole and only the mode is cut.
            std::string name = "kept";
            std::int32_t mode = 7;
            EXPECT_FALSE(LoadMaterialPayload(bytes.data(), size, &name, &mode)) << size;
            EXPECT_EQ(name, "kept");
            EXPECT_EQ(mode, 7);
        }
}

// Shared helpers for the gallery tests: they fix the concrete window classes for the base
// fixture's templates and prepare the one red material that the picture tests use.
class Gallery : public MaterialsTest {
protected:
    CMaterialPaletteBar* MakeBar(int size = 100) { return MakeGalleryBar<CMaterialPaletteBar>(1120, size); }
    CMaterialGridWnd* MakeGrid(wxSize client) { return MakeGalleryGrid<CMaterialGridWnd>(client); }
    // The library of one red metal material, with its preview's font listed; the
    // material, or none when it did not load.
    CMaterial* LoadRedMaterial()
    {
        // The font is listed and the file written before the load, because the load is what brings
        // both together into a material with a preview. Callers check the result against null
        // before they use it.
        ListShapesFont();
        WriteMaterial("Metal", "Red", 1.0f, 0.0f, 0.0f);
        LoadLibrary();
        return g_materialCategories->FindMaterial("Red");
    }
    // A swatch of a gallery cell's size on the host window.
    CMaterialSwatchWnd* MakeSwatch(int id)
    {
        // Not deleted by the tests: as a child window it goes with its parent, m_host.
        auto* swatch = new CMaterialSwatchWnd;
        // EXPECT and not ASSERT, since a fatal check returns without a value and so can't be used
        // in a function that returns one.
        EXPECT_TRUE(swatch->Create("swatch", 0, wxRect(0, 0, 84, 84), m_host, id));
        return swatch;
    }
};

// With 100 passed to MakeBar, 112 is the least size of either side. A request of 0 by 0 is raised
// to 112 by 112, while 300 by 50 keeps its width and has only the height raised.
TEST_F(Gallery, BarSizeAndMinimum)
{
    AddMaterial("Wood", "Oak");
    CMaterialPaletteBar* bar = MakeBar(100);
    EXPECT_EQ(bar->GetSize(), wxSize(212, 112));
    EXPECT_EQ(bar->CalcDynamicLayout(wxSize(0, 0)), wxSize(112, 112));
    EXPECT_EQ(bar->CalcDynamicLayout(wxSize(300, 50)), wxSize(300, 112));
    EXPECT_EQ(bar->GetLabel(), "Material Gallery");
    EXPECT_EQ(bar->GetDropSurfacesButton()->GetPosition(), wxPoint(5, 5));
}

TEST_F(Gallery, TabsAndLabelsAreWrittenInTheToolWindowsLightFont)
{
    AddMaterial("Wood", "Oak");
    // The font is a global that other tests share. It is replaced only round the making of the bar
    // and put back before the checks, which also shows that the bar takes the font while it is
    // made and keeps it afterwards.
    const wxFont before = g_lightBarFont;
    wxFont light = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    light.SetWeight(wxFONTWEIGHT_LIGHT);
    g_lightBarFont = light;
    CMaterialPaletteBar* bar = MakeBar(100);
    g_lightBarFont = before;
    EXPECT_EQ(bar->GetTabs()->GetFont().GetWeight(), wxFONTWEIGHT_LIGHT);
    EXPECT_EQ(bar->GetGrid()->GetFont().GetWeight(), wxFONTWEIGHT_LIGHT);
}

TEST_F(Gallery, GridLayoutAndScrolling)
{
    CMaterialGridWnd* wide = MakeGrid(wxSize(400, 300));
    wide->SetCategory(FillCategory("Six", 6));
    EXPECT_EQ(wide->GetColumns(), 4);
    // With 4 columns cell 5 is the second cell of the second row, as 5 = 1 * 4 + 1. Its y is the
    // top margin of 12 plus one row of 108.
    EXPECT_EQ(wide->GetCell(5)->GetPosition(), wxPoint(93, 120));
    EXPECT_EQ(wide->GetCell(0)->GetSize(), wxSize(84, 84));

    CMaterialGridWnd* grid = MakeGrid(wxSize(300, 300));
    grid->SetCategory(FillCategory("Ten", 10));
    EXPECT_EQ(grid->GetColumns(), 3);
    // Ten cells in 3 columns need 4 rows, the last holding one cell. The height is 12 + 4 * 108 =
    // 444, and the largest position is 444 - 300 + 1 = 145.
    EXPECT_EQ(grid->GetRows(), 4);
    EXPECT_EQ(grid->GetContentHeight(), 444);
    EXPECT_EQ(grid->GetLargestPosition(), 145);
    // The bar's range covers the content with a page of the client's height.
    EXPECT_TRUE(grid->IsScrollBarEnabled());
    // A wxWidgets scroll bar reaches at most its range less its thumb, so 445 - 300 gives the same
    // 145 that the grid itself uses as its limit.
    EXPECT_EQ(grid->GetScrollRange(wxVERTICAL), 445);
    EXPECT_EQ(grid->GetScrollThumb(wxVERTICAL), 300);

    // The positions before the scroll are kept to show that scrolling shifts each cell by the same
    // distance and leaves the columns alone.
    std::vector<wxPoint> before;
    for (int i = 0; i < grid->GetCellCount(); ++i)
        before.push_back(grid->GetCell(i)->GetPosition());
    // One line is one row of cells, 108 pixels, not a few pixels of text height.
    grid->ScrollBy(wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_EQ(grid->GetScrollPosition(), 108);
    for (int i = 0; i < grid->GetCellCount(); ++i)
        EXPECT_EQ(grid->GetCell(i)->GetPosition(), before[std::size_t(i)] - wxPoint(0, 108)) << i;

    struct Step {
        wxEventType type;
        int thumb;
        int expected;
    };
    // The steps build on each other and on the line down above, so their order matters. The first
    // starts at 108 and would reach 216, which is cut to 145; the page up then stops at 0 and not
    // below it. Tracking goes to the exact pixel, 60, without rounding to a row.
    const Step steps[] = {
        {wxEVT_SCROLLWIN_LINEDOWN, 0, 145}, // clamped to the largest position
        {wxEVT_SCROLLWIN_LINEDOWN, 0, 145}, // cannot move further
        {wxEVT_SCROLLWIN_PAGEUP, 0, 0},
        {wxEVT_SCROLLWIN_LINEUP, 0, 0},
        {wxEVT_SCROLLWIN_THUMBTRACK, 60, 60},
        {wxEVT_SCROLLWIN_THUMBTRACK, 900, 145},
        {wxEVT_SCROLLWIN_THUMBRELEASE, 10, 145}, // the final thumb position changes nothing
        {wxEVT_SCROLLWIN_PAGEDOWN, 0, 145},
    };
    for (const Step& step : steps) {
        grid->ScrollBy(step.type, step.thumb);
        // Three things have to agree after each step: the grid's own position, the scroll bar's,
        // and where the cells really lie. At 145 the first cell's y is 12 - 145 = -133.
        EXPECT_EQ(grid->GetScrollPosition(), step.expected);
        EXPECT_EQ(grid->GetScrollPos(wxVERTICAL), step.expected);
        EXPECT_EQ(grid->GetCell(0)->GetPosition().y, 12 - step.expected);
    }
}

TEST_F(Gallery, EmptyCategoryShowsTheNoticeAndNoCells)
{
    CMaterialGridWnd* grid = MakeGrid(wxSize(300, 200));
    // Filled with five materials first, so that there are cells to hide; an empty category set on
    // a new grid would pass the loop below without testing anything.
    grid->SetCategory(FillCategory("Many", 5));
    grid->SetCategory(Category("Empty"));
    ShowFrame();
    EXPECT_EQ(grid->GetMaterialCount(), 0);
    for (int i = 0; i < grid->GetCellCount(); ++i)
        EXPECT_FALSE(grid->GetCell(i)->IsShown()) << i;
    EXPECT_FALSE(grid->IsScrollBarEnabled());
    // The notice's text lies round the middle and nowhere else.
    const wxImage picture = test::CaptureWindow(*grid, "material-grid-empty.png");
    const wxColour face = grid->GetBackgroundColour();
    // Pixels are counted in two groups by their row. In a picture 200 high the middle is 100, and
    // rows 89 to 111 count as the middle.
    int middle = 0, elsewhere = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x) {
            // A pixel counts as text when its red is more than 60 below the background's, which
            // leaves out the faint edges of smoothed letters. The test relies on a background
            // light enough for that difference.
            const bool text = picture.GetRed(x, y) + 60 < face.Red();
            if (!text)
                continue;
            (std::abs(y - picture.GetHeight() / 2) < 12 ? middle : elsewhere) += 1;
        }
    // A loose lower limit, as the number of dark pixels depends on the font; the count elsewhere
    // must be exactly zero, so a cell or label left on screen fails the test.
    EXPECT_GT(middle, 30);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(Gallery, TabsFollowTheLibraryAndKeepTheChosenOneInRange)
{
    AddMaterial("Alpha", "A1");
    AddMaterial("Beta", "B1");
    AddMaterial("Gamma", "G1");
    AddMaterial("Gamma", "G2");
    CMaterialPaletteBar* bar = MakeBar();
    EXPECT_EQ(bar->GetCategories(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(bar->GetSelectedCategory(), 0);
    EXPECT_EQ(bar->GetGrid()->GetCategory(), Category("Alpha"));

    // SetSelection sends the notebook's page events, as a click on the tab does, and the bar
    // follows those. The wait lets it catch up before the grid is looked at.
    bar->GetTabs()->SetSelection(2);
    test::PumpUntil([&] { return bar->GetSelectedCategory() == 2; });
    EXPECT_EQ(bar->GetGrid()->GetCategory(), Category("Gamma"));
    EXPECT_EQ(bar->GetGrid()->GetMaterialCount(), 2);
    // The bar has one grid for all its tabs, and it is moved into the page of the chosen one. Code
    // that places the grid can't take its parent as fixed.
    EXPECT_EQ(bar->GetGrid()->GetParent(), bar->GetTabs()->GetPage(2));

    // The chosen tab's category went: the last one is chosen.
    CMaterialList* gamma = Category("Gamma");
    // The list is taken out of the library first, then its materials are deleted, then the list
    // itself. The refresh follows with no event handled in between, as the grid was last filled
    // from this very list.
    g_materialCategories->RemoveAt(g_materialCategories->Find(gamma));
    gamma->RemoveAndDeleteAll();
    delete gamma;
    bar->RefreshCategories();
    EXPECT_EQ(bar->GetCategories(), (std::vector<std::string>{"Alpha", "Beta"}));
    // The chosen index was 2, which is out of range with two tabs left, so it falls back to 1. The
    // notebook's own selection must move with it.
    EXPECT_EQ(bar->GetSelectedCategory(), 1);
    EXPECT_EQ(bar->GetTabs()->GetSelection(), 1);
    EXPECT_EQ(bar->GetGrid()->GetCategory(), Category("Beta"));

    // Every category went: no tab, an empty grid.
    g_materialCategories->RemoveAndDeleteAll();
    bar->RefreshCategories();
    EXPECT_TRUE(bar->GetCategories().empty());
    EXPECT_EQ(bar->GetGrid()->GetMaterialCount(), 0);
    // And back: the first tab.
    AddMaterial("Delta", "D1");
    bar->RefreshCategories();
    EXPECT_EQ(bar->GetSelectedCategory(), 0);
    EXPECT_EQ(bar->GetGrid()->GetMaterialCount(), 1);
}

TEST_F(Gallery, DropSurfacesChoosesTheModeADragCarries)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    CMaterialPaletteBar* bar = MakeBar();
    CMaterialSwatchWnd* swatch = bar->GetGrid()->GetCell(0);
    ASSERT_EQ(swatch->GetMaterial(), oak);
    // Set by hand because the mode is a global and an earlier test may have left another value.
    // Mode 2 goes with the button up, mode 1 with the button pressed.
    g_materialDropMode = 2;
    // Called directly, since it is what brings the button's check in line with the mode and no
    // event loop runs here to call it.
    bar->OnUpdateDropSurfaces();
    EXPECT_EQ(bar->GetDropSurfacesButton()->GetCheck(), 0);
    EXPECT_EQ(swatch->DragPayload(), StoreMaterialPayload("Oak", 2));

    bar->OnDropSurfaces(); // pressed
    EXPECT_EQ(g_materialDropMode, 1);
    EXPECT_EQ(bar->GetDropSurfacesButton()->GetCheck(), 1);
    // The same swatch gives another payload although it was not filled again: the mode is read
    // when the payload is made, not when the material is set.
    EXPECT_EQ(swatch->DragPayload(), StoreMaterialPayload("Oak", 1));

    bar->OnDropSurfaces(); // released
    EXPECT_EQ(g_materialDropMode, 2);
    EXPECT_EQ(bar->GetDropSurfacesButton()->GetCheck(), 0);
    EXPECT_EQ(swatch->DragPayload(), StoreMaterialPayload("Oak", 2));
}

TEST_F(Gallery, DropsOntoASwatch)
{
    CMaterial* oak = AddMaterial("Wood", "Oak");
    CMaterial* ash = AddMaterial("Wood", "Ash");
    auto* swatch = new CMaterialSwatchWnd;
    ASSERT_TRUE(swatch->Create("swatch", 0, wxRect(0, 0, 84, 84), m_host, 114));
    // Listens on the host, the swatch's parent, for the codes the swatch sends when a drop changes
    // it.
    colors_test::NotifyRecorder notes(m_host);
    swatch->SetMaterial(oak);

    // Without acceptsDrops nothing is taken.
    EXPECT_EQ(swatch->DropEffectFor(MaterialDragFormat()), wxDragNone);
    // "Ash" is in the library and the payload is whole, so only the missing flag can be the reason
    // for the refusal.
    EXPECT_FALSE(swatch->DropPayload(StoreMaterialPayload("Ash", 2)));
    swatch->m_flags |= CMaterialSwatchWnd::acceptsDrops;
    EXPECT_EQ(swatch->DropEffectFor(MaterialDragFormat()), wxDragCopy);
    // Other data is offered the copy effect, and its drop is refused later.
    EXPECT_EQ(swatch->DropEffectFor(wxDataFormat("Korvane Color")), wxDragCopy);

    struct Case {
        const char* what;
        std::vector<unsigned char> payload;
        bool selfDrag;
        bool taken;
        CMaterial* shown;
        std::vector<int> codes;
    };
    // Taken and changed are separate results. A payload that can be read counts as taken even when
    // its name leads to no material; the swatch then keeps Oak and tells nobody. The damaged one
    // promises 3 characters and holds 2, so it is not taken. The case that succeeds stands last,
    // because from then on the swatch shows Ash and no longer Oak.
    const Case cases[] = {
        {"its own drag back", StoreMaterialPayload("Ash", 2), true, false, oak, {}},
        {"a material the library lost", StoreMaterialPayload("Elm", 2), false, true, oak, {}},
        {"an empty name", StoreMaterialPayload("", 2), false, true, oak, {}},
        {"a damaged payload", Bytes({0x03, 'A', 's'}), false, false, oak, {}},
        {"a library material", StoreMaterialPayload("Ash", 1), false, true, ash, {kNotifyMaterialDropped}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        notes.Clear();
        // The flag marks the swatch as the source of the running drag. The payload itself is good
        // and names another material, so it is the flag alone that turns it away.
        if (c.selfDrag) {
            swatch->m_flags |= CMaterialSwatchWnd::dragging;
            EXPECT_EQ(swatch->DropEffectFor(MaterialDragFormat()), wxDragNone);
        }
        EXPECT_EQ(swatch->DropPayload(c.payload), c.taken);
        // Cleared after each case, as the flag would otherwise make the later drops fail too.
        swatch->m_flags &= ~unsigned(CMaterialSwatchWnd::dragging);
        EXPECT_EQ(swatch->GetMaterial(), c.shown);
        EXPECT_EQ(notes.Codes(), c.codes);
    }
}

TEST_F(Gallery, SwatchFitsThePreviewKeepingItsAspect)
{
    CMaterial* red = LoadRedMaterial();
    ASSERT_NE(red, nullptr);
    struct Case {
        wxSize client;
        wxSize picture;
        wxPoint offset;
    };
    // The picture is square and takes the shorter side, and the rest is split evenly: (120 - 60) /
    // 2 = 30 to the left. For 51 by 100 the space above is 49 / 2, rounded down to 24.
    const Case cases[] = {
        {wxSize(84, 84), wxSize(84, 84), wxPoint(0, 0)},
        {wxSize(120, 60), wxSize(60, 60), wxPoint(30, 0)},
        {wxSize(51, 100), wxSize(51, 51), wxPoint(0, 24)},
    };
    auto* swatch = new CMaterialSwatchWnd;
    ASSERT_TRUE(swatch->Create("swatch", 0, wxRect(0, 0, 84, 84), m_host, 114));
    for (const Case& c : cases) {
        swatch->SetClientSize(c.client);
        swatch->SetMaterial(red);
        ASSERT_TRUE(swatch->GetPicture().IsOk());
        EXPECT_EQ(swatch->GetPicture().GetSize(), c.picture);
        EXPECT_EQ(swatch->GetPictureOffset(), c.offset);
    }
    swatch->SetClientSize(wxSize(84, 84));
    ShowFrame();
    const wxImage shown = test::CaptureWindow(*swatch, "material-swatch.png");
    // The preview's red star in the middle of the swatch.
    int reddish = 0;
    // Only the inner 44 by 44 pixels are searched, so the edges play no part. Red must exceed
    // twice the green plus 40: pure red passes with 255 against 40, while a grey of 200 fails
    // against 440.
    for (int y = 20; y < 64; ++y)
        for (int x = 20; x < 64; ++x)
            if (shown.GetRed(x, y) > 2 * shown.GetGreen(x, y) + 40)
                ++reddish;
    EXPECT_GT(reddish, 100);
    // Taking the material away must also drop the picture, or the swatch would go on showing a
    // material it no longer has.
    swatch->SetMaterial(nullptr);
    EXPECT_FALSE(swatch->GetPicture().IsOk());
}

namespace {

// Whether two pictures have the same size and pixels.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    // The order of the checks matters: the sizes are known to be equal before the data is
    // compared, so the comparison can't run past the end of b. A wxImage holds three bytes for
    // each pixel; transparency is stored apart and is not compared.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Plain blue, front and sides.
CGLColor Blue()
{
    CColor color;
    color.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    CGLColor gl;
    gl.SetAmbientColor(color);
    gl.SetDiffuseColor(color);
    return gl;
}

} // namespace

// Every layout of the gallery sends its swatches size events, mostly at the size they
// have: the picture fitted at that size stays, and only a new size scales it again.
TEST_F(Gallery, SwatchScalesItsPictureAgainOnlyForANewSize)
{
    CMaterial* red = LoadRedMaterial();
    ASSERT_NE(red, nullptr);
    auto* swatch = new CMaterialSwatchWnd;
    ASSERT_TRUE(swatch->Create("swatch", 0, wxRect(0, 0, 84, 84), m_host, 115));
    swatch->SetMaterial(red);
    ASSERT_TRUE(swatch->GetPicture().IsOk());
    // wxBitmap shares its data between copies, so the address of that data tells whether this is
    // still the same picture. Comparing pixels would not do, as a picture scaled again to the same
    // size looks the same.
    const wxObjectRefData* fitted = swatch->GetPicture().GetRefData();
    // ProcessEvent runs the handlers before it returns, so the checks can follow at once without
    // pumping events.
    const auto sendSize = [swatch] {
        wxSizeEvent event(swatch->GetSize(), swatch->GetId());
        event.SetEventObject(swatch);
        swatch->GetEventHandler()->ProcessEvent(event);
    };
    sendSize();
    EXPECT_EQ(swatch->GetPicture().GetRefData(), fitted);
    EXPECT_EQ(swatch->GetPicture().GetSize(), wxSize(84, 84));

    swatch->SetClientSize(wxSize(120, 60));
    sendSize();
    ASSERT_TRUE(swatch->GetPicture().IsOk());
    EXPECT_EQ(swatch->GetPicture().GetSize(), wxSize(60, 60));
    EXPECT_EQ(swatch->GetPictureOffset(), wxPoint(30, 0));
    // A new material is fitted at once, at the size the swatch has.
    const wxBitmap before = swatch->GetPicture();
    CMaterial* blue = AddMaterial("Metal", "Blue");
    // The colour is set before the preview is generated, because the preview is drawn from it.
    blue->SetGLColor(Blue());
    ASSERT_TRUE(blue->GeneratePreview());
    swatch->SetMaterial(blue);
    EXPECT_NE(swatch->GetPicture().GetRefData(), before.GetRefData());
    EXPECT_EQ(swatch->GetPicture().GetSize(), wxSize(60, 60));
}

// Filling the gallery again sets most swatches to what they show: the same preview at the
// same size keeps the picture; a preview made anew (an edit) is fitted again.
TEST_F(Gallery, SwatchFitsAgainOnlyForAnotherPreview)
{
    CMaterial* red = LoadRedMaterial();
    ASSERT_NE(red, nullptr);
    CMaterialSwatchWnd* swatch = MakeSwatch(116);
    swatch->SetMaterial(red);
    // A copy holds the picture, so that a new one cannot take its place in memory.
    const wxBitmap fitted = swatch->GetPicture();
    ASSERT_TRUE(fitted.IsOk());
    swatch->SetMaterial(red);
    EXPECT_EQ(swatch->GetPicture().GetRefData(), fitted.GetRefData());

    // The material's address stays the same while its preview is replaced. A swatch that compared
    // only the material would keep the red picture after an edit.
    red->SetGLColor(Blue());
    ASSERT_TRUE(red->GeneratePreview());
    swatch->SetMaterial(red);
    ASSERT_TRUE(swatch->GetPicture().IsOk());
    EXPECT_NE(swatch->GetPicture().GetRefData(), fitted.GetRefData());
    // Another address alone could still be the old picture scaled once more; the pixels show that
    // the new preview was really used.
    EXPECT_FALSE(SamePixels(swatch->GetPicture().ConvertToImage(), fitted.ConvertToImage()));
}

// The pictures made ahead on workers are the pictures the swatches fit themselves; a swatch
// takes one only for its material's file, its preview and its size.
TEST_F(Gallery, SwatchPicturesMadeAheadAreTheSwatchesOwn)
{
    CMaterial* red = LoadRedMaterial();
    ASSERT_NE(red, nullptr);
    const std::string file = red->GetFilename();
    const wxSize cell(CMaterialGridWnd::kCellSize, CMaterialGridWnd::kCellSize);

    using std::chrono::seconds;
    SwatchPicturesAhead ahead;
    EXPECT_TRUE(ahead.Take(seconds(0)).empty());
    // One good file and one that doesn't exist go in together, to show that the failure costs only
    // its own picture and doesn't hold up the other.
    ahead.Start({file, (MaterialsFolder() / "Metal" / "Gone.kvm").string()}, cell);
    // The 60 seconds are an upper limit for slow machines. The count is checked with ASSERT before
    // made[0] is used.
    std::vector<SwatchPictureAhead> made = ahead.Take(seconds(60));
    ASSERT_EQ(made.size(), 1u); // a file that cannot be read gives none
    // Take hands the pictures over, so a second call finds nothing left.
    EXPECT_TRUE(ahead.Take(seconds(0)).empty());
    EXPECT_EQ(made[0].file, file);

    CMaterialSwatchWnd* own = MakeSwatch(117);
    own->SetMaterial(red);
    ASSERT_TRUE(own->GetPicture().IsOk());
    EXPECT_TRUE(SamePixels(made[0].fitted.picture, own->GetPicture().ConvertToImage()));
    EXPECT_EQ(made[0].fitted.offset, own->GetPictureOffset());

    // A marked picture shows which fit took the offer.
    const wxImage mark(84, 84);
    struct Case {
        const char* what;
        std::string file;
        wxSize client;
        bool samePreview;
        bool taken;
    };
    // The first offer matches in everything, and each of the others differs in exactly one point.
    // This shows that file, size and preview are each checked on their own.
    const Case cases[] = {
        {"the same file, preview and size", file, cell, true, true},
        {"another file", file + ".other", cell, true, false},
        {"another size", file, wxSize(60, 60), true, false},
        {"another preview", file, cell, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SwatchPictureAhead offer = made[0];
        offer.file = c.file;
        offer.client = c.client;
        offer.fitted.picture = mark;
        // An empty bitmap in place of the real preview makes the offer one for a preview the
        // material doesn't have.
        if (!c.samePreview)
            offer.preview = platform::Bitmap();
        CMaterialSwatchWnd* swatch = MakeSwatch(118);
        // The offer has to come before SetMaterial, since that is when the swatch looks for a
        // picture.
        swatch->OfferPicture(offer);
        swatch->SetMaterial(red);
        ASSERT_TRUE(swatch->GetPicture().IsOk());
        EXPECT_EQ(SamePixels(swatch->GetPicture().ConvertToImage(), mark), c.taken);
        // The counterpart of the check above: when the offer is refused, the swatch must have
        // fitted the right picture itself, not merely shown something other than the mark.
        EXPECT_EQ(SamePixels(swatch->GetPicture().ConvertToImage(), own->GetPicture().ConvertToImage()), !c.taken);
    }

    // The grid offers each picture to the cell of its material at its next fill.
    CMaterialGridWnd* grid = MakeGrid(wxSize(300, 200));
    SwatchPictureAhead offer = made[0];
    offer.fitted.picture = mark;
    // The pictures are offered while the grid is still empty; they reach the cells when
    // SetCategory fills it.
    grid->OfferPictures({offer});
    grid->SetCategory(g_materialCategories->FindMaterialCategory(red));
    ASSERT_EQ(grid->GetCell(0)->GetMaterial(), red);
    EXPECT_TRUE(SamePixels(grid->GetCell(0)->GetPicture().ConvertToImage(), mark));
    // Emptied and filled again without a second offer, the cell still shows the mark.
    grid->SetCategory(nullptr);
    grid->SetCategory(g_materialCategories->FindMaterialCategory(red));
    EXPECT_TRUE(SamePixels(grid->GetCell(0)->GetPicture().ConvertToImage(), mark));
}

namespace {

// Adds what an edit needs: message boxes that are recorded and answered at once, so that none
// waits for a user, and a way to fill in the modal edit dialog.
class GalleryEdit : public Gallery {
protected:
    void SetUp() override
    {
        Gallery::SetUp();
        // A skip or a fatal failure in the base only leaves the base's own SetUp. Without this
        // check the rest would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_messages.push_back(text);
            return wxOK;
        });
        // The gallery lies in a shown window, as in the program: the edit dialog centres
        // over it.
        ShowFrame();
    }
    // A double-click's edit of the cell's material, the dialog answered by `name`;
    // `again` answers it when it comes back because the material could not be written.
    void EditCell(CMaterialSwatchWnd* cell, const std::string& name,
                  const std::function<void(CEditMaterialDlg&)>& again = {})
    {
        // Catches the case where no dialog appears at all; the answer below would then never run
        // and the edit would seem to pass.
        bool opened = false;
        // EditMaterial doesn't return until the dialog is done, so the answer has to be in place
        // before the call. For the same reason it may use the local variables by reference.
        colors_test::WhenDialogOpens<CEditMaterialDlg>([&](CEditMaterialDlg& dialog) {
            opened = true;
            // The second answer is registered before OK is pressed, because the dialog can come
            // back as a result of that press, before control returns here.
            if (again)
                colors_test::WhenDialogOpens(again);
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CEditMaterialDlg::kNameId))->SetValue(name);
            colors_test::PressButton(&dialog, kIdOk);
        });
        test::StandardErrorCapture errors;
        cell->EditMaterial();
        EXPECT_TRUE(opened);
        EXPECT_EQ(errors.Text(), "") << "the edit writes nothing to stderr";
    }
    std::vector<std::string> m_messages;
};

} // namespace

TEST_F(GalleryEdit, ADoubleClickEditWritesTheFileAndResorts)
{
    WriteMaterial("Wood", "Ash");
    WriteMaterial("Wood", "Oak");
    LoadLibrary();
    CMaterialPaletteBar* bar = MakeBar();
    bar->GetTabs()->SetSelection(1);
    test::PumpUntil([&] { return bar->GetSelectedCategory() == 1; });
    CMaterialGridWnd* grid = bar->GetGrid();
    // Also confirms that tab 1 is the one with Wood, which everything below depends on.
    ASSERT_EQ(grid->GetCell(0)->GetMaterial()->GetName(), "Ash");
    colors_test::NotifyRecorder notes(m_host);

    // Renamed past its neighbour: the new file, the old one gone, the grid in order.
    EditCell(grid->GetCell(0), "Teak");
    EXPECT_EQ(FilesOf("Wood"), (std::vector<std::string>{"Oak.kvm", "Teak.kvm"}));
    EXPECT_EQ(grid->GetCell(0)->GetMaterial()->GetName(), "Oak");
    EXPECT_EQ(grid->GetCell(1)->GetMaterial()->GetName(), "Teak");
    EXPECT_EQ(notes.Codes(), std::vector<int>{kNotifyMaterialEdited});
    EXPECT_TRUE(m_messages.empty());

    // A name whose file cannot be written: the file and the cause told, the dialog back
    // with the edit and the file untouched; a name that can be written then keeps it.
    const std::string oakBytes = ReadBytes(MaterialsFolder() / "Wood" / "Oak.kvm");
    // 300 characters are more than the 255 that common file systems allow for one name, so the
    // write fails without any change to the folder's permissions.
    const std::string tooLong(300, 'L');
    std::string shownAgain;
    std::vector<std::string> filesMeanwhile;
    std::string oakMeanwhile;
    // What the folder holds is read at the moment the dialog comes back; after EditCell returns,
    // the rename to Elm has already replaced it.
    EditCell(grid->GetCell(0), tooLong, [&](CEditMaterialDlg& again) {
        shownAgain = dynamic_cast<wxTextCtrl*>(again.FindWindow(CEditMaterialDlg::kNameId))->GetValue().utf8_string();
        filesMeanwhile = FilesOf("Wood");
        oakMeanwhile = ReadBytes(MaterialsFolder() / "Wood" / "Oak.kvm");
        dynamic_cast<wxTextCtrl*>(again.FindWindow(CEditMaterialDlg::kNameId))->SetValue("Elm");
        colors_test::PressButton(&again, kIdOk);
    });
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], "Error: Adding Material.\n\nKorvane could not write the file\n" +
                                 (MaterialsFolder() / "Wood" / (tooLong + ".kvm")).string() +
                                 "\n\nThe name is too long.");
    EXPECT_EQ(shownAgain, tooLong);
    EXPECT_EQ(filesMeanwhile, (std::vector<std::string>{"Oak.kvm", "Teak.kvm"}));
    EXPECT_EQ(oakMeanwhile, oakBytes);
    EXPECT_EQ(FilesOf("Wood"), (std::vector<std::string>{"Elm.kvm", "Teak.kvm"}));
    EXPECT_EQ(grid->GetCell(0)->GetMaterial()->GetName(), "Elm");
    // The recorder was not cleared, so the first code is from Teak and the second from Elm. The
    // failed attempt in between sent none.
    EXPECT_EQ(notes.Codes(), (std::vector<int>{kNotifyMaterialEdited, kNotifyMaterialEdited}));
}

TEST_F(GalleryEdit, ReadOnlyFilesAndEmptyCellsAreNotEdited)
{
    const std::filesystem::path oak = WriteMaterial("Wood", "Oak");
    // The remove option takes away the owner's right to write and leaves the other permissions, so
    // the file can still be read by the load.
    std::filesystem::permissions(oak, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    LoadLibrary();
    CMaterial* material = g_materialCategories->FindMaterial("Oak");
    auto* swatch = new CMaterialSwatchWnd;
    ASSERT_TRUE(swatch->Create("swatch", 0, wxRect(0, 0, 84, 84), m_host, 200));
    swatch->SetMaterial(material);
    // No answer for an edit dialog is registered, as none may open: the message is the only
    // outcome.
    swatch->EditMaterial();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], LoadAppString(3028));
    swatch->SetMaterial(nullptr);
    swatch->EditMaterial(); // a beep, nothing else
    EXPECT_EQ(m_messages.size(), 1u);
}

TEST_F(Gallery, SwitchingBetweenALargeAndASmallCategoryReusesTheCells)
{
    ListShapesFont();
    CMaterialList* large = FillCategory("Large", 48, "L");
    CMaterialList* small = FillCategory("Small", 2, "S");
    // Previews are generated for both lists because the size of each visible cell's picture is
    // checked below. GetNext moves pos on, so the loop has no step of its own.
    for (CMaterialList* category : {large, small})
        for (POSITION pos = category->GetHeadPosition(); pos;)
            ASSERT_TRUE(category->GetNext(pos)->GeneratePreview());
    CMaterialPaletteBar* bar = MakeBar();
    bar->SetSize(600, 400);
    ShowFrame();
    CMaterialGridWnd* grid = bar->GetGrid();
    ASSERT_GT(grid->GetColumns(), 0);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // Starts with tab 1, since tab 0 is already chosen and selecting it would change nothing.
        // The rounds then alternate and end on the large category.
        const int tab = (round + 1) % 2;
        bar->GetTabs()->SetSelection(std::size_t(tab));
        ASSERT_TRUE(test::PumpUntil([&] { return bar->GetSelectedCategory() == tab; }));
        CMaterialList* shown = tab == 0 ? large : small;
        ASSERT_EQ(grid->GetCategory(), shown);
        // The cells made for the large category stay; the small one hides the surplus.
        EXPECT_EQ(grid->GetCellCount(), 48);
        // Walks the list in step with the cells. GetNext is called only while i is below the
        // count, so pos is never used past the end of the list.
        POSITION pos = shown->GetHeadPosition();
        for (int i = 0; i < grid->GetCellCount(); ++i) {
            CMaterialSwatchWnd* cell = grid->GetCell(i);
            if (i < int(shown->GetCount())) {
                EXPECT_EQ(cell->GetMaterial(), shown->GetNext(pos)) << i;
                EXPECT_TRUE(cell->IsShown()) << i;
                EXPECT_EQ(cell->GetPicture().GetSize(), wxSize(84, 84)) << i;
            } else {
                EXPECT_FALSE(cell->IsShown()) << i;
            }
        }
    }
}

TEST_F(Gallery, ANameWiderThanItsCellEndsInAnEllipsis)
{
    CMaterialGridWnd* grid = MakeGrid(wxSize(300, 200));
    // The DC only measures text and draws nothing, so a tiny bitmap is enough; it needs the grid's
    // font for the widths to be the real ones.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(grid->GetFont());
    const int width = CGalleryGridWnd::kCellSize;
    const std::string longName = "Flip Backward Over The Top Slowly";
    const struct {
        std::string label;
        bool whole;
    } cases[] = {{"Oak", true}, {"", true}, {longName, false}};
    for (const auto& each : cases) {
        const wxString caption = CGalleryGridWnd::CellCaption(dc, each.label, width);
        // The caption must leave 4 pixels of the cell's width free. An empty label passes through
        // unchanged.
        EXPECT_LE(dc.GetTextExtent(caption).x, width - 4) << each.label;
        if (each.whole) {
            EXPECT_EQ(caption.utf8_string(), each.label);
        } else {
            // The start of the name stays readable and the cut shows as an ellipsis.
            EXPECT_TRUE(caption.StartsWith("Flip")) << caption;
            // The cut may be written as three dots or as the single ellipsis character, given here
            // by its UTF-8 bytes; both are accepted.
            EXPECT_TRUE(caption.EndsWith("...") || caption.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << caption;
        }
    }
}
