#pragma once
// The real pointer, moved by xdotool from another process: for drags that the toolkit
// runs in this process (drag and drop runs its own loop and takes the pointer's events
// only from the X server), while the test pumps events.
#include <wx/gdicmn.h>

#include <thread>
#include <vector>

namespace test {

// True when xdotool is installed; tests of real input skip without it.
bool HaveXdotool();

// A press at `from`, `steps` moves on the straight line to `to` and a release there,
// with pauses that let the toolkit see each step. It runs while the caller pumps events
// (test::PumpUntil) and waits for what the drop does.
class RealDrag {
public:
    RealDrag(wxPoint from, wxPoint to, int steps);
    // The same along a path of straight legs through the points, `steps` moves a leg,
    // with a longer pause at each point between the first and the last (a hover).
    RealDrag(const std::vector<wxPoint>& points, int steps);
    ~RealDrag();
    RealDrag(const RealDrag&) = delete;
    RealDrag& operator=(const RealDrag&) = delete;
    // Waits for the release, then lets the toolkit handle the drag's last events.
    void Finish();

private:
    std::thread m_input;
};

} // namespace test
