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
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace programtest {

// Where in the main window the first mode tab lies: at the left end of the tab strip,
// below the menu bar.
constexpr int kFirstTabX = 20;
constexpr int kFirstTabY = 43;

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
    // within the time.
    template <class Done>
    static bool WaitUntil(Done done, std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        for (const auto deadline = Clock::now() + timeout; Clock::now() < deadline;) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return done();
    }

    PrivateDesktop m_desktop;
    std::unique_ptr<::Display, int (*)(::Display*)> m_display{nullptr, XCloseDisplay};
    std::string m_oldDisplay;
};

} // namespace programtest
