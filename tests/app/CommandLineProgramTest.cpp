// The real program's command line in a temporary home folder: "--version" and a switch
// it does not know answer at once, without a display and without touching the home
// folder; every file named opens, and each that cannot be opened says so.
#include "EmptyDocumentFile.h"
#include "TemporaryHome.h"
#include "resources/VersionInfo.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "ProgramProcess.h"
#include "TestBuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

bool IsMessageBox(int width)
{
    return width < 1000;
}

bool IsMainWindow(int width)
{
    return width >= 1000;
}

} // namespace

using CommandLineProgram = TemporaryHome;

TEST_F(CommandLineProgram, VersionAndUnknownSwitchesAnswerAtOnce)
{
    const std::string program = "env -u DISPLAY " + Quoted(KORVANE_PROGRAM);
    const ShellRun version = Shell(program + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("Korvane ") + kFileVersion + "\n");
    EXPECT_EQ(version.errors, "");

    for (const char* arguments : {"--bogus", "a.kvn -x", "-gallery b.kvn"}) {
        SCOPED_TRACE(arguments);
        const ShellRun run = Shell(program + " " + arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        const std::string unknown = std::string(arguments).find("-x") != std::string::npos ? "-x"
                                    : std::string(arguments).find("-gallery") != std::string::npos ? "-gallery"
                                                                                                   : "--bogus";
        EXPECT_EQ(run.errors.rfind("korvane: unknown switch " + unknown + "\n\nUsage: korvane", 0), 0u) << run.errors;
        EXPECT_NE(run.errors.find("--version"), std::string::npos);
    }
    // Nothing was made in the home folder.
    EXPECT_FALSE(fs::exists(Home() / ".config" / "Korvane"));
    EXPECT_FALSE(fs::exists(DataHome() / "Korvane"));
}

// Four files: two documents (one with a blank in its name), a picture and a file that is
// not there. Both documents open, and the picture and the missing file each give a message.
TEST_F(CommandLineProgram, EveryFileNamedIsOpenedAndEachThatIsNotSaysSo)
{
    IgnoreXErrors();
    const std::unique_ptr<::Display, int (*)(::Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    TurnOffStartupTip();
    const fs::path first = SaveEmptyDocument(Home() / "first.kvn");
    const fs::path second = SaveEmptyDocument(Home() / "second doc.kvn");
    const fs::path picture = Home() / "hello.png";
    {
        // A 1 x 1 PNG picture.
        const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                                     0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                     0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
                                     0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
                                     0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
        std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    }
    Program program(KORVANE_PROGRAM, {first.string(), picture.string(), second.string(), (Home() / "missing.kvn").string()});
    for (int message = 0; message < 2; ++message) {
        SCOPED_TRACE(message);
        const Window box = WaitForShownWindow(display.get(), "Korvane", program.Pid(), std::chrono::seconds(90), IsMessageBox);
        ASSERT_NE(box, 0u) << "no message";
        SendDeleteWindow(display.get(), box);
        const auto shown = [&] {
            const std::vector<Window> windows = FindShownWindows(display.get(), "Korvane", program.Pid());
            return std::find(windows.begin(), windows.end(), box) != windows.end();
        };
        for (const auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline && shown();)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Window main = WaitForShownWindow(display.get(), "Korvane", program.Pid(), std::chrono::seconds(90), IsMainWindow);
    ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(display.get(), program);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (Window window : FindShownWindows(display.get(), "Korvane", program.Pid())) {
        XWindowAttributes attributes{};
        EXPECT_FALSE(XGetWindowAttributes(display.get(), window, &attributes) && IsMessageBox(attributes.width))
            << "a third message";
    }
    SendDeleteWindow(display.get(), main);
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(60)).value_or(-1), 0);
    // Both documents were opened, the later one last.
    const platform::Profile profile(platform::ProfilePath());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File1"), second.string());
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2"), first.string());
}
