// The picture view's painting on the pixels of the window as the toolkit draws it: the
// button face without a frame, a frame at the view's offset clipped to the crop with
// dotted crop lines, a transparent GIF frame over the tiled background picture, and a
// new background picture read without rendering again.
#include "picture/PictureDocument.h"
#include "picture/PictureEditorFixture.h"

#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "picturedata/CBitmapData.h"
#include "picture/CPreviewPropertyBar.h"
#include "picture/CPreviewPropertyPage.h"
#include "dialogs/AppMessageBox.h"
#include "views/CKVPreviewView.h"

#include "imaging/PictureFile.h"
#include "system/AvailableMemory.h"

#include "support/BlankPng.h"
#include "support/RealPointer.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/settings.h>

#include <filesystem>
#include <string>
#include <vector>

namespace picturetest {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class PictureViewPaint : public PictureEditorFixture {
protected:
    void SetUp() override
    {
        PictureEditorFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A scene of the background colour alone: every pixel of the picture is known.
        SetPicture(*m_doc, kWidth, kHeight);
        m_doc->GetAnimationParameters()->SetTotalTime(0.0);
        m_doc->InvalidatePreview();
        m_out = test::OutputPath("picture-view-paint");
        fs::create_directories(m_out);
        m_face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        platform::SetAvailableMemoryProvider({});
        PictureEditorFixture::TearDown();
    }
    wxImage Capture(const std::string& name)
    {
        m_view->GetViewWindow()->Refresh(false);
        return test::CaptureWindow(*m_view->GetViewWindow(), name);
    }
    bool IsFace(const wxImage& image, int x, int y) const
    {
        return image.GetRed(x, y) == m_face.Red() && image.GetGreen(x, y) == m_face.Green() &&
               image.GetBlue(x, y) == m_face.Blue();
    }

    fs::path m_out;
    wxColour m_face;
};

TEST_F(PictureViewPaint, WithoutAFrameTheViewIsButtonFaceAndTheFramePaneReadsPrev)
{
    // Memory low and the still preview declined: there is no frame to show.
    platform::SetAvailableMemoryProvider([] { return std::uint64_t(0); });
    SetMessageBoxAnswerer([](const std::string&, long) { return int(wxNO); });
    ASSERT_EQ(m_main->SetEditorMode(2), 1);
    Settle();
    EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
    EXPECT_EQ(m_view->GetCurrentFrame(), -1);
    std::string pane;
    m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_PICTURE_FRAME, &pane);
    EXPECT_EQ(pane, "Frame: PREV");
    const wxImage image = Capture("no-frame.png");
    ASSERT_EQ(image.GetSize(), wxSize(kWidth, kHeight));
    // Inside the dotted crop lines at the picture's edges, button face only.
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x)
            ASSERT_TRUE(IsFace(image, x, y)) << x << "," << y;
}

TEST_F(PictureViewPaint, AFrameAtTheOffsetClippedToTheCropWithDottedLines)
{
    ExtentObject extents = m_doc->GetExtents();
    extents.SetCropLeft(8);
    extents.SetCropRight(40);
    extents.SetCropTop(4);
    extents.SetCropBottom(36);
    m_doc->SetExtents(extents);
    ShowPictureEditor();
    m_view->SetViewOffset(5, 3);
    const wxImage image = Capture("frame-at-offset.png");
    ASSERT_EQ(image.GetSize(), wxSize(kWidth, kHeight));
    // The crop area (8..39, 4..35) lies at (3..34, 1..32); the lines at x 3 and 34, y 1 and 32.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x == 3 || x == 34 || y == 1 || y == 32)
                continue;
            const bool inside = x > 3 && x < 34 && y > 1 && y < 32;
            if (inside) {
                ASSERT_EQ(image.GetRed(x, y), 51) << x << "," << y;
                ASSERT_EQ(image.GetGreen(x, y), 102) << x << "," << y;
                ASSERT_EQ(image.GetBlue(x, y), 153) << x << "," << y;
            } else {
                ASSERT_TRUE(IsFace(image, x, y)) << x << "," << y;
            }
        }
    // The lines are dotted: along x = 3 below the picture part, some pixels are not face.
    int dots = 0;
    for (int y = 34; y < kHeight; ++y)
        dots += !IsFace(image, 3, y);
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, kHeight - 34);
}

TEST_F(PictureViewPaint, ATransparentGifFrameOverTheTiledBackgroundPictureAndANewBackgroundAlone)
{
    // A 10 x 10 background picture: red left half, yellow right half.
    platform::Bitmap tile;
    ASSERT_TRUE(tile.Create(10, 10, 24));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            std::uint8_t* p = tile.RowFromTop(y) + x * 3;
            p[0] = 0;
            p[1] = x < 5 ? 0 : 255;
            p[2] = 255;
        }
    const fs::path tileFile = m_out / "tile.png";
    ASSERT_TRUE(platform::SavePicture(tileFile, tile, platform::PictureFormat::Png, 24, 0));
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone;
    settings.m_transparent = 1;
    settings.m_backgroundPicture = tileFile.string();
    ShowPictureEditor();
    ASSERT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kBackgroundLoaded, 0u);
    ASSERT_TRUE(m_view->GetFrame(0)->GetBitmap().transparent);
    const wxImage image = Capture("transparent-over-background.png");
    // The picture is all background colour, all transparent: the tiles show.
    for (int y = 1; y < kHeight - 1; ++y)
        for (int x = 1; x < kWidth - 1; ++x) {
            ASSERT_EQ(image.GetRed(x, y), 255) << x << "," << y;
            ASSERT_EQ(image.GetGreen(x, y), x % 10 < 5 ? 0 : 255) << x << "," << y;
            ASSERT_EQ(image.GetBlue(x, y), 0) << x << "," << y;
        }

    // Only the background picture changes: it is read again, nothing is rendered.
    tile.RowFromTop(0)[0] = 255;
    const fs::path other = m_out / "tile2.png";
    ASSERT_TRUE(platform::SavePicture(other, tile, platform::PictureFormat::Png, 24, 0));
    CPreviewPropertyBar* bar = m_main->GetPreviewPropertyBar();
    ASSERT_NE(bar, nullptr);
    CPreviewPropertyPage::WorkingCopy().m_backgroundPicture = other.string();
    const int renders = m_view->GetRenderCount();
    m_view->OnApplyNow();
    EXPECT_EQ(m_view->GetRenderCount(), renders);
    EXPECT_EQ(m_doc->GetBitmapData()->m_backgroundPicture, other.string());
    const wxImage& background = m_view->GetBackgroundImage();
    ASSERT_TRUE(background.IsOk());
    EXPECT_EQ(background.GetBlue(0, 0), 255);
    EXPECT_EQ(background.GetBlue(10, 10), 255);
    EXPECT_EQ(background.GetBlue(1, 0), 0);
}

// A background picture larger than a backdrop or texture may be is not decoded (it took
// gigabytes and seconds): the view shows the button face, as for any picture it cannot
// load, without a message.
TEST_F(PictureViewPaint, ABackgroundPictureBeyondThePictureLimitIsLeftOut)
{
    const fs::path large = m_out / "large-background.png";
    test::WriteBlankPng(large.string(), 9000, 9000);
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_transparent = 1;
    settings.m_backgroundPicture = large.string();
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return wxOK;
    });
    ShowPictureEditor();
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kBackgroundLoaded, 0u);
    EXPECT_FALSE(m_view->GetBackgroundPicture().GetBitmap().IsAllocated());
    const wxImage& background = m_view->GetBackgroundImage();
    ASSERT_TRUE(background.IsOk());
    EXPECT_EQ(wxColour(background.GetRed(5, 5), background.GetGreen(5, 5), background.GetBlue(5, 5)), m_face);
    EXPECT_EQ(messages, std::vector<std::string>{});
    fs::remove(large);
}

} // namespace
} // namespace picturetest

namespace picturetest {
namespace {

SERIAL_TEST_F(PictureViewPaint, EscapeStopsGenerationAfterTheCurrentFrameWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    m_doc->GetAnimationParameters()->SetFrameRate(25);
    m_doc->GetAnimationParameters()->SetTotalTime(8.0); // 201 slots
    ShowPictureEditor();
    m_main->Raise();
    Settle();
    const int before = m_view->GetRenderCount();
    // The key comes while the frames are rendered.
    const std::string command = "sh -c 'sleep 0.4; xdotool key Escape' &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    m_view->OnGenerateAnimation();
    const int rendered = m_view->GetRenderCount() - before;
    EXPECT_LT(rendered, 201);
    EXPECT_GT(rendered, 1);
    // Nothing partial stays: the still preview in the working slot alone.
    EXPECT_EQ(m_view->GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
    int allocated = 0;
    for (int i = 0; i < m_view->GetFrameCount(); ++i)
        allocated += m_view->GetFrame(i)->IsAllocated();
    EXPECT_EQ(allocated, 1);
    EXPECT_EQ(m_view->GetCurrentFrame(), m_view->GetWorkingFrame());
    EXPECT_EQ(CKVPreviewView::s_cancel, 1);
}

// Esc pressed on the keyboard while a large anti-aliased still picture is made stops it:
// no picture is shown and the picture stays to be made.
SERIAL_TEST_F(PictureViewPaint, EscapeStopsAStillPictureWithRealInput)
{
    if (!test::HaveXdotool())
        GTEST_SKIP() << "xdotool is missing";
    ShowPictureEditor();
    m_main->Raise();
    Settle();
    // 1200 x 900 pixels rendered four times as wide and high, then shrunk: seconds of work,
    // made when the view is next idle as for any new size.
    SetPicture(*m_doc, 1200, 900);
    m_doc->GetBitmapData()->m_antiAliasing = 3;
    const std::string command = "sh -c 'sleep 0.5; xdotool key Escape' &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    m_view->UpdatePreviewOnIdle();
    EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
    EXPECT_NE(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kRenderingStill, 0u);
    Capture("still_render_stopped.png");
}

} // namespace
} // namespace picturetest
