// The template library read from the Templates folder: only files with a stored preview
// and a template name are listed, in name order, a taken name once; loading again keeps
// what is listed. Loading shows the busy cursor, so the toolkit runs, as in the program,
// and nothing may be written on stderr.
#include "TemplateFiles.h"

#include "image/CImage.h"
#include "image/CMipmapImage.h"
#include "imaging/Bitmap.h"
#include "scene/SceneTemplateList.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"

#include "support/StandardErrorCapture.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using wizard_test::SaveTemplate;
using wizard_test::TemplateSpec;

class TemplateLibrary : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_errors = std::make_unique<test::StandardErrorCapture>();
        m_saved = g_templatesFolder;
        g_templatesFolder = m_dir.Path().string();
        g_sceneTemplates.RemoveAll();
    }
    void TearDown() override
    {
        if (!m_errors)
            return;
        g_sceneTemplates.RemoveAll();
        g_templatesFolder = m_saved;
        EXPECT_EQ(m_errors->Text(), "");
    }
    std::vector<std::pair<std::string, std::string>> Listed() const
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (POSITION pos = g_sceneTemplates.GetHeadPosition(); pos;) {
            const SceneTemplate* entry = g_sceneTemplates.GetNext(pos);
            EXPECT_NE(entry->GetPreview(), nullptr);
            entries.emplace_back(entry->GetName(), fs::relative(entry->GetFilename(), m_dir.Path()).string());
        }
        return entries;
    }

    test::TempDir m_dir;
    std::string m_saved;
    std::unique_ptr<test::StandardErrorCapture> m_errors;
};

TEST_F(TemplateLibrary, ListsOnlyTemplatesWithPreviewAndNameInNameOrder)
{
    const fs::path root = m_dir.Path();
    fs::create_directories(root / "Titles" / "Old");
    struct Case {
        const char* file;
        TemplateSpec spec;
    };
    const Case cases[] = {
        {"gold.kvt", {"Gold Title", {"Gold"}}},
        // Found at any depth, with the extension in any case.
        {"Titles/Old/banner.KVT", {"Banner", {"Top"}, true}},
        // Upper-case letters sort before lower-case ones.
        {"Titles/lower.kvt", {"aqua", {"Aqua"}}},
        // Left out: no preview, an empty name, no summary information.
        {"nopreview.kvt", {"No Preview", {"Plain"}, false, false}},
        {"noname.kvt", {"", {"Plain"}}},
        {"nosummary.kvt", {"No Summary", {"Plain"}, false, true, false}},
        // A second file under a taken name is passed over, whichever file it is.
        {"Titles/again.kvt", {"Gold Title", {"Again"}}},
        // A document is no template.
        {"document.kvn", {"Document", {"Doc"}}},
    };
    for (const Case& c : cases)
        SaveTemplate(root / c.file, c.spec);
    // Bytes that are no compound file, and a file without a dot.
    std::ofstream(root / "broken.kvt") << "not a template";
    fs::copy_file(root / "gold.kvt", root / "kvt");

    EXPECT_EQ(theApp.LoadSceneTemplates(), 1);
    const auto listed = Listed();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].first, "Banner");
    EXPECT_EQ(listed[0].second, "Titles/Old/banner.KVT");
    EXPECT_EQ(listed[1].first, "Gold Title");
    EXPECT_EQ(listed[2].first, "aqua");
    const CMipmapImage* preview = g_sceneTemplates.GetHead()->GetPreview();
    EXPECT_EQ(preview->GetWidth(), 200.0f);
    EXPECT_EQ(preview->GetHeight(), 200.0f);

    // Loading again keeps the list: nothing is added twice, and a new file is added.
    SaveTemplate(root / "zeta.kvt", {"Zeta", {"Z"}});
    EXPECT_EQ(theApp.LoadSceneTemplates(), 1);
    const auto again = Listed();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[2].first, "Zeta");
    EXPECT_EQ(again[3].first, "aqua");

    EXPECT_EQ(theApp.FreeSceneTemplates(), 1);
    EXPECT_TRUE(g_sceneTemplates.IsEmpty());
}

// A template saved straight into the Templates folder is offered at once; one saved again
// under a new template name replaces its entry; files saved elsewhere, or documents, are
// not listed.
TEST_F(TemplateLibrary, ATemplateSavedIntoTheFolderIsListedAtOnce)
{
    const fs::path root = m_dir.Path();
    test::TempDir outside;
    SaveTemplate(root / "first.kvt", {"First", {"A"}});
    EXPECT_EQ(theApp.LoadSceneTemplates(), 1);
    ASSERT_EQ(Listed().size(), 1u);

    SaveTemplate(root / "second.kvt", {"Second", {"B"}});
    EXPECT_EQ(Listed(), (std::vector<std::pair<std::string, std::string>>{{"First", "first.kvt"},
                                                                          {"Second", "second.kvt"}}));
    SaveTemplate(root / "first.kvt", {"Renamed", {"A"}});
    EXPECT_EQ(Listed(), (std::vector<std::pair<std::string, std::string>>{{"Renamed", "first.kvt"},
                                                                          {"Second", "second.kvt"}}));
    SaveTemplate(outside.Path() / "elsewhere.kvt", {"Elsewhere", {"C"}});
    SaveTemplate(root / "document.kvn", {"Document", {"D"}});
    EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(TemplateLibrary, AMissingFolderListsNothing)
{
    g_templatesFolder = (m_dir.Path() / "missing").string();
    EXPECT_EQ(theApp.LoadSceneTemplates(), 1);
    EXPECT_TRUE(g_sceneTemplates.IsEmpty());
}

TEST_F(TemplateLibrary, TheShippedTemplateIsListedWithItsText)
{
    const fs::path shipped = fs::path(KORVANE_TEST_SOURCES).parent_path() / "resources" / "library" / "Templates";
    fs::copy(shipped, m_dir.Path());
    EXPECT_EQ(theApp.LoadSceneTemplates(), 1);
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(g_sceneTemplates.GetHead()->GetName(), "Simple Title");

    // Its picture holds the whole title: the left and right columns of the preview are
    // background, the title lies between them.
    const CMipmapImage* preview = g_sceneTemplates.GetHead()->GetPreview();
    ASSERT_NE(preview, nullptr);
    CImage image;
    ASSERT_EQ(image.LoadFromMemory(preview->GetMemoryBuffer(), preview->GetSize(), 24), 1);
    const platform::Bitmap& picture = image.GetBitmap().GetBitmap();
    const COLORREF background = picture.PixelColor(0, 0);
    const auto unlike = [&](int row, int column) {
        const COLORREF c = picture.PixelColor(row, column);
        for (int shift : {0, 8, 16})
            if (std::abs(int((c >> shift) & 0xFF) - int((background >> shift) & 0xFF)) > 24)
                return true;
        return false;
    };
    int atTheEdges = 0;
    int between = 0;
    for (int row = 0; row < picture.Height(); ++row) {
        atTheEdges += unlike(row, 0) + unlike(row, picture.Width() - 1);
        for (int column = 1; column < picture.Width() - 1; ++column)
            between += unlike(row, column);
    }
    EXPECT_EQ(atTheEdges, 0) << "the title is cut off at a side";
    EXPECT_GT(between, picture.Width() * picture.Height() / 50) << "the title is drawn";
}

} // namespace
