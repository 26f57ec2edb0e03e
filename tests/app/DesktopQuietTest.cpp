// The real program on a desktop with a window manager, as a person runs it, with the
// library a first start has: a start, a new document, each editor mode with the bars it
// shows and every menu and submenu of it, the help window, and starts with a document
// write nothing to the program's standard error, where the toolkit's warnings and
// criticals go.
#include "EmptyDocumentFile.h"
#include "ProgramOnADesktop.h"
#include "support/SerialTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

// How often the program is started with a document: a fault of the start's timing showed
// in about one start of eight.
constexpr int kDocumentStarts = 16;
// Openings of the help window in one session.
constexpr int kHelpOpenings = 4;

} // namespace

SERIAL_TEST_F(ProgramOnADesktop, AStartANewDocumentAndEachModeLogNothingWithRealInput)
{
    const fs::path log = m_home.Path() / "start.log";
    Program program(KORVANE_PROGRAM, {}, log.string());
    const Window tip = WaitForShownWindow(X(), "Tip of the Day", program.Pid(), std::chrono::seconds(90));
    ASSERT_NE(tip, 0u) << "no Tip of the Day: " << DescribeProgram(X(), program);
    const Window main = WaitForMainWindow(program.Pid());
    ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), program);
    SendDeleteWindow(X(), tip);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    m_desktop.Xdotool("windowactivate --sync " + std::to_string(main));
    InputAndWaitForChange(main, "key ctrl+n");
    // The library's templates are offered by the New File wizard; closed, it leaves the
    // new document as it is.
    const Window wizard = WaitForShownWindow(X(), "New File Wizard", program.Pid(), std::chrono::seconds(30));
    ASSERT_NE(wizard, 0u) << "no New File Wizard: " << DescribeProgram(X(), program);
    SendDeleteWindow(X(), wizard);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // In each mode every menu and submenu is opened and read, no command chosen.
    std::vector<std::pair<int, int>> read;
    WalkTheModes(main, [&] { read.push_back(WalkTheMenus(program.Pid(), main)); });
    ASSERT_EQ(read.size(), 3u);
    // The scene editor's six menus, the picture editor's eight and the animation editor's
    // seven; View's Camera View and Zoom View Port in the scene editor (Selected View waits
    // for a selection).
    EXPECT_EQ(read[0].first, 6);
    EXPECT_EQ(read[1].first, 8);
    EXPECT_EQ(read[2].first, 7);
    EXPECT_GE(read[0].second, 2);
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
        ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), program);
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
        ASSERT_NE(tip, 0u) << "no Tip of the Day: " << DescribeProgram(X(), program);
        const Window main = WaitForMainWindow(program.Pid());
        ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), program);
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
