// Edits made through the text pages and the same edits made through the text's own
// setters render the same picture, pixel for pixel, off-screen.
#include "TextPagesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StylesPropertyPage.h"
#include "properties/TextPropertyPage.h"
#include "controls/CFontComboBox.h"
#include "controls/CImageButton.h"
#include "controls/CStyleComboBox.h"
#include "document/CKorvaneDoc.h"
#include "imaging/Bitmap.h"
#include "text/CStringObject.h"

#include <wx/textctrl.h>

#include <vector>

using namespace bars_test;

namespace {

// A document whose scene holds one text, rendered at 160 x 120 pixels.
class OneTextDocument : public CKorvaneDoc {
public:
    OneTextDocument()
    {
        text = new CStringObject;
        GetScene()->AddChild(text);
        ExtentObject extents = GetExtents();
        extents.SetDefinedExtents(CSVector2D(160.0f, 120.0f));
        extents.CalculatePixelExtents();
        SetExtents(extents);
        CBitmapData& settings = *GetBitmapData();
        settings.m_colorDepth = 24;
        settings.m_antiAliasing = 0;
        settings.m_solidBackground = 0;
        settings.m_customResolution = 72;
    }
    // The rebuilt text's picture, row by row.
    std::vector<COLORREF> Render()
    {
        std::vector<COLORREF> pixels;
        if (text->ConstructObjectGeometry(nullptr) != 1 || PrepareRendering() != 1)
            return pixels;
        platform::Bitmap bitmap;
        if (RenderPicture(0.0, &bitmap, 1) != 1)
            return pixels;
        for (int row = 0; row < bitmap.Height(); ++row)
            for (int column = 0; column < bitmap.Width(); ++column)
                pixels.push_back(bitmap.PixelColor(row, column));
        FreeRendering();
        return pixels;
    }
    CStringObject* text = nullptr;
};

class PagesRenderTest : public TextPagesTest {};

TEST_F(PagesRenderTest, EditsThroughThePagesRenderAsTheSettersDo)
{
    CFontData* serif = Face("DejaVu Serif");
    ASSERT_NE(serif, nullptr);

    // Through the pages: a new text, two lines, a face, centred, bevelled 0.25 deep,
    // extruded 0.5 deep.
    OneTextDocument edited;
    auto* bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
    ASSERT_TRUE(bar->Create(m_frame, 0x4100, 59425));
    bar->SetFontList(Fonts());
    ShowFrame();
    ASSERT_EQ(bar->SetSelection(edited.text), 1);
    TextPropertyPage* text = bar->GetTextPage();
    TypeText(text->GetTextBox(), "Kv\nAb");
    ChooseItem(text->GetFontBox(), text->GetFontBox()->FindFace(serif));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    CImageButton* centre = text->GetButton(TextPropertyPage::kJustifyCenterId);
    press.SetEventObject(centre);
    centre->GetEventHandler()->ProcessEvent(press);
    bar->SetActivePage(bar->GetPageIndex(bar->GetStylesPage()));
    StylesPropertyPage* styles = bar->GetStylesPage();
    ChooseItem(styles->FindWindow(StylesPropertyPage::kStyleId), CTextObject::BevelCorners);
    SpinTo(styles->FindWindow(StylesPropertyPage::kDepthSpinId), 25);
    bar->SetActivePage(bar->GetPageIndex(bar->GetSizingPage()));
    TypeText(bar->GetSizingPage()->FindWindow(SizingSettingsPage::kDepthId), "0.5");
    bar->ApplyChanges();
    bar->DetachAll();

    // Through the setters, from the same start.
    OneTextDocument direct;
    CStringObject& t = *direct.text;
    t.SetName("Kv\nAb");
    t.SetFontData(serif);
    t.SetJustification(CTextObject::CenterJustify);
    t.SetCornerStyle(CTextObject::BevelCorners);
    t.SetCornerDepth(0.25f);
    t.SetSize(CVector(t.GetSize().x, t.GetSize().y, 0.5));
    t.SetShadowObject();
    t.SetDefined();

    EXPECT_EQ(edited.text->GetName(), "Kv\nAb");
    EXPECT_EQ(edited.text->GetCornerDepth(), 0.25f);
    EXPECT_EQ(edited.text->GetSize().z, 0.5);
    const std::vector<COLORREF> throughPages = edited.Render();
    const std::vector<COLORREF> throughSetters = direct.Render();
    ASSERT_EQ(throughPages.size(), 160u * 120u);
    EXPECT_TRUE(throughPages == throughSetters);
    // The text is in the picture: far from all pixels are the background's.
    int unlike = 0;
    for (COLORREF c : throughPages)
        unlike += c != throughPages.front();
    EXPECT_GT(unlike, 160 * 120 / 20);
    // And the edits show: the same text without its bevel renders otherwise.
    t.SetCornerStyle(CTextObject::SquareCorners);
    EXPECT_FALSE(direct.Render() == throughPages);
}

} // namespace
