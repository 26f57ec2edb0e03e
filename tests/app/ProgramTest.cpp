// Starts the real program on the X display, finds its main window and closes it the way
// a window manager does; the program must then end by itself with exit code 0.
#include "support/TestPaths.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

using namespace programtest;

TEST(Program, OpensItsMainWindowAndExitsCleanlyWhenItIsClosed)
{
    const char* displayName = std::getenv("DISPLAY");
    if (!displayName || !*displayName)
        GTEST_SKIP() << "no X display";
    IgnoreXErrors();
    const std::unique_ptr<Display, int (*)(Display*)> connection(XOpenDisplay(nullptr), XCloseDisplay);
    Display* display = connection.get();
    ASSERT_NE(display, nullptr);

    // The program's profile and libraries go to a private folder, not the home folder.
    const test::TempDir home;
    setenv("KORVANE_HOME", home.Path().c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // The main window takes input only once no Tip of the Day is shown over it.
    TurnOffStartupTip();
    // What the program prints is told with any failure, to show why it did not start or end.
    const std::string output = (home.Path() / "program-output.txt").string();
    Program program(KORVANE_PROGRAM, {}, output);
    const auto printed = [&output] {
        std::ifstream file(output);
        return "\nthe program printed:\n" + std::string(std::istreambuf_iterator<char>(file), {});
    };
    ASSERT_GT(program.Pid(), 0);
    const pid_t pid = program.Pid();

    // Wait until the window exists and is mapped: a loaded machine can take a while.
    Window window = 0;
    XWindowAttributes attributes{};
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        window = FindWindow(display, DefaultRootWindow(display), "Korvane", pid);
        if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(window, 0u) << "no window titled Korvane appeared" << printed();
    EXPECT_EQ(attributes.map_state, IsViewable);

    SendDeleteWindow(display, window);
    const std::optional<int> code = program.WaitForExit(std::chrono::seconds(30));
    ASSERT_TRUE(code.has_value()) << "the program did not end after its window was closed; "
                                  << DescribeProgram(display, program) << printed();
    EXPECT_EQ(*code, 0) << printed();
}
