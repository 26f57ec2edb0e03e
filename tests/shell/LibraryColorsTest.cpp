// The colour side of the libraries: palette records in the profile, the built-in colour
// groups and palettes checked against values worked out by hand, and the colours kept
// in the profile from one run to the next.
#include "color/CNamedColorGroup.h"
#include "colors/CColorPalette.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/ProfileInTempDir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Starts the colours once the base class has set up the profile, and frees them before the base
// class takes it down. The globals are shared by all tests, so each test must leave them freed.
class LibraryColors : public test::ProfileInTempDir {
protected:
    void SetUp() override
    {
        test::ProfileInTempDir::SetUp();
        Start();
    }
    void TearDown() override
    {
        theApp.FreeColors();
        test::ProfileInTempDir::TearDown();
    }
    // What a program start does with the colours.
    static void Start()
    {
        // After both steps the built-in palettes stand at indexes 0 to 7 and those from the
        // profile follow from 8, which is why the tests below look for the first user palette at
        // 8.
        theApp.InitializeColors();
        theApp.LoadColors();
    }
    // A program end followed by the next start.
    static void Restart()
    {
        // Saving has to come first: once FreeColors has run, the colours to be written are gone.
        theApp.SaveColors();
        theApp.FreeColors();
        Start();
    }
    // A negative index becomes a huge size_t in the cast, so at() throws for it as it does for one
    // past the end.
    static CNamedColorGroup& Group(int index) { return *g_colorGroups.at(static_cast<std::size_t>(index)); }
    // A missing name is reported as a failure and element 0 is returned in its place, so the test
    // goes on to its other checks without using a bad index. The group must therefore not be
    // empty.
    static const CNamedColor& ColorNamed(int group, const std::string& name)
    {
        const int index = Group(group).FindName(name);
        EXPECT_GE(index, 0) << name;
        return *Group(group).GetElement(index < 0 ? 0 : index);
    }
    // The profile file's text, with the INI file's escaped spaces ("\\ ") as spaces.
    std::string ProfileText() const
    {
        // Reads the file on disk and not the profile object, so a test sees what was really
        // written.
        std::ifstream in(platform::Profile::Current().File());
        std::stringstream stream;
        stream << in.rdbuf();
        std::string text = stream.str();
        for (std::size_t at = text.find("\\ "); at != std::string::npos; at = text.find("\\ ", at))
            text.erase(at, 1);
        return text;
    }
};

// An aggregate, so expected colours can be written as brace lists in the calls below.
struct Rgba {
    float red, green, blue, alpha;
};

// Compares with EXPECT_FLOAT_EQ, which allows 4 units in the last place; that absorbs rounding in
// products such as 0.75 * 0.4 but still tells kThird from 1.0f / 3.0f.
void ExpectColor(const CColor& color, Rgba expected, const std::string& what)
{
    EXPECT_FLOAT_EQ(color.GetRed(), expected.red) << what;
    EXPECT_FLOAT_EQ(color.GetGreen(), expected.green) << what;
    EXPECT_FLOAT_EQ(color.GetBlue(), expected.blue) << what;
    EXPECT_FLOAT_EQ(color.GetAlpha(), expected.alpha) << what;
}

// Given by its bits because it lies 12 units in the last place below 1.0f / 3.0f, whose bits are
// 0x3EAAAAAB. Writing the division here would make the ambient checks fail.
const float kThird = std::bit_cast<float>(std::uint32_t{0x3EAAAA9F});

} // namespace

TEST(ColorPalette, RecordEdgeCases)
{
    // This test does not use the fixture, so it sets up a profile of its own. The profile has to
    // be reopened after the variable is set to take up the new directory.
    test::TempDir home;
    setenv("KORVANE_HOME", home.Path().c_str(), 1);
    platform::Profile::Reopen();

    // A palette number the profile does not hold.
    CColorPalette missing(3, "Kept");
    missing.SetColor(0x123456, 0);
    // A failed load returns 0 and still renames the palette, so the old name "Kept" is lost while
    // the entries stay.
    EXPECT_EQ(missing.Load(7), 0);
    EXPECT_EQ(missing.GetName(), "Invalid Palette");
    EXPECT_EQ(missing.GetColor(0), 0x123456u) << "a count of 0 leaves the entries";
    // The unsigned argument picks the constructor that reads the palette of that number from the
    // profile; an int with a name makes a new palette instead.
    const CColorPalette fromProfile(7u);
    EXPECT_EQ(fromProfile.GetName(), "Invalid Palette");
    EXPECT_EQ(fromProfile.GetCount(), 0);
    EXPECT_EQ(fromProfile.IsEditable(), 1);

    // An empty palette writes nothing; three entries write five values.
    const CColorPalette empty(0, "Empty");
    EXPECT_EQ(empty.Save(0), 0);
    EXPECT_FALSE(platform::Profile::Current().SectionExists("Palettes\\Palette Number 0"));
    // Entry 2 is deliberately left unset, to show below that an untouched entry is saved and read
    // back as white.
    CColorPalette three(3, "Three");
    three.SetColor(0x0000FF, 0);
    three.SetColor(0x00FF00, 1);
    EXPECT_EQ(three.Save(2), 1);
    const auto keys = platform::Profile::Current().Keys("Palettes\\Palette Number 2");
    // The count, three colours and the name make the five values. The comparison is also one of
    // order, which here is alphabetical.
    EXPECT_EQ(keys, (std::vector<std::string>{"Color Count", "Color Number 0", "Color Number 1", "Color Number 2", "Name"}));
    const CColorPalette reread(2u);
    EXPECT_EQ(reread.GetName(), "Three");
    ASSERT_EQ(reread.GetCount(), 3);
    EXPECT_EQ(reread.GetColor(0), 0x0000FFu);
    EXPECT_EQ(reread.GetColor(1), 0x00FF00u);
    EXPECT_EQ(reread.GetColor(2), 0xFFFFFFu) << "new entries are white";

    // Resizing keeps the first entries and adds white ones; out-of-range reads are black.
    struct Case {
        int from, to;
    };
    // The three cases shrink, grow and empty a palette. Entries are filled with i + 1, so no kept
    // entry is 0 and none can be mistaken for the black of an out-of-range read.
    for (const Case c : {Case{256, 4}, Case{4, 6}, Case{4, 0}}) {
        CColorPalette palette(c.from, "P");
        for (int i = 0; i < c.from; ++i)
            palette.SetColor(static_cast<std::uint32_t>(i + 1), i);
        palette.SetSize(c.to);
        ASSERT_EQ(palette.GetCount(), c.to);
        // For 4 to 6, entries 0 to 3 must read 1 to 4 and entries 4 and 5 must be white.
        for (int i = 0; i < c.to; ++i)
            EXPECT_EQ(palette.GetColor(i), i < c.from ? static_cast<std::uint32_t>(i + 1) : 0xFFFFFFu)
                << c.from << " to " << c.to << " entry " << i;
        EXPECT_EQ(palette.GetColor(-1), 0u);
        // The count itself is the first index out of range. Reading there gives 0, and writing
        // there or at -1 is refused with the result 0.
        EXPECT_EQ(palette.GetColor(c.to), 0u);
        EXPECT_EQ(palette.SetColor(1, c.to), 0);
        EXPECT_EQ(palette.SetColor(1, -1), 0);
    }

    // Copies are whole and independent.
    CColorPalette copy(three);
    // Changes the copy's red entry to black; if the two shared their entries, the original would
    // turn black as well.
    copy.SetColor(0, 0);
    EXPECT_EQ(three.GetColor(0), 0x0000FFu);
    copy = three;
    EXPECT_EQ(copy.GetColor(0), 0x0000FFu);
    EXPECT_EQ(copy.GetName(), "Three");
    // Undone while the temporary directory still exists, and reopened so that later tests do not
    // work on this test's profile.
    unsetenv("KORVANE_HOME");
    platform::Profile::Reopen();
}

TEST_F(LibraryColors, BuiltInGroupsAreTheHandComputedColours)
{
    // An assertion and not an expectation, because Group() throws for an index the list does not
    // have.
    ASSERT_EQ(g_colorGroups.size(), 13u);
    const char* names[] = {"Glossy Rainbow Colors", "Semi Gloss Rainbow Colors", "Flat Rainbow Colors",
                           "Specular Rainbow Colors", "Transparent Rainbow Colors", "Red Colors", "Green Colors",
                           "Blue Colors", "Yellow Colors", "Magenta Colors", "Cyan Colors", "Gray Colors",
                           "User Defined Colors"};
    // 24 hues in steps of 15 with 4 saturations make 96, 5 levels in 3 variants make 15, and 11
    // levels in 4 variants make 44. The user's group starts empty.
    const int sizes[] = {96, 96, 96, 96, 96, 15, 15, 15, 15, 15, 15, 44, 0};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(Group(i).GetName(), names[i]);
        EXPECT_EQ(Group(i).GetSize(), sizes[i]) << names[i];
        // Only the last group, the user's, bears a number other than 0.
        EXPECT_EQ(Group(i).GetGroupNumber(), i == 12 ? 1000u : 0u) << names[i];
    }
    EXPECT_EQ(g_userColorGroupIndex, 12);

    // Rainbow colours by position: hue 0 saturation 25 first; hue 120 saturation 100 is
    // (120 / 15) * 4 + 3 = 35; hue 15 saturation 25 is 4; hue 240 saturation 75 is 66.
    struct Named {
        int group, index;
        const char* name;
    };
    // Hue 0 is blue, 120 red and 240 green. The numbers in a name can differ from the components:
    // element 0 is named R37 but its diffuse red is 38 * 0.01f, as checked further down.
    for (const Named n : {Named{0, 0, "Glossy - R37 G37 B62"}, Named{0, 35, "Glossy - R100 G0 B0"},
                          Named{3, 35, "Specular - R25 G0 B0"}, Named{0, 4, "Glossy - R43 G37 B62"},
                          Named{0, 66, "Glossy - R12 G87 B12"}, Named{1, 0, "Semi Gloss - R37 G37 B62"},
                          Named{4, 35, "Transparent - R100 G0 B0"}, Named{2, 35, "Flat - R100 G0 B0"}})
        EXPECT_EQ(Group(n.group).GetElement(n.index)->GetName(), n.name);

    // Pure red: ambient by the single-precision third, specular capped at 1.
    const CNamedColor& red = *Group(0).GetElement(35);
    ExpectColor(red.GetAmbientColor(), {kThird, 0, 0, 1}, "glossy ambient");
    // Makes sure kThird itself has not become the ordinary third, which would make the check above
    // prove less.
    EXPECT_NE(red.GetAmbientColor().GetRed(), 1.0f / 3.0f);
    ExpectColor(red.GetDiffuseColor(), {1, 0, 0, 1}, "glossy diffuse");
    ExpectColor(red.GetSpecularColor(), {1, 0, 0, 1}, "glossy specular");
    ExpectColor(red.GetEmissionColor(), {0, 0, 0, 1}, "glossy emission");
    EXPECT_EQ(red.GetShininess(), 128.0f);
    EXPECT_EQ(Group(1).GetElement(35)->GetShininess(), 64.0f);
    // The same pure red in the specular variant: a black ambient, a quarter of the colour as
    // diffuse, which is also the R25 of its name, and the full colour as specular.
    const CNamedColor& specularRed = *Group(3).GetElement(35);
    ExpectColor(specularRed.GetAmbientColor(), {0, 0, 0, 1}, "specular ambient");
    ExpectColor(specularRed.GetDiffuseColor(), {0.25f, 0, 0, 1}, "specular diffuse");
    ExpectColor(specularRed.GetSpecularColor(), {1, 0, 0, 1}, "specular specular");
    // V = 38 is 38 * 0.01f in single precision; the specular doubles it.
    const CNamedColor& first = *Group(0).GetElement(0);
    ExpectColor(first.GetDiffuseColor(), {38 * 0.01f, 38 * 0.01f, 62 * 0.01f, 1}, "first diffuse");
    // Red and green double from 0.38 to 0.76; blue would double from 0.62 to 1.24 and is held at
    // 1.
    ExpectColor(first.GetSpecularColor(), {0.76f, 0.76f, 1, 1}, "first specular");
    // Walks the flat and transparent groups together, since both have 96 elements in the same
    // order. Transparency sits in the diffuse alpha, while the ambient alpha stays 1.
    for (int i = 0; i < 96; ++i) {
        const CNamedColor& flat = *Group(2).GetElement(i);
        ExpectColor(flat.GetSpecularColor(), {0, 0, 0, 1}, flat.GetName());
        EXPECT_EQ(flat.GetShininess(), 0.0f);
        EXPECT_FLOAT_EQ(Group(4).GetElement(i)->GetDiffuseColor().GetAlpha(), 0.5f);
        EXPECT_FLOAT_EQ(Group(4).GetElement(i)->GetAmbientColor().GetAlpha(), 1.0f);
    }

    // Shade groups: five levels in each variant, glossy first.
    std::vector<std::string> redNames;
    for (int i = 0; i < Group(5).GetSize(); ++i)
        redNames.push_back(Group(5).GetElement(i)->GetName());
    std::vector<std::string> expected;
    // Glossy takes positions 0 to 4, semi gloss 5 to 9 and flat 10 to 14. The profile test below
    // relies on this order: its element 2 is "60% Red - Glossy".
    for (const char* variant : {"Glossy", "Semi Gloss", "Flat"})
        for (int percent = 20; percent <= 100; percent += 20)
            expected.push_back(std::to_string(percent) + "% Red - " + variant);
    EXPECT_EQ(redNames, expected);
    // In the shade groups diffuse is three quarters of the level and ambient one quarter. 40% red
    // therefore has a diffuse of 0.75 * 0.4 = 0.3, and 60% cyan has 0.45 in green and blue.
    const CNamedColor& flatRed = ColorNamed(5, "100% Red - Flat");
    ExpectColor(flatRed.GetAmbientColor(), {0.25f, 0, 0, 1}, "flat red ambient");
    ExpectColor(flatRed.GetDiffuseColor(), {0.75f, 0, 0, 1}, "flat red diffuse");
    ExpectColor(flatRed.GetSpecularColor(), {1, 0, 0, 1}, "flat red specular");
    EXPECT_EQ(flatRed.GetShininess(), 0.0f);
    const CNamedColor& glossyRed = ColorNamed(5, "40% Red - Glossy");
    ExpectColor(glossyRed.GetDiffuseColor(), {0.3f, 0, 0, 1}, "40% red diffuse");
    // The highlight depends on the variant: white for glossy and half grey for semi gloss,
    // whatever the colour, whereas flat red keeps a red one.
    ExpectColor(glossyRed.GetSpecularColor(), {1, 1, 1, 1}, "glossy specular is white");
    EXPECT_EQ(glossyRed.GetShininess(), 128.0f);
    const CNamedColor& semiCyan = ColorNamed(10, "60% Cyan - Semi Gloss");
    ExpectColor(semiCyan.GetDiffuseColor(), {0, 0.45f, 0.45f, 1}, "semi gloss cyan diffuse");
    ExpectColor(semiCyan.GetSpecularColor(), {0.5f, 0.5f, 0.5f, 1}, "semi gloss specular");
    EXPECT_EQ(semiCyan.GetShininess(), 64.0f);

    // The position is variant * 11 + percent / 10, so 22 opens the third variant, specular, and 43
    // = 3 * 11 + 10 is the last flat grey.
    EXPECT_EQ(Group(11).GetElement(0)->GetName(), "0% Gray - Glossy");
    EXPECT_EQ(Group(11).GetElement(10)->GetName(), "100% Gray - Glossy");
    EXPECT_EQ(Group(11).GetElement(22)->GetName(), "0% Gray - Specular");
    EXPECT_EQ(Group(11).GetElement(43)->GetName(), "100% Gray - Flat");
    // At 0% each part is black, but alpha must stay 1.
    const CNamedColor& black = ColorNamed(11, "0% Gray - Flat");
    for (const CColor& part :
         {black.GetAmbientColor(), black.GetDiffuseColor(), black.GetSpecularColor(), black.GetEmissionColor()})
        ExpectColor(part, {0, 0, 0, 1}, "0% gray flat");
    const CNamedColor& white = ColorNamed(11, "100% Gray - Flat");
    ExpectColor(white.GetAmbientColor(), {0.25f, 0.25f, 0.25f, 1}, "100% gray ambient");
    ExpectColor(white.GetDiffuseColor(), {0.75f, 0.75f, 0.75f, 1}, "100% gray diffuse");
    ExpectColor(white.GetSpecularColor(), {1, 1, 1, 1}, "100% gray specular");
    // Even at 30% the specular variant has a black ambient and a white highlight, so neither
    // follows the grey level as the flat variant's do.
    const CNamedColor& specularGray = ColorNamed(11, "30% Gray - Specular");
    ExpectColor(specularGray.GetAmbientColor(), {0, 0, 0, 1}, "specular gray ambient");
    ExpectColor(specularGray.GetSpecularColor(), {1, 1, 1, 1}, "specular gray specular");
}

TEST_F(LibraryColors, BuiltInPalettes)
{
    ASSERT_EQ(g_colorPalettes.size(), 8u);
    // An index, not a count: palettes after 7 are the user's.
    EXPECT_EQ(g_lastBuiltInPalette, 7);
    const char* names[] = {"Rainbow Palette", "Red Palette",     "Green Palette", "Blue Palette",
                           "Yellow Palette",  "Magenta Palette", "Cyan Palette",  "Gray Palette"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_colorPalettes[static_cast<std::size_t>(i)]->GetName(), names[i]);
        EXPECT_EQ(g_colorPalettes[static_cast<std::size_t>(i)]->GetCount(), 256);
        EXPECT_EQ(g_colorPalettes[static_cast<std::size_t>(i)]->IsEditable(), 0);
    }
    const CColorPalette& rainbow = *g_colorPalettes[0];
    // The index packs the colour: three low bits of red, three of green and two high bits of blue.
    // 7 is 0b00'000'111, red 7 * 255 / 7 = 255; 192 is 0b11'000'000, blue 3 * 255 / 3 = 255.
    EXPECT_EQ(rainbow.GetColor(7), 0x0000FFu) << "pure red";
    EXPECT_EQ(rainbow.GetColor(192), 0xFF0000u) << "pure blue at 255";
    EXPECT_EQ(rainbow.GetColor(255), 0xFFFFFFu);
    // Entry 83 = 0b01'010'011: red 3 * 255 / 7 = 109, green 2 * 255 / 7 = 72, blue 85.
    EXPECT_EQ(rainbow.GetColor(83), 109u | (72u << 8) | (85u << 16));
    // In a palette of one colour, entry n has the value n in each component the colour uses, with
    // red in the low byte. The leading 0 stands for the rainbow palette, which the loop skips by
    // starting at 1.
    const std::uint32_t at100[] = {0, 100, 100u << 8, 100u << 16, 100 | (100u << 8), 100 | (100u << 16),
                                   (100u << 8) | (100u << 16), 100 | (100u << 8) | (100u << 16)};
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ(g_colorPalettes[static_cast<std::size_t>(i)]->GetColor(100), at100[i]) << names[i];
}

TEST_F(LibraryColors, FirstStartAndRoundTripThroughTheProfile)
{
    // A first start with an empty profile.
    EXPECT_EQ(g_colorPalettes.size(), 8u);
    // -1 means nothing is chosen. The palette and the user's colour start that way, while
    // materials and lights start at the first colour of the first group.
    EXPECT_EQ(g_currentPalette, -1);
    EXPECT_EQ(g_currentMaterialGroup, 0);
    EXPECT_EQ(g_currentMaterialColor, 0);
    EXPECT_EQ(g_currentLightGroup, 0);
    EXPECT_EQ(g_currentLightColor, 0);
    EXPECT_EQ(g_currentUserColor, -1);
    for (std::uint32_t color : g_customColors)
        EXPECT_EQ(color, 0u);

    // The user's palettes, colours, custom colours and choices come back.
    for (int i = 0; i < 2; ++i) {
        // The global list holds bare pointers and owns them, so the palette is not deleted here.
        // The two new ones land at indexes 8 and 9.
        auto* palette = new CColorPalette(3, "Mine " + std::to_string(i));
        palette->SetEditable(1);
        // Only entry 1 is set, with a different value in each palette, so a mix-up of the two
        // would show; entry 0 must come back white.
        palette->SetColor(0x010203u + static_cast<std::uint32_t>(i), 1);
        g_colorPalettes.push_back(palette);
    }
    // Starts from "60% Red - Glossy", whose diffuse red is 0.75 * 0.6 = 0.45, the value looked for
    // after the restart.
    CNamedColor mine(Group(5).GetAt(2));
    mine.SetName("My Red");
    Group(g_userColorGroupIndex).Add(mine);
    CNamedColor other(Group(11).GetAt(5));
    other.SetName("My Gray");
    Group(g_userColorGroupIndex).Add(other);
    g_customColors[0] = 0x0000FF;
    g_customColors[15] = 0xABCDEF;
    // Each choice is within the range of its list and differs from its default, so it would not be
    // mended on loading and a lost value would be noticed.
    g_currentPalette = 9;
    g_currentMaterialGroup = 3;
    g_currentMaterialColor = 17;
    g_currentLightGroup = 11;
    g_currentLightColor = 4;
    g_currentUserColor = 1;
    Restart();

    ASSERT_EQ(g_colorPalettes.size(), 10u);
    for (int i = 0; i < 2; ++i) {
        const CColorPalette& palette = *g_colorPalettes[static_cast<std::size_t>(8 + i)];
        EXPECT_EQ(palette.GetName(), "Mine " + std::to_string(i));
        EXPECT_EQ(palette.IsEditable(), 1);
        EXPECT_EQ(palette.GetCount(), 3);
        EXPECT_EQ(palette.GetColor(1), 0x010203u + static_cast<std::uint32_t>(i));
        EXPECT_EQ(palette.GetColor(0), 0xFFFFFFu);
    }
    const CNamedColorGroup& user = Group(g_userColorGroupIndex);
    ASSERT_EQ(user.GetSize(), 2);
    EXPECT_EQ(user.GetElement(0)->GetName(), "My Red");
    // The colour came from a group numbered 0; added to the user's group and read back, it bears
    // that group's number.
    EXPECT_EQ(user.GetElement(0)->GetColorGroup(), 1000u);
    // The profile stores components as whole hundredths, so 0.45 may come back one hundredth off;
    // the tolerance is just above that.
    EXPECT_NEAR(user.GetElement(0)->GetDiffuseColor().GetRed(), 0.45f, 0.011f);
    EXPECT_EQ(user.GetElement(1)->GetName(), "My Gray");
    EXPECT_EQ(g_customColors[0], 0x0000FFu);
    EXPECT_EQ(g_customColors[15], 0xABCDEFu);
    EXPECT_EQ(g_customColors[7], 0u);
    EXPECT_EQ(g_currentPalette, 9);
    EXPECT_EQ(g_currentMaterialGroup, 3);
    EXPECT_EQ(g_currentMaterialColor, 17);
    EXPECT_EQ(g_currentLightGroup, 11);
    EXPECT_EQ(g_currentLightColor, 4);
    EXPECT_EQ(g_currentUserColor, 1);

    // The profile holds the sections and values under their own names.
    const std::string text = ProfileText();
    // Matches pieces of text, since the order of sections is not the point. 0xABCDEF is written in
    // decimal as 11259375, and nested sections are joined by "/" in the file although the program
    // names them with a backslash.
    for (const char* part :
         {"[Custom Colors]", "Color Number 0=255", "Color Number 15=11259375", "[Palettes]", "Palette Count=2",
          "Current Palette=9", "Palette Number 0]", "Palette Number 1]", "Name=Mine 1", "Color Count=3",
          "[Colors]", "Current Material Color=17", "Current Material Group=3", "Current Light Color=4",
          "Current Light Group=11", "Current User Defined Color=1", "User Defined Colors]",
          "User Defined Colors/Color Number 1]", "Name=My Gray"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;

    // A removed palette and colour leave nothing behind.
    delete g_colorPalettes.back();
    // The pointer was deleted just before and must leave the list at once, or saving would use a
    // freed palette.
    g_colorPalettes.pop_back();
    Group(g_userColorGroupIndex).RemoveAt(1);
    // Palette 9 and user colour 1 no longer exist, so the choices move to the ones that remain
    // before the restart.
    g_currentPalette = 8;
    g_currentUserColor = 0;
    Restart();
    EXPECT_EQ(g_colorPalettes.size(), 9u);
    // Saving has to remove the section of the palette that is gone, not just lower the count, or
    // its old entries would stay in the file.
    EXPECT_FALSE(platform::Profile::Current().SectionExists("Palettes\\Palette Number 1"));
    EXPECT_TRUE(platform::Profile::Current().SectionExists("Palettes\\Palette Number 0"));
    EXPECT_FALSE(platform::Profile::Current().SectionExists("Colors\\User Defined Colors\\Color Number 1"));
    EXPECT_EQ(Group(g_userColorGroupIndex).GetSize(), 1);
}

TEST_F(LibraryColors, ChoicesOutsideTheGroupsAreMended)
{
    platform::Profile& profile = platform::Profile::Current();
    // The first four fields are written to the profile; the last three are what a start must make
    // of them.
    struct Case {
        int materialGroup, lightGroup, userColor, userColors;
        int wantMaterialGroup, wantLightGroup, wantUserColor;
    };
    // Groups run from 0 to 12, so 13, -2 and 99 fall back to 0 while 12 and 11 stand. A user
    // colour past the end becomes the last one, 5 of 2 giving 1; a negative one, or any index into
    // an empty group, becomes -1.
    for (const Case c : {Case{13, -2, 5, 2, 0, 0, 1}, Case{12, 11, 0, 0, 12, 11, -1}, Case{4, 99, -7, 1, 4, 0, -1}}) {
        theApp.FreeColors();
        // Clears the choices of the case before. No current colour is written afterwards, so the
        // colour within a group always comes from the default.
        profile.DeleteSection("Colors");
        profile.WriteProfileInt("Colors", "Current Material Group", c.materialGroup);
        profile.WriteProfileInt("Colors", "Current Light Group", c.lightGroup);
        profile.WriteProfileInt("Colors", "Current User Defined Color", c.userColor);
        profile.WriteProfileInt("Colors\\User Defined Colors", "Color Count", c.userColors);
        // Writes as many colours as the count states, so that the index is the only thing to be
        // mended.
        for (int i = 0; i < c.userColors; ++i)
            CNamedColor("U" + std::to_string(i)).Save(static_cast<unsigned>(i), "Colors\\User Defined Colors", "Color Number ");
        Start();
        EXPECT_EQ(g_currentMaterialGroup, c.wantMaterialGroup);
        EXPECT_EQ(g_currentLightGroup, c.wantLightGroup);
        EXPECT_EQ(g_currentUserColor, c.wantUserColor);
        // An empty group (the user's, here) keeps "no colour".
        EXPECT_EQ(g_currentMaterialColor, Group(g_currentMaterialGroup).GetSize() > 0 ? 0 : -1);
    }
}

// Counts in a damaged profile are read no further than the palettes and colours the file
// holds: a start neither allocates for nor loops through the numbers a count or one entry
// states, and loses none of the entries that are there.
TEST_F(LibraryColors, DamagedCountsStopAtWhatTheProfileHolds)
{
    platform::Profile& profile = platform::Profile::Current();
    theApp.FreeColors();
    profile.WriteProfileInt("Palettes", "Palette Count", 2000000000);
    profile.WriteProfileString("Palettes\\Palette Number 0", "Name", "Mine");
    profile.WriteProfileInt("Palettes\\Palette Number 0", "Color Count", 1000000000);
    // Three colours, 0x10, 0x20 and 0x30, under a count of a thousand million: the palette must
    // come out with 3 entries.
    for (int i = 0; i < 3; ++i)
        profile.WriteProfileInt("Palettes\\Palette Number 0", "Color Number " + std::to_string(i), 0x10 * (i + 1));
    profile.WriteProfileString("Palettes\\Palette Number 1", "Name", "Second");
    profile.WriteProfileInt("Palettes\\Palette Number 1", "Color Count", 2);
    // The palette states 2 colours but holds one, and that one is numbered 1 and not 0.
    profile.WriteProfileInt("Palettes\\Palette Number 1", "Color Number 1", 7);
    profile.WriteProfileInt("Colors\\User Defined Colors", "Color Count", 2000000000);
    for (int i = 0; i < 2; ++i)
        CNamedColor("U" + std::to_string(i)).Save(static_cast<unsigned>(i), "Colors\\User Defined Colors", "Color Number ");
    // The values were written through the profile object itself, so no reopening is needed before
    // the start.
    Start();

    ASSERT_EQ(g_colorPalettes.size(), 10u);
    const CColorPalette& mine = *g_colorPalettes[8];
    EXPECT_EQ(mine.GetName(), "Mine");
    ASSERT_EQ(mine.GetCount(), 3);
    EXPECT_EQ(mine.GetColor(2), 0x30u);
    // A count is never more than the colours there are: the one colour of the second
    // palette is its only entry.
    const CColorPalette& second = *g_colorPalettes[9];
    ASSERT_EQ(second.GetCount(), 1);
    // The colour numbered 1 has moved to position 0, as the entries found are packed together.
    EXPECT_EQ(second.GetColor(0), 7u);
    EXPECT_EQ(Group(g_userColorGroupIndex).GetSize(), 2);
}

// One entry bearing a number far beyond the others, under a count as large: only the
// entries there are read (one each), at once and without gigabytes.
TEST_F(LibraryColors, AnEntryNumberedFarOutCountsAsOneEntry)
{
    // The expected number of palettes includes the 8 built-in ones, so 9 means one was read from
    // the profile.
    const struct {
        const char* what;
        const char* text;
        std::size_t palettes;
        int paletteColors, userColors;
    } cases[] = {
        {"a palette colour numbered 299999999",
         "[Palettes]\nPalette Count=1\n[Palettes/Palette Number 0]\nName=Mine\nColor Count=300000000\n"
         "Color Number 299999999=255\n",
         9, 1, 0},
        {"a palette numbered 299999999",
         "[Palettes]\nPalette Count=300000000\n[Palettes/Palette Number 299999999]\nName=Mine\nColor Count=1\n"
         "Color Number 0=255\n",
         9, 1, 0},
        {"a user colour numbered 299999999",
         "[Colors/User Defined Colors]\nColor Count=300000000\n"
         "[Colors/User Defined Colors/Color Number 299999999]\nName=Far Red\nDiffuse Red=100\n",
         8, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theApp.FreeColors();
        std::filesystem::create_directories(platform::Profile::Current().File().parent_path());
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the profile is reopened. It is written past the profile object, which would otherwise
        // not know the new text.
        std::ofstream(platform::Profile::Current().File(), std::ios::trunc) << c.text;
        platform::Profile::Reopen();
        Start();
        ASSERT_EQ(g_colorPalettes.size(), c.palettes);
        // Index 8 exists only in the cases that store a palette.
        if (c.paletteColors > 0) {
            EXPECT_EQ(g_colorPalettes[8]->GetName(), "Mine");
            ASSERT_EQ(g_colorPalettes[8]->GetCount(), c.paletteColors);
            EXPECT_EQ(g_colorPalettes[8]->GetColor(0), 255u);
        }
        ASSERT_EQ(Group(g_userColorGroupIndex).GetSize(), c.userColors);
        if (c.userColors > 0) {
            EXPECT_EQ(Group(g_userColorGroupIndex).GetElement(0)->GetName(), "Far Red");
        }
        // The count was reset to the entries there are; written back, the entry is
        // numbered from 0 under that count.
        EXPECT_FALSE(platform::Profile::Current().Damage().empty());
        theApp.SaveColors();
        const std::string text = ProfileText();
        // Neither the stated count nor the far number may survive the rewrite; either one would
        // bring the same damage back at the next start.
        EXPECT_EQ(text.find("300000000"), std::string::npos) << text;
        EXPECT_EQ(text.find("299999999"), std::string::npos) << text;
    }
}

// A value the program cannot read (a count, an index, a component, a custom colour, a
// line of the folders) is reset alone: every other setting is read, a start says which
// were reset, and the file as it was is kept beside the profile before it is rewritten.
TEST_F(LibraryColors, AnUnreadableValueIsResetAloneAndTheFileIsKept)
{
    // The user's colours as the program writes them: one user colour "My Red", one
    // palette "Mine" chosen as the current palette, one custom colour, a folder.
    const std::string sound = "[Custom Colors]\nColor Number 3=255\n"
                              "[Palettes]\nPalette Count=1\nCurrent Palette=8\n"
                              "[Palettes/Palette Number 0]\nName=Mine\nColor Count=2\nColor Number 0=16\n"
                              "Color Number 1=32\n"
                              "[Colors]\nCurrent User Defined Color=0\n"
                              "[Colors/User Defined Colors]\nColor Count=1\n"
                              "[Colors/User Defined Colors/Color Number 0]\nName=My Red\nDiffuse Red=100\n"
                              "Shininess=64\n"
                              "[Settings/Folders]\nBitmaps=/home/ann/pictures\n";
    // The line to replace in the sound text, its replacement, and the entry that must be reported.
    // The empty first row is the sound profile itself. A count below the entries present is damage
    // too: "Color Count=1" over two colours is reported, and both are still read.
    const struct {
        const char* line;
        const char* damaged;
        const char* reset;
    } cases[] = {
        {"", "", ""},
        {"Color Count=1", "Color Count=abc", "[Colors/User Defined Colors] Color Count"},
        {"Color Count=1", "Color Count=", "[Colors/User Defined Colors] Color Count"},
        {"Color Count=1", "Color Count=-1", "[Colors/User Defined Colors] Color Count"},
        {"Palette Count=1", "Palette Count=x1", "[Palettes] Palette Count"},
        {"Color Count=2", "Color Count=2x", "[Palettes/Palette Number 0] Color Count"},
        {"Color Count=2", "Color Count=1", "[Palettes/Palette Number 0] Color Count"},
        {"Color Number 1=32", "Color Number 1=blue", "[Palettes/Palette Number 0] Color Number 1"},
        {"Current Palette=8", "Current Palette=99", "[Palettes] Current Palette"},
        {"Shininess=64", "Shininess=abc", "[Colors/User Defined Colors/Color Number 0] Shininess"},
        {"Shininess=64", "Shininess=4000", "[Colors/User Defined Colors/Color Number 0] Shininess"},
        {"Color Number 3=255", "Color Number 3=red", "[Custom Colors] Color Number 3"},
        {"Current User Defined Color=0", "Current User Defined Color=7", "[Colors] Current User Defined Color"},
        {"Bitmaps=/home/ann/pictures", "Bitmaps=/home/ann/Bilder/\xE9t\xE9", "[Settings/Folders] Bitmaps"},
    };
    // Kept across the calls to Reopen below, so the test relies on Current() going on to refer to
    // the same object.
    platform::Profile& profile = platform::Profile::Current();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damaged);
        theApp.FreeColors();
        std::string text = sound;
        if (*c.line) {
            const std::size_t at = text.rfind(c.line);
            // Catches a row whose line does not occur in the sound text, which would otherwise
            // test nothing.
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(c.line).size(), c.damaged);
        }
        std::filesystem::create_directories(profile.File().parent_path());
        // Removes the copy left by the case before, or the check for a kept file would find that
        // one.
        std::filesystem::remove(profile.DamagedCopy());
        // Binary mode keeps the bytes exactly as given, which matters for the folder line that is
        // not valid UTF-8 and for the comparison with the kept copy.
        std::ofstream(profile.File(), std::ios::binary | std::ios::trunc) << text;
        platform::Profile::Reopen();
        Start();

        // What could be read is there; the damaged value alone took its default.
        const CNamedColorGroup& user = Group(g_userColorGroupIndex);
        ASSERT_EQ(user.GetSize(), 1);
        EXPECT_EQ(user.GetElement(0)->GetName(), "My Red");
        EXPECT_FLOAT_EQ(user.GetElement(0)->GetDiffuseColor().GetRed(), 1.0f);
        // A shininess that is no number and one that is too large, 4000, both end at the default 0
        // and not at a nearest allowed value.
        EXPECT_FLOAT_EQ(user.GetElement(0)->GetShininess(), std::string(c.line) == "Shininess=64" ? 0.0f : 64.0f);
        ASSERT_EQ(g_colorPalettes.size(), 9u);
        const CColorPalette& mine = *g_colorPalettes[8];
        EXPECT_EQ(mine.GetName(), "Mine");
        ASSERT_EQ(mine.GetCount(), 2);
        EXPECT_EQ(mine.GetColor(0), 16u);
        // An unreadable colour becomes 0, black, and keeps its place, so the palette still has two
        // entries. It does not turn white like a new entry.
        EXPECT_EQ(mine.GetColor(1), std::string(c.line) == "Color Number 1=32" ? 0u : 32u);
        EXPECT_EQ(g_currentPalette, std::string(c.line) == "Current Palette=8" ? -1 : 8);
        EXPECT_EQ(g_customColors[3], std::string(c.line) == "Color Number 3=255" ? 0u : 255u);
        // Holds in the damaged row as well: 7 is past the end of a group of one colour and is
        // mended to its last, index 0.
        EXPECT_EQ(g_currentUserColor, 0);
        // The whole list is compared, so a report about a second, undamaged entry would fail as
        // well.
        EXPECT_EQ(profile.Damage(), *c.reset ? std::vector<std::string>{c.reset} : std::vector<std::string>{});

        // The end of the run writes the colours: the damaged file is kept as it was.
        theApp.SaveColors();
        // Looked for after saving, because the copy is made when the damaged file is about to be
        // overwritten. Whether the stream opens tells whether the copy exists.
        std::ifstream kept(profile.DamagedCopy(), std::ios::binary);
        EXPECT_EQ(kept.is_open(), *c.reset != '\0') << "a sound profile is kept nowhere else";
        if (kept) {
            // The copy must be the damaged text byte for byte, so the user can still recover the
            // value that was reset.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
        }
        // The rewritten file is sound and holds the user's colours.
        theApp.FreeColors();
        // A second load from disk shows that the reset values were written back in a readable
        // form: no damage is reported and the user's colour and palette are still there.
        platform::Profile::Reopen();
        Start();
        EXPECT_TRUE(profile.Damage().empty()) << ProfileText();
        ASSERT_EQ(Group(g_userColorGroupIndex).GetSize(), 1);
        EXPECT_EQ(Group(g_userColorGroupIndex).GetElement(0)->GetName(), "My Red");
        EXPECT_EQ(g_colorPalettes.size(), 9u);
    }
}
