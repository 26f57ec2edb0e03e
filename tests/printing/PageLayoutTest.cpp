// The print dialog's miniature page: its layout in the window, the picture's size and
// place on it, painting and dragging.
#include "printing/CPageLayoutWnd.h"
#include "printing/PaperSizes.h"

#include "controls/ControlNotify.h"
#include "render/ExtentObject.h"

#include "PrintFixtures.h"
#include "support/ScreenCapture.h"
#include "support/SyntheticMouse.h"
#include "support/WxSuiteTest.h"

#include <wx/frame.h>

#include <chrono>

namespace {

using printing::PageSizeOfPaper;

TEST(PaperSizesTest, CodesGiveTheirPortraitSizeAndUnknownCodesLetter)
{
    const struct {
        int code;
        long width, height;
    } cases[] = {
        {1, 8500, 11000},   {18, 8500, 11000},  {0, 8500, 11000},   {42, 8500, 11000},  {-1, 8500, 11000},
        {3, 11000, 17000},  {17, 11000, 17000}, {4, 17000, 11000},  {5, 8500, 14000},   {8, 11693, 16535},
        {9, 8267, 11693},   {10, 8267, 11693},  {11, 5827, 8268},   {14, 8500, 13000},  {41, 8500, 13000},
        {26, 34000, 44000}, {35, 6929, 4921},   {39, 14875, 11000}, {40, 8500, 12000},
    };
    for (const auto& c : cases) {
        const CSize size = PageSizeOfPaper(c.code);
        EXPECT_EQ(size.cx, c.width) << "code " << c.code;
        EXPECT_EQ(size.cy, c.height) << "code " << c.code;
    }
}

TEST(PaperSizesTest, ToolkitPapersBecomeDeviceModeCodes)
{
    const struct {
        wxPaperSize paper;
        int code;
    } cases[] = {
        {wxPAPER_LETTER, 1}, {wxPAPER_LEGAL, 5},     {wxPAPER_A4, 9},         {wxPAPER_A3, 8},
        {wxPAPER_A5, 11},    {wxPAPER_TABLOID, 3},   {wxPAPER_CSHEET, 24},    {wxPAPER_ENV_DL, 27},
        {wxPAPER_FANFOLD_LGL_GERMAN, 41}, {wxPAPER_NONE, 1}, {wxPAPER_A6, 1}, {wxPAPER_JAPANESE_POSTCARD, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printing::PaperCodeOf(c.paper), c.code) << "paper " << int(c.paper);
}

class PageLayoutTest : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        WxSuiteTest::SetUp();
        if (IsSkipped())
            return;
        m_frame = new wxFrame(nullptr, wxID_ANY, "Page layout", wxDefaultPosition, wxSize(400, 400));
        m_frame->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) {
            if (event.GetInt() == CPageLayoutWnd::kNotifyPictureMoved && event.GetId() == 103)
                ++m_notified;
        });
        m_frame->Show();
    }
    void TearDown() override { DestroyAndWait(m_frame); }

    CPageLayoutWnd* MakeLayout(int width, int height)
    {
        auto* layout = new CPageLayoutWnd;
        layout->Create(m_frame, 103, wxPoint(10, 10), wxSize(width, height));
        return layout;
    }
    // A client of the given size showing a two-colour picture of width x height inches
    // (100 pixels an inch unless told) at a position on letter paper.
    CPageLayoutWnd* MakeLayoutWithPicture(wxSize client, float width, float height, int x, int y, bool redraw,
                                          int pixelsPerInch = 100)
    {
        CPageLayoutWnd* layout = MakeLayout(client.x, client.y);
        printtest::MakeTwoColorFrame(m_picture, int(width * pixelsPerInch), int(height * pixelsPerInch));
        m_extents.SetDefinedExtents(CSVector2D(width, height));
        layout->SetSourceBitmap(&m_picture);
        layout->SetExtents(&m_extents);
        layout->SetPagePosition(x, y);
        layout->SetPageSize(8500, 11000, redraw);
        return layout;
    }

    CLeadBitmap m_picture;
    ExtentObject m_extents;

    wxFrame* m_frame = nullptr;
    int m_notified = 0;
};

TEST_F(PageLayoutTest, PageFillsTheWindowKeepingItsAspect)
{
    const struct {
        int clientWidth, clientHeight, pageWidth, pageHeight;
        wxRect page;
    } cases[] = {
        // Taller than the window's aspect: as wide as the window less 2, centred down.
        {100, 200, 8500, 11000, wxRect(1, 37, 98, 126)},
        // Wider than the window's aspect: as high as the window less 2, centred across.
        {200, 100, 8500, 11000, wxRect(62, 1, 75, 98)},
        {200, 100, 11000, 8500, wxRect(37, 1, 126, 98)},
        {200, 100, 34000, 4921, wxRect(1, 36, 198, 28)},
        {150, 150, 10000, 10000, wxRect(1, 1, 148, 148)},
    };
    for (const auto& c : cases) {
        CPageLayoutWnd* layout = MakeLayout(c.clientWidth, c.clientHeight);
        layout->SetPageSize(c.pageWidth, c.pageHeight, false);
        EXPECT_EQ(layout->GetPageRect(), c.page) << c.clientWidth << " x " << c.clientHeight << ", page "
                                                 << c.pageWidth << " x " << c.pageHeight;
        EXPECT_TRUE(layout->GetFlags() & CPageLayoutWnd::kPageValid);
        layout->Destroy();
    }
}

TEST_F(PageLayoutTest, PictureTakesItsScaledSizeAndPlace)
{
    CPageLayoutWnd* layout = MakeLayoutWithPicture(wxSize(100, 200), 2.0f, 1.0f, 1000, 500, false);
    // 2000 x 98 / 8500 = 23, 1000 x 126 / 11000 = 11; 1000 x 98 / 8500 = 11, 500 x 126 / 11000 = 5.
    EXPECT_EQ(layout->GetDrawnImageSize(), wxSize(23, 11));
    EXPECT_EQ(layout->GetImageOffset(), wxPoint(11, 5));
    EXPECT_EQ(layout->GetPictureRect(), wxRect(12, 42, 23, 11));
    EXPECT_EQ(layout->GetScaledPicture().GetBitmap().Width(), 23);
    EXPECT_EQ(layout->GetScaledPicture().GetBitmap().Height(), 11);
    EXPECT_TRUE(layout->GetFlags() & CPageLayoutWnd::kPictureReady);

    // A new position is shown once synchronised.
    layout->SetPagePosition(4250, 0);
    layout->SyncImageOffset(false);
    EXPECT_EQ(layout->GetImageOffset(), wxPoint(49, 0));
    // A picture partly off the page is visible only where it lies on it.
    layout->SetPagePosition(8000, 0);
    layout->SyncImageOffset(false);
    EXPECT_EQ(layout->GetVisibleRect(), wxRect(93, 37, 6, 11));
    // A page without a size places nothing and divides by nothing.
    layout->SetPageSize(0, 0, false);
    EXPECT_FALSE(layout->GetFlags() & CPageLayoutWnd::kPageValid);
    layout->SyncImageOffset(false);
}

// Whether the window's picture shows the colour near a client point.
bool NearColor(const wxImage& image, int x, int y, printtest::Rgb c)
{
    return std::abs(image.GetRed(x, y) - c.r) < 12 && std::abs(image.GetGreen(x, y) - c.g) < 12 &&
           std::abs(image.GetBlue(x, y) - c.b) < 12;
}

// A picture hundreds of times larger than the page is scaled only where it lies on the
// page: the painted picture is no larger than the page, and its colours fall where the
// picture's halves lie.
TEST_F(PageLayoutTest, APictureFarLargerThanThePageIsScaledWhereItShows)
{
    // 200 x 200 inches, its halves meeting 100 inches in: 4 inches into the page when its
    // corner lies 96 inches left of the paper's.
    CPageLayoutWnd* layout = MakeLayoutWithPicture(wxSize(200, 260), 200.0f, 200.0f, -96000, 0, true, 10);
    const wxRect page = layout->GetPageRect();
    ASSERT_GT(layout->GetDrawnImageSize().x, CPageLayoutWnd::kLargestWholePicture);
    const wxImage shown = test::CaptureWindow(*layout, "page-layout-huge.png");
    const int split = page.x + page.width * 4000 / 8500;
    const int y = page.y + page.height / 2;
    EXPECT_TRUE(NearColor(shown, page.x + 2, y, printtest::kLeftColor));
    EXPECT_TRUE(NearColor(shown, split - 6, y, printtest::kLeftColor));
    EXPECT_TRUE(NearColor(shown, split + 6, y, printtest::kRightColor));
    EXPECT_TRUE(NearColor(shown, page.GetRight() - 2, page.GetBottom() - 2, printtest::kRightColor));
    ASSERT_TRUE(layout->GetPaintedPicture().IsOk());
    EXPECT_LE(layout->GetPaintedPicture().GetWidth(), page.width);
    EXPECT_LE(layout->GetPaintedPicture().GetHeight(), page.height);

    // Moved, the part now on the page is scaled afresh.
    layout->SetPagePosition(-100000, 0);
    layout->SyncImageOffset(true);
    const wxImage moved = test::CaptureWindow(*layout, "page-layout-huge-moved.png");
    EXPECT_TRUE(NearColor(moved, page.x + 3, y, printtest::kRightColor));
    EXPECT_LE(layout->GetPaintedPicture().GetWidth(), page.width);
}

TEST_F(PageLayoutTest, DraggingMovesAnOutlineInsideThePageAndPaintsThePictureOnRelease)
{
    CPageLayoutWnd* layout = MakeLayoutWithPicture(wxSize(200, 260), 4.0f, 2.0f, 1000, 1000, true);
    const wxRect page = layout->GetPageRect();
    const wxRect picture = layout->GetPictureRect();
    ASSERT_FALSE(picture.IsEmpty());

    wxImage before = test::CaptureWindow(*layout, "page-layout-before.png");
    const wxPoint left(picture.x + picture.width / 4, picture.y + picture.height / 2);
    const wxPoint right(picture.x + 3 * picture.width / 4, picture.y + picture.height / 2);
    EXPECT_TRUE(NearColor(before, left.x, left.y, printtest::kLeftColor));
    EXPECT_TRUE(NearColor(before, right.x, right.y, printtest::kRightColor));

    // Over the picture the pointer may grab it; the limits are the page.
    test::SendMouse(layout, wxEVT_MOTION, left.x, left.y);
    EXPECT_TRUE(layout->IsOverPicture());
    EXPECT_EQ(layout->GetDragLimits(), page);
    test::SendMouse(layout, wxEVT_LEFT_DOWN, left.x, left.y);
    ASSERT_TRUE(layout->IsDragging());
    test::SendMouse(layout, wxEVT_MOTION, left.x + 20, left.y + 30);
    EXPECT_EQ(layout->GetPictureRect().GetPosition(), picture.GetPosition() + wxPoint(20, 30));
    EXPECT_TRUE(layout->GetFlags() & CPageLayoutWnd::kMoved);
    // The position follows the offset: page size x offset / drawn page size.
    const wxPoint offset = layout->GetImageOffset();
    EXPECT_EQ(layout->GetPositionX(), 8500 * offset.x / page.width);
    EXPECT_EQ(layout->GetPositionY(), 11000 * offset.y / page.height);

    // While dragging only the outline shows: where the picture now lies is white.
    wxImage during = test::CaptureWindow(*layout, "page-layout-dragging.png");
    const wxRect moved = layout->GetPictureRect();
    const wxPoint inside(moved.x + moved.width / 4, moved.y + moved.height / 2);
    EXPECT_TRUE(NearColor(during, inside.x, inside.y, {255, 255, 255}));
    // The dotted outline: dark dots along the top edge.
    int dots = 0;
    for (int x = moved.x; x < moved.GetRight(); ++x)
        dots += during.GetRed(x, moved.y) < 100 ? 1 : 0;
    EXPECT_GT(dots, moved.width / 4);
    EXPECT_LT(dots, moved.width);

    // Far beyond the page the point stops at the page's edge.
    test::SendMouse(layout, wxEVT_MOTION, -500, 2000);
    const wxPoint limited = layout->GetImageOffset();
    EXPECT_EQ(limited.x, offset.x + (page.GetLeft() - (left.x + 20)));
    EXPECT_EQ(limited.y, offset.y + (page.GetBottom() - (left.y + 30)));
    test::SendMouse(layout, wxEVT_LEFT_UP, -500, 2000);
    EXPECT_FALSE(layout->IsDragging());
    EXPECT_FALSE(layout->HasCapture());

    test::PumpUntil([this] { return m_notified >= 2; });
    EXPECT_EQ(m_notified, 2);
    // Released: the picture is painted at its new place, clipped to the page.
    wxImage after = test::CaptureWindow(*layout, "page-layout-after.png");
    const wxRect visible = layout->GetVisibleRect();
    ASSERT_FALSE(visible.IsEmpty());
    EXPECT_TRUE(NearColor(after, visible.x + 5, visible.y + 2, printtest::kLeftColor));
    EXPECT_FALSE(NearColor(after, 0, visible.y + 2, printtest::kLeftColor));
}

} // namespace
