// The face a new text starts in: the system's plain sans face through fontconfig, not the
// first face of the font list, which here is a face that sorts before every other.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "font/CFontData.h"
#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "frames/CMainFrame.h"
#include "dialogs/AppMessageBox.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "text/CTextObject.h"

#include <cstdio>
#include <string>

namespace framestest {
namespace {

// The family fontconfig itself picks for "sans-serif".
std::string FontconfigSans()
{
    std::string family;
    if (FILE* pipe = popen("fc-match -f '%{family[0]}' sans-serif 2>/dev/null", "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            family += buffer;
        pclose(pipe);
    }
    return family;
}

class NewTextFace : public DocumentFramesFixture {
protected:
    void TearDown() override
    {
        SetMessageBoxAnswerer(nullptr);
        DocumentFramesFixture::TearDown();
        platform::RemoveFontResource(m_file);
    }
    test::TempDir m_dir;
    std::filesystem::path m_file;
};

TEST_F(NewTextFace, ANewTextStartsInTheSystemsSansFace)
{
    // A face named to sort first in byte order, as "DSEG Weather" does on some desktops.
    m_file = test::MakeRenamedDejaVuSans(m_dir.Path(), "Weather.ttf", "0Symbolic W");
    ASSERT_EQ(platform::AddFontResource(m_file), 1);
    SetMessageBoxAnswerer([](const std::string&, long style) { return style & wxYES_NO ? wxNO : wxOK; });
    CreateFontList(0, nullptr);
    ASSERT_EQ(GetFontDataList()->GetHead()->GetName(), "0Symbolic W") << "the first face of the list";
    CKorvaneDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CommonPropertyBar* bar = m_main->GetPropertyBar();
    bar->SetFontList(GetFontDataList());

    Command(ID_EDIT_CREATE_TEXT);
    auto* text = dynamic_cast<CTextObject*>(doc->GetSelection());
    ASSERT_NE(text, nullptr);
    Command(PropertyBar::kApplyId);
    ASSERT_NE(text->GetFontData(), nullptr);
    const std::string family = text->GetFontData()->GetEnumLogFont()->elfLogFont.lfFaceName;
    EXPECT_NE(family, "0Symbolic W");
    const std::string sans = FontconfigSans();
    ASSERT_FALSE(sans.empty()) << "fc-match answers";
    EXPECT_EQ(family, sans);
    EXPECT_EQ(text->GetFontData()->GetEnumLogFont()->elfLogFont.lfWeight, 400) << "the regular face";
    EXPECT_EQ(text->GetFontData()->GetEnumLogFont()->elfLogFont.lfItalic, 0);
}

} // namespace
} // namespace framestest
