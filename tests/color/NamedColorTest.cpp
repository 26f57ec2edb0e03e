/*
 * Checks named colours, their arrays and their groups. A CNamedColor adds a name and a group
 * number to the OpenGL material, and travels two ways: to a profile section as whole percentages,
 * which loses precision, and to an archive as exact floats. The array tests cover sizing,
 * insertion, removal and lookup by name, and a group is such an array with its own number and
 * name, which it stamps on or keeps beside its colours but does not archive. The ProfileInTempDir
 * tests work on a stored profile that is read again after saving.
 */
#include "ColorBytes.h"
#include "color/CNamedColorGroup.h"
#include "support/ProfileInTempDir.h"
#include "support/TestPaths.h"
#include "system/Profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

using test::ByteWriter;
using test::Bytes;

namespace {

// A colour's section is this path, a backslash, the prefix and the number, as in "Colors\User
// Defined Colors\Color Number 3".
const std::string kUserColors = "Colors\\User Defined Colors";
const std::string kPrefix = "Color Number ";

// Sets only the diffuse colour; ambient, emission, specular and shininess keep their defaults,
// which the byte tests below count on.
CNamedColor Named(const std::string& name, float red = 0.5f)
{
    CNamedColor c(name);
    CColor diffuse;
    diffuse.SetColor(red, 0.25f, 0.75f);
    c.SetDiffuseColor(diffuse);
    return c;
}

using test::ProfileInTempDir;

} // namespace

TEST(NamedColor, PaletteColourFromAPackedColour)
{
    CNamedColor c;
    // The diffuse colour is the packed one, the ambient half of it, and the specular is scaled by
    // the strongest component, here 1. Green 128 / 255 = 0.502 gives 0.251 ambient, and 50 in the
    // name, which holds truncated percentages.
    c = COLORREF(255 | 128 << 8); // red 255, green 128, blue 0
    const CColor diffuse = c.GetDiffuseColor(), ambient = c.GetAmbientColor(), specular = c.GetSpecularColor();
    EXPECT_FLOAT_EQ(diffuse.GetRed(), 1.0f);
    EXPECT_NEAR(diffuse.GetGreen(), 0.502f, 1e-3);
    EXPECT_EQ(diffuse.GetBlue(), 0.0f);
    EXPECT_FLOAT_EQ(ambient.GetRed(), 0.5f);
    EXPECT_NEAR(ambient.GetGreen(), 0.251f, 1e-3);
    EXPECT_EQ(ambient.GetSecondTransparencyTerm(), 0.0f);
    EXPECT_FLOAT_EQ(specular.GetRed(), 1.0f);
    EXPECT_NEAR(specular.GetGreen(), 0.502f, 1e-3);
    EXPECT_EQ(c.GetEmissionColor().GetMaximumComponent(), 0.0f);
    EXPECT_EQ(c.GetEmissionColor().GetAlpha(), 1.0f);
    EXPECT_EQ(c.GetShininess(), 64.0f);
    EXPECT_EQ(c.GetName(), "Palette Color - R100 G50 B0");

    // The diffuse transparency stays; black has no strongest component to divide by.
    CNamedColor black;
    CColor seeThrough;
    seeThrough.SetColor(0.3f, 0.3f, 0.3f, 0.5f);
    black.SetDiffuseColor(seeThrough);
    black = COLORREF(0);
    EXPECT_EQ(black.GetDiffuseColor().GetAlpha(), 0.5f);
    // Dividing 0 by 0 would give NaN, which never equals 0, so this also catches a missing test
    // for black.
    EXPECT_EQ(black.GetSpecularColor().GetMaximumComponent(), 0.0f);
    EXPECT_EQ(black.GetSpecularColor().IsNotNegligible(), 0);
    EXPECT_EQ(black.GetName(), "Palette Color - R0 G0 B0");
}

TEST(NamedColor, AssignmentsAndReset)
{
    CNamedColor c = Named("Gold");
    c.SetColorGroup(3);
    c.SetShininess(10.0f);
    CNamedColor copy(c);
    EXPECT_EQ(copy.GetName(), "Gold");
    EXPECT_EQ(copy.GetColorGroup(), 3u);

    c.Reset(); // colours only
    EXPECT_EQ(c.GetShininess(), 64.0f);
    EXPECT_EQ(c.GetName(), "Gold");
    EXPECT_EQ(c.GetColorGroup(), 3u);

    CGLColor material;
    material.SetShininess(5.0f);
    // The source has neither name nor group, so the assignment resets both instead of keeping
    // "Gold" and 3.
    copy = material; // group and name go
    EXPECT_EQ(copy.GetShininess(), 5.0f);
    EXPECT_EQ(copy.GetName(), "");
    EXPECT_EQ(copy.GetColorGroup(), 0u);
}

TEST_F(ProfileInTempDir, SaveWritesOneSectionOfPercentagesAndLoadReadsItBack)
{
    CNamedColor c("Sea Green");
    CColor ambient, diffuse, specular, emission;
    // The values are chosen to expose truncation: 0.999 becomes 99, 0.755 becomes 75, and
    // shininess 33.9 becomes 33.
    ambient.SetColor(0.25f, 0.5f, 0.999f);
    diffuse.SetColor(0.29f, 0.1f, 1.0f, 0.755f);
    specular.SetColor(0.0f, 0.75f, 0.125f);
    emission.SetColor(0.4f, 0.4f, 0.4f);
    c.SetAmbientColor(ambient);
    c.SetDiffuseColor(diffuse);
    c.SetSpecularColor(specular);
    c.SetEmissionColor(emission);
    c.SetShininess(33.9f);
    c.SetColorGroup(4);
    EXPECT_EQ(c.Save(3, kUserColors, kPrefix), 1);

    const platform::Profile stored = Reread();
    const std::string section = "Colors\\User Defined Colors\\Color Number 3";
    EXPECT_EQ(stored.SubSections("Colors\\User Defined Colors"), std::vector<std::string>{"Color Number 3"});
    EXPECT_EQ(stored.GetProfileString(section, "Name"), "Sea Green");
    // "Transparency" holds the alpha, so 100 would be opaque. The exact product of 0.29f and 100
    // lies just below 29 and would truncate to 28; rounded to float it is 29, the number expected
    // here.
    const std::pair<const char*, int> values[] = {
        {"Ambient Red", 25},   {"Ambient Green", 50},   {"Ambient Blue", 99},   {"Diffuse Red", 29},
        {"Diffuse Green", 10}, {"Diffuse Blue", 100},   {"Transparency", 75},   {"Specular Red", 0},
        {"Specular Green", 75}, {"Specular Blue", 12}, {"Shininess", 33},
    };
    for (const auto& [key, value] : values)
        EXPECT_EQ(stored.GetProfileInt(section, key, -1), value) << key;
    // Eleven numbers and the name.
    EXPECT_EQ(stored.Keys(section).size(), 12u); // no emission, no group

    CNamedColor back;
    // Emission and group are not in the section, so values set beforehand show that Load leaves
    // them alone.
    CColor glow;
    glow.SetColor(0.0f, 1.0f, 0.0f);
    back.SetEmissionColor(glow);
    back.SetColorGroup(9);
    EXPECT_EQ(back.Load(3, kUserColors, kPrefix), 1);
    EXPECT_EQ(back.GetName(), "Sea Green");
    EXPECT_FLOAT_EQ(back.GetAmbientColor().GetBlue(), 0.99f);
    EXPECT_FLOAT_EQ(back.GetDiffuseColor().GetRed(), 0.29f);
    EXPECT_FLOAT_EQ(back.GetDiffuseColor().GetAlpha(), 0.75f);
    EXPECT_EQ(back.GetDiffuseColor().GetFirstTransparencyTerm(), 0.0f);
    EXPECT_EQ(back.GetAmbientColor().IsOpaque(), 1);
    EXPECT_FLOAT_EQ(back.GetSpecularColor().GetBlue(), 0.12f);
    EXPECT_EQ(back.GetShininess(), 33.0f);
    EXPECT_EQ(back.GetEmissionColor().GetGreen(), 1.0f); // kept
    EXPECT_EQ(back.GetColorGroup(), 9u);

    // Saving what was loaded stores the same numbers: nothing drifts between runs.
    back.Save(3, kUserColors, kPrefix);
    // A red of 29 loads as 0.29 and must be stored as 29 again; a slip to 28 would lose another
    // step with each save.
    for (const auto& [key, value] : values)
        EXPECT_EQ(Reread().GetProfileInt(section, key, -1), value) << key;

    // This constructor reads the section itself, with the same arguments as Load.
    const CNamedColor constructed(3, kUserColors, kPrefix);
    EXPECT_EQ(constructed.GetName(), "Sea Green");
    EXPECT_FLOAT_EQ(constructed.GetDiffuseColor().GetAlpha(), 0.75f);
}

TEST_F(ProfileInTempDir, MissingSectionLoadsAsInvalidMaterial)
{
    CNamedColor c = Named("Kept?");
    // Load returns 1 even without a section, so the result does not tell a missing colour from a
    // stored one; the name does. The previous name and colours are overwritten, and with an alpha
    // of 0 the material is fully see-through.
    EXPECT_EQ(c.Load(17, kUserColors, kPrefix), 1);
    EXPECT_EQ(c.GetName(), "Invalid Material");
    EXPECT_EQ(c.GetAmbientColor().GetMaximumComponent(), 0.0f);
    EXPECT_EQ(c.GetDiffuseColor().GetMaximumComponent(), 0.0f);
    EXPECT_EQ(c.GetDiffuseColor().GetAlpha(), 0.0f);
    EXPECT_EQ(c.GetShininess(), 0.0f);
}

TEST(NamedColorStorage, VersionOneLayoutAndOlderForm)
{
    CNamedColor c("Gold");
    c.SetColorGroup(7);
    const Bytes stored = test::Store([&](CArchive& ar) { c.Serialize(ar); });
    ByteWriter expected;
    // The named colour's own version comes first, then the whole material with its version, the
    // group and the name.
    expected.u32(1);
    test::DefaultGLColorForm(expected).u32(7).str("Gold");
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CNamedColor back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetName(), "Gold");
    EXPECT_EQ(back.GetColorGroup(), 7u);

    // The older form starts directly with the material and has its version word after it, so the
    // two forms need separate readers.
    ByteWriter older;
    test::DefaultGLColorForm(older).u32(1).u32(2).str("Old");
    CNamedColor fromOlder;
    EXPECT_EQ(test::Load(older, [&](CArchive& ar) { fromOlder.DeserializeAsNamedColor(ar); }), 0u);
    EXPECT_EQ(fromOlder.GetName(), "Old");
    EXPECT_EQ(fromOlder.GetColorGroup(), 2u);

    const auto cause = test::LoadCause;
    ByteWriter badOlder;
    // The wrong word sits behind a valid material, so the reader gets that far before it refuses.
    test::DefaultGLColorForm(badOlder).u32(2).u32(2).str("Old");
    EXPECT_EQ(cause(badOlder, [&](CArchive& ar) { fromOlder.DeserializeAsNamedColor(ar); }),
              CArchiveException::badSchema);
    EXPECT_EQ(cause(ByteWriter().u32(2), [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException::badSchema);
}

TEST(NamedColorStorage, ArrayIsACountAndUntaggedColours)
{
    CNamedColorArray array;
    array.Add(Named("A"));
    array.Add(Named("B"));
    const Bytes stored = test::Store([&](CArchive& ar) { array.Serialize(ar); });
    ByteWriter expected;
    expected.u32(1).u32(2);
    for (const char* name : {"A", "B"}) {
        // Each element starts with its own version 1 and the material's version 2, with no class
        // record in between.
        expected.u32(1).u32(2);
        test::ColorForm(expected, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
        test::ColorForm(expected, 0.0f, 0.5f, 0.25f, 0.75f, 0.0f, 0.0f);
        test::ColorForm(expected, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        test::ColorForm(expected, 0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.0f);
        expected.f32(64.0f).u32(0).str(name);
    }
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CNamedColorArray back;
    // Loading replaces the contents: the old colour must be gone, leaving 2 elements and not 3.
    back.Add(Named("old"));
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1].GetName(), "B");
    EXPECT_FLOAT_EQ(back[0].GetDiffuseColor().GetBlue(), 0.75f);

    // A count of 0 empties the array.
    EXPECT_EQ(test::Load(ByteWriter().u32(1).u32(0), [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetSize(), 0);

    // A count far beyond the data fails at the end of the data.
    Bytes damaged = ByteWriter().u32(1).u32(0xFFFFFFF0u).bytes();
    // Skips the first 8 bytes, the version word and the true count, so two good colours follow the
    // false count. Sizing the array from that count before reading would fail for want of memory
    // instead of with endOfFile.
    damaged.insert(damaged.end(), stored.begin() + 8, stored.end());
    EXPECT_EQ(test::LoadCause(damaged, [&](CArchive& ar) { back.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(NamedColorStorage, GroupArchivesAsItsArray)
{
    CNamedColorGroup group(5, "Metals");
    CNamedColor gold = Named("Gold");
    // Add changes gold itself to group 5, so it has to come before plain.Add below; otherwise the
    // plain array would hold group 0 and the bytes would differ.
    group.Add(gold);
    // The group reports the array's runtime class, so it is stored under that name, without its
    // number 5 or "Metals", and reads back as a plain array.
    EXPECT_EQ(group.GetRuntimeClass(), KV_RUNTIME_CLASS(CNamedColorArray));
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&group); });
    CNamedColorArray plain;
    plain.Add(gold);
    const Bytes expected = ByteWriter().newClass("CNamedColorArray", 1).append(
        test::Store([&](CArchive& ar) { plain.Serialize(ar); }));
    EXPECT_EQ(stored, expected) << test::Hex(stored);
}

TEST(NamedColorArray, SizingKeepsConstructedSlots)
{
    CNamedColorArray array;
    array.SetSize(3, 4);
    array.SetAt(2, Named("third"));
    // Growing back within the capacity shows the old colour again, so a slot regained this way is
    // not necessarily a fresh one.
    array.SetSize(1); // the slots stay constructed and keep their colours
    array.SetSize(3);
    EXPECT_EQ(array[2].GetName(), "third");
    array.SetSize(4); // capacity 3 + grow-by 4: the colours in use move
    EXPECT_EQ(array.GetSize(), 4);
    EXPECT_EQ(array[2].GetName(), "third");
    array.FreeExtra();
    EXPECT_EQ(array.GetSize(), 4);
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.FindName("third"), -1);
    // Growing from empty to index 2 fills slots 0 and 1 with unnamed colours.
    array.SetAtGrow(2, Named("grown"));
    EXPECT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0].GetName(), "");
    EXPECT_EQ(array.GetElement(2)->GetName(), "grown");
}

TEST(NamedColorArray, InsertRemoveAndFind)
{
    CNamedColorArray array;
    for (const char* name : {"a", "b", "c"})
        array.Add(Named(name));

    CNamedColorArray past;
    past = array;
    // The size becomes 3 colours + 2 for the gap + 2 copies = 7.
    past.InsertAt(5, Named("x"), 2); // past the end: slots 3 and 4 are new colours
    ASSERT_EQ(past.GetSize(), 7);
    EXPECT_EQ(past[3].GetName(), "");
    EXPECT_EQ(past[3].GetShininess(), 64.0f);
    EXPECT_EQ(past[4].GetName(), "");
    EXPECT_EQ(past[5].GetName(), "x");
    EXPECT_EQ(past[6].GetName(), "x");

    array.InsertAt(1, Named("y"), 2);
    const auto names = [](const CNamedColorArray& a) {
        std::string all;
        for (int i = 0; i < a.GetSize(); ++i)
            all += a[i].GetName();
        return all;
    };
    EXPECT_EQ(names(array), "ayybc");
    array.RemoveAt(1, 2);
    EXPECT_EQ(names(array), "abc");
    // The source grows and shifts while it is being read, so inserting straight from it could
    // repeat or lose elements.
    array.InsertAt(3, array); // an array inserted into itself
    EXPECT_EQ(names(array), "abcabc");
    array = array;
    EXPECT_EQ(names(array), "abcabc");
    CNamedColorArray empty;
    array.InsertAt(0, empty);
    EXPECT_EQ(array.GetSize(), 6);

    // The name now occurs at 2 and 5, and the first match wins; the comparison respects case.
    EXPECT_EQ(array.FindName("c"), 2);
    EXPECT_EQ(array.FindName("C"), -1);
}

TEST(NamedColorGroup, AddPutsTheColourIntoTheGroup)
{
    CNamedColorGroup group(7, "Mine");
    CNamedColor c = Named("Teal");
    c.SetColorGroup(3);
    // Add returns the index and writes the group's number into the caller's colour too, so c
    // changes from 3 to 7 along with the stored copy.
    EXPECT_EQ(group.Add(c), 0);
    EXPECT_EQ(c.GetColorGroup(), 7u);
    EXPECT_EQ(group[0].GetColorGroup(), 7u);
    // A group made with a number can be edited, one made from a name alone cannot.
    EXPECT_EQ(group.IsEditable(), 1);
    EXPECT_EQ(CNamedColorGroup("Built in").IsEditable(), 0);

    CNamedColorGroup copy;
    copy = group;
    EXPECT_EQ(copy.GetGroupNumber(), 7u);
    EXPECT_EQ(copy.GetName(), "Mine");
    EXPECT_EQ(copy.GetSize(), 1);
}
