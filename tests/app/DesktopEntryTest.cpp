// The desktop entry, the icons and the library as a new user meets them: the real
// scripts and the real program run in a temporary home folder. A document is opened from
// the desktop by xdg-open outside any desktop environment and by `gio open`; the icons
// are found in the user's theme and on the program's windows; the stock library is
// installed once and what the user removed from it stays removed.
#include "EmptyDocumentFile.h"
#include "TemporaryHome.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <X11/Xatom.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsMainWindow(int width)
{
    return width >= 1000;
}

class DesktopHome : public TemporaryHome {
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();
        if (IsSkipped())
            return;
        IgnoreXErrors();
        m_display.reset(XOpenDisplay(nullptr));
        ASSERT_NE(m_display, nullptr);
        // A program that an opener starts and leaves (gio open ends at once) becomes this
        // process's child, so that it can be waited for and never outlives the test.
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    void TearDown() override
    {
        for (pid_t pid : m_started) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        prctl(PR_SET_CHILD_SUBREAPER, 0);
        TemporaryHome::TearDown();
    }
    ::Display* X() const { return m_display.get(); }

    // Waits for the main window named after the document, of whichever process shows it;
    // that process is ended with the test if it is still running then.
    Window WaitForDocumentWindow(const std::string& document)
    {
        const Window window = WaitForShownWindow(X(), document + " - Korvane", 0, std::chrono::seconds(90), IsMainWindow);
        if (window)
            if (const pid_t pid = WindowProcess(X(), window); pid > 0)
                m_started.push_back(pid);
        return window;
    }
    // Closes the window as a window manager does and waits until the program that showed
    // it ends. Its exit code when it is this process's child (an opener that ended left it
    // here); else the opener, whose child it is, reports it.
    std::optional<int> CloseAndWait(Window window)
    {
        const pid_t pid = WindowProcess(X(), window);
        SendDeleteWindow(X(), window);
        for (const auto deadline = Clock::now() + std::chrono::seconds(60); Clock::now() < deadline;) {
            int status = 0;
            const pid_t ended = waitpid(pid, &status, WNOHANG);
            if (ended == pid || (ended < 0 && kill(pid, 0) != 0)) {
                std::erase(m_started, pid);
                if (ended < 0)
                    return std::nullopt;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the program did not end when its window was closed";
        return -1;
    }

    std::unique_ptr<::Display, int (*)(::Display*)> m_display{nullptr, XCloseDisplay};
    std::vector<pid_t> m_started;
};

} // namespace

// The entry's Exec line starts the program with the file both through xdg-open's own
// reading of it (no desktop environment) and through GIO's, for a document whose folder
// and name hold blanks, and for a program whose own path holds a blank.
TEST_F(DesktopHome, XdgOpenAndGioOpenStartTheProgramWithTheDocument)
{
    const fs::path folder = Home() / "My Pictures";
    fs::create_directories(folder);
    const fs::path document = SaveEmptyDocument(folder / "Hello doc.kvn");
    // The program reached through a link in a folder whose name holds a blank.
    const fs::path linked = Home() / "my programs" / "korvane";
    fs::create_directories(linked.parent_path());
    fs::create_symlink(KORVANE_PROGRAM, linked);

    struct Opener {
        const char* name;
        std::vector<std::string> command;
    };
    const Opener openers[] = {{"xdg-open", {"/usr/bin/xdg-open", document.string()}},
                              {"gio open", {"/usr/bin/gio", "open", document.string()}}};
    for (const fs::path& program : {fs::path(KORVANE_PROGRAM), linked}) {
        const ShellRun install = Shell(Quoted(Script("install-desktop")) + " " + Quoted(program));
        ASSERT_EQ(install.status, 0) << install.errors;
        EXPECT_EQ(install.output + install.errors, "");
        EXPECT_EQ(Shell("xdg-mime query default application/x-korvane-document").output, "korvane.desktop\n");
        const std::string entry = ReadText(DataHome() / "applications" / "korvane.desktop");
        for (const Opener& opener : openers) {
            SCOPED_TRACE(program.string() + ", " + opener.name);
            if (!fs::exists(opener.command.front()))
                GTEST_SKIP() << opener.command.front() << " is not installed";
            fs::remove(Home() / ".config" / "Korvane" / "Korvane.ini");
            TurnOffStartupTip();
            const std::string log = (Home() / "opener.txt").string();
            Program open(opener.command.front().c_str(), {opener.command.begin() + 1, opener.command.end()}, log);
            const Window window = WaitForDocumentWindow("Hello doc.kvn");
            ASSERT_NE(window, 0u) << "no window of the document\nthe entry:\n" << entry << "the opener printed:\n"
                                  << ReadText(log);
            const std::optional<int> code = CloseAndWait(window);
            EXPECT_EQ(code.value_or(0), 0);
            // xdg-open waits for the program and ends as it ended; gio open ended at once.
            EXPECT_EQ(open.WaitForExit(std::chrono::seconds(30)).value_or(-1), 0) << ReadText(log);
            // The file reached the program whole: it is the latest recent file.
            EXPECT_EQ(platform::Profile(platform::ProfilePath()).GetProfileString("Recent File List", "File1"),
                      document.string());
        }
    }
}

namespace {

// The icons of a window (_NET_WM_ICON): each as its side and its ARGB pixels.
std::vector<std::pair<int, std::vector<unsigned long>>> WindowIcons(Display* display, Window window)
{
    std::vector<std::pair<int, std::vector<unsigned long>>> icons;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 22, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count;) {
            const unsigned long width = values[i], height = values[i + 1];
            if (width != height || i + 2 + width * height > count)
                break;
            icons.emplace_back(int(width), std::vector<unsigned long>(values + i + 2, values + i + 2 + width * height));
            i += 2 + width * height;
        }
    }
    if (data)
        XFree(data);
    return icons;
}

} // namespace

// The program's and the file types' icons lie in the user's hicolor theme, the entry and
// the file types name them (GIO finds each file type's icon by its name), and the
// program's windows carry the program's icon: its gold letter on the dark tile with
// round corners.
TEST_F(DesktopHome, TheProgramAndItsFileTypesHaveTheirIcons)
{
    const ShellRun install = Shell(Quoted(Script("install-desktop")));
    ASSERT_EQ(install.status, 0) << install.errors;
    const fs::path theme = DataHome() / "icons" / "hicolor" / "scalable";
    const fs::path drawings = fs::path(KORVANE_TEST_SOURCES).parent_path() / "resources" / "icons";
    for (const char* icon : {"apps/korvane", "mimetypes/application-x-korvane-document",
                             "mimetypes/application-x-korvane-template"}) {
        SCOPED_TRACE(icon);
        const fs::path file = theme / (std::string(icon) + ".svg");
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_EQ(ReadText(file), ReadText(drawings / fs::path(file).filename()));
    }
    EXPECT_NE(ReadText(DataHome() / "applications" / "korvane.desktop").find("\nIcon=korvane\n"), std::string::npos);
    for (const auto& [name, icon] : {std::pair{"a.kvn", "application-x-korvane-document"},
                                     std::pair{"a.kvt", "application-x-korvane-template"}}) {
        SCOPED_TRACE(name);
        std::ofstream(Home() / name) << "x";
        const ShellRun info = Shell("gio info -a standard::icon " + Quoted(Home() / name));
        EXPECT_NE(info.output.find(std::string("standard::icon: ") + icon), std::string::npos) << info.output << info.errors;
    }

    // The main window and the Tip of the Day over it.
    Program program(KORVANE_PROGRAM);
    ASSERT_NE(WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(90)), 0u);
    for (const char* title : {"Korvane", "Tip of the Day"}) {
        SCOPED_TRACE(title);
        const Window window = FindWindow(X(), DefaultRootWindow(X()), title, program.Pid());
        ASSERT_NE(window, 0u);
        const auto icons = WindowIcons(X(), window);
        std::vector<int> sides;
        for (const auto& icon : icons)
            sides.push_back(icon.first);
        EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
        for (const auto& [side, pixels] : icons) {
            if (side != 64)
                continue;
            const auto alpha = [&](int x, int y) { return (pixels[y * side + x] >> 24) & 0xFF; };
            const unsigned long letter = pixels[30 * side + 17]; // on the letter's upright
            EXPECT_EQ(alpha(0, 0), 0u) << "the tile's corner is round";
            EXPECT_EQ(alpha(32, 0), 0u) << "the tile leaves a margin";
            EXPECT_EQ(alpha(32, 60), 255u);
            EXPECT_EQ((letter >> 24) & 0xFF, 255u);
            EXPECT_GT((letter >> 16) & 0xFF, 200u) << std::hex << letter;
            EXPECT_LT(letter & 0xFF, 140u) << std::hex << letter;
            const unsigned long tile = pixels[56 * side + 6];
            EXPECT_LT((tile >> 16) & 0xFF, 100u) << std::hex << tile;
            EXPECT_GT(tile & 0xFF, (tile >> 16) & 0xFF) << std::hex << tile;
        }
    }
}

// The library is installed once: the shipped template and tips and the stock materials
// the program writes. A template removed (as Setup > Templates > Remove does), the tips
// file removed and the stock categories removed stay removed when the script runs again,
// as scripts/run runs it before every start.
TEST_F(DesktopHome, TheLibraryIsInstalledOnceAndWhatTheUserRemovedStaysRemoved)
{
    const fs::path library = DataHome() / "Korvane";
    const std::string install = Quoted(Script("install-library")) + " " + Quoted(KORVANE_PROGRAM);
    ShellRun run = Shell(install);
    ASSERT_EQ(run.status, 0) << run.errors;
    const fs::path title = library / "Templates" / "Title.kvt";
    const fs::path tips = library / "Documents" / "Tips.txt";
    ASSERT_TRUE(fs::is_regular_file(title));
    ASSERT_TRUE(fs::is_regular_file(tips));
    std::vector<fs::path> categories;
    for (const auto& entry : fs::directory_iterator(library / "Materials"))
        if (entry.is_directory() && entry.path().filename() != "Compatibility")
            categories.push_back(entry.path());
    ASSERT_FALSE(categories.empty()) << "the stock materials were not written";
    EXPECT_TRUE(fs::exists(library / "Fonts" / "KVNShapes.ttf"));

    fs::remove(title);
    fs::remove(tips);
    for (const fs::path& category : categories)
        fs::remove_all(category);
    fs::remove(library / "Fonts" / "KVNShapes.ttf");
    for (int again = 0; again < 2; ++again) {
        run = Shell(install);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.output + run.errors, "");
    }
    EXPECT_FALSE(fs::exists(title));
    EXPECT_FALSE(fs::exists(tips));
    for (const fs::path& category : categories)
        EXPECT_FALSE(fs::exists(category)) << category;
    // The program's own font is no part of what the user keeps: it comes back.
    EXPECT_TRUE(fs::exists(library / "Fonts" / "KVNShapes.ttf"));
}
