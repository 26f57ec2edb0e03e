#pragma once
// A fresh home folder for runs of the real program and the real scripts: HOME and the
// XDG folders point into a temporary folder and KORVANE_HOME is unset, so that the program
// and the scripts find their folders as on a user's machine, and no desktop environment is
// named, as on a machine without one. Everything is put back afterwards; the real home
// folder is never touched. Needs an X display: without one the test is skipped.
#include "TestBuildPaths.h"
#include "support/TestPaths.h"
#include "system/Locations.h"
#include "system/Profile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace programtest {

// What a shell command printed and how it ended.
struct ShellRun {
    std::string output; // standard output
    std::string errors; // standard error
    int status = -1; // the exit code, or -1 when it did not exit normally
};

class TemporaryHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no X display";
        Set("HOME", Home().string());
        Set("XDG_CONFIG_HOME", (Home() / ".config").string());
        Set("XDG_DATA_HOME", DataHome().string());
        Set("XDG_CACHE_HOME", (Home() / ".cache").string());
        Set("XDG_STATE_HOME", (Home() / ".local" / "state").string());
        Set("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
        Set("GSETTINGS_BACKEND", "memory");
        for (const char* name : {"KORVANE_HOME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                                 "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID"})
            Set(name, std::nullopt);
        platform::Profile::Reopen();
    }
    void TearDown() override
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
            it->second ? setenv(it->first.c_str(), it->second->c_str(), 1) : unsetenv(it->first.c_str());
        platform::Profile::Reopen();
    }

    const std::filesystem::path& Home() const { return m_home.Path(); }
    std::filesystem::path DataHome() const { return Home() / ".local" / "share"; }
    // A script of the checkout's scripts folder.
    static std::filesystem::path Script(const char* name)
    {
        return std::filesystem::path(KORVANE_TEST_SOURCES).parent_path() / "scripts" / name;
    }
    static std::string Quoted(const std::filesystem::path& path)
    {
        std::string quoted = "'";
        for (char c : path.string())
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    // Runs a command with /bin/sh, its standard input empty.
    ShellRun Shell(const std::string& command) const
    {
        ShellRun run;
        const std::filesystem::path errors = Home() / ".shell-errors";
        if (FILE* pipe = ::popen((command + " </dev/null 2>" + Quoted(errors)).c_str(), "r")) {
            char block[512];
            for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
                run.output.append(block, n);
            const int status = ::pclose(pipe);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::ifstream in(errors);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

private:
    void Set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

    test::TempDir m_home;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace programtest
