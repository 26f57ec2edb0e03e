// The desktop integration step: installed into a temporary XDG data folder, the
// desktop's own tools know both file types by their names and offer the program for
// them. Files carry the compound-file signature, so the names and not the contents
// decide.
#include "TestBuildPaths.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a shell command and returns what it wrote to its output, trimmed.
std::string Shell(const std::string& command, int* status = nullptr)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        const int result = pclose(pipe);
        if (status)
            *status = result;
    }
    while (!output.empty() && (output.back() == '\n' || output.back() == ' '))
        output.pop_back();
    return output;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

TEST(DesktopIntegration, InstallsBothFileTypesAndTheMenuEntryIntoTheUsersDataFolder)
{
    if (Shell("command -v xdg-mime").empty())
        GTEST_SKIP() << "xdg-mime is not installed";
    const fs::path data = fs::path(KORVANE_TEST_OUTPUT) / "desktop-data"; // xdg-mime splits folder names at blanks
    fs::remove_all(data);
    fs::create_directories(data);
    const fs::path script = fs::path(KORVANE_TEST_SOURCES).parent_path() / "scripts" / "install-desktop";
    // Outside any desktop environment, with the system's own data beside the user's.
    const std::string env = "env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID "
                            "XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_DATA_HOME=" + Quoted(data) + " ";
    int status = -1;
    EXPECT_EQ(Shell(env + Quoted(script) + " 2>&1", &status), "");
    ASSERT_EQ(status, 0);
    // Running it again changes nothing and still succeeds.
    EXPECT_EQ(Shell(env + Quoted(script) + " 2>&1", &status), "");
    EXPECT_EQ(status, 0);

    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    struct Case {
        const char* name;
        const char* type;
    };
    for (const Case c : {Case{"Letters.kvn", "application/x-korvane-document"},
                         Case{"Logo.kvt", "application/x-korvane-template"},
                         Case{"LOGO.KVT", "application/x-korvane-template"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(data / c.name, std::ios::binary).write(reinterpret_cast<const char*>(signature), 8);
        EXPECT_EQ(Shell(env + "xdg-mime query filetype " + Quoted(data / c.name)), c.type);
    }

    const fs::path entry = data / "applications" / "korvane.desktop";
    ASSERT_TRUE(fs::exists(entry));
    std::ifstream in(entry);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nMimeType=application/x-korvane-document;application/x-korvane-template;\n"),
              std::string::npos);
    // The program named as one plain word, which xdg-open outside a desktop environment
    // takes as it stands.
    EXPECT_NE(text.find("\nExec=" + (fs::path(KORVANE_TEST_SOURCES).parent_path() / "build" / "app" / "korvane").string() +
                        " %f\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nIcon=korvane\n"), std::string::npos) << text;
    if (!Shell("command -v update-desktop-database").empty()) {
        EXPECT_EQ(Shell(env + "xdg-mime query default application/x-korvane-template"), "korvane.desktop");
    }
}

// The library seeding step: the shipped tips and templates are copied without replacing
// the user's files; the program's own stock job runs only while the Materials folder
// holds no category, its animation job only while there are no animation categories or
// no paths; once both are there, nothing is installed again. A stand-in program records how it was called and writes what it was asked.
TEST(DesktopIntegration, SeedsTheLibraryAndRunsTheStockJobOnlyWhenItIsMissing)
{
    const fs::path home = fs::path(KORVANE_TEST_OUTPUT) / "library-home";
    fs::remove_all(home);
    fs::create_directories(home / "data" / "Documents");
    std::ofstream(home / "data" / "Documents" / "Tips.txt") << "My own tip\n";
    const fs::path program = home / "program";
    const fs::path calls = home / "calls";
    // The stand-in's first run writes only materials, as a program without the stock
    // animation job would: the second run of the script asks for that job alone.
    std::ofstream(program) << "#!/bin/sh\necho \"$*\" >>'" << calls.string() << "'\n"
                           << "mkdir -p \"$KORVANE_HOME/data/Materials/Gray Colors\"\n"
                           << "[ \"$1\" = /gv ] && mkdir -p \"$KORVANE_HOME/data/Animations/Spins\" \"$KORVANE_HOME/data/Paths\" "
                           << "&& touch \"$KORVANE_HOME/data/Paths/Line.kvp\"\n"
                           << "exit 0\n";
    fs::permissions(program, fs::perms::owner_all);
    const fs::path script = fs::path(KORVANE_TEST_SOURCES).parent_path() / "scripts" / "install-library";
    const std::string run = "KORVANE_HOME=" + Quoted(home) + " DISPLAY=:0 " + Quoted(script) + " " + Quoted(program) + " 2>&1";
    int status = -1;
    EXPECT_EQ(Shell(run, &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Shell(run, &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Shell(run, &status), "");
    EXPECT_EQ(status, 0);

    std::ifstream recorded(calls);
    const std::string text((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "/ga\n/gv\n") << "each stock job runs once, and only while its part of the library is missing";
    std::ifstream tips(home / "data" / "Documents" / "Tips.txt");
    const std::string kept((std::istreambuf_iterator<char>(tips)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "My own tip\n");
    EXPECT_TRUE(fs::is_regular_file(home / "data" / "Templates" / "Title.kvt"));

    // A library that an earlier run of the script installed, before installs were marked,
    // counts as installed: the template its user removed stays removed, and no job runs.
    fs::remove(home / "data" / ".installed");
    fs::remove(home / "data" / "Templates" / "Title.kvt");
    EXPECT_EQ(Shell(run, &status), "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(home / "data" / "Templates" / "Title.kvt"));
    std::ifstream again(calls);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), "/ga\n/gv\n");
}

} // namespace
