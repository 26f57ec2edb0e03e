// The engine-wide font list and the library's load steps.
#include "afx/TextEncoding.h"
#include "font/EngineWarning.h"
#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "glyph/CGlyph.h"
#include "progress/WorkProgress.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <set>
#include <string>
#include <vector>

namespace {

// GetNext returns the current entry and moves pos on, to null after the last one, so an empty list
// yields an empty vector. The pointers are the list's own objects, which lets a caller compare
// identity between two builds.
std::vector<CFontData*> Entries()
{
    std::vector<CFontData*> entries;
    CFontDataList* list = GetFontDataList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
        entries.push_back(list->GetNext(pos));
    return entries;
}

// The full names of every TrueType face, as fontconfig reports them.
std::set<std::string> FontconfigTrueTypeFullNames()
{
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FULLNAME, FC_FULLNAMELANG, nullptr);
    // A null configuration means fontconfig's current one. The result may be null, hence the
    // checks in the loop and before the destroy call.
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::set<std::string> names;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        FcChar8* lang = nullptr;
        // A face can carry its full name in several languages, and the two properties run in
        // parallel by index. The English entry is chosen, or the first one when none is tagged
        // "en".
        int chosen = 0;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FULLNAMELANG, k, &lang) == FcResultMatch; ++k)
            if (std::strcmp(reinterpret_cast<const char*>(lang), "en") == 0) {
                chosen = k;
                break;
            }
        // The returned string belongs to the pattern, so it is copied into the set before the font
        // set is destroyed.
        if (FcPatternGetString(set->fonts[i], FC_FULLNAME, chosen, &name) == FcResultMatch)
            names.insert(reinterpret_cast<const char*>(name));
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

} // namespace

TEST(FontList, EveryTrueTypeFaceOnceInByteOrderAndASecondBuildChangesNothing)
{
    EXPECT_EQ(CreateFontList(0, nullptr), 1);
    const auto first = Entries();
    std::set<std::string> names;
    for (std::size_t i = 0; i < first.size(); ++i) {
        names.insert(first[i]->GetName());
        EXPECT_EQ(first[i]->GetType(), 0u);
        EXPECT_GT(first[i]->GetEMSquare(), 0u);
        EXPECT_EQ(first[i]->GetName(), first[i]->GetEnumLogFont()->elfFullName);
        if (i > 0) {
            // The comparison is strict, so it catches a repeated name, which would compare as 0,
            // as well as a wrong order.
            EXPECT_LT(platform::MbsCompare(first[i - 1]->GetName(), first[i]->GetName()), 0)
                << first[i - 1]->GetName() << " / " << first[i]->GetName();
        }
    }
    // Equality of the whole sets fails both for a face the list lacks and for one it should not
    // have.
    EXPECT_EQ(names, FontconfigTrueTypeFullNames());
    for (const char* face : {"DejaVu Sans", "DejaVu Sans Mono Bold Oblique", "Liberation Serif Italic", "FreeSerif"})
        EXPECT_EQ(names.count(face), 1u) << face;

    EXPECT_EQ(CreateFontList(0, nullptr), 1);
    // This compares pointers: the second build must keep the very same objects in the same order,
    // not equal new ones.
    EXPECT_EQ(Entries(), first);
}

TEST(FontList, AFaceOfAListedNameIsRefused)
{
    platform::ENUMLOGFONTA elf{};
    platform::NEWTEXTMETRICA ntm{};
    std::strcpy(elf.elfFullName, "~ Test Face");
    ntm.ntmSizeEM = 1000;
    // Allocated on the heap because the list keeps this pointer until the test takes it out again.
    auto* first = new CFontData(&elf, &ntm);
    ASSERT_EQ(AddFontDataSorted(first), first);
    ntm.ntmSizeEM = 2000;
    // A local object will do here, since a refused face is not held by the list. It has the same
    // name but another em size, which tells the two apart at the tail.
    CFontData second(&elf, &ntm);
    EXPECT_EQ(AddFontDataSorted(&second), nullptr);
    CFontDataList* list = GetFontDataList();
    EXPECT_EQ(list->GetTail(), first) << "sorted after every letter";
    EXPECT_EQ(list->GetTail()->GetEMSquare(), 1000u) << "the first one stays";
    // The list is shared with the other tests, so the entry must leave it before the object is
    // deleted, or a dangling pointer would remain.
    list->RemoveAllOccurances(first);
    delete first;
}

// The font list's start-up text goes to the progress it is given, only when asked for.
TEST(FontList, LoadingTextOnlyWithFlagAndProgress)
{
    // Records the step texts and never asks to cancel, so the builds below run through.
    struct Steps : WorkProgress {
        std::vector<std::string> texts;
        void BeginProgressStep(const std::string& text, int) override { texts.push_back(text); }
        void SetProgressPosition(int) override {}
        bool IsCancelRequested() const override { return false; }
    } steps;
    CreateFontList(0, &steps);
    EXPECT_TRUE(steps.texts.empty());
    EXPECT_EQ(CreateFontList(1, nullptr), 1);
    CreateFontList(1, &steps);
    // One text after three builds: flag 0 with a progress gives none, flag 1 without a progress
    // has nowhere to send it, and the last call adds the single entry.
    EXPECT_EQ(steps.texts, std::vector<std::string>{"Loading Fonts..."});
}

TEST(FontList, ConstructionFontReadsDesignUnitsUntilTheFaceVanishes)
{
    test::TempDir dir;
    // A copy under a family name of its own can be registered and removed without affecting the
    // installed DejaVu Sans.
    const auto file = test::MakeRenamedDejaVuSans(dir.Path(), "Sanq.ttf", "DejaVu Sanq");
    ASSERT_EQ(platform::AddFontResource(file), 1);
    // The build must come after the font is registered, as it is what enters the new face into the
    // shared list.
    CreateFontList(0, nullptr);
    CFontDataList* list = GetFontDataList();
    POSITION pos = list->FindName("DejaVu Sanq");
    ASSERT_TRUE(pos);
    CFontData* face = list->GetAt(pos);
    EXPECT_EQ(face->GetEMSquare(), 2048u);

    auto font = face->CreateConstructionFont();
    ASSERT_TRUE(font);
    platform::GLYPHMETRICS gm{};
    // No buffer is passed, so the result is the return value 0 and the filled-in metrics.
    EXPECT_EQ(font->GetGlyphOutline(U' ', &gm, 0, nullptr), 0u);
    EXPECT_EQ(gm.gmCellIncX, 651);  // the space advance in design units
    // The negative height sets the em size, not the cell height, to 20 pixels: 651 * 20 / 2048 is
    // about 6.36.
    auto display = face->CreateDisplayFont(-20);
    ASSERT_TRUE(display);
    display->GetGlyphOutline(U' ', &gm, 0, nullptr);
    EXPECT_EQ(gm.gmCellIncX, 6);  // 651 * 20 / 2048, rounded

    ASSERT_TRUE(platform::RemoveFontResource(file));
    // The list entry outlives its font file, and creating a font from it then yields null. The
    // entry is taken out by hand below, because later tests use the same list.
    EXPECT_FALSE(face->CreateConstructionFont());
    EXPECT_FALSE(face->CreateDisplayFont(20));
    list->RemoveAllOccurances(face);
    delete face;
}

TEST(EngineLibrary, TessellationMutexIsRecursiveAndExclusive)
{
    ASSERT_NE(CGlyph::TessellationMutex, nullptr);
    std::recursive_mutex& mutex = *CGlyph::TessellationMutex;
    std::lock_guard outer(mutex);
    // The second lock by the same thread is undone at once, while outer still holds the first
    // level for the check from another thread.
    ASSERT_TRUE(mutex.try_lock()) << "the owning thread enters again";
    mutex.unlock();
    // std::launch::async forces a separate thread. A deferred call would run on this one, where
    // the recursive mutex can be entered again, and the check would fail.
    EXPECT_FALSE(std::async(std::launch::async, [&] {
                     const bool got = mutex.try_lock();
                     // Should the lock be obtained after all, it is released on the thread that
                     // took it, so that a failing test does not leave the mutex locked.
                     if (got)
                         mutex.unlock();
                     return got;
                 }).get());
}

namespace {
// Capture leaves the last warning here, where the test reads it after the call.
std::string g_text, g_caption;
void Capture(const std::string& text, const std::string& caption)
{
    g_text = text;
    g_caption = caption;
}
} // namespace

TEST(EngineLibrary, GlyphErrorGoesThroughTheWarningHook)
{
    const EngineWarningHook previous = SetEngineWarningHook(Capture);
    ShowGlyphConstructionError(65, "DejaVu Sans");
    // The previous hook is put back before the checks, so it is restored even when they fail.
    SetEngineWarningHook(previous);
    EXPECT_EQ(g_text, "Glyph Construction Error:  \n\nCharacter Number: 65  \nFont Name: DejaVu Sans  ");
    EXPECT_EQ(g_caption, "Korvane");
}
