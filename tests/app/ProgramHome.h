#pragma once
// A fresh profile and library home for runs of the real program, which needs an X
// display: without one the test is skipped.
#include "support/ProfileInTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace programtest {

class ProgramHome : public test::ProfileInTempDir {
protected:
    void SetUp() override
    {
        test::ProfileInTempDir::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            GTEST_SKIP() << "no X display";
        setenv("GSETTINGS_BACKEND", "memory", 1);
    }
};

} // namespace programtest
