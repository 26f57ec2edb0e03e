#pragma once
// The real program on a private desktop with a window manager (Xvfb and openbox), as a
// person runs it, with the library a first start has: the program's windows are found
// on the X server and driven with real input (xdotool), and what the program writes to
// its standard error is read back.
#include "support/ProfileInTempDir.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "PrivateDesktop.h"
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace programtest {

// Where in the main window the first mode tab lies: at the left end of the tab strip,
// below the menu bar.
constexpr int kFirstTabX = 20;
constexpr int kFirstTabY = 43;
// The main window's menu bar: the middle of its row, the first title's place, and a
// place right of the last title.
constexpr int kMenuBarY = 12;
constexpr int kMenuBarStepX = 16;
constexpr int kMenuBarEnd = 640;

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
        for (const auto deadline = Clock::now() + std::chrono::seconds(90) * Slowdown(); Clock::now() < deadline;) {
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

    // The program's menus that show: its windows that bypass the window manager.
    std::vector<Window> ShownMenus(pid_t pid) const
    {
        std::vector<Window> menus;
        for (Window window : FindShownWindows(X(), pid)) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(X(), window, &attributes) && attributes.override_redirect)
                menus.push_back(window);
        }
        return menus;
    }

    // Opens each menu of the menu bar, as a person does who clicks the first title and
    // moves the pointer along the bar, and goes through every item with the Down key and
    // through every submenu: an item's submenu opens once the item stays selected a moment,
    // Right enters it and Left leaves it. No item is chosen. Returns the menus and the
    // submenus read.
    std::pair<int, int> WalkTheMenus(pid_t pid, Window main) const
    {
        const std::string id = std::to_string(main);
        const auto pointAt = [&](int x) {
            return "mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(kMenuBarY);
        };
        m_desktop.Xdotool("windowactivate --sync " + id + " " + pointAt(kMenuBarStepX) + " click 1");
        int menus = 0, submenus = 0;
        int lastLeft = -1;
        for (int x = kMenuBarStepX; x < kMenuBarEnd && !::testing::Test::HasFatalFailure(); x += kMenuBarStepX) {
            m_desktop.Xdotool(pointAt(x));
            // The menu of the title under the pointer: the leftmost shown, left of any
            // submenu of it.
            Window menu = 0;
            WaitUntil([&] {
                menu = 0;
                for (Window window : ShownMenus(pid))
                    if (!menu || Left(window) < Left(menu))
                        menu = window;
                return menu && Left(menu) != lastLeft;
            }, std::chrono::seconds(1));
            if (!menu || Left(menu) == lastLeft)
                continue;
            lastLeft = Left(menu);
            ++menus;
            // Down selects the first item of a menu opened with the pointer.
            m_desktop.Xdotool("key Down");
            std::vector<Window> open{menu};
            submenus += std::max(WalkMenu(pid, open), 0);
        }
        // Esc closes the open menus one level at a time.
        EXPECT_TRUE(WaitUntil([&] {
            m_desktop.Xdotool("key Escape");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return ShownMenus(pid).empty();
        })) << "the menus did not close";
        return {menus, submenus};
    }

    // Shows each editor mode with its bars: the scene editor, then the picture editor (the
    // last tab), the scene editor again and the animation editor (the next tab). `inMode`
    // runs in each mode shown.
    void WalkTheModes(Window main, const std::function<void()>& inMode = {}) const
    {
        const std::string id = std::to_string(main);
        const std::string firstTab =
            "mousemove --window " + id + " " + std::to_string(kFirstTabX) + " " + std::to_string(kFirstTabY) + " click 1";
        const auto shown = [&] {
            if (inMode && !::testing::Test::HasFatalFailure())
                inMode();
        };
        // A click on the tab of the mode that shows gives the tab strip the keyboard.
        m_desktop.Xdotool(firstTab);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        shown();
        InputAndWaitForChange(main, "key End");
        shown();
        InputAndWaitForChange(main, firstTab);
        InputAndWaitForChange(main, firstTab + " sleep 1 key Right");
        shown();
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
        const std::optional<int> code = program.WaitForExit(std::chrono::seconds(60));
        EXPECT_EQ(code.value_or(-1), 0) << (code ? "" : "the program did not end: " + DescribeProgram(X(), program));
    }

    // The lines the program wrote to its standard error, blank ones left out.
    static std::string Logged(const std::filesystem::path& log)
    {
        std::ifstream in(log);
        std::string line, logged;
        while (std::getline(in, line))
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                logged += line + "\n";
        return logged;
    }

    // The window's title as the window manager shows it.
    std::string Title(Window window) const
    {
        std::string title;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(X(), window, XInternAtom(X(), "_NET_WM_NAME", False), 0, 1024, False,
                               XInternAtom(X(), "UTF8_STRING", False), &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            title.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
        return title;
    }

    // The window that has the keyboard: the top-level window of the program that holds
    // the X input focus (the toolkit focuses a child of it).
    Window FocusedTopLevel(pid_t pid) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(X(), &focus, &revert);
        const std::vector<Window> shown = FindShownWindows(X(), pid);
        for (Window current = focus; current && current != DefaultRootWindow(X());) {
            if (std::find(shown.begin(), shown.end(), current) != shown.end())
                return current;
            Window root = 0, parent = 0, *children = nullptr;
            unsigned n = 0;
            if (!XQueryTree(X(), current, &root, &parent, &children, &n))
                return 0;
            if (children)
                XFree(children);
            current = parent;
        }
        return 0;
    }

    // Waits until `done` holds, checking every tenth of a second; false when it did not
    // within the time (times the slowdown of a sanitizer build).
    template <class Done>
    static bool WaitUntil(Done done, std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        for (const auto deadline = Clock::now() + timeout * Slowdown(); Clock::now() < deadline;) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return done();
    }

    PrivateDesktop m_desktop;

private:
    bool IsShown(Window window) const
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(X(), window, &attributes) && attributes.map_state == IsViewable;
    }

    int Left(Window window) const
    {
        Window child = 0;
        int x = 0, y = 0;
        XTranslateCoordinates(X(), window, DefaultRootWindow(X()), 0, 0, &x, &y, &child);
        return x;
    }

    // The top row of the selected item of a menu: the first row mostly in the selection's
    // blue; -1 while none shows (or the menu does not).
    int SelectedRow(Window menu) const
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(X(), menu, &attributes) || attributes.map_state != IsViewable)
            return -1;
        XImage* image = XGetImage(X(), menu, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                                  ZPixmap);
        if (!image)
            return -1;
        int row = -1;
        for (int y = 0; y < attributes.height && row < 0; ++y) {
            int blue = 0;
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const int r = int((pixel >> 16) & 0xFF), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
                blue += b > 150 && b - r > 80 && b > g;
            }
            if (blue > attributes.width / 2)
                row = y;
        }
        XDestroyImage(image);
        return row;
    }

    // Reads the last menu of `open`, whose first item is selected, and each submenu of it:
    // Down moves the selection on until it wraps round to the top. Returns the submenus
    // read, or -1 for a menu with nothing to select.
    int WalkMenu(pid_t pid, std::vector<Window>& open) const
    {
        // More items than any menu has.
        constexpr int kMostItems = 40;
        // Longer than the toolkit waits before it opens the submenu of a selected item (times
        // the slowdown of a sanitizer build, as the other waits of the walk).
        constexpr auto kDwell = std::chrono::milliseconds(400);
        const Window menu = open.back();
        int row = -1;
        if (!WaitUntil([&] { return (row = SelectedRow(menu)) >= 0; }, std::chrono::seconds(2))) {
            // A menu whose items are all disabled shows, but the keys select nothing in it
            // (and Right leaves the keyboard on the item of such a submenu).
            return -1;
        }
        int submenus = 0;
        for (int item = 0; item < kMostItems; ++item) {
            std::this_thread::sleep_for(kDwell * Slowdown());
            for (Window window : ShownMenus(pid)) {
                if (std::find(open.begin(), open.end(), window) != open.end())
                    continue;
                // The selected item's submenu: read it, then back to the item.
                m_desktop.Xdotool("key Right");
                std::this_thread::sleep_for(std::chrono::milliseconds(300) * Slowdown());
                if (!IsShown(menu)) {
                    // A submenu with nothing to select (no recent files): Right went on to
                    // the next menu of the bar. Left comes back to this menu, at its first
                    // item; Down as often as before reaches the item again.
                    if (open.size() > 1) {
                        ADD_FAILURE() << "a submenu of a submenu has nothing to select";
                        return submenus;
                    }
                    m_desktop.Xdotool("key Left");
                    std::this_thread::sleep_for(std::chrono::milliseconds(300) * Slowdown());
                    for (int i = 0; i < item; ++i)
                        m_desktop.Xdotool("key Down sleep 0.1");
                    break;
                }
                open.push_back(window);
                const int inner = WalkMenu(pid, open);
                open.pop_back();
                submenus += 1 + std::max(inner, 0);
                if (inner >= 0) {
                    m_desktop.Xdotool("key Left");
                    std::this_thread::sleep_for(std::chrono::milliseconds(200) * Slowdown());
                }
                break;
            }
            m_desktop.Xdotool("key Down");
            int next = row;
            // A menu of one item keeps its selection where it is.
            if (!WaitUntil([&] { return (next = SelectedRow(menu)) != row; }, std::chrono::seconds(3)) || next < row)
                return submenus;
            row = next;
        }
        ADD_FAILURE() << "a menu of more than " << kMostItems << " items";
        return submenus;
    }

protected:
    std::unique_ptr<::Display, int (*)(::Display*)> m_display{nullptr, XCloseDisplay};
    std::string m_oldDisplay;
};

} // namespace programtest
