// The notifying slider and the drag spin button report press, drag and release to their
// owner; the spin also follows vertical drags from its middle band.
#include "ControlsFixture.h"

#include "controls/CDragSpinButton.h"
#include "controls/CNotifySlider.h"
#include "controls/ControlNotify.h"
#include "controls/MouseKeyFlags.h"

#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include <vector>

using controls_test::DialogTest;
using controls_test::Notification;

namespace {

// Sends a mouse event to a window's handlers; true when they kept it from the control.
bool Mouse(wxWindow* window, wxEventType type, int x, int y, bool shift = false)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(window);
    event.SetShiftDown(shift);
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION));
    return window->GetEventHandler()->ProcessEvent(event);
}

class SliderSpinTest : public DialogTest {
protected:
    void Record(wxWindow* target)
    {
        target->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& e) { m_heard.push_back({e.GetId(), e.GetInt()}); });
    }
    std::vector<Notification> m_heard;
};

} // namespace

TEST_F(SliderSpinTest, SliderReportsPressDragAndReleaseToItsOwner)
{
    auto* slider = new wxSlider(m_dialog, 104, 5, 0, 10, wxPoint(10, 10), wxSize(200, 30));
    CNotifySlider notify(m_dialog, 104);
    ASSERT_EQ(notify.GetSlider(), slider);
    ShowDialog();
    Record(m_dialog);
    unsigned flagsAtPress = 0;
    m_dialog->Bind(KV_EVT_COMMAND, [&](wxCommandEvent& e) {
        if (e.GetInt() == kNotifyPressed)
            flagsAtPress = notify.GetKeyFlags();
        e.Skip();
    });

    // A press and release without moving.
    EXPECT_FALSE(Mouse(slider, wxEVT_LEFT_DOWN, 50, 15, true)) << "the slider still tracks the mouse itself";
    EXPECT_TRUE(notify.IsPressed());
    EXPECT_FALSE(Mouse(slider, wxEVT_LEFT_UP, 50, 15));
    EXPECT_EQ(m_heard, (std::vector<Notification>{{104, kNotifyPressed}, {104, kNotifyReleased}}));
    EXPECT_EQ(flagsAtPress & kMouseShift, kMouseShift);
    EXPECT_EQ(notify.GetKeyFlags(), 0u) << "flags are cleared after the release";

    // Moves count only while the button is held.
    m_heard.clear();
    Mouse(slider, wxEVT_MOTION, 60, 15);
    Mouse(slider, wxEVT_LEFT_DOWN, 60, 15);
    Mouse(slider, wxEVT_MOTION, 70, 15);
    Mouse(slider, wxEVT_MOTION, 80, 15);
    Mouse(slider, wxEVT_LEFT_UP, 80, 15);
    Mouse(slider, wxEVT_MOTION, 90, 15);
    EXPECT_EQ(m_heard, (std::vector<Notification>{{104, kNotifyPressed},
                                                  {104, kNotifyDragged},
                                                  {104, kNotifyDragged},
                                                  {104, kNotifyReleased}}));
}

TEST_F(SliderSpinTest, SliderMadeByItsOwnerReportsToTheOwnerSet)
{
    // A bar makes its slider on a panel and takes it over afterwards; the bar's owner
    // window, not the panel, hears of it.
    auto* panel = new wxPanel(m_dialog, wxID_ANY);
    auto* slider = new wxSlider(panel, 1171, 0, 0, 100, wxPoint(0, 0), wxSize(150, 30));
    CNotifySlider lens;
    EXPECT_EQ(lens.GetWindow(), nullptr);
    ASSERT_TRUE(SubclassControl(&lens, slider));
    lens.SetOwner(m_dialog);
    ShowDialog();
    Record(m_dialog);
    std::vector<Notification> atPanel;
    panel->Bind(KV_EVT_COMMAND, [&](wxCommandEvent& e) { atPanel.push_back({e.GetId(), e.GetInt()}); });
    Mouse(slider, wxEVT_LEFT_DOWN, 10, 10);
    Mouse(slider, wxEVT_LEFT_UP, 10, 10);
    EXPECT_EQ(m_heard, (std::vector<Notification>{{1171, kNotifyPressed}, {1171, kNotifyReleased}}));
    EXPECT_TRUE(atPanel.empty());
}

TEST_F(SliderSpinTest, SpinFollowsVerticalDragsFromItsMiddleBand)
{
    struct Case {
        int low, high, start;
        bool wrap;
        int rise;     // pixels dragged up from the band
        int expected; // value after the drag
    };
    const Case cases[] = {
        {0, 100, 50, false, 10, 60},  // up raises
        {0, 100, 50, false, -7, 43},  // down lowers
        {0, 55, 50, false, 10, 55},   // stops at the upper limit
        {0, 55, 50, true, 10, 0},     // wraps to the lower limit
        {0, 100, 3, false, -10, 0},   // stops at the lower limit
        {0, 100, 3, true, -10, 100},  // wraps to the upper limit
        {-10, 10, -1, false, 10, 9},  // a negative position reads as it is
    };
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.low << ".." << c.high << " from " << c.start
                                        << (c.wrap ? " wrapping" : "") << " rise " << c.rise);
        auto* spin = new wxSpinButton(m_dialog, ++id, wxPoint(10, 10), wxSize(24, 48),
                                      wxSP_VERTICAL | (c.wrap ? wxSP_WRAP : 0));
        spin->SetRange(c.low, c.high);
        spin->SetValue(c.start);
        CDragSpinButton drag(m_dialog, id);
        ASSERT_EQ(drag.GetSpin(), spin);
        ShowDialog();
        m_heard.clear();
        Record(m_dialog);
        std::vector<std::pair<wxEventType, int>> steps;
        m_dialog->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent& e) { steps.emplace_back(e.GetEventType(), e.GetPosition()); });
        m_dialog->Bind(wxEVT_SPIN_DOWN, [&](wxSpinEvent& e) { steps.emplace_back(e.GetEventType(), e.GetPosition()); });

        // The band between the arrows: GTK lays them side by side, so it is the middle
        // columns, and the drag counts from the middle rows.
        const wxSize size = spin->GetClientSize();
        const int centre = size.x > size.y ? size.x / 2 : 5;
        const int middle = size.y / 2;
        Mouse(spin, wxEVT_MOTION, centre, middle + 1);
        EXPECT_TRUE(drag.IsInBand());
        EXPECT_TRUE(Mouse(spin, wxEVT_LEFT_DOWN, centre, middle + 1)) << "a press in the band does not step";
        Mouse(spin, wxEVT_MOTION, centre, middle + 1 - c.rise);
        Mouse(spin, wxEVT_LEFT_UP, centre, middle + 1 - c.rise);

        EXPECT_EQ(spin->GetValue(), c.expected);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].first, c.rise > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN);
        EXPECT_EQ(steps[0].second, c.expected);
        EXPECT_EQ(m_heard, (std::vector<Notification>{{id, kNotifyPressed}, {id, kNotifyDragged}, {id, kNotifyReleased}}));
        EXPECT_FALSE(spin->HasCapture());
        spin->Destroy();
    }
}

TEST_F(SliderSpinTest, SpinPressedAwayFromTheBandStepsAsUsualAndStillReports)
{
    auto* spin = new wxSpinButton(m_dialog, 108, wxPoint(10, 10), wxSize(24, 48), wxSP_VERTICAL);
    spin->SetRange(0, 100);
    spin->SetValue(20);
    CDragSpinButton drag(m_dialog, 108);
    ShowDialog();
    Record(m_dialog);
    int steps = 0;
    m_dialog->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent&) { ++steps; });

    // Over an arrow: the pointer is no drag pointer and the spin's own press runs.
    Mouse(spin, wxEVT_MOTION, 5, 1);
    EXPECT_FALSE(drag.IsInBand());
    EXPECT_FALSE(Mouse(spin, wxEVT_LEFT_DOWN, 5, 1));
    // The toolkit's own grab carries the release back; a capture of ours would keep it.
    EXPECT_FALSE(spin->HasCapture());
    Mouse(spin, wxEVT_MOTION, 5, 0);
    Mouse(spin, wxEVT_LEFT_UP, 5, 0);
    EXPECT_EQ(spin->GetValue(), 20) << "moving outside the band after an arrow press drags nothing";
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(m_heard, (std::vector<Notification>{{108, kNotifyPressed}, {108, kNotifyDragged}, {108, kNotifyReleased}}));
}
