// The stock-material jobs of the command line, run as the real program on the X display:
// which categories each switch writes, what the files hold, and the preview
// regeneration that stops at a file it cannot write; and a normal run, which reads the
// colours from the profile and writes them back when it ends.
#include "color/CNamedColorGroup.h"
#include "material/CMaterialCategoryList.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "ProgramHome.h"
#include "dialogs/ProgressPixels.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <thread>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

using Counts = std::map<std::string, int>;

const Counts kAllCategories = {
    {"Glossy Colors", 48}, {"Semi-Gloss Colors", 48}, {"Flat Colors", 48}, {"Specular Colors", 48},
    {"Transparent Colors", 48}, {"Red Colors", 8}, {"Green Colors", 8}, {"Blue Colors", 8},
    {"Yellow Colors", 8}, {"Magenta Colors", 8}, {"Cyan Colors", 8}, {"Gray Colors", 22},
};

// A library home for the program with the shapes font in its Fonts folder, so that the
// materials get their previews.
class StockMaterials : public ProgramHome {
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        if (IsSkipped())
            return;
        Prepare();
    }
    void Prepare()
    {
        fs::remove_all(m_home / "data");
        fs::create_directories(m_home / "data/Fonts");
        fs::copy_file(KORVANE_SHAPES_FONT, m_home / "data/Fonts/KVNShapes.ttf");
    }
    fs::path Materials() const { return m_home / "data/Materials"; }

    // Runs the program with the arguments and answers its exit code.
    static int Run(const std::vector<std::string>& arguments)
    {
        Program program(KORVANE_PROGRAM, arguments);
        const std::optional<int> code = program.WaitForExit(std::chrono::minutes(4));
        EXPECT_TRUE(code.has_value()) << "the program did not end";
        return code.value_or(-1);
    }
    // The category folders and their number of material files (Compatibility left out).
    Counts Categories() const
    {
        Counts counts;
        for (const fs::directory_entry& folder : fs::directory_iterator(Materials()))
            if (folder.path().filename() != "Compatibility")
                counts[folder.path().filename()] =
                    static_cast<int>(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
        return counts;
    }
    static ino_t Inode(const fs::path& path)
    {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

std::string StockFile(const char* shortName, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "KV %s - %.3d.kvm", shortName, number);
    return name;
}

} // namespace

TEST_F(StockMaterials, SwitchesWriteTheirCategories)
{
    struct Case {
        std::vector<std::string> arguments;
        Counts expected;
    };
    const Case cases[] = {
        {{"/gf"}, {{"Flat Colors", 48}}},
        {{"/gr"}, {{"Red Colors", 8}}},
        {{"/GZ"}, {{"Gray Colors", 22}}},
        {{"/gl", "/gz"}, {{"Glossy Colors", 48}, {"Gray Colors", 22}}},
        {{"/rp", "/gl"}, {}},
        {{"/g"}, {}},
        {{"/Gl"}, {}},
        {{"-gr"}, {{"Red Colors", 8}}},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        SCOPED_TRACE(line);
        Prepare();
        EXPECT_EQ(Run(c.arguments), 0);
        EXPECT_EQ(Categories(), c.expected);
        EXPECT_TRUE(fs::is_empty(Materials() / "Compatibility")) << "nothing is written for the default material";
        // Shut-down ran after the job: folders and colours are in the profile.
        const platform::Profile profile = Reread();
        EXPECT_TRUE(profile.SectionExists("Settings\\Folders"));
        EXPECT_TRUE(profile.SectionExists("Custom Colors"));
    }
    // The flat category is every odd number from 1 to 95; glossy came before gray.
    Prepare();
    Run({"/gf"});
    for (int number = 1; number <= 96; ++number)
        EXPECT_EQ(fs::exists(Materials() / "Flat Colors" / StockFile("Flat", number)), number % 2 == 1) << number;
    Prepare();
    Run({"/gz", "/gl"});
    auto latest = fs::file_time_type::min();
    for (const auto& file : fs::directory_iterator(Materials() / "Glossy Colors"))
        latest = std::max(latest, file.last_write_time());
    for (const auto& file : fs::directory_iterator(Materials() / "Gray Colors"))
        EXPECT_GE(file.last_write_time(), latest) << "gray is written after glossy";
}

TEST_F(StockMaterials, AllCategoriesLoadWithTheirColoursAndPreviews)
{
    // "/GA" with another switch runs only the all-categories job, under its progress
    // dialog.
    IgnoreXErrors();
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    {
        Program program(KORVANE_PROGRAM, {"/gr", "/GA"});
        bool dialogSeen = false;
        std::optional<int> code;
        // The job takes seconds; a sanitizer build on a busy machine takes minutes.
        for (const auto deadline = Clock::now() + std::chrono::minutes(10); !code && Clock::now() < deadline;) {
            dialogSeen = dialogSeen || !FindShownWindows(connection.get(), "Material Generation", program.Pid()).empty();
            code = program.WaitForExit(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(code.has_value()) << "the program did not end: " << DescribeProgram(connection.get(), program);
        EXPECT_EQ(*code, 0);
        EXPECT_TRUE(dialogSeen) << "the progress dialog was shown";
    }
    EXPECT_EQ(Categories(), kAllCategories);
    // The red category was written once, before the gray one, as the job orders them.
    auto newestRed = fs::file_time_type::min();
    for (const auto& file : fs::directory_iterator(Materials() / "Red Colors"))
        newestRed = std::max(newestRed, file.last_write_time());
    for (const auto& file : fs::directory_iterator(Materials() / "Gray Colors"))
        EXPECT_GT(file.last_write_time(), newestRed) << file.path().filename();

    // The next normal start of the program loads the whole library, runs and ends
    // cleanly (in a sanitizer build: without a leak).
    {
        TurnOffStartupTip();
        Program program(KORVANE_PROGRAM);
        const Window main = WaitForShownWindow(connection.get(), "Korvane", program.Pid(), std::chrono::minutes(2),
                                               [](int width) { return width >= 1000; });
        ASSERT_NE(main, 0u) << "the main window did not appear: " << DescribeProgram(connection.get(), program);
        SendDeleteWindow(connection.get(), main);
        EXPECT_EQ(program.WaitForExit(std::chrono::minutes(1)).value_or(-1), 0);
    }

    // The next start finds them all, and every one reads back with its preview.
    theApp.InitializeFolders();
    theApp.InitializeColors();
    ASSERT_EQ(theApp.LoadMaterials(), 1);
    int materials = 0;
    for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;) {
        CMaterialList* category = g_materialCategories->GetNext(pos);
        for (POSITION item = category->GetHeadPosition(); item; ++materials) {
            CMaterial* material = category->GetNext(item);
            if (material->GetFilename().empty())
                continue;
            CMaterial reread;
            ASSERT_EQ(reread.Load(material->GetFilename().c_str()), 1) << material->GetFilename();
            EXPECT_EQ(reread.GetName(), material->GetName());
            EXPECT_NE(reread.GetPreview(), nullptr) << material->GetName();
        }
    }
    EXPECT_EQ(materials, 310 + 1) << "twelve categories and the default material";
    // Colours come from the built-in groups: Flat 001 is the first rainbow colour,
    // Red 015 the fifteenth red one (100% Red - Flat).
    struct Check {
        const char* file;
        int group, color;
        const char* displayName;
    };
    for (const Check check : {Check{"Flat Colors/KV Flat - 001.kvm", 2, 0, "Flat - 001"},
                              Check{"Red Colors/KV Red - 015.kvm", 5, 14, "Red - 015"},
                              Check{"Transparent Colors/KV Trans - 095.kvm", 4, 94, "Trans - 095"},
                              Check{"Gray Colors/KV Gray - 043.kvm", 11, 42, "Gray - 043"}}) {
        CMaterial material;
        ASSERT_EQ(material.Load((Materials() / check.file).c_str()), 1) << check.file;
        EXPECT_EQ(material.GetDisplayName(), check.displayName);
        const CNamedColor expected = g_colorGroups[static_cast<std::size_t>(check.group)]->GetAt(check.color);
        const CGLColor color = material.GetGLColor();
        for (auto [got, want] : {std::pair{color.GetAmbientColor(), expected.GetAmbientColor()},
                                 std::pair{color.GetDiffuseColor(), expected.GetDiffuseColor()},
                                 std::pair{color.GetSpecularColor(), expected.GetSpecularColor()}}) {
            EXPECT_EQ(got.GetRed(), want.GetRed()) << check.file;
            EXPECT_EQ(got.GetGreen(), want.GetGreen()) << check.file;
            EXPECT_EQ(got.GetBlue(), want.GetBlue()) << check.file;
            EXPECT_EQ(got.GetAlpha(), want.GetAlpha()) << check.file;
        }
        EXPECT_EQ(color.GetShininess(), expected.GetShininess()) << check.file;
    }
    theApp.FreeMaterials();
    theApp.FreeColors();

    // A second run writes the files again.
    const fs::path red = Materials() / "Red Colors" / StockFile("Red", 1);
    const ino_t before = Inode(red);
    ASSERT_EQ(Run({"/GR"}), 0);
    EXPECT_NE(Inode(red), before) << "the file was written anew";
    EXPECT_EQ(Categories(), kAllCategories);
}

SERIAL_TEST_F(StockMaterials, ProgressDialogShowsEachStepWhileTheJobRuns)
{
    // The job runs before the program's main loop and keeps it from running: the dialog's
    // pixels, read from the X server while the job works, show its text and a bar that
    // moves on. Nothing is written to the terminal.
    IgnoreXErrors();
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    const fs::path errors = m_home / "errors.txt";
    Program program(KORVANE_PROGRAM, {"/gf"}, errors.string());
    std::set<int> fills;
    wxImage drawn;
    std::optional<int> code;
    for (const auto deadline = Clock::now() + std::chrono::minutes(4); !code && Clock::now() < deadline;) {
        for (Window dialog : FindShownWindows(connection.get(), "Material Generation", program.Pid())) {
            const wxImage picture = test::ReadXWindow(dialog);
            if (!picture.IsOk() || progresspixels::TextPixels(picture, true) == 0 ||
                progresspixels::TextPixels(picture, false) == 0)
                continue;
            fills.insert(progresspixels::BarFill(picture));
            drawn = picture;
        }
        code = program.WaitForExit(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(code.has_value()) << "the program did not end";
    EXPECT_EQ(*code, 0);
    EXPECT_GE(fills.size(), 2u) << "the dialog was drawn at two steps at least, with the bar moved on";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (drawn.IsOk())
        drawn.SaveFile(test::OutputPath("stock-generation-progress.png").string(), wxBITMAP_TYPE_PNG);
    std::ifstream log(errors);
    const std::string written((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "");
    EXPECT_EQ(Categories(), (Counts{{"Flat Colors", 48}}));
}

TEST_F(StockMaterials, PreviewRegenerationStopsAtAFileItCannotWrite)
{
    ASSERT_EQ(Run({"/gr"}), 0);
    const fs::path folder = Materials() / "Red Colors";
    std::map<int, ino_t> inodes;
    for (int number = 1; number <= 15; number += 2)
        inodes[number] = Inode(folder / StockFile("Red", number));
    fs::permissions(folder / StockFile("Red", 5), fs::perms::owner_read);

    // The program shows message 3022 and waits for it; closing it ends the job.
    IgnoreXErrors();
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    Program program(KORVANE_PROGRAM, {"/rp"});
    Window message = 0;
    for (const auto deadline = Clock::now() + std::chrono::minutes(2); !message && Clock::now() < deadline;) {
        message = FindWindow(connection.get(), DefaultRootWindow(connection.get()), "Korvane", program.Pid());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(message, 0u) << "no message was shown";
    SendDeleteWindow(connection.get(), message);
    const std::optional<int> code = program.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    for (const auto& [number, inode] : inodes)
        EXPECT_EQ(Inode(folder / StockFile("Red", number)) != inode, number < 5) << "KV Red - " << number;
    EXPECT_TRUE(fs::is_empty(Materials() / "Compatibility")) << "the default material gets no file";

    // Writable again, every file is rewritten and the program ends by itself.
    fs::permissions(folder / StockFile("Red", 5), fs::perms::owner_read | fs::perms::owner_write);
    for (int number = 1; number <= 15; number += 2)
        inodes[number] = Inode(folder / StockFile("Red", number));
    ASSERT_EQ(Run({"/RP"}), 0);
    for (const auto& [number, inode] : inodes)
        EXPECT_NE(Inode(folder / StockFile("Red", number)), inode) << "KV Red - " << number;
    EXPECT_EQ(Categories(), (Counts{{"Red Colors", 8}}));
}

TEST_F(StockMaterials, ANormalRunReadsAndWritesTheColours)
{
    // What an earlier run left in the profile: a user palette, a user colour and choices.
    platform::Profile& profile = platform::Profile::Current();
    profile.WriteProfileInt("Palettes", "Palette Count", 1);
    profile.WriteProfileInt("Palettes", "Current Palette", 8);
    profile.WriteProfileString("Palettes\\Palette Number 0", "Name", "Sunset");
    profile.WriteProfileInt("Palettes\\Palette Number 0", "Color Count", 2);
    profile.WriteProfileInt("Palettes\\Palette Number 0", "Color Number 0", 0x2040FF);
    profile.WriteProfileInt("Palettes\\Palette Number 0", "Color Number 1", 0x102030);
    profile.WriteProfileInt("Palettes\\Palette Number 1", "Color Count", 5); // a stale section
    profile.WriteProfileInt("Colors\\User Defined Colors", "Color Count", 1);
    CNamedColor("Mine").Save(0, "Colors\\User Defined Colors", "Color Number ");
    profile.WriteProfileInt("Colors", "Current Light Group", 7);
    profile.WriteProfileInt("Custom Colors", "Color Number 3", 0x00FF00);

    IgnoreXErrors();
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(connection, nullptr);
    // The main window takes input only once no Tip of the Day is shown over it.
    TurnOffStartupTip();
    Program program(KORVANE_PROGRAM);
    Window window = 0;
    for (const auto deadline = Clock::now() + std::chrono::minutes(1); !window && Clock::now() < deadline;) {
        window = FindWindow(connection.get(), DefaultRootWindow(connection.get()), "Korvane", program.Pid());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "the main window did not appear";
    SendDeleteWindow(connection.get(), window);
    const std::optional<int> code = program.WaitForExit(std::chrono::seconds(60));
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);

    // The run read everything and wrote it back in full.
    const platform::Profile after(profile.File());
    EXPECT_EQ(after.GetProfileInt("Palettes", "Palette Count", -5), 1);
    EXPECT_EQ(after.GetProfileInt("Palettes", "Current Palette", -5), 8);
    EXPECT_EQ(after.GetProfileString("Palettes\\Palette Number 0", "Name"), "Sunset");
    EXPECT_EQ(after.GetProfileInt("Palettes\\Palette Number 0", "Color Number 1", -5), 0x102030);
    EXPECT_FALSE(after.SectionExists("Palettes\\Palette Number 1"));
    EXPECT_EQ(after.GetProfileString("Colors\\User Defined Colors\\Color Number 0", "Name"), "Mine");
    EXPECT_EQ(after.GetProfileInt("Colors", "Current Light Group", -5), 7);
    EXPECT_EQ(after.GetProfileInt("Colors", "Current Material Color", -5), 0);
    EXPECT_EQ(after.GetProfileInt("Colors", "Current User Defined Color", -5), -1);
    EXPECT_EQ(after.Keys("Custom Colors").size(), 16u);
    EXPECT_EQ(after.GetProfileInt("Custom Colors", "Color Number 3", -5), 0x00FF00);
    EXPECT_EQ(after.GetProfileInt("Custom Colors", "Color Number 4", -5), 0);
}
