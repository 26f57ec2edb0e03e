// The docking bar that holds the time line.
#include "bars/BarDocking.h"
#include "timeline/CAnimationToolbar.h"
#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "scene/C3DObject.h"
#include "scene/CRotationAnimation.h"

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>

namespace {

// Each call of Make builds a new bar in its own frame. The bar is handed pointers to m_parameters
// and m_object, which as members outlast the window that TearDown destroys.
class AnimationToolbarTest : public test::WxSuiteTest {
protected:
    CAnimationToolbar& Make(int size)
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bar", wxPoint(10, 10), wxSize(900, 400));
        auto* panel = new wxPanel(m_frame);
        m_bar = new CAnimationToolbar;
        EXPECT_TRUE(m_bar->Create(panel, size, bars::alignAny, 59431));
        // Read before the frame is shown, so it holds the rectangle left by Create and not one set
        // by a later size event.
        m_createdTimeLine = m_bar->GetTimeLine().GetRect();
        m_frame->Show();
        test::PumpUntil([&] { return m_bar->IsShownOnScreen(); });
        return *m_bar;
    }
    void TearDown() override
    {
        DestroyAndWait(m_frame);
        m_frame = nullptr;
    }

    wxFrame* m_frame = nullptr;
    CAnimationToolbar* m_bar = nullptr;
    wxRect m_createdTimeLine;
    CAnimationParameters m_parameters;
    C3DObject m_object;
};

TEST_F(AnimationToolbarTest, SizedFromItsNominalSize)
{
    // The bar is 12 pixels wider and higher than its time line: 576 + 12 = 588, 192 + 12 = 204.
    // With 5 pixels at the left and top, 7 remain opposite.
    struct Case {
        int size;
        wxSize bar;
        wxRect timeLine;
    } cases[] = {{150, {588, 204}, {5, 5, 576, 192}}, {200, {612, 212}, {5, 5, 600, 200}}};
    for (const Case& c : cases) {
        CAnimationToolbar& bar = Make(c.size);
        EXPECT_EQ(bar.GetSize(), c.bar) << c.size;
        EXPECT_EQ(m_createdTimeLine, c.timeLine) << c.size;
        EXPECT_EQ(bar.GetTimeLine().GetControlId(), 33005);
        EXPECT_FALSE(bar.GetTimeLine().IsEnabled());
        EXPECT_EQ(bar.GetTimeLine().GetCurrentTime(), 0.0);
        // Sizing keeps a 5-pixel margin.
        bar.SetSize(700, 300);
        // The event is handled before SendSizeEvent returns, so the layout is done when the sizes
        // are compared.
        bar.SendSizeEvent();
        EXPECT_EQ(bar.GetTimeLine().GetSize(), bar.GetClientSize() - wxSize(10, 10));
        // Destroys this case's frame before the next Make overwrites m_frame.
        TearDown();
    }
}

TEST_F(AnimationToolbarTest, EnabledByRunTimeOrObject)
{
    CAnimationToolbar& bar = Make(150);
    CAnimationTimeLine& line = bar.GetTimeLine();
    m_parameters.SetFrameRate(5);
    // A run of no length does not enable the line, which leaves the object as the cause below.
    m_parameters.SetTotalTime(0.0);
    bar.SetAnimationParameters(&m_parameters, 0.0);
    EXPECT_FALSE(line.IsEnabled());
    // An object enables it; it shows the undefined text.
    EXPECT_EQ(bar.SetObject(&m_object), 1);
    EXPECT_TRUE(line.IsEnabled());
    test::CaptureWindow(bar, "time_line_bar_undefined.png");
    EXPECT_TRUE(line.GetUndefinedText()->IsShown());

    m_parameters.SetTotalTime(4.0);
    m_object.GetAnimationSet().AddAnimation(new CRotationAnimation);
    // The run and the set were changed directly, not through the bar, so each refresh comes before
    // the check that depends on it.
    bar.RefreshTimeLine();
    EXPECT_EQ(line.GetTotalTime(), 4.0);
    bar.RefreshRows();
    EXPECT_EQ(line.GetRowCount(), 1);
    test::CaptureWindow(bar, "time_line_bar.png");
    EXPECT_FALSE(line.GetUndefinedText()->IsShown());
    // The cursor's fraction of the run.
    line.SetCurrentTime(0.25);
    // The bar gives back the fraction and not the seconds, which would be 1.0 in this run of 4.0.
    EXPECT_DOUBLE_EQ(bar.GetCurrentFraction(), 0.25);

    // Without the object the parameters keep it enabled, with no rows.
    bar.SetObject(nullptr);
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_EQ(line.GetRowCount(), 0);
    bar.SetAnimationParameters(nullptr, 0.0);
    EXPECT_FALSE(line.IsEnabled());
    EXPECT_EQ(bar.GetCurrentFraction(), 0.0);
}

} // namespace
