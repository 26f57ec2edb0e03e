/*
 * Looks strings up by number, from the program's own table and from the engine's.
 */
#include "resources/AppStrings.h"

#include <gtest/gtest.h>

TEST(AppStrings, ProgramTableFirstThenTheEngines)
{
    EXPECT_EQ(LoadAppString(128), "Korvane");
    EXPECT_EQ(LoadAppString(21222), "KV Default Material") << "engine ids resolve through the program";
    EXPECT_EQ(LoadAppString(1), "");
}
