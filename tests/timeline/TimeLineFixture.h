#pragma once
// A time line in a frame of its own, with the document's animation parameters and an
// object whose animations it shows; the notifications it sends are heard by the frame.
#include "timeline/CAnimationTimeLine.h"
#include "support/WxSuiteTest.h"

#include "animation/CAnimationParameters.h"
#include "scene/C3DObject.h"
#include "scene/CRotationAnimation.h"

#include <wx/frame.h>

#include <utility>
#include <vector>

namespace timeline_test {

class TimeLineFixture : public test::WxSuiteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame holding a time line whose area (client less scroll bars) has this size.
    CAnimationTimeLine& MakeTimeLine(int clientWidth, int clientHeight);
    // The same, showing the object's animations over the run of the parameters.
    CAnimationTimeLine& MakeShowing(int clientWidth, int clientHeight);
    // Parameters of `fps` frames a second and a run of `seconds`.
    void SetRun(unsigned fps, double seconds, bool reversed = false);
    // Adds a rotation animation running over the unit times to the object.
    CAnimation* AddAnimation(double start, double end, const char* name = "Rotation");
    // The codes heard since the last call.
    std::vector<int> TakeHeard() { return std::exchange(m_heard, {}); }

    wxFrame* m_frame = nullptr;
    CAnimationTimeLine* m_timeLine = nullptr;
    CAnimationParameters m_parameters;
    C3DObject m_object;
    std::vector<int> m_heard;
};

// A wx rectangle's corners as the time line keeps them.
inline TimeLineRect Ltrb(int left, int top, int right, int bottom)
{
    return {left, top, right, bottom};
}

} // namespace timeline_test
