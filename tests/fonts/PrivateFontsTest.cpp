// Private fonts added at run time, and the failures of fonts that cannot be
// read or that went away.
#include "FontTestSupport.h"
#include "support/TestFonts.h"
#include "fonts/Font.h"
#include "fonts/FontEnumeration.h"
#include "fonts/PrivateFonts.h"
#include "support/TestPaths.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

// The tests put font files into a temporary folder, add them by file or by folder, and watch
// through the enumeration whether their faces come and go. MakeRenamedFont gives a copy of DejaVu
// Sans another family name, so Enumerated can tell it from the installed face. Enumerated also
// hands back a logical font from which Font::Create makes the font under test. Added fonts stay
// registered until removed, so each test removes what it added; a leftover would upset the next
// one.
void WriteFile(const std::filesystem::path& path, const std::vector<char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::filesystem::path MakeRenamedFont(const std::filesystem::path& folder, const std::string& fileName)
{
    return test::MakeRenamedDejaVuSans(folder, fileName, "DejaVu Sanz");
}

// Stops at the first face of the family. A null found asks only whether the family is there;
// otherwise it is written only when the result is true.
bool Enumerated(const char* family, LOGFONTA* found = nullptr)
{
    struct Search {
        LOGFONTA* lf;
        bool found;
    } search{found, false};
    EnumFontFamilies(family,
                     [](const ENUMLOGFONTA* elf, const NEWTEXTMETRICA* ntm, DWORD, std::intptr_t user) {
                         auto* s = reinterpret_cast<Search*>(user);
                         s->found = true;
                         if (s->lf) {
                             *s->lf = elf->elfLogFont;
                             s->lf->lfHeight = -static_cast<LONG>(ntm->ntmSizeEM);
                         }
                         return 0;
                     },
                     reinterpret_cast<std::intptr_t>(&search));
    return search.found;
}

} // namespace

TEST(PrivateFonts, AddedFolderIsEnumeratedUntilRemoved)
{
    test::TempDir dir;
    MakeRenamedFont(dir.Path(), "Sanz.ttf");
    // A file that is no font: adding the folder must pass over it and count 1.
    WriteFile(dir / "notes.txt", {'h', 'i'});
    ASSERT_FALSE(Enumerated("DejaVu Sanz"));

    EXPECT_EQ(AddFontFolder(dir.Path()), 1);
    LOGFONTA lf{};
    ASSERT_TRUE(Enumerated("DejaVu Sanz", &lf));
    auto font = Font::Create(lf);
    ASSERT_TRUE(font);
    EXPECT_GT(font->GetGlyphOutline(U'A', nullptr, 0, nullptr), 0u);
    EXPECT_EQ(AddFontResource(dir / "Sanz.ttf"), 0) << "a second add of the same file";

    EXPECT_EQ(RemoveFontFolder(dir.Path()), 1);
    EXPECT_FALSE(Enumerated("DejaVu Sanz"));
    // lf is a plain copy of the enumerated values, so it still names the family after the removal,
    // and Create has to notice that the face is gone.
    EXPECT_FALSE(Font::Create(lf)) << "the face vanished since it was enumerated";
    // Removing the folder already took this file out, so there is nothing left to remove.
    EXPECT_FALSE(RemoveFontResource(dir / "Sanz.ttf"));
    EXPECT_TRUE(Enumerated("DejaVu Sans")) << "installed faces stay";
}

TEST(PrivateFonts, SurviveANewFontconfigConfiguration)
{
    test::TempDir dir;
    const auto path = MakeRenamedFont(dir.Path(), "Sanz.ttf");
    ASSERT_EQ(AddFontResource(path), 1);
    // Replaces fontconfig's current configuration, and with it the application fonts added to the
    // old one. The private font must therefore be carried over to the new configuration.
    ASSERT_TRUE(FcInitReinitialize());  // as when the system's font folders change
    EXPECT_TRUE(Enumerated("DejaVu Sanz"));
    EXPECT_TRUE(RemoveFontResource(path));
    EXPECT_FALSE(Enumerated("DejaVu Sanz"));
}

TEST(PrivateFonts, RemovingOneFileKeepsTheOthers)
{
    test::TempDir dir;
    const auto first = MakeRenamedFont(dir.Path(), "First.ttf");
    // Has a family name of its own, so that the enumeration shows which of the two files is still
    // added.
    test::MakeRenamedDejaVuSans(dir.Path(), "Second.ttf", "DejaVu Sany");
    EXPECT_EQ(AddFontResource(first), 1);
    EXPECT_EQ(AddFontResource(dir / "Second.ttf"), 1);
    EXPECT_TRUE(RemoveFontResource(first));
    EXPECT_FALSE(Enumerated("DejaVu Sanz"));
    EXPECT_TRUE(Enumerated("DejaVu Sany"));
    EXPECT_TRUE(RemoveFontResource(dir / "Second.ttf"));
    EXPECT_FALSE(Enumerated("DejaVu Sany"));
}

TEST(PrivateFonts, UnreadableFontFilesFailWithoutCrashing)
{
    test::TempDir dir;
    WriteFile(dir / "Garbage.ttf", std::vector<char>(4096, 'x'));
    EXPECT_EQ(AddFontResource(dir / "Garbage.ttf"), 0);

    // A file spoilt after it was added: no longer enumerated, no font made.
    const auto path = MakeRenamedFont(dir.Path(), "Spoilt.ttf");
    ASSERT_EQ(AddFontResource(path), 1);
    LOGFONTA lf{};
    ASSERT_TRUE(Enumerated("DejaVu Sanz", &lf));
    auto font = Font::Create(lf);
    ASSERT_TRUE(font);
    // Truncates and rewrites the file in place, so a font that already has it open meets the new
    // bytes too.
    WriteFile(path, std::vector<char>(4096, 'x'));
    EXPECT_FALSE(Enumerated("DejaVu Sanz"));
    EXPECT_FALSE(Font::Create(lf));
    // The font made before reads past the end of the shrunken file: the outline fails.
    GLYPHMETRICS gm{};
    // 'W' here and 'Q' below are glyphs not requested before, so no earlier result can stand in
    // for reading the file.
    EXPECT_EQ(font->GetGlyphOutline(U'W', &gm, 0, nullptr), GDI_ERROR);
    std::filesystem::remove(path);
    EXPECT_EQ(font->GetGlyphOutline(U'Q', &gm, 0, nullptr), GDI_ERROR);
    // The path is still registered although its face is no longer enumerated and the file is
    // deleted, so the removal succeeds.
    EXPECT_TRUE(RemoveFontResource(path));
}
