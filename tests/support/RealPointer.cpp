/*
 * Puts the whole drag into one xdotool command line and runs it on a thread, which leaves the
 * caller free to pump events meanwhile.
 */
#include "support/RealPointer.h"

#include "support/ScreenCapture.h"

#include <cstdlib>
#include <string>

namespace test {

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

namespace {

std::string At(wxPoint point) { return std::to_string(point.x) + " " + std::to_string(point.y); }

} // namespace

RealDrag::RealDrag(wxPoint from, wxPoint to, int steps) : RealDrag(std::vector<wxPoint>{from, to}, steps) {}

RealDrag::RealDrag(const std::vector<wxPoint>& points, int steps)
{
    // Without points no thread starts, and the joinable checks skip the wait.
    if (points.empty())
        return;
    std::string script = "xdotool mousemove " + At(points.front()) + " sleep 0.3 mousedown 1 sleep 0.3";
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        const wxPoint from = points[leg - 1], to = points[leg];
        // Multiplying before dividing keeps the steps even: from (0, 0) to (100, 50) in 5 steps, i
        // = 2 gives (40, 20), and the last step lands exactly on the target.
        for (int i = 1; i <= steps; ++i)
            script += " mousemove " + At(from + (to - from) * i / steps) + " sleep 0.15";
        if (leg + 1 < points.size())
            script += " sleep 0.8";
    }
    script += " sleep 0.3 mouseup 1";
    m_input = std::thread([script] { std::system(script.c_str()); });
}

RealDrag::~RealDrag()
{
    // Destroying a thread that is still joinable would end the program.
    if (m_input.joinable())
        m_input.join();
}

void RealDrag::Finish()
{
    if (m_input.joinable())
        m_input.join();
    Settle(std::chrono::milliseconds(300));
}

} // namespace test
