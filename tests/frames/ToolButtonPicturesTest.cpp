// The main window's tool buttons show pictures: every image button of the tool windows
// in every editor mode paints the picture drawn for its caption (no lettering), and each
// tool bar command has a picture of its own, shared only by the same command on
// another bar.
#include "MainFrameFixture.h"

#include "bars/CKVToolBar.h"
#include "drawnpictures/ButtonPictures.h"
#include "controls/CImageButton.h"
#include "support/ScreenCapture.h"

#include <wx/aui/auibar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class ToolButtonPicturesTest : public test::MainFrameFixture {};

void CollectImageButtons(wxWindow* window, std::vector<CImageButton*>& buttons)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* button = dynamic_cast<CImageButton*>(child))
            buttons.push_back(button);
        CollectImageButtons(child, buttons);
    }
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    const std::size_t pixels = std::size_t(a.GetWidth()) * std::size_t(a.GetHeight());
    return a.GetSize() == b.GetSize() && std::equal(a.GetData(), a.GetData() + 3 * pixels, b.GetData());
}

bool SamePicture(const wxImage& a, const wxImage& b)
{
    const std::size_t pixels = std::size_t(a.GetWidth()) * std::size_t(a.GetHeight());
    return SamePixels(a, b) && a.HasAlpha() == b.HasAlpha()
        && (!a.HasAlpha() || std::equal(a.GetAlpha(), a.GetAlpha() + pixels, b.GetAlpha()));
}

} // namespace

TEST_F(ToolButtonPicturesTest, EveryImageButtonOnTheScreenPaintsItsPicture)
{
    m_frame->Show();
    const std::vector<std::string> names = ButtonPictureNames();
    std::set<std::string> painted;
    for (int mode : {CMainFrame::modeScene, CMainFrame::modeAnimation, CMainFrame::modePicture}) {
        ClickModeTab(mode);
        test::Settle(std::chrono::milliseconds(300));
        std::vector<CImageButton*> buttons;
        CollectImageButtons(m_frame, buttons);
        for (CImageButton* button : buttons) {
            const std::string caption = button->GetLabel().utf8_string();
            SCOPED_TRACE(caption);
            // Every button is made with the name of a picture, and holds it.
            EXPECT_NE(std::find(names.begin(), names.end(), caption), names.end());
            ASSERT_TRUE(button->CurrentPicture().IsOk());
            // Those that show whole: a bar laid out small leaves some outside its edge.
            if (!button->IsShownOnScreen() || !wxRect(button->GetParent()->GetClientSize()).Contains(button->GetRect()))
                continue;
            // What the button paints is its picture, pixel for pixel: the picture of its
            // state once painting settled (the bars enable their buttons when idle).
            const wxImage shot = test::CaptureWindow(*button);
            const wxImage expected = button->CurrentPicture().ConvertToImage();
            ASSERT_TRUE(shot.IsOk());
            ASSERT_GE(shot.GetWidth(), expected.GetWidth());
            ASSERT_GE(shot.GetHeight(), expected.GetHeight());
            EXPECT_TRUE(SamePixels(shot.GetSubImage(wxRect(expected.GetSize())), expected));
            painted.insert(caption);
        }
    }
    // The tool windows of the three modes show most pictures at once (the rest sit on
    // property pages that show one at a time).
    for (const char* caption : {"ZOOMVIEWEXT", "SCENESV", "FRONTVIEW", "BOTTOMVIEW", "PANIN", "ZOOMOBJECTEXT",
                                "ALIGNSELECTED", "ADDLIGHT", "SHADOWLIGHT", "VIEWERPOSITION", "LOCKSPIN"})
        EXPECT_EQ(painted.count(caption), 1u) << caption;
}

TEST_F(ToolButtonPicturesTest, EachToolBarCommandShowsAPictureOfItsOwn)
{
    std::vector<std::pair<int, wxImage>> pictures;
    for (CKVToolBar* bar : {m_frame->GetSceneToolBar(), m_frame->GetAnimationToolBar(),
                            m_frame->GetAnimationPlayToolBar(), m_frame->GetPreviewToolBar()}) {
        SCOPED_TRACE(bar->GetLabel().utf8_string());
        for (std::size_t i = 0; i < bar->GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = bar->FindToolByIndex(int(i));
            if (tool->GetKind() == wxITEM_SEPARATOR)
                continue;
            SCOPED_TRACE(tool->GetLabel().utf8_string());
            const wxBitmapBundle bundle = tool->GetBitmapBundle();
            ASSERT_TRUE(bundle.IsOk());
            const wxImage image = bundle.GetBitmap(wxSize(16, 16)).ConvertToImage();
            const wxImage large = bundle.GetBitmap(wxSize(32, 32)).ConvertToImage();
            ASSERT_TRUE(image.IsOk() && large.IsOk());
            // Drawn for the screen of twice the density too, not the small one blown up.
            EXPECT_FALSE(SamePicture(large, image.Scale(32, 32, wxIMAGE_QUALITY_NEAREST)));
            for (const auto& [command, other] : pictures)
                EXPECT_TRUE(command == tool->GetId() || !SamePicture(image, other)) << "another command's picture";
            pictures.emplace_back(tool->GetId(), image);
        }
    }
}
