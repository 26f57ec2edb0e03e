/*
 * Puts a settings store through its paces against real files in a temporary folder. Most tests
 * write through one profile object and then read the same file through a second one, so a value
 * counts as kept only when it has reached the disk. The shared tables supply texts and numbers
 * that a careless text format would change. Two guards cover state outside the folder: one
 * restores environment variables, the other the toolkit's assertion handler. The last two tests
 * write damaged files by hand and follow what is read, what is noted as damage and when the
 * original is copied aside.
 */
#include "support/TestPaths.h"
#include "system/Locations.h"
#include "system/Profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

namespace {

using Names = std::vector<std::string>;

class ProfileTest : public ::testing::Test {
protected:
    // Declared before the path below, whose initializer uses it; members are initialized in
    // declaration order. The test framework builds a new fixture for each test, so no test sees
    // another's file.
    test::TempDir dir;
    // The folder does not exist yet: the first write must make it.
    std::filesystem::path file = dir / "config" / "Korvane.ini";
};

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    // A null value unsets the variable, which differs from setting it to an empty string. The name
    // is kept as a bare pointer and is used again in the destructor, so it must outlive the guard;
    // the callers pass literals.
    EnvVar(const char* name, const char* value) : m_name(name)
    {
        // The old text is copied before the change, because the pointer from getenv may no longer
        // hold it once the environment is modified.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was not set before, so it is removed again; one that
    // was set but empty is put back as empty.
    ~EnvVar() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Each text holds something a line-based format may trim, split, expand or unescape: a second
// equals sign, outer spaces, line breaks, quotes, backslashes, variable and comment marks. The
// first member is used as the key, so keys with spaces are covered too.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"Plain", "Korvane"},
    {"Equals", "a=b==c="},
    {"Spaces", "  leading and trailing  "},
    {"Tabs and breaks", "\tone\ntwo\r\n"},
    {"Quotes", "\"quoted\" and 'single'"},
    {"Backslashes", "C:\\Korvane\\Templates\\"},
    {"Not variables", "$HOME ${HOME} %PATH%"},
    {"Comment marks", "# not a comment ; nor this"},
    {"Group mark", "[Colors]"},
    {"UTF-8", "Grüße – 日本語 ✓"},
    {"Empty", ""},
};

// Both ends of the int range are here, where a parser that negates after reading or goes through a
// narrower type would fail first.
const std::vector<std::pair<std::string, int>> kNumbers = {
    {"Zero", 0}, {"Minus one", -1}, {"White", 0xFFFFFF}, {"Max", INT_MAX}, {"Min", INT_MIN},
};

// The fallbacks "default" and 12345 occur in neither table, so a lost value cannot pass for a
// stored one. The empty text matters here: it must come back as empty and not as the default.
void ExpectAllValues(const platform::Profile& profile, const std::string& section)
{
    for (const auto& [key, value] : kTexts)
        EXPECT_EQ(profile.GetProfileString(section, key, "default"), value) << key;
    // The prefix keeps the numeric keys apart from the text keys, as both tables go into the same
    // section.
    for (const auto& [key, value] : kNumbers)
        EXPECT_EQ(profile.GetProfileInt(section, "Number " + key, 12345), value) << key;
}

} // namespace

TEST_F(ProfileTest, ValuesComeBackExactlyAndSurviveReopening)
{
    // A nested section, so the round trip also covers a name made of two levels.
    const std::string section = "Settings\\Folders";
    {
        platform::Profile profile(file);
        for (const auto& [key, value] : kTexts)
            ASSERT_TRUE(profile.WriteProfileString(section, key, value)) << key;
        for (const auto& [key, value] : kNumbers)
            ASSERT_TRUE(profile.WriteProfileInt(section, "Number " + key, value)) << key;
        // First from the object that wrote the values, which shows that its own view agrees with
        // what it was given.
        ExpectAllValues(profile, section);
        // Written through: a second reader of the file sees everything while the first is open.
        ExpectAllValues(platform::Profile(file), section);
    }
    // The writer has been destroyed by now, so this also shows that closing it neither drops nor
    // alters what was on disk.
    ExpectAllValues(platform::Profile(file), section);
}

TEST_F(ProfileTest, MissingOrUnusableValuesGiveTheDefault)
{
    // No file exists at this point; opening a profile on a missing path is a normal start and
    // gives an empty one.
    platform::Profile profile(file);
    EXPECT_EQ(profile.GetProfileString("Tip", "TimeStamp", "none"), "none");
    EXPECT_EQ(profile.GetProfileInt("Tip", "FilePos", 7), 7);
    EXPECT_FALSE(profile.SectionExists("Tip")) << "reading must not make the section";
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading must not make the file";

    // The whole text must be a number: trailing letters, a hex prefix, a leading space and an
    // empty text all give the default 99. Values from 2^31 to 2^32 - 1 are taken as 32-bit
    // patterns, so 4294967295 reads as -1 and 2147483648 as INT_MIN. One step further on either
    // side, 4294967296 and -2147483649, gives the default.
    const std::vector<std::pair<std::string, int>> stored = {
        {"12abc", 99}, {"", 99}, {"0x10", 99}, {" 5", 99}, {"4294967296", 99}, {"-2147483649", 99},
        {"4294967295", -1}, {"2147483648", INT_MIN}, {"-17", -17},
    };
    for (const auto& [text, expected] : stored) {
        // Written as text, since the integer writer could not produce these spellings; each pass
        // overwrites the same key.
        ASSERT_TRUE(profile.WriteProfileString("Numbers", "Value", text));
        EXPECT_EQ(profile.GetProfileInt("Numbers", "Value", 99), expected) << '"' << text << '"';
    }

    EXPECT_FALSE(profile.WriteProfileString("Numbers", "", "x")) << "empty key";
    EXPECT_FALSE(profile.WriteProfileString("Numbers", "Bad", "\xff\xfe")) << "not UTF-8";
    // A refused write must leave nothing behind, not even an empty or shortened value under that
    // key.
    EXPECT_EQ(profile.GetProfileString("Numbers", "Bad", "kept"), "kept");
}

TEST_F(ProfileTest, BackslashesNestSectionsAndOtherNamesStayWhole)
{
    platform::Profile profile(file);
    // Three levels deep; the levels above it get values of their own below, so a section can hold
    // both values and subsections.
    const std::string color3 = "Colors\\User Defined Colors\\Color Number 3";
    ASSERT_TRUE(profile.WriteProfileString(color3, "Name", "Sea"));
    ASSERT_TRUE(profile.WriteProfileInt("Colors\\User Defined Colors", "Color Count", 4));
    ASSERT_TRUE(profile.WriteProfileInt("Colors", "Current Light Color", 2));
    // Slashes, dots and percent signs are no nesting levels.
    ASSERT_TRUE(profile.WriteProfileString("Templates\\A/B", "Filename", "one"));
    // As a path step, two dots would climb to the parent and put the value at the top level; here
    // they are an ordinary name.
    ASSERT_TRUE(profile.WriteProfileString("Templates\\..", "Filename", "two"));
    // The percent sequence looks like an escaped slash. If names were escaped on disk without
    // escaping the percent sign too, this would come back as "100/".
    ASSERT_TRUE(profile.WriteProfileString("Templates\\100%2F", "a/b", "three"));
    // The key has a leading space and an equals sign, which would otherwise move the border
    // between key and value when the line is read back.
    ASSERT_TRUE(profile.WriteProfileString("Templates\\100%2F", " x = y", "four"));

    const platform::Profile reopened(file);
    const platform::Profile& current = profile;
    // The same checks run on the writer's own state and on a profile parsed from the file, so the
    // two cannot drift apart unnoticed.
    for (const platform::Profile* p : {&current, &reopened}) {
        EXPECT_EQ(p->GetProfileString(color3, "Name"), "Sea");
        EXPECT_EQ(p->GetProfileString("\\Colors\\\\User Defined Colors\\Color Number 3\\", "Name"), "Sea")
            << "empty levels are skipped";
        // Lookups stay in the named section: the value is two levels further down and must not be
        // found from above.
        EXPECT_EQ(p->GetProfileString("Colors", "Name", "absent"), "absent");
        EXPECT_EQ(p->GetProfileInt("Colors\\User Defined Colors", "Color Count", 0), 4);
        EXPECT_TRUE(p->SectionExists("Colors\\User Defined Colors"));
        // A subsection is known by its full path; leaving out the middle level does not find it.
        EXPECT_FALSE(p->SectionExists("Colors\\Color Number 3"));
        EXPECT_EQ(p->SubSections(""), (Names{"Colors", "Templates"}));
        EXPECT_EQ(p->SubSections("Colors"), (Names{"User Defined Colors"}));
        EXPECT_EQ(p->SubSections("Colors\\User Defined Colors"), (Names{"Color Number 3"}));
        EXPECT_EQ(p->Keys("Colors"), (Names{"Current Light Color"}));
        EXPECT_EQ(p->Keys(color3), (Names{"Name"}));
        // The names come in sorted order, not in the order written, which was A/B, then the dots,
        // then 100%2F.
        EXPECT_EQ(p->SubSections("Templates"), (Names{"..", "100%2F", "A/B"}));
        EXPECT_EQ(p->GetProfileString("Templates\\A/B", "Filename"), "one");
        EXPECT_EQ(p->GetProfileString("Templates\\..", "Filename"), "two");
        EXPECT_EQ(p->GetProfileString("Templates\\100%2F", "a/b"), "three");
        EXPECT_EQ(p->GetProfileString("Templates\\100%2F", " x = y"), "four");
        EXPECT_EQ(p->Keys("Templates\\100%2F"), (Names{" x = y", "a/b"}));
        // A slash within a name and a backslash between levels must stay distinct, or this lookup
        // would reach the value stored under A/B.
        EXPECT_EQ(p->GetProfileString("Templates\\A\\B", "Filename", "none"), "none");
        EXPECT_TRUE(p->SubSections("Missing").empty());
        EXPECT_TRUE(p->Keys("Missing").empty());
    }
}

TEST_F(ProfileTest, DeletingASectionTakesItsWholeTree)
{
    platform::Profile profile(file);
    for (unsigned i = 0; i < 3; ++i) {
        // Each palette has a value and a level below it, so the deletion has to go through more
        // than the direct children.
        const std::string section = "Palettes\\Palette Number " + std::to_string(i);
        ASSERT_TRUE(profile.WriteProfileString(section, "Name", "P" + std::to_string(i)));
        ASSERT_TRUE(profile.WriteProfileInt(section + "\\Deeper", "Count", 1));
    }
    ASSERT_TRUE(profile.WriteProfileInt("Palettes", "Palette Count", 3));
    // A neighbouring section that must come through the deletion untouched.
    ASSERT_TRUE(profile.WriteProfileInt("Colors", "Current Material Group", 5));

    EXPECT_TRUE(profile.DeleteSection("Palettes"));
    EXPECT_TRUE(profile.DeleteSection("Palettes")) << "deleting what is gone succeeds";
    EXPECT_FALSE(profile.DeleteSection("")) << "the whole profile is no section";

    const platform::Profile reopened(file);
    const platform::Profile& current = profile;
    for (const platform::Profile* p : {&current, &reopened}) {
        EXPECT_FALSE(p->SectionExists("Palettes"));
        EXPECT_FALSE(p->SectionExists("Palettes\\Palette Number 1\\Deeper"));
        EXPECT_EQ(p->GetProfileString("Palettes\\Palette Number 1", "Name", "gone"), "gone");
        EXPECT_EQ(p->GetProfileInt("Palettes", "Palette Count", 0), 0);
        EXPECT_EQ(p->GetProfileInt("Colors", "Current Material Group", 0), 5);
        EXPECT_EQ(p->SubSections(""), (Names{"Colors"}));
    }
}

TEST_F(ProfileTest, DeletingTheLastValueKeepsTheSection)
{
    platform::Profile profile(file);
    ASSERT_TRUE(profile.WriteProfileInt("Tip", "StartUp", 1));
    EXPECT_TRUE(profile.DeleteValue("Tip", "StartUp"));
    // Deleting is judged by the result: a value already gone, or one in a section that never
    // existed, counts as success. The check on "Nowhere" below shows that asking does not create
    // the section.
    EXPECT_TRUE(profile.DeleteValue("Tip", "StartUp"));
    EXPECT_TRUE(profile.DeleteValue("Nowhere", "Nothing"));
    const platform::Profile reopened(file);
    const platform::Profile& current = profile;
    for (const platform::Profile* p : {&current, &reopened}) {
        EXPECT_EQ(p->GetProfileInt("Tip", "StartUp", -1), -1);
        // The empty section has to be found by the fresh reader as well, so it must have a form in
        // the file even without values.
        EXPECT_TRUE(p->SectionExists("Tip"));
        EXPECT_TRUE(p->Keys("Tip").empty());
        EXPECT_FALSE(p->SectionExists("Nowhere"));
    }
}

TEST_F(ProfileTest, WritesReplaceTheFileInsteadOfRewritingIt)
{
    platform::Profile profile(file);
    // The first write creates the file, giving the next one something to replace.
    ASSERT_TRUE(profile.WriteProfileString("Tip", "TimeStamp", "first"));
    // Keep the old file open so that its inode cannot be reused by the new one.
    std::ifstream old(file);
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    ASSERT_TRUE(profile.WriteProfileString("Tip", "TimeStamp", "second"));
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    // A different inode shows that a new file took over the name. Writing into the existing file
    // would have kept the number, and a crash halfway could have left it cut short.
    EXPECT_NE(before.st_ino, after.st_ino);
    std::string line;
    bool oldHasFirst = false;
    // The stream was opened before the second write and still refers to the replaced file, so it
    // must find the first text there.
    while (std::getline(old, line))
        oldHasFirst |= line.find("first") != std::string::npos;
    EXPECT_TRUE(oldHasFirst) << "the old file stays whole until it is replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "no temporary file is left behind";
}

TEST_F(ProfileTest, LocationsFollowKorvaneHomeThenXdg)
{
    {
        const EnvVar home("KORVANE_HOME", dir.Path().c_str());
        EXPECT_EQ(platform::ProfilePath(), dir / "config" / "Korvane.ini");
        EXPECT_EQ(platform::LibraryRoot(), dir / "data");

        // The shared profile has to be reopened after the environment changes so that it uses the
        // new location.
        platform::Profile::Reopen();
        EXPECT_EQ(platform::Profile::Current().File(), file);
        ASSERT_TRUE(platform::Profile::Current().WriteProfileString("Settings\\Folders", "Files", "/docs"));
        EXPECT_EQ(platform::Profile(file).GetProfileString("Settings\\Folders", "Files"), "/docs");
    }
    {
        // Unset explicitly, since a value from the surrounding environment would win over the XDG
        // variables tested here.
        const EnvVar home("KORVANE_HOME", nullptr);
        const EnvVar user("HOME", "/home/someone");
        struct Case {
            const char* config;
            const char* data;
            std::filesystem::path profile;
            std::filesystem::path library;
        };
        // Unset, empty and relative values all fall back to the folders below HOME; an absolute
        // path is used, with the program's folder added.
        const Case cases[] = {
            {"/xdg/config", "/xdg/data", "/xdg/config/Korvane/Korvane.ini", "/xdg/data/Korvane"},
            {nullptr, nullptr, "/home/someone/.config/Korvane/Korvane.ini", "/home/someone/.local/share/Korvane"},
            {"", "", "/home/someone/.config/Korvane/Korvane.ini", "/home/someone/.local/share/Korvane"},
            {"relative", "relative", "/home/someone/.config/Korvane/Korvane.ini", "/home/someone/.local/share/Korvane"},
        };
        for (const Case& c : cases) {
            // Both guards end with each pass, so no case inherits the variables of the one before.
            const EnvVar config("XDG_CONFIG_HOME", c.config);
            const EnvVar data("XDG_DATA_HOME", c.data);
            EXPECT_EQ(platform::ProfilePath(), c.profile);
            EXPECT_EQ(platform::LibraryRoot(), c.library);
        }
    }
    // Runs after the guards have restored the environment; without it the shared profile would
    // stay on this test's temporary file for later tests.
    platform::Profile::Reopen();
}

namespace {

// Counts the toolkit's assertions while it lives, instead of letting them stop the test.
class AssertionCounter {
public:
    // Setting a handler returns the previous one, which is kept for the destructor to put back.
    AssertionCounter() { m_old = wxSetAssertHandler(&Count); }
    ~AssertionCounter() { wxSetAssertHandler(m_old); }
    // Static because the toolkit calls a plain function that has no object to store into. The list
    // outlives the counter and adds up over several of them, so a test clears it before use.
    static inline std::vector<std::string> s_failed;

private:
    static void Count(const wxString& file, int line, const wxString&, const wxString& condition, const wxString&)
    {
        s_failed.push_back(file.utf8_string() + ":" + std::to_string(line) + " " + condition.utf8_string());
    }
    wxAssertHandler_t m_old = nullptr;
};

} // namespace

// A profile damaged by hand or by a crash reads with the damage left out and every other
// value kept, without one toolkit assertion; the next write keeps what was read, and a
// line left out is damage: the file as it was is kept beside the profile first.
TEST_F(ProfileTest, DamagedFilesReadWhatTheyHoldWithoutAssertions)
{
    // Sections are written with slashes in the file text but asked for with backslashes, as
    // elsewhere in the interface.
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::tuple<std::string, std::string, std::string>> values; // section, key, value
        std::vector<std::pair<std::string, Names>> keys; // section, every key it holds
        Names damage;
    };
    // Repeated headers are merged, not damage: case, empty levels, "." and ".." are resolved, so
    // [c/d/../e] and [c//e] both become c\e. Damage is noted by section and key when the value is
    // unreadable, and as a count of lines when no key can be named. The text with a NUL is given
    // its length, 28 bytes, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"a group again after its subgroup", "[a]\nx=1\n[a/b]\ny=2\n[a]\nz=3\n",
         {{"a", "x", "1"}, {"a\\b", "y", "2"}, {"a", "z", "3"}}, {{"a", {"x", "z"}}, {"a\\b", {"y"}}}, {}},
        {"a group twice in other spellings", "[Colors]\nx=1\n[colors/]\ny=2\n[./COLORS]\nz=3\n[c/d/../e]\nw=4\n[c//e]\nv=5\n",
         {{"Colors", "y", "2"}, {"c\\e", "w", "4"}}, {{"Colors", {"x", "y", "z"}}, {"c\\e", {"v", "w"}}}, {}},
        {"a value without a name", "[a]\n=1\n  = 2\nk=3\n", {{"a", "k", "3"}}, {{"a", {"k"}}},
         {"2 lines that could not be read as a setting"}},
        {"headers of the top level", "top=1\n[a]\nx=1\n[]\nagain=2\n[/]\nthird=3\n",
         {{"", "top", "1"}, {"", "again", "2"}, {"a", "x", "1"}}, {{"", {"again", "third", "top"}}, {"a", {"x"}}}, {}},
        {"bytes that are not UTF-8 and a NUL", std::string("[a]\nbad=\xFF\xFE\nnul=a\0b\nk=\xC3\xA9\n\xFF=1\n", 28),
         {{"a", "k", "\xC3\xA9"}}, {{"a", {"k"}}}, {"[a] bad", "[a] nul", "1 line that could not be read as a setting"}},
        {"a byte order mark and carriage returns", "\xEF\xBB\xBF[a]\r\nx=1\r\ry=2\r\n",
         {{"a", "x", "1"}, {"a", "y", "2"}}, {{"a", {"x", "y"}}}, {}},
        {"a header without its end", "[a]\nx=1\n[b\ny=2\n", {{"a", "y", "2"}}, {{"a", {"x", "y"}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        // An earlier case may have left its copy, which would make a case without damage seem to
        // have made one.
        std::filesystem::remove(file.string() + ".damaged");
        AssertionCounter::s_failed.clear();
        {
            // Installed before the profile is built, since parsing happens in the constructor and
            // could already raise assertions.
            const AssertionCounter counter;
            platform::Profile profile(file);
            auto check = [&](const platform::Profile& p) {
                for (const auto& [section, key, value] : c.values)
                    EXPECT_EQ(p.GetProfileString(section, key, "missing"), value) << section << " " << key;
                for (const auto& [section, keys] : c.keys)
                    EXPECT_EQ(p.Keys(section), keys) << section;
            };
            check(profile);
            // Checked after the reads above, so it also shows that reading the good values added
            // no notes.
            EXPECT_EQ(profile.Damage(), c.damage);
            // The first write is the moment at which a damaged file is copied aside; a sound one
            // gets no copy.
            ASSERT_TRUE(profile.WriteProfileString("Added", "k", "v"));
            const platform::Profile reread(file);
            check(reread);
            EXPECT_EQ(reread.GetProfileString("Added", "k"), "v");
            std::ifstream kept(profile.DamagedCopy(), std::ios::binary);
            EXPECT_EQ(kept.is_open(), !c.damage.empty());
            if (kept) {
                // Compared byte for byte, including the NUL and the invalid bytes, so the copy
                // must come from the raw file and not from the parsed values.
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
            }
        }
        // Comparing with an empty list, rather than checking its size, prints the failed
        // conditions. The counter is already gone here; its static list remains.
        EXPECT_EQ(AssertionCounter::s_failed, std::vector<std::string>{});
    }
}

// A value that is there but cannot be read, or lies outside its range, is damage; an
// absent one is not. The file as it was is kept once, before the first write, and a
// write is refused when it cannot be kept.
TEST_F(ProfileTest, DamageIsNotedAndTheFileKeptBeforeItIsWritten)
{
    std::filesystem::create_directories(file.parent_path());
    // Line by line the text is sound; the faults show only when a value is read as a number or
    // checked against a range.
    const std::string text = "[s]\nnumber=12\nword=abc\nempty=\nfar=4000\n"
                             "[list]\nCount=9\nItem 0=a\nItem 2=b\nItem 02=c\nItem 300000000=d\n";
    std::ofstream(file, std::ios::binary) << text;
    platform::Profile profile(file);
    EXPECT_EQ(profile.GetProfileInt("s", "number", 0), 12);
    EXPECT_EQ(profile.GetProfileInt("s", "missing", 5), 5);
    EXPECT_EQ(profile.GetProfileInt("s", "number", 0, 0, 128), 12);
    EXPECT_TRUE(profile.Damage().empty());
    // The last two arguments are the allowed range: 4000 lies outside 0 to 128, so the default
    // comes back and the key is noted.
    EXPECT_EQ(profile.GetProfileInt("s", "far", 0, 0, 128), 0);
    EXPECT_EQ(profile.GetProfileInt("s", "word", 7), 7);
    EXPECT_EQ(profile.GetProfileInt("s", "empty", 7), 7);
    // A second read of the same bad value; the list below holds "[s] word" once, so notes are not
    // repeated.
    EXPECT_EQ(profile.GetProfileInt("s", "word", 7), 7);
    // Only the entries there are, in the program's spelling; a count below them is damage.
    EXPECT_EQ(profile.NumberedValues("list", "Item "), (std::vector<int>{0, 2, 300000000}));
    // The file says 9 while three entries were found, and the mismatch is noted under the count's
    // own key. "Item 02" was left out of the three because 2 is spelled without a leading zero;
    // the gap at 1 is not filled in.
    profile.CheckCount("list", "Count", 3);
    EXPECT_EQ(profile.Damage(), (Names{"[s] far", "[s] word", "[s] empty", "[list] Count"}));

    ASSERT_TRUE(profile.WriteProfileInt("s", "word", 1));
    std::ifstream first(profile.DamagedCopy(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), text);
    // Kept once: later writes leave the copy alone.
    std::ofstream(profile.DamagedCopy(), std::ios::trunc) << "mine";
    ASSERT_TRUE(profile.WriteProfileInt("s", "word", 2));
    std::ifstream second(profile.DamagedCopy(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), "mine");

    // Reading the sound file again notes nothing; a copy that cannot be made stops the
    // write, so the damaged file stays as it is.
    profile.Open(file);
    // Opening starts a new list of notes. The texts under "far" and "empty" count again only once
    // they are read as numbers.
    EXPECT_EQ(profile.Damage(), Names{});
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::filesystem::remove(profile.DamagedCopy());
    // A folder with something in it cannot be overwritten or removed like a file, so the copy is
    // bound to fail. The earlier copy had to go first, as a folder cannot be made where a file
    // stands.
    std::filesystem::create_directories(profile.DamagedCopy() / "in the way");
    profile.Open(file);
    // This read notes the damage. Without it the profile would have no reason to make a copy, and
    // the write below would not be refused.
    EXPECT_EQ(profile.GetProfileInt("s", "word", 7), 7);
    EXPECT_FALSE(profile.WriteProfileInt("s", "word", 1));
    std::ifstream unchanged(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(unchanged), {}), text);
}
