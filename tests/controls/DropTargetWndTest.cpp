// Drop-target windows: registered while they exist, the drag events forwarded to their own
// operations, and nothing accepted without overrides. The drags are driven through the
// drop target's calls, as the toolkit makes them.
#include "bars/BarsFixture.h"

#include "controls/CDropTargetWnd.h"
#include "controls/CForwardingDropTarget.h"

#include <wx/wx.h>

#include <string>
#include <vector>

namespace {

using bars_test::FrameTest;

// Accepts a copy left of x = 50 and records what reaches it.
class RecordingWnd : public CDropTargetWnd {
public:
    wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point) override
    {
        Record("enter", data, point);
        keys = keyState;
        return point.x < 50 ? wxDragCopy : wxDragNone;
    }
    void OnDragLeave() override { calls.push_back("leave"); }
    wxDragResult OnDragOver(wxDropTarget& data, unsigned, const wxPoint& point) override
    {
        Record("over", data, point);
        return point.x < 50 ? wxDragCopy : wxDragNone;
    }
    bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point) override
    {
        Record("drop", data, point);
        dropEffect = effect;
        return true;
    }

    std::vector<std::string> calls;
    std::vector<wxPoint> points;
    unsigned keys = 0xFFFF;
    wxDragResult dropEffect = wxDragError;

private:
    void Record(const char* name, wxDropTarget& data, const wxPoint& point)
    {
        calls.push_back(name);
        points.push_back(point);
        EXPECT_EQ(&data, GetDropTarget());
    }
};

using DropTargetWndTest = FrameTest;

TEST_F(DropTargetWndTest, AWindowWithoutOverridesAcceptsNothing)
{
    auto* window = new CDropTargetWnd;
    EXPECT_EQ(window->GetDropTarget(), nullptr);
    ASSERT_TRUE(window->Create(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100)));
    auto* target = dynamic_cast<CForwardingDropTarget*>(window->GetDropTarget());
    ASSERT_NE(target, nullptr);

    for (const wxDragResult offered : {wxDragCopy, wxDragMove, wxDragLink}) {
        EXPECT_EQ(target->OnEnter(10, 10, offered), wxDragNone);
        EXPECT_EQ(target->OnDragOver(20, 20, offered), wxDragNone);
        EXPECT_FALSE(target->OnDrop(20, 20));
        EXPECT_EQ(target->OnData(20, 20, offered), wxDragNone);
        target->OnLeave();
    }
}

TEST_F(DropTargetWndTest, DragEventsReachTheWindowsOwnOperations)
{
    auto* window = new RecordingWnd;
    ASSERT_TRUE(window->Create(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(100, 100)));
    wxDropTarget* target = window->GetDropTarget();
    ASSERT_NE(target, nullptr);

    // A drag that ends where nothing is offered is refused without a drop.
    EXPECT_EQ(target->OnEnter(10, 20, wxDragMove), wxDragCopy);
    EXPECT_EQ(window->keys & ~0x3Fu, 0u);
    EXPECT_EQ(target->OnDragOver(70, 30, wxDragMove), wxDragNone);
    EXPECT_FALSE(target->OnDrop(70, 30));
    target->OnLeave();

    // One that ends where a copy is offered drops with that effect.
    EXPECT_EQ(target->OnEnter(60, 5, wxDragCopy), wxDragNone);
    EXPECT_EQ(target->OnDragOver(40, 45, wxDragCopy), wxDragCopy);
    EXPECT_TRUE(target->OnDrop(40, 45));
    EXPECT_EQ(target->OnData(40, 45, wxDragMove), wxDragCopy);
    EXPECT_EQ(window->dropEffect, wxDragCopy);

    // GTK sends a leave just before the drop: the drop still takes the last effect.
    EXPECT_EQ(target->OnEnter(60, 5, wxDragCopy), wxDragNone);
    EXPECT_EQ(target->OnDragOver(40, 45, wxDragCopy), wxDragCopy);
    target->OnLeave();
    EXPECT_TRUE(target->OnDrop(40, 45));
    EXPECT_EQ(target->OnData(40, 45, wxDragCopy), wxDragCopy);

    const std::vector<std::string> calls{"enter", "over", "leave", "enter", "over", "drop",
                                         "enter", "over", "leave", "drop"};
    EXPECT_EQ(window->calls, calls);
    const std::vector<wxPoint> points{{10, 20}, {70, 30}, {60, 5}, {40, 45}, {40, 45}, {60, 5}, {40, 45}, {40, 45}};
    EXPECT_EQ(window->points, points);
}

} // namespace
