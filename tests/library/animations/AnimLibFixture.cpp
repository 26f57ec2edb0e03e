/*
 * Gives animation library tests a known starting state and the helpers to fill and inspect it. The
 * library exists twice: in memory as the global g_animationCategories, filled by Category and
 * AddSet, and on disk in the Animations folder, filled by WriteSet. LoadLibrary joins the two by
 * dropping the sets in memory and reading the folder, so a written set must be loaded before a
 * test looks for it in a category.
 */
#include "AnimLibFixture.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "animation/CAnimationSetCategoryList.h"
#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "library/CAnimationPreviewWnd.h"
#include "scene/CRotationAnimation.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/ArchiveBytes.h"
#include "support/OleStreams.h"
#include "TestBuildPaths.h"

#include <wx/image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace fs = std::filesystem;

namespace animlib_test {

void AnimLibTest::SetUp()
{
    materials_test::MaterialsTest::SetUp();
    // A skip or fatal failure in the base set-up ends just that function, so it is checked here
    // before going on.
    if (IsSkipped() || HasFatalFailure())
        return;
    ListSampleFace(true);
    theApp.FreeAnimationSets();
    g_animationDropMode = 2;
    g_animationDropTarget = 1;
}

void AnimLibTest::TearDown()
{
    materials_test::MaterialsTest::TearDown();
    theApp.FreeAnimationSets();
    EXPECT_EQ(CAnimationPreviewWnd::GetLiveCount(), 0) << "a preview window outlived its test";
}

void AnimationViewTest::SetUp()
{
    viewstest::ViewFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    ListSampleFace(true);
}

void ListSampleFace(bool listed)
{
    // The static makes the registration run once per process; if it fails, later calls fail the
    // assertion below too.
    static const bool added = platform::AddFontResource(KORVANE_FUTURIST_FONT) > 0;
    ASSERT_TRUE(added);
    CFontDataList* fonts = GetFontDataList();
    if (listed) {
        CreateFontList(0, nullptr);
        ASSERT_NE(GetFontDataList()->FindName(CAnimationPreviewWnd::kSampleFace), nullptr);
    } else if (POSITION face = fonts->FindName(CAnimationPreviewWnd::kSampleFace)) {
        // The entry is deleted while its position is still valid; after RemoveAt it could not be
        // reached through the list.
        delete fonts->GetAt(face);
        fonts->RemoveAt(face);
    }
}

CAnimationSet* RotationSet(const std::string& name, const std::string& displayName)
{
    auto* set = new CAnimationSet;
    set->SetName(name);
    set->SetDisplayName(displayName.empty() ? name : displayName);
    auto* rotation = new CRotationAnimation;
    rotation->SetStartTime(0.0);
    rotation->SetEndTime(1.0);
    rotation->SetRotationAxis(CVector(0.0, 1.0, 0.0));
    rotation->SetNumberOfRevolutions(1.0);
    set->AddAnimation(rotation);
    return set;
}

CAnimationSetList* AnimLibTest::Category(const std::string& name)
{
    if (const POSITION pos = g_animationCategories.FindName(name))
        return g_animationCategories.GetAt(pos);
    auto* category = new CAnimationSetList(10);
    category->SetName(name);
    g_animationCategories.InsertAlphabetically(category);
    return category;
}

CAnimationSet* AnimLibTest::AddSet(const std::string& category, const std::string& name)
{
    // The unique_ptr owns the set until the category takes it: a refused set is freed on return,
    // an accepted one is released to the list.
    std::unique_ptr<CAnimationSet> set(RotationSet(name));
    // A category refuses a second set of one name; the test then made its names wrong.
    if (!Category(category)->InsertAlphabetically(set.get())) {
        ADD_FAILURE() << "category " << category << " already holds a set named " << name;
        return nullptr;
    }
    return set.release();
}

fs::path AnimLibTest::WriteSet(const std::string& category, const std::string& name)
{
    const fs::path path = AnimationsFolder() / category / (name + ".kva");
    fs::create_directories(path.parent_path());
    std::unique_ptr<CAnimationSet> set(RotationSet(name));
    EXPECT_EQ(set->SaveAs(path.c_str()), 1) << path;
    return path;
}

void AnimLibTest::LoadLibrary()
{
    theApp.FreeAnimationSets();
    theApp.LoadAnimationSets();
}

fs::path AnimLibTest::AnimationsFolder()
{
    return g_animationsFolder;
}

std::vector<std::string> AnimLibTest::FilesOf(const std::string& category)
{
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a missing folder gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(AnimationsFolder() / category, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> AnimLibTest::Archived(CAnimationSet& set)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        set.Serialize(ar);
        // The archive buffers its output, so it is closed before the bytes are taken from the
        // file.
        ar.Close();
    }
    return file.Detach();
}

std::string AnimLibTest::StoredHex(const fs::path& file)
{
    return test::OleStreamHex(file, "Contents");
}

std::string AnimLibTest::ObjectHex(CAnimationSet& set)
{
    // WriteObject puts the class tag before the set's data. Archived calls Serialize directly and
    // has no tag, so the two outputs are not comparable.
    return test::PlainHex(test::Store([&](CArchive& ar) { ar.WriteObject(&set); }));
}

// Gives -1 for pictures of different sizes. A pixel counts once however many channels differ: (0,
// 0, 0) against (9, 9, 0) adds 1. Alpha is not compared.
int AnimLibTest::DifferingPixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return -1;
    int count = 0;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, p += 3, q += 3)
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++count;
    return count;
}

} // namespace animlib_test
