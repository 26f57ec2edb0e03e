// The saved bar layout of an editor mode: the records it derives from the docking
// manager's layout text, their cleaning, and keeping the layout in the profile.
#include "frames/CModeDockState.h"

#include "support/ProfileInTempDir.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Ids = std::vector<std::uint32_t>;
constexpr std::uint32_t kHidden = CModeDockState::kPlaceholder;
constexpr std::uint32_t a = 0xE822, b = 0xE823, c = 0xE824;

struct CleaningCase {
    const char* name;
    Ids before;
    Ids after;
};

TEST(ModeDockState, CleaningDropsPlaceholdersAndDoubledRowBreaksOfDockBarsOnly)
{
    const CleaningCase cases[] = {
        {"placeholder and a double row break", {kHidden | a, 0, 0, b, 0}, {0, b, 0}},
        {"a placeholder alone", {kHidden | a}, {}},
        {"a placeholder and a row break", {kHidden | a, 0}, {}},
        {"a placeholder inside a row", {a, kHidden | b, 0, c, 0}, {a, 0, c, 0}},
        {"three row breaks", {0, 0, 0}, {}},
        {"a break first, then two bars", {0, a, 0, 0, b, 0}, {0, a, 0, b, 0}},
        {"nothing to clean", {a, b, 0, c, 0}, {a, b, 0, c, 0}},
        {"empty", {}, {}},
    };
    for (const CleaningCase& test : cases) {
        CModeDockState state;
        state.GetRecords().push_back({CModeDockState::dockBarLeft, true, test.before, true, 0, 0});
        // A record of a bar that is not a dock bar stays as it is, whatever it holds.
        state.GetRecords().push_back({a, false, test.before, false, 100, 100});
        state.CleanPlaceholders();
        EXPECT_EQ(state.GetRecords()[0].ids, test.after) << test.name;
        EXPECT_EQ(state.GetRecords()[1].ids, test.before) << test.name;
    }
}

// A layout text as the docking manager writes it: at the bottom the selected bar hidden
// in the outer row, the scene bar and the lighting bar in the next row; the camera bar
// floating hidden at (160, 170); the document area in the centre.
constexpr char kLayout[] =
    "layout2|name=DocumentArea;caption=;state=768;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=20;besth=20;"
    "minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|"
    "name=Bar59426;caption=Scene Tools;state=2099196;dir=3;layer=0;row=1;pos=0;prop=100000;bestw=150;besth=150;"
    "minw=0;minh=0;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=150;floath=150|"
    "name=Bar59428;caption=Lighting Tools;state=2099196;dir=3;layer=0;row=1;pos=1;prop=100000;bestw=150;"
    "besth=150;minw=0;minh=0;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=150;floath=150|"
    "name=Bar59427;caption=Selected Tools;state=2099198;dir=3;layer=0;row=0;pos=0;prop=100000;bestw=150;"
    "besth=150;minw=0;minh=0;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=150;floath=150|"
    "name=Bar59429;caption=Camera Tools;state=2099199;dir=4;layer=0;row=0;pos=0;prop=100000;bestw=150;"
    "besth=150;minw=0;minh=0;maxw=-1;maxh=-1;floatx=160;floaty=170;floatw=150;floath=150|"
    "dock_size(5,0,0)=22|dock_size(3,0,0)=40|dock_size(3,0,1)=152|";

// Layout texts are read through the toolkit's docking manager, which needs the session.
class ModeDockStateLayout : public test::WxSuiteTest {};

TEST_F(ModeDockStateLayout, DerivesDockBarRecordsRowByRowWithPlaceholdersOfHiddenBars)
{
    CModeDockState state;
    state.SetLayout(kLayout, 0xE801);
    const CModeDockState::BarRecord* bottom = state.FindRecord(CModeDockState::dockBarBottom);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->ids, (Ids{kHidden | 0xE823, 0, 0xE822, 0xE824, 0}));
    ASSERT_NE(state.FindRecord(CModeDockState::dockBarLeft), nullptr);
    EXPECT_TRUE(state.FindRecord(CModeDockState::dockBarLeft)->ids.empty());
    const CModeDockState::BarRecord* camera = state.FindRecord(0xE825);
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->isDockBar);
    EXPECT_FALSE(camera->visible);
    EXPECT_EQ(camera->floatX, 160);
    EXPECT_EQ(camera->floatY, 170);
    EXPECT_TRUE(state.FindRecord(0xE801)->visible);
    EXPECT_FALSE(state.FindRecord(0xE841)->visible);

    // Cleaning drops the placeholder and the emptied row; in the layout text the shown
    // row becomes the outer one and keeps its size, and the emptied row's size is gone.
    state.CleanPlaceholders();
    EXPECT_EQ(state.FindRecord(CModeDockState::dockBarBottom)->ids, (Ids{0, 0xE822, 0xE824, 0}));
    const std::string& text = state.GetPerspective();
    EXPECT_NE(text.find("name=Bar59426;caption=Scene Tools;state=2099196;dir=3;layer=0;row=0;pos=0;"), std::string::npos);
    EXPECT_NE(text.find("name=Bar59428;caption=Lighting Tools;state=2099196;dir=3;layer=0;row=0;pos=1;"),
              std::string::npos);
    EXPECT_NE(text.find("|dock_size(3,0,0)=152|"), std::string::npos);
    EXPECT_EQ(text.find("dock_size(3,0,1)"), std::string::npos);
    EXPECT_EQ(text.find("=40|"), std::string::npos);
}

class ModeDockStateProfile : public test::WxSuiteTestOn<test::ProfileInTempDir> {};

TEST_F(ModeDockStateProfile, KeepsTheLayoutUnderItsSectionAndReadsNothingUsableAsEmpty)
{
    const std::string section = "Toolbars\\Edit\\Bars";
    CModeDockState saved;
    saved.SetLayout(kLayout, 0xE841);
    saved.SaveState(section);
    // The next run reads the same layout text and status bar from the file.
    const platform::Profile file = Reread();
    EXPECT_EQ(file.GetProfileString(section, "Layout"), kLayout);
    EXPECT_EQ(file.GetProfileInt(section, "Status Bar", 0), 0xE841);
    CModeDockState loaded;
    loaded.LoadState(section);
    EXPECT_EQ(loaded.GetPerspective(), kLayout);
    EXPECT_EQ(loaded.GetRecords(), saved.GetRecords());

    // A missing section, a damaged text and a layout without bars all read as empty.
    for (const char* text : {"", "not a layout", "layout2|name=DocumentArea;dir=5|"}) {
        platform::Profile::Current().WriteProfileString(section, "Layout", text);
        CModeDockState damaged;
        damaged.LoadState(section);
        EXPECT_TRUE(damaged.IsEmpty()) << text;
    }
    CModeDockState missing;
    missing.LoadState("Toolbars\\Nowhere\\Bars");
    EXPECT_TRUE(missing.IsEmpty());
}

} // namespace
