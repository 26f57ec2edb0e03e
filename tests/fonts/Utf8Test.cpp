#include "fonts/Utf8.h"

#include <gtest/gtest.h>

using platform::DecodeUtf8;

TEST(Utf8, DecodesValidAndReplacesInvalidSequences)
{
    struct Case {
        std::string text;
        std::u32string codes;
    };
    const Case cases[] = {
        {"", U""},
        {"Az 9", U"Az 9"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"\xE9t\xE9", U"\uFFFDt\uFFFD"},             // Latin-1 bytes are no UTF-8
        {"\xC0\xAF", U"\uFFFD\uFFFD"},               // overlong slash
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},     // a surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},               // cut short at the end
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.text), c.codes) << c.text;
}
