// The program's main road through the main window: a new document, Create Text, the text
// typed, a face chosen, centred, bevelled and deepened on the Property Tools bar, Apply,
// then an edit of the existing text applied and both undone, each step checked on the
// document and on its picture rendered off-screen.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StylesPropertyPage.h"
#include "properties/TextPropertyPage.h"
#include "controls/CFontComboBox.h"
#include "controls/CImageButton.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "font/FontList.h"
#include "frames/CMainFrame.h"
#include "imaging/Bitmap.h"
#include "support/ControlInput.h"
#include "support/ScreenCapture.h"
#include "text/CStringObject.h"

#include <wx/button.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace framestest {
namespace {

class MainRoad : public DocumentEditingFixture {
protected:
    void SetUp() override
    {
        DocumentEditingFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A small picture without anti-aliasing keeps the renders quick and exact.
        ExtentObject extents = m_doc->GetExtents();
        extents.SetDefinedExtents(CSVector2D(160.0f, 120.0f));
        extents.CalculatePixelExtents();
        m_doc->SetExtents(extents);
        CBitmapData& settings = *m_doc->GetBitmapData();
        settings.m_colorDepth = 24;
        settings.m_antiAliasing = 0;
        settings.m_customResolution = 72;
    }
    std::vector<std::string> Tabs() const { return DocumentFramesFixture::Tabs(*m_bar); }
    bool ApplyEnabled() const
    {
        wxUpdateUIEvent update(PropertyBar::kApplyId);
        m_bar->GetApplyButton()->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    void ShowPage(PropertyPage* page) { ASSERT_TRUE(m_bar->SetActivePage(m_bar->GetPageIndex(page))); }
    // The document's picture, row by row.
    std::vector<COLORREF> Render()
    {
        std::vector<COLORREF> pixels;
        if (m_doc->PrepareRendering() != 1)
            return pixels;
        platform::Bitmap bitmap;
        if (m_doc->RenderPicture(0.0, &bitmap, 1) == 1) {
            for (int row = 0; row < bitmap.Height(); ++row)
                for (int column = 0; column < bitmap.Width(); ++column)
                    pixels.push_back(bitmap.PixelColor(row, column));
        }
        m_doc->FreeRendering();
        return pixels;
    }
};

TEST_F(MainRoad, CreateEditApplyAndUndoThroughTheMainWindow)
{
    const std::vector<CFontData*> faces = {GetFontDataList()->GetAt(GetFontDataList()->FindName("DejaVu Serif Bold"))};
    ASSERT_NE(faces.front(), nullptr);
    const std::vector<COLORREF> empty = Render();
    ASSERT_EQ(empty.size(), 160u * 120u);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"View", "Background"}));

    // Create Text: the bar turns to the text pages with "New Text" and Apply enabled.
    Command(ID_EDIT_CREATE_TEXT);
    auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"Text", "Styles", "Sizing", "Material"}));
    TextPropertyPage* textPage = m_bar->GetTextPage();
    EXPECT_EQ(m_bar->GetActivePage(), textPage);
    EXPECT_EQ(test::FieldText(textPage->GetTextBox()), "New Text");
    EXPECT_TRUE(ApplyEnabled());

    // Two lines in a chosen face, centred; bevelled 0.25 deep; extruded 0.5 deep.
    test::TypeText(textPage->GetTextBox(), "Kv\nAb");
    test::ChooseItem(textPage->GetFontBox(), textPage->GetFontBox()->FindFace(faces.front()));
    CImageButton* centre = textPage->GetButton(TextPropertyPage::kJustifyCenterId);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(centre);
    centre->GetEventHandler()->ProcessEvent(press);
    StylesPropertyPage* styles = m_bar->GetStylesPage();
    ShowPage(styles);
    test::ChooseItem(styles->FindWindow(StylesPropertyPage::kStyleId), CTextObject::BevelCorners);
    test::SpinTo(styles->FindWindow(StylesPropertyPage::kDepthSpinId), 25);
    SizingSettingsPage* sizing = m_bar->GetSizingPage();
    ShowPage(sizing);
    test::TypeText(sizing->FindWindow(SizingSettingsPage::kDepthId), "0.5");

    m_doc->Modify(false);
    Command(PropertyBar::kApplyId);
    EXPECT_EQ(text->GetName(), "Kv\nAb");
    EXPECT_EQ(text->GetFontData(), faces.front());
    EXPECT_EQ(text->GetJustification(), CTextObject::CenterJustify);
    EXPECT_EQ(text->GetCornerStyle(), CTextObject::BevelCorners);
    EXPECT_EQ(text->GetCornerDepth(), 0.25f);
    EXPECT_EQ(text->GetSize().z, 0.5);
    EXPECT_NE(text->IsDefined(), 0u);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(ApplyEnabled());
    const std::vector<COLORREF> created = Render();
    int unlike = 0;
    for (std::size_t i = 0; i < created.size(); ++i)
        unlike += created[i] != empty[i];
    EXPECT_GT(unlike, 160 * 120 / 20) << "the text is in the picture";
    test::CaptureWindow(*m_main, "main_road_applied.png");

    // An edit of the now existing text takes one undo snapshot and changes the picture.
    ShowPage(textPage);
    test::TypeText(textPage->GetTextBox(), "Edited");
    Command(PropertyBar::kApplyId);
    EXPECT_EQ(text->GetName(), "Edited");
    EXPECT_NE(Render(), created);

    // Undo brings the old text back; selected again, the pages show it.
    Command(ID_EDIT_UNDO);
    auto* restored = dynamic_cast<CStringObject*>(m_doc->GetScene()->GetHeadChild());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetName(), "Kv\nAb");
    EXPECT_EQ(Render(), created);
    m_doc->SelectObject(restored);
    Settle();
    EXPECT_EQ(test::FieldText(textPage->GetTextBox()), "Kv\nAb");
    EXPECT_EQ(textPage->GetFontBox()->GetFace(textPage->GetFontBox()->GetSelection()), faces.front());

    // Undo once more takes the creation back: the scene and its picture are empty again
    // and the bar edits the view.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(m_doc->GetScene()->GetDescendentCount(), 0) << "the text is gone (a deleted node hides its subtree)";
    EXPECT_EQ(m_doc->GetSelection(), nullptr);
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"View", "Background"}));
    EXPECT_EQ(Render(), empty);
    EXPECT_EQ(m_questions, 0) << "nothing was left unapplied, so nothing was asked";
}

} // namespace
} // namespace framestest
