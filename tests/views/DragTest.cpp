// Dragging in the scene editor through real X input: the dragged text snaps to the pan
// increment or follows the mouse exactly without one, and a drag below one increment is
// a click that drops its undo snapshot.
#include "views/ViewFixture.h"

#include "views/CKVEditView.h"

#include "scene/CCameraObject.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <wx/glcanvas.h>
#include <wx/uiaction.h>

#include <cmath>

namespace {

class Drag : public viewstest::ViewFixture {
protected:
    CKVEditView* View() { return static_cast<CKVEditView*>(m_view); }
    // Presses at `from`, moves to `to` in a few steps and releases, through the X server.
    void DragMouse(wxPoint from, wxPoint to, int steps = 4)
    {
        m_frame->Raise();
        m_view->GetCanvas()->SetFocus();
        test::Settle(std::chrono::milliseconds(150));
        wxUIActionSimulator input;
        wxWindow* canvas = m_view->GetCanvas();
        input.MouseMove(canvas->ClientToScreen(from));
        test::Settle(std::chrono::milliseconds(80));
        input.MouseDown();
        test::Settle(std::chrono::milliseconds(80));
        for (int i = 1; i <= steps; ++i) {
            input.MouseMove(canvas->ClientToScreen(from + (to - from) * i / steps));
            test::Settle(std::chrono::milliseconds(60));
        }
        input.MouseUp();
        test::Settle(std::chrono::milliseconds(150));
    }
    // The world point under a window point at the depth of the text's centre.
    CVector WorldAt(int text, wxPoint point)
    {
        const CSVector c = m_texts[text]->GetBoundsCenter();
        return View()->ScreenPointToWorld(m_texts[text], CVector(c.x, c.y, c.z), 0.0, point);
    }
};

bool IsMultiple(double v, double step)
{
    const double n = v / step;
    return std::fabs(n - std::round(n)) < 1e-6;
}

} // namespace

SERIAL_TEST_F(Drag, SnapsToThePanIncrementWithRealInput)
{
    m_doc->SetPanIncrement(0.1);
    const CVector start = m_texts[0]->GetTranslation();
    const wxPoint from = OnLetters(0);
    // Each move goes at least two increments along both axes: a move along one axis
    // takes the anchor to the mouse on the others too.
    DragMouse(from, from + wxPoint(120, -100), 2);
    const CVector moved = m_texts[0]->GetTranslation();
    const CVector delta = moved - start;
    EXPECT_GT(delta.x, 0.2) << "the text follows the mouse to the right";
    EXPECT_GT(delta.y, 0.05) << "and up";
    EXPECT_TRUE(IsMultiple(delta.x, 0.1)) << delta.x;
    EXPECT_TRUE(IsMultiple(delta.y, 0.1)) << delta.y;
    EXPECT_EQ(delta.z, 0.0);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(View()->GetOverrideDrawingFlags(), 0u) << "the fast drawing ends with the drag";
}

SERIAL_TEST_F(Drag, WithoutAnIncrementFollowsExactlyWithRealInput)
{
    m_doc->SetPanIncrement(0.0);
    const CVector start = m_texts[1]->GetTranslation();
    const wxPoint from = OnLetters(1);
    const wxPoint to = from + wxPoint(-47, 23);
    const CVector expected = WorldAt(1, to) - WorldAt(1, from);
    DragMouse(from, to);
    const CVector delta = m_texts[1]->GetTranslation() - start;
    EXPECT_NEAR(delta.x, expected.x, 1e-6);
    EXPECT_NEAR(delta.y, expected.y, 1e-6);
    EXPECT_NEAR(delta.z, expected.z, 1e-6);
}

SERIAL_TEST_F(Drag, BelowOneIncrementIsAClickWithRealInput)
{
    m_doc->SetPanIncrement(5.0);
    const CVector start = m_texts[0]->GetTranslation();
    const int undo = m_doc->GetUndoStack()->GetCount();
    const wxPoint from = OnLetters(0);
    DragMouse(from, from + wxPoint(6, 4));
    const CVector now = m_texts[0]->GetTranslation();
    EXPECT_EQ(now.x, start.x);
    EXPECT_EQ(now.y, start.y);
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undo) << "the snapshot of the press is dropped";
    EXPECT_EQ(m_doc->GetSelection(), m_texts[0]) << "the press and release selected the text";

    // A click on the background deselects; the camera's snapshot is dropped too.
    DragMouse(wxPoint(4, 4), wxPoint(5, 5));
    EXPECT_EQ(m_doc->GetSelection(), nullptr);
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undo);
}
