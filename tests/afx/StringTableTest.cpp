/*
 * Feeds small tables of id, tab and text to the parser, then looks up a few ids in the engine's
 * own table.
 */
#include "object/EngineStrings.h"
#include "system/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, ParsesIdsTabsAndEscapes)
{
    // The doubled backslashes put the two characters \n into entry 7, which the parser must turn
    // into a line feed; the comment and the empty line add no entry.
    const std::string data = "# comment\n\n7\tone\\ntwo\n8\ta \\\"b\\\" \\\\c\n";
    const platform::StringTable table(reinterpret_cast<const unsigned char*>(data.data()), data.size());
    ASSERT_EQ(table.Size(), 2u);
    EXPECT_EQ(*table.Find(7), "one\ntwo");
    EXPECT_EQ(*table.Find(8), "a \"b\" \\c");
    EXPECT_EQ(table.Find(9), nullptr);
}

TEST(StringTable, RefusesDuplicateIdsAndLinesWithoutId)
{
    // Both inputs must fail in the constructor, so no half-read table exists.
    for (const std::string data : {"1\ta\n1\tb\n", "no id here\n"})
        EXPECT_THROW(platform::StringTable(reinterpret_cast<const unsigned char*>(data.data()), data.size()),
                     std::runtime_error);
}

TEST(StringTable, EngineTableResolvesItsIds)
{
    EXPECT_EQ(LoadEngineString(21222), "KV Default Material");
    EXPECT_EQ(LoadEngineString(21231), "Glyph Construction Error:  \n\nCharacter Number: %d  \nFont Name: %s  ");
    EXPECT_EQ(LoadEngineString(21238), ".\\\"\\/[]:;|=,?*+<>");
    EXPECT_EQ(LoadEngineString(1), "");
}
