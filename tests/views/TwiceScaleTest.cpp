// OpenGL windows on a screen at twice the scale: the drawable has twice the client size
// in device pixels while the mouse counts window pixels. Each window must draw over its
// whole drawable and take a click at a window point as a hit on what is drawn there.
// GDK_SCALE takes effect only when the toolkit starts, so each test needs a process of
// its own, as ctest runs them.
#include "views/ViewFixture.h"

#include "scene/CCameraObject.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "views/CKVEditView.h"

#include <wx/uiaction.h>

#include <cstdlib>

namespace {

class TwiceScaleView : public viewstest::ViewFixture {
protected:
    void SetUp() override
    {
        viewstest::StartAtTwiceTheScale();
        viewstest::ViewFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(m_view->GetCanvas()->GetContentScaleFactor(), viewstest::kTwiceTheScale)
            << "the toolkit started before GDK_SCALE was set: run this test in a process of its own";
    }
};

} // namespace

TEST_F(TwiceScaleView, TheSceneFillsTheWholeDrawable)
{
    const wxImage picture = Paint();
    viewstest::SavePicture(picture, "twice-scale-view.png");
    ASSERT_EQ(picture.GetSize(), wxSize(2 * kWidth, 2 * kHeight));
    // The two texts stand left and right of the middle, zoomed to the window's extents,
    // their shadows below them: drawn over the whole drawable, they are centred across
    // it, span most of its width and reach into its upper half (drawn at the client
    // size, they would fill the lower left quarter).
    const wxRect box = viewstest::DrawnBox(picture);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.x + box.width / 2, kWidth, kWidth / 10) << "box " << box.x << "," << box.width;
    EXPECT_GT(box.width, kWidth) << "the texts span more than half the drawable";
    EXPECT_LT(box.y, kHeight) << "the letters reach into the drawable's upper half";
    // The letters are as sharp as the screen: the drawn text's outline has pixels at odd
    // device columns, which a picture drawn at the client size and stretched would not
    // differ from their even neighbours.
    int oddEdges = 0;
    for (int y = box.y; y <= box.GetBottom(); ++y)
        for (int x = box.x | 1; x + 1 <= box.GetRight(); x += 2)
            oddEdges += picture.GetRed(x, y) != picture.GetRed(x - 1, y);
    EXPECT_GT(oddEdges, 50);
}

SERIAL_TEST_F(TwiceScaleView, APressOnATextPicksAndDragsThatTextWithRealInput)
{
    m_doc->SetPanIncrement(0.0);
    // A window point over the right text's letters, found in the drawn picture alone:
    // the drawn pixel nearest the text's centre, halved to window pixels.
    const wxImage picture = Paint();
    const wxPoint centre = TextPoint(1);
    ASSERT_GT(centre.x, kWidth / 2) << "the second text stands right of the middle";
    const unsigned char r = picture.GetRed(0, 0), g = picture.GetGreen(0, 0), b = picture.GetBlue(0, 0);
    wxPoint from(-1, -1);
    for (int radius = 0; radius < 80 && from.x < 0; ++radius)
        for (int dy = -radius; dy <= radius && from.x < 0; ++dy)
            for (int dx = -radius; dx <= radius && from.x < 0; ++dx) {
                const int x = int(viewstest::kTwiceTheScale * (centre.x + dx)), y = int(viewstest::kTwiceTheScale * (centre.y + dy));
                if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight())
                    continue;
                if (picture.GetRed(x, y) != r || picture.GetGreen(x, y) != g || picture.GetBlue(x, y) != b)
                    from = wxPoint(centre.x + dx, centre.y + dy);
            }
    ASSERT_GE(from.x, 0) << "the second text is drawn near its centre";

    const CVector left = m_texts[0]->GetTranslation();
    const CVector right = m_texts[1]->GetTranslation();
    const wxPoint before = TextPoint(1);
    m_frame->Raise();
    m_view->GetCanvas()->SetFocus();
    test::Settle(std::chrono::milliseconds(150));
    wxUIActionSimulator input;
    wxWindow* canvas = m_view->GetCanvas();
    const wxPoint to = from + wxPoint(-60, 30);
    input.MouseMove(canvas->ClientToScreen(from));
    test::Settle(std::chrono::milliseconds(80));
    input.MouseDown();
    test::Settle(std::chrono::milliseconds(80));
    for (int i = 1; i <= 4; ++i) {
        input.MouseMove(canvas->ClientToScreen(from + (to - from) * i / 4));
        test::Settle(std::chrono::milliseconds(60));
    }
    input.MouseUp();
    test::Settle(std::chrono::milliseconds(150));

    EXPECT_EQ(m_texts[0]->GetTranslation().x, left.x) << "the other text stays";
    EXPECT_NE(m_texts[1]->GetTranslation().x, right.x) << "the text under the pointer moves";
    // It follows the pointer: its centre moved as far as the pointer did, in window
    // pixels.
    Paint();
    m_doc->GetCamera()->CalculateBounds(0.0);
    const wxPoint after = TextPoint(1);
    EXPECT_NEAR(after.x - before.x, to.x - from.x, 2);
    EXPECT_NEAR(after.y - before.y, to.y - from.y, 2);
}
