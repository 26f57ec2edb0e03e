// The path preview window: the fit of a path into the window, checked on drawn pixels.
#include "paths/CPathPreviewWnd.h"
#include "paths/PathsFixture.h"

#include <wx/dcmemory.h>

namespace {

using paths_test::Dark;
using paths_test::DarkCount;
using paths_test::PathOf;

class PathPreviewTest : public paths_test::WindowTest {
protected:
    CPathPreviewWnd* Preview(int w, int h)
    {
        auto* preview = new CPathPreviewWnd;
        EXPECT_TRUE(preview->Create(m_panel, 200, wxRect(0, 0, w, h)));
        return preview;
    }
    static wxImage Paint(CPathPreviewWnd& preview)
    {
        const wxSize size = preview.GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            preview.PaintTo(dc);
        }
        return bitmap.ConvertToImage();
    }
    // A closed rectangle of corner points, w across and h down from the origin.
    static std::unique_ptr<CBezierPath> Rectangle(double w, double h)
    {
        auto path = PathOf({{0.0, 0.0}, {w, 0.0}, {w, -h}, {0.0, -h}}, CBezierControlPoint::corner);
        path->SetClosedPath();
        return path;
    }
};

TEST_F(PathPreviewTest, FitsThePathOnTheDrawnPixels)
{
    struct Case {
        double pathW, pathH;
        int w, h;
        double s, offsetX, offsetY;
        wxRect drawn; // the rectangle's edges in window pixels, both ends drawn
    };
    // A margin of 2 pixels each side, and the fit one pixel less than what is left: a
    // 205 x 105 window fits a path into 200 x 100 and draws columns 2 to 202.
    const Case cases[] = {
        {2, 1, 205, 105, 1.0, 2, 2, wxRect(2, 2, 200, 100)},
        {2, 1, 205, 205, 1.0, 2, 52, wxRect(2, 52, 200, 100)},
        {1, 2, 205, 105, 0.5, 77, 2, wxRect(77, 2, 50, 100)},
        {3, 1, 405, 105, 1.0, 52, 2, wxRect(52, 2, 300, 100)},
        {1, 3, 105, 405, 1.0, 2, 52, wxRect(2, 52, 100, 300)},
    };
    for (const Case& c : cases) {
        auto path = Rectangle(c.pathW, c.pathH);
        CPathPreviewWnd* preview = Preview(c.w, c.h);
        preview->SetPath(path.get());
        const wxImage picture = Paint(*preview);
        const std::string name = std::to_string(c.pathW) + " x " + std::to_string(c.pathH) + " in " +
            std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_NEAR(preview->GetViewVector().x, c.s, 1e-12) << name;
        EXPECT_NEAR(preview->GetViewVector().y, -c.s, 1e-12) << name;
        EXPECT_NEAR(preview->GetHorizontalOffset(), c.offsetX, 1e-9) << name;
        EXPECT_NEAR(preview->GetVerticalOffset(), c.offsetY, 1e-9) << name;
        const wxRect& r = c.drawn;
        const int right = r.x + r.width;
        const int bottom = r.y + r.height;
        const int midX = r.x + r.width / 2;
        const int midY = r.y + r.height / 2;
        // All four edges are drawn, the far ones too.
        EXPECT_TRUE(Dark(picture, r.x, midY)) << name;
        EXPECT_TRUE(Dark(picture, midX, r.y)) << name;
        EXPECT_TRUE(Dark(picture, right, midY)) << name;
        EXPECT_TRUE(Dark(picture, midX, bottom)) << name;
        // Nothing outside the rectangle, nothing inside it.
        EXPECT_EQ(DarkCount(picture, 0, 0, c.w, r.y), 0) << name;
        EXPECT_EQ(DarkCount(picture, 0, 0, r.x, c.h), 0) << name;
        EXPECT_EQ(DarkCount(picture, right + 1, 0, c.w - right - 1, c.h), 0) << name;
        EXPECT_EQ(DarkCount(picture, 0, bottom + 1, c.w, c.h - bottom - 1), 0) << name;
        EXPECT_EQ(DarkCount(picture, r.x + 2, r.y + 2, r.width - 3, r.height - 3), 0) << name;
        preview->Destroy();
    }
}

TEST_F(PathPreviewTest, DrawsNothingForOtherTypesFlatPathsOrNoPath)
{
    CPathPreviewWnd* preview = Preview(200, 100);
    EXPECT_EQ(DarkCount(Paint(*preview), 0, 0, 200, 100), 0);
    auto typed = Rectangle(2, 1);
    typed->SetPathType(1);
    preview->SetPath(typed.get());
    EXPECT_EQ(DarkCount(Paint(*preview), 0, 0, 200, 100), 0);
    typed->SetPathType(0);
    EXPECT_GT(DarkCount(Paint(*preview), 0, 0, 200, 100), 200);
    // A straight level line has no extent down: nothing to fit, nothing drawn.
    auto flat = PathOf({{0.0, 0.0}, {2.0, 0.0}}, CBezierControlPoint::corner);
    preview->SetPath(flat.get());
    EXPECT_EQ(DarkCount(Paint(*preview), 0, 0, 200, 100), 0);
    // A single point neither.
    auto lone = PathOf({{0.5, -0.5}});
    preview->SetPath(lone.get());
    EXPECT_EQ(DarkCount(Paint(*preview), 0, 0, 200, 100), 0);
    preview->SetPath(nullptr);
}

} // namespace
