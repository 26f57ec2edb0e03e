// How the program starts and ends: the command line read as shell commands and flags,
// and the real program started on the X display with and without a file, with files it
// cannot open, to serve embedding, and with its own switches.
#include "EmptyDocumentFile.h"
#include "document/CKorvaneDoc.h"
#include "frames/CKVDocManager.h"
#include "library/StockMaterials.h"
#include "program/CCommandLineInfo.h"
#include "ProgramHome.h"
#include "support/WxSuiteTest.h"
#include "system/Locations.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <wx/filehistory.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace programtest;

TEST(CommandLine, ShellCommandsFilesAndFlags)
{
    using Info = CCommandLineInfo;
    struct Case {
        std::vector<std::string> arguments;
        Info::ShellCommand command;
        std::string file;
        bool splash;
    };
    const fs::path existing = fs::temp_directory_path();
    const Case cases[] = {
        {{}, Info::FileNew, "", true},
        {{"a.kvn"}, Info::FileOpen, "a.kvn", true},
        // Paths begin with '/' here; a flag is one word.
        {{"/home/ann/gallery/a.kvn", "b.kvn"}, Info::FileOpen, "/home/ann/gallery/a.kvn", true},
        {{"/ga", "/q"}, Info::FileNew, "", true},
        {{"/p", "a.kvn"}, Info::FilePrint, "a.kvn", true},
        {{"a.kvn", "-P"}, Info::FilePrint, "a.kvn", true},
        {{"/pt", "a.kvn", "Laser", "driver", "port"}, Info::FilePrintTo, "a.kvn", true},
        {{"/p"}, Info::FileNew, "", true},
        {{"/dde"}, Info::FileDDE, "", true},
        {{"/Embedding"}, Info::FileNew, "", false},
        {{"-automation", "a.kvn"}, Info::FileOpen, "a.kvn", false},
    };
    for (const Case& c : cases) {
        const Info info(c.arguments);
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
        EXPECT_EQ(info.m_bShowSplash, c.splash);
    }
    // Every file named is kept, in order; "/pt" names one file and then its printer.
    EXPECT_EQ(Info({"a.kvn", "/q", "b c.kvn", "/gallery.kvn"}).m_fileNames,
              (std::vector<std::string>{"a.kvn", "b c.kvn", "/gallery.kvn"}));
    EXPECT_EQ(Info({"/p", "a.kvn", "b.kvn"}).m_fileNames, (std::vector<std::string>{"a.kvn", "b.kvn"}));
    EXPECT_EQ(Info({"/pt", "a.kvn", "Laser"}).m_fileNames, (std::vector<std::string>{"a.kvn"}));
    const Info printTo({"/pt", "a.kvn", "Laser", "driver", "port"});
    EXPECT_EQ(printTo.m_strPrinterName, "Laser");
    EXPECT_EQ(printTo.m_strDriverName, "driver");
    EXPECT_EQ(printTo.m_strPortName, "port");
    EXPECT_TRUE(Info({"/Embedding"}).m_bRunEmbedded);
    EXPECT_TRUE(Info({"/AUTOMATION"}).m_bRunAutomated);
    // An existing file directly below the root is a file, not a flag.
    EXPECT_EQ(Info({"/" + existing.filename().string()}).m_nShellCommand,
              fs::exists("/" + existing.filename().string()) ? Info::FileOpen : Info::FileNew);
}

namespace {

bool IsMessageBox(int width)
{
    return width < 1000;
}

bool IsMainWindow(int width)
{
    return width >= 1000;
}

class ProgramStart : public ProgramHome {
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        if (IsSkipped())
            return;
        IgnoreXErrors();
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_NE(m_display, nullptr);
    }
    ::Display* X() const { return m_display.get(); }
    // Closes the window as a window manager does.
    void Close(Window window) const { SendDeleteWindow(X(), window); }
    // Closes the main window and answers the exit code.
    int CloseMainAndWait(Program& program) const
    {
        const Window main = WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMainWindow);
        EXPECT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), program);
        Close(main);
        return program.WaitForExit(std::chrono::seconds(60)).value_or(-1);
    }
    fs::path SaveDocument(const std::string& name) const { return SaveEmptyDocument(m_home.Path() / name); }

    std::unique_ptr<::Display, int (*)(::Display*)> m_display{nullptr, XCloseDisplay};
};

} // namespace

TEST_F(ProgramStart, WithoutAFileTheTipIsOfferedOverTheMaximisedWindow)
{
    Program program(KORVANE_PROGRAM);
    const Window tip = WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(60));
    ASSERT_NE(tip, 0u) << "no Tip of the Day";
    const Window main = WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(5), IsMainWindow);
    ASSERT_NE(main, 0u);
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(X(), main, &attributes));
    EXPECT_EQ(attributes.width, DisplayWidth(X(), DefaultScreen(X())));
    // The answer of a person who closes the tip with its close box: the tip stays on.
    Close(tip);
    EXPECT_EQ(CloseMainAndWait(program), 0);
    const platform::Profile profile = Reread();
    EXPECT_EQ(profile.GetProfileInt("Tip", "StartUp", -1), -1);
    // Shut-down wrote the folders and colours, and no file was opened.
    EXPECT_TRUE(profile.SectionExists("Settings\\Folders"));
    EXPECT_TRUE(profile.SectionExists("Custom Colors"));
    EXPECT_FALSE(profile.SectionExists("Recent File List"));
}

TEST_F(ProgramStart, WithAFileTheDocumentOpensWithoutTheTipAndIsARecentFile)
{
    const fs::path path = SaveDocument("picture.kvn");
    {
        Program program(KORVANE_PROGRAM, {path.string()});
        ASSERT_NE(WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMainWindow), 0u)
            << DescribeProgram(X(), program);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        EXPECT_TRUE(FindShownWindows(X(), "Tip of the Day", program.Pid()).empty());
        EXPECT_EQ(CloseMainAndWait(program), 0);
    }
    EXPECT_EQ(Reread().GetProfileString("Recent File List", "File1"), path.string());
    // The next run lists it again, with the file opened then first.
    const fs::path second = SaveDocument("second.kvn");
    {
        Program program(KORVANE_PROGRAM, {second.string()});
        EXPECT_EQ(CloseMainAndWait(program), 0);
    }
    const platform::Profile profile = Reread();
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), second.string());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), path.string());
}

TEST_F(ProgramStart, FilesThatCannotBeOpenedAreReportedAndTheProgramRuns)
{
    TurnOffStartupTip();
    const fs::path empty = m_home.Path() / "empty.kvn";
    std::ofstream(empty).close();
    const fs::path noise = m_home.Path() / "noise.kvn";
    {
        std::mt19937 random(7);
        std::ofstream out(noise, std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            out.put(static_cast<char>(random()));
    }
    for (const fs::path& file : {m_home.Path() / "missing.kvn", empty, noise}) {
        SCOPED_TRACE(file.filename().string());
        Program program(KORVANE_PROGRAM, {file.string()});
        const Window message =
            WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMessageBox);
        ASSERT_NE(message, 0u) << "no message";
        Close(message);
        EXPECT_EQ(CloseMainAndWait(program), 0);
    }
}

TEST_F(ProgramStart, AnEmbeddingOrAutomationStartIsRefusedWithAnError)
{
    for (const char* flag : {"/Embedding", "-Automation"}) {
        SCOPED_TRACE(flag);
        Program program(KORVANE_PROGRAM, {flag});
        const Window message =
            WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMessageBox);
        ASSERT_NE(message, 0u) << "no message";
        EXPECT_TRUE(FindShownWindows(X(), "Tip of the Day", program.Pid()).empty());
        Close(message);
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(60)).value_or(-1), 2);
    }
}

TEST_F(ProgramStart, TheSplashShowsUnlessASwitchRuns)
{
    struct Case {
        std::vector<std::string> arguments;
        bool splash;
    };
    const Case cases[] = {{{}, true}, {{"/q"}, true}, {{"/gz"}, false}, {{"/rp"}, false}};
    TurnOffStartupTip();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        Program program(KORVANE_PROGRAM, c.arguments);
        bool seen = false;
        std::optional<int> code;
        // Watch until the main window shows, or the switch run ends.
        for (const auto deadline = Clock::now() + std::chrono::seconds(90); Clock::now() < deadline && !code;) {
            // The splash window: shown, untitled, and larger than a tool window.
            for (Window window : FindShownWindows(X(), program.Pid())) {
                char* name = nullptr;
                const bool untitled = !XFetchName(X(), window, &name) || !name || !*name;
                if (name)
                    XFree(name);
                XWindowAttributes attributes{};
                if (untitled && XGetWindowAttributes(X(), window, &attributes) && attributes.width > 100
                    && attributes.height > 100)
                    seen = true;
            }
            if (!FindShownWindows(X(), "Korvane", program.Pid()).empty())
                break;
            code = program.WaitForExit(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(seen, c.splash);
        if (!code)
            code = c.splash ? CloseMainAndWait(program) : program.WaitForExit(std::chrono::seconds(60));
        EXPECT_EQ(code.value_or(-1), 0);
    }
}

TEST_F(ProgramStart, AHomeThatCannotBeMadeGivesAMessageAndEmptyLibraries)
{
    // A file where the home folder should be: no folder can be made below it.
    const fs::path blocked = m_home.Path() / "blocked";
    std::ofstream(blocked) << "x";
    setenv("KORVANE_HOME", (blocked / "home").c_str(), 1);
    Program program(KORVANE_PROGRAM);
    const Window message = WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMessageBox);
    ASSERT_NE(message, 0u) << "no message";
    Close(message);
    const Window tip = WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(60));
    ASSERT_NE(tip, 0u);
    Close(tip);
    EXPECT_EQ(CloseMainAndWait(program), 0);
}

// Switches are whole arguments: a path full of slashes that holds "/g" or "/rp" opens
// as a document, never as a stock material run.
TEST(CommandLine, SwitchesAreWholeArgumentsNeverPartsOfAPath)
{
    struct Case {
        std::vector<std::string> arguments;
        bool stockRun;
        bool quiet;
        std::string file;
    };
    const Case cases[] = {
        {{"/home/ann/graphics/title.kvn"}, false, false, "/home/ann/graphics/title.kvn"},
        {{"/srv/rp/Gallery/GA.kvn"}, false, false, "/srv/rp/Gallery/GA.kvn"},
        {{"docs/q/a.kvn"}, false, false, "docs/q/a.kvn"},
        {{"/g"}, true, false, ""},
        {{"/ga"}, true, false, ""},
        {{"-GZ"}, true, false, ""},
        {{"/RP"}, true, false, ""},
        {{"-rp", "a.kvn"}, true, false, "a.kvn"},
        {{"/q", "/data/gz/a.kvn"}, false, true, "/data/gz/a.kvn"},
        {{"-Q"}, false, true, ""},
        // Any other switch of the "/g" family runs generation, which writes nothing then.
        {{"/Ga"}, true, false, ""},
        {{"-gx"}, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const CCommandLineInfo info(c.arguments);
        EXPECT_EQ(IsStockMaterialRun(info), c.stockRun);
        EXPECT_EQ(info.HasSwitch("q"), c.quiet);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}

// Which arguments are switches the program does not know: any other word that begins with
// '-', while a word that begins with '/' and names no switch is a path. The toolkit's
// own options are the toolkit's.
TEST(CommandLine, UnknownSwitchesAreFoundAndPathsAndToolkitOptionsAreNot)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string unknown;
    };
    const Case cases[] = {
        {{"a.kvn", "/q", "/GA", "-rp", "/pt", "--help", "-h", "--version", "/Embedding"}, ""},
        {{"--bogus"}, "--bogus"},
        {{"a.kvn", "-x", "--y"}, "-x"},
        {{"-gallery"}, "-gallery"},
        {{"/gallery.kvn", "/missing", "/home/ann/-x.kvn"}, ""},
        {{"--display=:1", "--display", ":1", "--class", "K", "--name=k", "--gtk-module=m", "--g-fatal-warnings",
          "--gdk-debug=events"},
         ""},
        {{"--displays"}, "--displays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(CCommandLineInfo::UnknownSwitch(c.arguments), c.unknown);
    }
    EXPECT_TRUE(CCommandLineInfo::AsksForVersion({"a.kvn", "--version"}));
    EXPECT_FALSE(CCommandLineInfo::AsksForVersion({"-version"}));
}

// "--help" and "-h" print the usage and end at once, without a display.
TEST(CommandLine, HelpPrintsTheUsageAndEnds)
{
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const std::string command = std::string("env -u DISPLAY ") + KORVANE_PROGRAM + " " + flag;
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char block[512];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
            output.append(block, n);
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        for (const char* part : {"Usage: korvane", "[file...]", "opened as a document", "/ga", "/gz", "/rp", "/pt", "--help",
                                 "--version"})
            EXPECT_NE(output.find(part), std::string::npos) << part;
    }
}

TEST_F(ProgramStart, APathHoldingSwitchLettersOpensTheDocument)
{
    fs::create_directories(m_home.Path() / "graphics" / "rp");
    const fs::path path = SaveDocument("graphics/rp/title.kvn");
    Program program(KORVANE_PROGRAM, {path.string()});
    ASSERT_NE(WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMainWindow), 0u)
        << "no main window: the path was taken for a switch";
    EXPECT_EQ(CloseMainAndWait(program), 0);
    EXPECT_EQ(Reread().GetProfileString("Recent File List", "File1"), path.string());
    EXPECT_FALSE(fs::exists(m_home.Path() / "data" / "Materials" / "Red Colors"));
}

// A profile damaged by hand or by a crash starts the program with defaults for the
// damaged values. The main window comes at most 5 s later than it does for a sound
// profile on the same machine at the same time; a start that reset settings says so once
// over the window, the file as it was is kept beside the profile, and every setting that
// could be read is still there after the run.
TEST_F(ProgramStart, DamagedProfilesStartWithDefaultsAtOnce)
{
    const fs::path profile = platform::ProfilePath();
    const fs::path kept = profile.string() + ".damaged";
    struct Run {
        std::optional<Clock::duration> took;
        int messages = 0; // message boxes shown over the main window
    };
    const auto start = [&](const std::string& text, bool damaged) {
        fs::create_directories(profile.parent_path());
        fs::remove(kept);
        std::ofstream(profile, std::ios::binary | std::ios::trunc) << text;
        Run run;
        const Clock::time_point begin = Clock::now();
        Program program(KORVANE_PROGRAM);
        const Window main = WaitForShownWindow(X(), "Korvane", program.Pid(), std::chrono::seconds(60), IsMainWindow);
        if (main == 0)
            return run;
        run.took = Clock::now() - begin;
        const Window message = WaitForShownWindow(X(), "Korvane", program.Pid(),
                                                  damaged ? std::chrono::seconds(60) : std::chrono::seconds(2),
                                                  IsMessageBox);
        if (message != 0) {
            ++run.messages;
            Close(message);
        }
        Close(main);
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(60)).value_or(-1), 0);
        return run;
    };
    const std::string tip = "[Tip]\nStartUp=1\n";
    const Run sound = start(tip + "[Palettes]\nPalette Count=0\n", false);
    ASSERT_TRUE(sound.took) << "no main window with a sound profile";
    EXPECT_EQ(sound.messages, 0);
    EXPECT_FALSE(fs::exists(kept));
    const std::string myRed = "[Colors/User Defined Colors/Color Number 0]\nName=My Red\nDiffuse Red=100\n";
    const struct {
        const char* name;
        std::string text;
        bool damaged;
        int userColors;
        int palettes;
    } cases[] = {
        {"a palette of a billion colours",
         "[Palettes]\nPalette Count=1\n[Palettes/Palette Number 0]\nName=Mine\nColor Count=1000000000\n"
         "Color Number 0=255\n",
         true, 0, 1},
        {"two billion palettes", "[Palettes]\nPalette Count=2000000000\n", true, 0, 0},
        {"two billion user colours", "[Colors/User Defined Colors]\nColor Count=2000000000\n", true, 0, 0},
        {"a value without a name", "[Colors]\n=1\nCurrent Material Group=1\n", true, 0, 0},
        {"a group again after its subgroup", "[a]\nx=1\n[a/b]\ny=2\n[a]\nz=3\n", false, 0, 0},
        // The user's colour under a count that cannot be read.
        {"a user colour count that is no number", "[Colors/User Defined Colors]\nColor Count=abc\n" + myRed, true, 1, 0},
        // One entry numbered far out under a count as large.
        {"a palette colour numbered 299999999",
         "[Palettes]\nPalette Count=1\n[Palettes/Palette Number 0]\nName=Mine\nColor Count=300000000\n"
         "Color Number 299999999=255\n",
         true, 0, 1},
        {"a palette numbered 299999999",
         "[Palettes]\nPalette Count=300000000\n[Palettes/Palette Number 299999999]\nName=Mine\nColor Count=1\n"
         "Color Number 0=255\n",
         true, 0, 1},
        {"a user colour numbered 299999999",
         "[Colors/User Defined Colors]\nColor Count=300000000\n"
         "[Colors/User Defined Colors/Color Number 299999999]\nName=My Red\nDiffuse Red=100\n",
         true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = tip + c.text;
        const Run run = start(text, c.damaged);
        ASSERT_TRUE(run.took) << "no main window";
        // A damaged count read as a count would keep the start busy for tens of seconds or
        // more; a busy machine (or a sanitizer build) can make any start a few times slower
        // than the sound one, so the bound leaves room for that.
        EXPECT_LT(*run.took, std::max<Clock::duration>(*sound.took * 3, *sound.took + std::chrono::seconds(5)));
        EXPECT_EQ(run.messages, c.damaged ? 1 : 0) << "one message tells of the reset settings";
        // The sound values around the damage are still there after the run, the user's
        // colour and palette among them.
        const platform::Profile after = Reread();
        EXPECT_EQ(after.GetProfileInt("Tip", "StartUp", 0), 1);
        EXPECT_EQ(after.GetProfileInt("Colors\\User Defined Colors", "Color Count", -1), c.userColors);
        if (c.userColors > 0) {
            EXPECT_EQ(after.GetProfileString("Colors\\User Defined Colors\\Color Number 0", "Name"), "My Red");
        }
        EXPECT_EQ(after.GetProfileInt("Palettes", "Palette Count", -1), c.palettes);
        if (c.palettes > 0) {
            EXPECT_EQ(after.GetProfileString("Palettes\\Palette Number 0", "Color Number 0"), "255");
        }
        EXPECT_TRUE(after.Damage().empty());
        // The file as it was lies beside the one the run wrote.
        std::ifstream copy(kept, std::ios::binary);
        EXPECT_EQ(copy.is_open(), c.damaged);
        if (copy) {
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), text);
        }
    }
}

class RecentFiles : public test::WxSuiteTest {};

TEST_F(RecentFiles, EightAreKeptAndASaveUnderANameIsTheLatest)
{
    CKVDocManager manager;
    ASSERT_NE(manager.GetFileHistory(), nullptr);
    EXPECT_EQ(manager.GetFileHistory()->GetMaxFiles(), 8u);
    const test::TempDir dir;
    CKorvaneDoc doc;
    doc.Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    const fs::path path = dir / "saved.kvn";
    ASSERT_TRUE(doc.DoSave(path.string(), true));
    doc.Modify(false);
    ASSERT_EQ(manager.GetHistoryFilesCount(), 1u);
    EXPECT_EQ(manager.GetHistoryFile(0).utf8_string(), path.string());
    // A copy saved elsewhere leaves the document's name, and the list, as they were.
    ASSERT_TRUE(doc.DoSave((dir / "copy.kvn").string(), false));
    EXPECT_EQ(manager.GetHistoryFilesCount(), 1u);
}
