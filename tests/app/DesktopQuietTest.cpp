// The real program on a desktop with a window manager, as a person runs it, with the
// library a first start has: a start, a new document, each editor mode with the bars it
// shows, the help window, and starts with a document write nothing to the program's
// standard error, where the toolkit's warnings and criticals go.
#include "EmptyDocumentFile.h"
#include "support/ProfileInTempDir.h"
#include "support/SerialTest.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "PrivateDesktop.h"
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

// Where in the main window the first mode tab lies: at the left end of the tab strip,
// below the menu bar.
constexpr int kFirstTabX = 20;
constexpr int kFirstTabY = 43;
// How often the program is started with a document: a fault of the start's timing showed
// in about one start of eight.
constexpr int kDocumentStarts = 16;
// Openings of the help window in one session.
constexpr int kHelpOpenings = 4;

class ProgramOnADesktop : public test::ProfileInTempDir {
protected:
    void SetUp() override
    {
        test::ProfileInTempDir::SetUp();
        ASSERT_TRUE(m_desktop.Started()) << "Xvfb and openbox are needed (scripts/install-deps installs them)";
        IgnoreXErrors();
        m_display.reset(XOpenDisplay(m_desktop.Name().c_str()));
        ASSERT_NE(m_display, nullptr);
        if (const char* old = std::getenv("DISPLAY"))
            m_oldDisplay = old;
        // The program started next runs on the private desktop.
        setenv("DISPLAY", m_desktop.Name().c_str(), 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        // The library of a first start: the galleries have their category pages.
        const std::string install = std::string(KORVANE_TEST_SOURCES) + "/../scripts/install-library " + KORVANE_PROGRAM;
        ASSERT_EQ(std::system((install + " >/dev/null 2>&1").c_str()), 0) << install;
    }
    void TearDown() override
    {
        m_oldDisplay.empty() ? unsetenv("DISPLAY") : setenv("DISPLAY", m_oldDisplay.c_str(), 1);
        test::ProfileInTempDir::TearDown();
    }

    ::Display* X() const { return m_display.get(); }

    // The program's main window once it shows: the only window as wide as the screen.
    Window WaitForMainWindow(pid_t pid) const
    {
        for (const auto deadline = Clock::now() + std::chrono::seconds(90); Clock::now() < deadline;) {
            for (Window window : FindShownWindows(X(), pid)) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(X(), window, &attributes) && attributes.width >= 1000)
                    return window;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }

    // The window's pixels as the X server shows them.
    std::vector<char> Pixels(Window window) const
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(X(), window, &attributes))
            return {};
        XImage* image = XGetImage(X(), window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
        XDestroyImage(image);
        return pixels;
    }

    // Gives input to the main window and waits until the window shows something else
    // (a mode switch repaints its bars and views), then lets the program settle.
    void InputAndWaitForChange(Window main, const std::string& xdotoolArguments) const
    {
        const std::vector<char> before = Pixels(main);
        ASSERT_TRUE(m_desktop.Xdotool(xdotoolArguments)) << xdotoolArguments;
        bool changed = false;
        for (const auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline && !changed;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            changed = Pixels(main) != before;
        }
        EXPECT_TRUE(changed) << "the window did not change after: " << xdotoolArguments;
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }

    // Shows each editor mode with its bars: the scene editor, then the picture editor (the
    // last tab), the scene editor again and the animation editor (the next tab).
    void WalkTheModes(Window main) const
    {
        const std::string id = std::to_string(main);
        const std::string firstTab =
            "mousemove --window " + id + " " + std::to_string(kFirstTabX) + " " + std::to_string(kFirstTabY) + " click 1";
        // A click on the tab of the mode that shows gives the tab strip the keyboard.
        m_desktop.Xdotool(firstTab);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        InputAndWaitForChange(main, "key End");
        InputAndWaitForChange(main, firstTab);
        InputAndWaitForChange(main, firstTab + " sleep 1 key Right");
        InputAndWaitForChange(main, firstTab);
    }

    // Presses F1 in the main window: the help window opens on its topic. Waits until the
    // help window has shown a while, then closes it as the window manager does.
    void OpenAndCloseHelp(pid_t pid, Window main) const
    {
        m_desktop.Xdotool("windowactivate --sync " + std::to_string(main) + " key F1");
        Window help = 0;
        for (const auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline && !help;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            for (Window window : FindShownWindows(X(), pid)) {
                XWindowAttributes attributes{};
                if (window != main && XGetWindowAttributes(X(), window, &attributes) && attributes.width >= 400)
                    help = window;
            }
        }
        ASSERT_NE(help, 0u) << "no help window";
        std::this_thread::sleep_for(std::chrono::seconds(2));
        SendDeleteWindow(X(), help);
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    // Closes the main window as the window manager does; the program must end.
    void CloseAndWait(Program& program, Window main) const
    {
        SendDeleteWindow(X(), main);
        EXPECT_EQ(program.WaitForExit(std::chrono::seconds(60)).value_or(-1), 0);
    }

    // The lines the program wrote to its standard error, blank ones left out.
    static std::string Logged(const fs::path& log)
    {
        std::ifstream in(log);
        std::string line, logged;
        while (std::getline(in, line))
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                logged += line + "\n";
        return logged;
    }

    PrivateDesktop m_desktop;
    std::unique_ptr<::Display, int (*)(::Display*)> m_display{nullptr, XCloseDisplay};
    std::string m_oldDisplay;
};

} // namespace

SERIAL_TEST_F(ProgramOnADesktop, AStartANewDocumentAndEachModeLogNothingWithRealInput)
{
    const fs::path log = m_home.Path() / "start.log";
    Program program(KORVANE_PROGRAM, {}, log.string());
    const Window tip = WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(90));
    ASSERT_NE(tip, 0u) << "no Tip of the Day";
    const Window main = WaitForMainWindow(program.Pid());
    ASSERT_NE(main, 0u) << "no main window";
    SendDeleteWindow(X(), tip);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_desktop.Xdotool("windowactivate --sync " + std::to_string(main));
    InputAndWaitForChange(main, "key ctrl+n");
    // The library's templates are offered by the New File wizard; closed, it leaves the
    // new document as it is.
    const Window wizard = WaitForShownWindow(X(), "New File Wizard", program.Pid(), std::chrono::seconds(30));
    ASSERT_NE(wizard, 0u) << "no New File Wizard";
    SendDeleteWindow(X(), wizard);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    WalkTheModes(main);
    // The help window is made anew at each opening, and each opening meets the window
    // manager's border news at its own moment: open it a few times.
    for (int opening = 0; opening < kHelpOpenings && !HasFailure(); ++opening)
        OpenAndCloseHelp(program.Pid(), main);
    CloseAndWait(program, main);
    EXPECT_EQ(Logged(log), "");
}

SERIAL_TEST_F(ProgramOnADesktop, StartsWithADocumentLogNothingWithRealInput)
{
    const fs::path document = SaveEmptyDocument(m_home.Path() / "title.kvn");
    for (int start = 1; start <= kDocumentStarts && !HasFailure(); ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const fs::path log = m_home.Path() / ("start" + std::to_string(start) + ".log");
        Program program(KORVANE_PROGRAM, {document.string()}, log.string());
        const Window main = WaitForMainWindow(program.Pid());
        ASSERT_NE(main, 0u) << "no main window";
        // The galleries make their category pages once the window is laid out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        if (start == 1)
            OpenAndCloseHelp(program.Pid(), main);
        CloseAndWait(program, main);
        EXPECT_EQ(Logged(log), "");
    }
}

// The Tip of the Day is modal over the main window: stacked below it, the window it blocks
// hides it and the program looks hung. After a first start has saved its layouts, starts
// showed the tip behind the main window in two of three; each start here must show it on
// top.
SERIAL_TEST_F(ProgramOnADesktop, TheStartupTipStandsAboveTheMainWindowOnEveryStartWithRealInput)
{
    const Atom stackingAtom = XInternAtom(X(), "_NET_CLIENT_LIST_STACKING", False);
    // The window manager's stacking order, bottom to top.
    const auto stacking = [&] {
        std::vector<Window> windows;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(X(), DefaultRootWindow(X()), stackingAtom, 0, 4096, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            const auto* ids = reinterpret_cast<const unsigned long*>(data);
            windows.assign(ids, ids + count);
            XFree(data);
        }
        return windows;
    };
    constexpr int kStarts = 6;
    for (int start = 1; start <= kStarts && !HasFailure(); ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        Program program(KORVANE_PROGRAM);
        const Window tip = WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(90));
        ASSERT_NE(tip, 0u) << "no Tip of the Day";
        const Window main = WaitForMainWindow(program.Pid());
        ASSERT_NE(main, 0u) << "no main window";
        // The window manager has placed and raised what it maps within this time.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const std::vector<Window> order = stacking();
        const auto tipAt = std::find(order.begin(), order.end(), tip);
        const auto mainAt = std::find(order.begin(), order.end(), main);
        ASSERT_NE(tipAt, order.end()) << "the tip is not among the window manager's windows";
        ASSERT_NE(mainAt, order.end()) << "the main window is not among the window manager's windows";
        EXPECT_GT(tipAt - order.begin(), mainAt - order.begin()) << "the tip is behind the main window";
        SendDeleteWindow(X(), tip);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        CloseAndWait(program, main);
    }
}
