// The buttons' pictures: every name the bars ask for has a drawing of its own, drawn
// afresh at twice the size for a screen of twice the density, inside the button's edge;
// the disabled and pressed looks differ from the up look as a person sees them.
#include "bars/BarsFixture.h"

#include "drawnpictures/ButtonPictures.h"
#include "support/TestPaths.h"

#include <wx/imagpng.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using bars_test::FrameTest;
using bars_test::PixelAt;

namespace {

class ButtonPicturesTest : public FrameTest {};

// Pixels and transparency alike.
bool Same(const wxImage& a, const wxImage& b)
{
    const std::size_t pixels = std::size_t(a.GetWidth()) * std::size_t(a.GetHeight());
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + 3 * pixels, b.GetData())
        && a.HasAlpha() == b.HasAlpha() && (!a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + pixels, b.GetAlpha()));
}

// A drawing at twice the size is not the small one's pixels doubled.
bool BlownUp(const wxImage& one, const wxImage& two)
{
    return Same(two, one.Scale(2 * one.GetWidth(), 2 * one.GetHeight(), wxIMAGE_QUALITY_NEAREST));
}

// Pixels of the dark ink in a rectangle; on a clear ground, the opaque ones.
int Inked(const wxImage& image, const wxRect& area)
{
    int inked = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            inked += image.HasAlpha() ? image.GetAlpha(x, y) > 128 : PixelAt(image, x, y).Red() < 100;
    return inked;
}

// The ink of a picture at one and at twice the size: some at the small size, and more at
// the large one (about four times as much for shapes, less for thin lines, whose soft
// edges the small one loses); then that no picture seen before looks the same.
void ExpectInkedAndUnlike(int small, int large, const std::string& name, const wxImage& one,
                          std::vector<std::pair<std::string, wxImage>>& seen)
{
    EXPECT_GT(small, 6);
    EXPECT_GT(large, 2 * small);
    EXPECT_LT(large, 8 * small);
    for (const auto& [other, image] : seen)
        EXPECT_FALSE(Same(one, image)) << "drawn like " << other;
    seen.emplace_back(name, one);
}

// Each image side by side on white, for a person to look at.
void SaveSheet(const std::vector<wxImage>& images, const std::string& name)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    int width = 0, height = 0;
    for (const wxImage& image : images) {
        width += image.GetWidth() + 4;
        height = std::max(height, image.GetHeight() + 4);
    }
    wxImage sheet(width, height);
    sheet.SetRGB(wxRect(sheet.GetSize()), 255, 255, 255);
    int x = 2;
    for (const wxImage& image : images) {
        wxImage onWhite = image;
        if (onWhite.HasAlpha())
            onWhite.ConvertAlphaToMask(255, 255, 255);
        sheet.Paste(onWhite, x, 2);
        x += image.GetWidth() + 4;
    }
    sheet.SaveFile(test::OutputPath(name).string(), wxBITMAP_TYPE_PNG);
}

} // namespace

TEST_F(ButtonPicturesTest, EveryImageButtonHasADrawingOfItsOwnAtOneAndTwiceTheScale)
{
    const std::vector<std::string> names = ButtonPictureNames();
    // Every caption the tool windows' image buttons are made with.
    for (const char* name :
         {"PANLEFT", "PANRIGHT", "PANUP", "PANDOWN", "PANIN", "PANOUT", "ZOOMVIEWEXT", "ZOOMOBJECTEXT", "FRONTVIEW",
          "BACKVIEW", "LEFTVIEW", "RIGHTVIEW", "TOPVIEW", "BOTTOMVIEW", "SCENESV", "ADDLIGHT", "REMOVELIGHT",
          "CLEARROTATION", "PERSPECTIVE", "ORTHO", "PALETTE", "LIGHTSWITCH", "SHADOWLIGHT", "ROTATEWITHVIEW",
          "VIEWERPOSITION", "ALIGNSELECTED", "LOCKHORIZONTAL", "LOCKVERTICAL", "LOCKSPIN", "JUSTIFYLEFT",
          "JUSTIFYCENTER", "JUSTIFYRIGHT", "CHARACTERSEL", "DROPADDREPLACEANIMATIONS", "DROPANIMATIONSPARENTCHILDREN",
          "DROPMATERIALSURFACES"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    std::vector<std::pair<std::string, wxImage>> seen;
    std::vector<wxImage> sheet;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const wxImage one = PaintButtonPicture(name + "U");
        const wxImage two = PaintButtonPicture(name + "U", 2);
        ASSERT_TRUE(one.IsOk() && two.IsOk());
        EXPECT_EQ(one.GetSize(), wxSize(kButtonPictureWidth, kButtonPictureHeight));
        EXPECT_EQ(two.GetSize(), wxSize(2 * kButtonPictureWidth, 2 * kButtonPictureHeight));
        EXPECT_FALSE(BlownUp(one, two));
        // The drawing stays inside the raised edge: the outer ring is white at the top
        // left and black at the bottom right, as on every button, at both sizes.
        for (const wxImage* image : {&one, &two}) {
            const int w = image->GetWidth(), h = image->GetHeight();
            EXPECT_EQ(PixelAt(*image, w / 2, 0), wxColour(255, 255, 255));
            EXPECT_EQ(PixelAt(*image, 0, h / 2), wxColour(255, 255, 255));
            EXPECT_EQ(PixelAt(*image, w / 2, h - 1), wxColour(0, 0, 0));
            EXPECT_EQ(PixelAt(*image, w - 1, h / 2), wxColour(0, 0, 0));
        }
        // Ink in the middle, inside the edge.
        ExpectInkedAndUnlike(Inked(one, wxRect(3, 3, kButtonPictureWidth - 6, kButtonPictureHeight - 6)),
                             Inked(two, wxRect(6, 6, 2 * kButtonPictureWidth - 12, 2 * kButtonPictureHeight - 12)),
                             name, one, seen);
        sheet.push_back(two);
    }
    SaveSheet(sheet, "button-pictures-2x.png");
}

TEST_F(ButtonPicturesTest, DisabledAndPressedLooksReadAsSuch)
{
    for (const std::string& name : ButtonPictureNames()) {
        SCOPED_TRACE(name);
        const wxImage up = PaintButtonPicture(name + "U");
        const wxImage down = PaintButtonPicture(name + "D");
        const wxImage disabled = PaintButtonPicture(name + "X");
        const wxImage focus = PaintButtonPicture(name + "F");
        ASSERT_TRUE(up.IsOk() && down.IsOk() && disabled.IsOk() && focus.IsOk());
        // Pressed: the edge turns round (black at the top left) and the picture moves one
        // pixel down and to the right.
        EXPECT_EQ(PixelAt(down, kButtonPictureWidth / 2, 0), wxColour(0, 0, 0));
        EXPECT_EQ(PixelAt(down, kButtonPictureWidth / 2, kButtonPictureHeight - 1), wxColour(255, 255, 255));
        const wxRect inside(4, 4, kButtonPictureWidth - 9, kButtonPictureHeight - 9);
        wxImage moved = down.GetSubImage(wxRect(inside.GetPosition() + wxPoint(1, 1), inside.GetSize()));
        EXPECT_TRUE(Same(moved, up.GetSubImage(inside)));
        // Disabled: no black ink, the picture etched in grey and white.
        EXPECT_EQ(Inked(disabled, wxRect(3, 3, kButtonPictureWidth - 6, kButtonPictureHeight - 6)), 0);
        int grey = 0;
        for (int y = 3; y < kButtonPictureHeight - 3; ++y)
            for (int x = 3; x < kButtonPictureWidth - 3; ++x)
                grey += PixelAt(disabled, x, y) == wxColour(128, 128, 128);
        EXPECT_GT(grey, 4);
        EXPECT_FALSE(Same(focus, up));
    }
}

TEST_F(ButtonPicturesTest, EveryToolBarCommandHasADrawingOfItsOwnAtOneAndTwiceTheScale)
{
    const std::vector<std::string> names = ToolBarPictureNames();
    std::vector<std::pair<std::string, wxImage>> seen;
    std::vector<wxImage> sheet;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const wxBitmapBundle bundle = ToolBarPicture(name);
        ASSERT_TRUE(bundle.IsOk());
        const wxImage one = bundle.GetBitmap(wxSize(kToolBarPictureSide, kToolBarPictureSide)).ConvertToImage();
        const wxImage two = bundle.GetBitmap(wxSize(2 * kToolBarPictureSide, 2 * kToolBarPictureSide)).ConvertToImage();
        ASSERT_TRUE(one.IsOk() && two.IsOk());
        EXPECT_EQ(one.GetSize(), wxSize(kToolBarPictureSide, kToolBarPictureSide));
        EXPECT_EQ(two.GetSize(), wxSize(2 * kToolBarPictureSide, 2 * kToolBarPictureSide));
        ASSERT_TRUE(one.HasAlpha() && two.HasAlpha());
        EXPECT_FALSE(BlownUp(one, two));
        // Ink on a clear ground.
        const int small = Inked(one, wxRect(one.GetSize()));
        EXPECT_LT(small, one.GetWidth() * one.GetHeight() * 3 / 4);
        ExpectInkedAndUnlike(small, Inked(two, wxRect(two.GetSize())), name, one, seen);
        sheet.push_back(two);
    }
    SaveSheet(sheet, "tool-bar-pictures-2x.png");
    EXPECT_FALSE(ToolBarPicture("NOSUCHTOOL").IsOk());
    EXPECT_FALSE(PaintButtonPicture("NOSUCHBUTTONU").IsOk());
    EXPECT_FALSE(PaintButtonPicture("PANLEFTQ").IsOk());
}
