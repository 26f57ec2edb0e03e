// The picture's size as a user gives it: a width the program cannot render is refused at
// the View Port page's field, a picture too large for its limits or for the memory at
// hand is refused with a message before anything is made for it, and the picture view
// sends the display server only the part of the picture inside its window.
#include "frames/DocumentFramesFixture.h"
#include "picture/PictureDocument.h"

#include "document/CKorvaneDoc.h"
#include "document/DocumentSheet.h"
#include "frames/CMainFrame.h"
#include "document/CViewportPage.h"
#include "picturedata/PictureLimits.h"
#include "dialogs/AppMessageBox.h"
#include "views/CKVPreviewView.h"
#include "image/CMemoryMappedDIB.h"
#include "render/CGLMemoryDIB.h"
#include "system/AvailableMemory.h"

#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace picturetest {
namespace {

class PictureSize : public framestest::DocumentFramesFixture {
protected:
    void SetUp() override
    {
        framestest::DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            m_messages.push_back(text);
            return int(wxOK);
        });
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        m_view = dynamic_cast<CKVPreviewView*>(m_doc->GetPreviewView());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        platform::SetAvailableMemoryProvider({});
        framestest::DocumentFramesFixture::TearDown();
    }
    // Runs the Document sheet; `drive` runs once it is on the screen, and the sheet is
    // cancelled afterwards when it is still open.
    int RunSheet(const std::function<void(DocumentSheet&)>& drive)
    {
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* sheet = dynamic_cast<DocumentSheet*>(window); sheet && sheet->IsShownOnScreen()) {
                    test::Settle(std::chrono::milliseconds(200));
                    drive(*sheet);
                    if (sheet->IsModal())
                        sheet->EndModal(wxID_CANCEL);
                    return;
                }
            timer.StartOnce(50);
        });
        timer.StartOnce(50);
        return DocumentSheet::Run(m_main, m_doc);
    }
    static void ClickOn(wxWindow* window)
    {
        wxUIActionSimulator input;
        const wxRect rect = window->GetScreenRect();
        input.MouseMove(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2);
        test::Settle(std::chrono::milliseconds(60));
        input.MouseClick();
        test::Settle(std::chrono::milliseconds(150));
    }
    // A click in the field, its whole text selected with the keys, and `text` typed over it.
    static void TypeOver(wxWindow* field, const std::string& text)
    {
        ClickOn(field);
        wxUIActionSimulator input;
        input.Char(WXK_HOME);
        input.Char(WXK_END, wxMOD_SHIFT);
        input.Text(text.c_str());
        test::Settle(std::chrono::milliseconds(150));
    }
    // The picture editor is shown and its idle refresh has run.
    void ShowPictureEditor()
    {
        ASSERT_EQ(m_main->SetEditorMode(2), 1);
        test::Settle(std::chrono::milliseconds(400));
    }

    CKorvaneDoc* m_doc = nullptr;
    CKVPreviewView* m_view = nullptr;
    std::vector<std::string> m_messages;
};

SERIAL_TEST_F(PictureSize, AWidthWithoutPixelsOrTooLargeIsRefusedAtTheFieldWithRealInput)
{
    const float widthBefore = m_doc->GetExtents().GetDefinedExtents().x;
    struct Case {
        const char* typed;
        bool accepted;
    };
    // The new document is measured in pixels: 0 makes none, 100000 too many to render.
    ASSERT_EQ(m_doc->GetExtents().GetUnits(), std::uint32_t(ExtentObject::pixels));
    const Case cases[] = {{"0", false}, {"100000", false}, {"0.001", false}, {"640", true}};
    std::vector<std::string> outcome;
    const int result = RunSheet([&](DocumentSheet& sheet) {
        wxWindow* width = sheet.GetViewportPage()->FindWindow(CViewportPage::IDC_WIDTH);
        ASSERT_NE(width, nullptr);
        for (const Case& c : cases) {
            m_messages.clear();
            TypeOver(width, c.typed);
            ASSERT_EQ(static_cast<wxTextCtrl*>(width)->GetValue(), c.typed);
            ClickOn(sheet.FindWindow(wxID_OK));
            if (c.accepted) {
                EXPECT_FALSE(sheet.IsModal()) << c.typed << " closes the sheet";
                EXPECT_TRUE(m_messages.empty()) << c.typed;
                return;
            }
            test::CaptureWindow(sheet, std::string("view-port-refused-") + c.typed + ".png");
            EXPECT_TRUE(sheet.IsModal()) << c.typed << " keeps the sheet open";
            ASSERT_EQ(m_messages.size(), 1u) << c.typed;
            EXPECT_EQ(m_messages[0], "The width must be a number from 1 to 10000 pixels.");
            // Back at the field, its text selected for the next try.
            EXPECT_EQ(wxWindow::FindFocus(), width) << c.typed;
            EXPECT_FLOAT_EQ(m_doc->GetExtents().GetDefinedExtents().x, widthBefore) << c.typed;
        }
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetDefinedExtents().x, 640.0f);

    // The picture editor renders the picture of the accepted size.
    m_messages.clear();
    ShowPictureEditor();
    EXPECT_TRUE(m_messages.empty());
    EXPECT_TRUE(m_doc->IsRenderingPrepared());
    EXPECT_EQ(m_doc->GetOutputWidth(), 640);
}

TEST_F(PictureSize, APictureThatCannotBeRenderedIsRefusedWithItsReasonBeforeAnythingIsMade)
{
    struct Case {
        const char* name;
        int width, height, antiAliasing;
        std::uint64_t available; // 0: as the system has it
        const char* says;
    };
    // Sizes a stored document can hold although the View Port page refuses them.
    const Case cases[] = {
        {"no width", 0, 480, 0, 0, "The picture is 0 x 480 pixels: it needs at least one pixel each way."},
        {"a side beyond the largest", 100000, 480, 1, 0, "The picture would be 100000 x 480 pixels: a picture may be at most 10000 pixels each way."},
        {"more than the memory free", 4000, 3000, 3, 200u << 20, "Rendering the picture of 4000 x 3000 pixels takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_main->SetEditorMode(0);
        test::Settle(std::chrono::milliseconds(100));
        SetPicture(*m_doc, c.width, c.height);
        m_doc->GetBitmapData()->m_antiAliasing = c.antiAliasing;
        m_doc->InvalidatePreview();
        if (c.available)
            platform::SetAvailableMemoryProvider([=] { return c.available; });
        m_messages.clear();
        ShowPictureEditor();
        platform::SetAvailableMemoryProvider({});
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].rfind(c.says, 0), 0u) << m_messages[0];
        EXPECT_FALSE(m_doc->IsRenderingPrepared());
        EXPECT_EQ(m_doc->GetRenderTarget(), nullptr);
        EXPECT_EQ(m_doc->GetOutputPicture(), nullptr);
        EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
    }
}

TEST_F(PictureSize, AnOffscreenTargetWithoutPixelsIsNotMade)
{
    // Without a whole pixel each way there are no bands to render.
    for (const auto& [width, height] : {std::pair{0, 10}, {10, 0}, {0, 0}}) {
        CGLMemoryDIB target;
        EXPECT_EQ(target.Create(width, height, 24), 0) << width << " x " << height;
    }
    CGLMemoryDIB target;
    EXPECT_EQ(target.Create(1, 1, 24), 1);
}

TEST_F(PictureSize, TheViewSendsTheDisplayOnlyThePartInsideItsWindow)
{
    SetPicture(*m_doc, 3000, 2500);
    m_doc->InvalidatePreview();
    ShowPictureEditor();
    ASSERT_TRUE(test::PumpUntil([&] { return m_view->GetWorkingPicture().IsAllocated(); }));
    EXPECT_TRUE(m_messages.empty());
    // The view paints as it does for the toolkit.
    const auto paint = [this] {
        wxClientDC dc(m_view->GetViewWindow());
        m_view->OnDraw(&dc);
    };
    paint();
    const wxSize client = m_view->GetViewWindow()->GetClientSize();
    ASSERT_LT(client.x, 3000);
    wxRect sent = m_view->GetScreenBitmapArea();
    EXPECT_EQ(sent, wxRect(wxPoint(0, 0), client));
    // Scrolled, the part under the window goes.
    m_view->SetViewOffset(2000, 1800);
    ASSERT_EQ(m_view->GetViewOffset(), wxPoint(2000, 1800));
    paint();
    sent = m_view->GetScreenBitmapArea();
    EXPECT_EQ(sent, wxRect(2000, 1800, std::min(client.x, 1000), std::min(client.y, 700)));
}

} // namespace
} // namespace picturetest
