/*
 * Builds the window and the data that the time line tests work on. SetUp sets a run of 10 seconds
 * at 5 frames a second, MakeTimeLine creates the frame and the control, and MakeShowing also hands
 * over the fixture's parameters and object. Command events with the control's id leave their codes
 * in m_heard. The control is given pointers to fixture members, so TearDown destroys the window
 * while they still exist.
 */
#include "TimeLineFixture.h"

#include "controls/ControlNotify.h"

#include <wx/panel.h>

namespace timeline_test {

void TimeLineFixture::SetUp()
{
    test::WxSuiteTest::SetUp();
    m_parameters.SetFrameRate(5);
    m_parameters.SetTotalTime(10.0);
}

void TimeLineFixture::TearDown()
{
    // Tests that build several time lines call TearDown after each one, and the framework calls it
    // once more. Both pointers are null by then.
    if (m_timeLine)
        m_timeLine->SetPropertyBar(nullptr);
    DestroyAndWait(m_frame);
    m_frame = nullptr;
    m_timeLine = nullptr;
}

CAnimationTimeLine& TimeLineFixture::MakeTimeLine(int clientWidth, int clientHeight)
{
    m_frame = new wxFrame(nullptr, wxID_ANY, "time line", wxPoint(20, 20), wxSize(clientWidth + 100, clientHeight + 100));
    m_frame->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) {
        if (event.GetId() == CAnimationTimeLine::kControlId)
            m_heard.push_back(event.GetInt());
    });
    // A panel between them keeps the frame from sizing the time line to its own client.
    auto* panel = new wxPanel(m_frame);
    m_timeLine = new CAnimationTimeLine;
    // The area leaves out the scroll bars, so their thickness is added both ways to make it come
    // out at the size asked for.
    const int bar = CAnimationTimeLine::ScrollBarThickness();
    m_timeLine->Create(panel, wxRect(0, 0, clientWidth + bar, clientHeight + bar));
    m_frame->Show();
    test::PumpUntil([&] { return m_timeLine->IsShownOnScreen(); });
    EXPECT_EQ(m_timeLine->GetAreaSize(), wxSize(clientWidth, clientHeight));
    return *m_timeLine;
}

CAnimationTimeLine& TimeLineFixture::MakeShowing(int clientWidth, int clientHeight)
{
    CAnimationTimeLine& line = MakeTimeLine(clientWidth, clientHeight);
    line.SetAnimationParameters(&m_parameters, 0.0);
    line.SetObject(&m_object);
    return line;
}

void TimeLineFixture::SetRun(unsigned fps, double seconds, bool reversed)
{
    m_parameters.SetFrameRate(fps);
    m_parameters.SetTotalTime(seconds);
    m_parameters.SetReverseAnimation(reversed ? 1 : 0);
}

CAnimation* TimeLineFixture::AddAnimation(double start, double end, const char* name)
{
    auto* animation = new CRotationAnimation;
    animation->SetStartTime(start);
    animation->SetEndTime(end);
    animation->SetName(name);
    m_object.GetAnimationSet().AddAnimation(animation);
    return animation;
}

} // namespace timeline_test
