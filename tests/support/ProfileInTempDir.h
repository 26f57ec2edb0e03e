#pragma once
// A test fixture that points the application profile at a fresh folder for one test and
// back afterwards.
#include "support/TestPaths.h"
#include "system/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

class ProfileInTempDir : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("KORVANE_HOME"))
            m_oldHome = old;
        setenv("KORVANE_HOME", m_home.Path().c_str(), 1);
        platform::Profile::Reopen();
    }
    void TearDown() override
    {
        m_oldHome ? setenv("KORVANE_HOME", m_oldHome->c_str(), 1) : unsetenv("KORVANE_HOME");
        platform::Profile::Reopen();
    }
    // The profile file read afresh, as the next run of the program would.
    platform::Profile Reread() const { return platform::Profile(platform::Profile::Current().File()); }

    TempDir m_home;
    std::optional<std::string> m_oldHome;
};

} // namespace test
