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
        wxRect drawn; // the rectangle's edges in window pixels
    };
    const Case cases[] = {
        {2, 1, 200, 100, 1.0, 0, 0, wxRect(0, 0, 200, 100)},
        {2, 1, 200, 200, 1.0, 0, 50, wxRect(0, 50, 200, 100)},
        {1, 2, 200, 100, 0.5, 75, 0, wxRect(75, 0, 50, 100)},
        {3, 1, 400, 100, 1.0 / 3.0, 150, 0, wxRect(150, 0, 100, 33)},
    };
    for (const Case& c : cases) {
        auto path = Rectangle(c.pathW, c.pathH);
        CPathPreviewWnd* preview = Preview(c.w, c.h);
        preview->SetPath(path.get());
        const wxImage picture = Paint(*preview);
        const std::string name = std::to_string(c.pathW) + " x " + std::to_string(c.pathH);
        EXPECT_NEAR(preview->GetViewVector().x, c.s, 1e-12) << name;
        EXPECT_NEAR(preview->GetViewVector().y, -c.s, 1e-12) << name;
        EXPECT_NEAR(preview->GetHorizontalOffset(), c.offsetX, 1e-9) << name;
        EXPECT_NEAR(preview->GetVerticalOffset(), c.offsetY, 1e-9) << name;
        const wxRect& r = c.drawn;
        const int midX = r.x + r.width / 2;
        const int midY = r.y + r.height / 2;
        // Edges inside the picture are drawn; an edge on the far border falls just outside.
        EXPECT_TRUE(Dark(picture, r.x, midY)) << name;
        EXPECT_TRUE(Dark(picture, midX, r.y)) << name;
        if (r.GetRight() + 1 < c.w) {
            EXPECT_TRUE(Dark(picture, r.GetRight() + 1, midY)) << name;
        }
        if (r.GetBottom() + 1 < c.h) {
            EXPECT_TRUE(Dark(picture, midX, r.GetBottom() + 1)) << name;
        }
        // Nothing outside the rectangle, nothing inside it.
        EXPECT_EQ(DarkCount(picture, 0, 0, c.w, r.y), 0) << name;
        EXPECT_EQ(DarkCount(picture, 0, 0, r.x, c.h), 0) << name;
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
