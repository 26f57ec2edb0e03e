// The Point Properties dialog: the current point, its number, stepping through the
// points, typed and spun positions and the handles that hold a point back at the edge.
#include "controls/CFloatEdit.h"
#include "paths/CBezierPathEditorView.h"
#include "paths/CPointPropertiesDialog.h"
#include "paths/PathEditorIds.h"
#include "paths/PathPoints.h"
#include "paths/PathsFixture.h"

#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using paths_test::PathOf;

// Drives the dialog through a path editor view in a shown frame. Open builds the view for a path,
// runs the properties command and hands back the dialog that the view made; the tests then fill
// its edits, call its handlers and compare its texts with the path's own points. Open also sets
// m_view, so it has to come before a test runs a view command. Positions are shown as fractions
// with Y downwards, and 1.00 is 300 canvas units in both directions, so 0.50 stands for 150.
class PointPropertiesTest : public paths_test::WindowTest {
protected:
    CPointPropertiesDialog* Open(CBezierPath* path)
    {
        m_view = MakeView(path);
        ShowFrame();
        m_view->RunCommand(ID_PATH_POINT_PROPERTIES);
        CPointPropertiesDialog* dialog = m_view->GetPointProperties();
        // EXPECT and not ASSERT, because a failed ASSERT returns without a value and so does not
        // compile in a function that returns a pointer.
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(m_view->GetViewFlags() & CBezierPathEditorView::pointPropertiesOpen);
        return dialog;
    }
    static std::string Number(CPointPropertiesDialog& dialog)
    {
        // The blanks around the number belong to the label, so the expected strings carry them
        // too.
        return dialog.FindWindow(CPointPropertiesDialog::IDC_NUMBER)->GetLabel().utf8_string();
    }
    // Asks for the control's own state, so a disabled parent is not mistaken for a disabled
    // control.
    static bool IsEnabled(CPointPropertiesDialog& dialog, int id) { return dialog.FindWindow(id)->IsThisEnabled(); }
    static wxTextCtrl* Edit(CPointPropertiesDialog& dialog, int id)
    {
        return wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    }

    CBezierPathEditorView* m_view = nullptr;
};

TEST_F(PointPropertiesTest, NoSelectionShowsTheFirstPoint)
{
    auto path = PathOf({{0.2, -0.2}, {0.5, -0.5}, {0.8, -0.2}});
    CPointPropertiesDialog* dialog = Open(path.get());
    EXPECT_EQ(Number(*dialog), " 1 of 3 ");
    // Opening without a selection does not just show the first point, it selects that point in the
    // path.
    EXPECT_TRUE(LivePoints(path.get())[0]->IsSelected());
    EXPECT_EQ(Edit(*dialog, CPointPropertiesDialog::IDC_X)->GetValue(), "0.20");
    EXPECT_EQ(Edit(*dialog, CPointPropertiesDialog::IDC_Y)->GetValue(), "0.20");
    EXPECT_EQ(dialog->GetRadioIndex(), CBezierControlPoint::curve);
    // A second command opens no second dialog.
    m_view->RunCommand(ID_PATH_POINT_PROPERTIES);
    EXPECT_EQ(m_view->GetPointProperties(), dialog);
    // Close clears the view's flag.
    dialog->OnCancel();
    EXPECT_FALSE(m_view->GetViewFlags() & CBezierPathEditorView::pointPropertiesOpen);
}

TEST_F(PointPropertiesTest, EmptyPathDisablesAllButClose)
{
    CBezierPath path;
    CPointPropertiesDialog* dialog = Open(&path);
    EXPECT_EQ(Number(*dialog), " 0 of 0 ");
    EXPECT_EQ(dialog->GetRadioIndex(), -1);
    for (int id : {int(CPointPropertiesDialog::IDC_CURVE), int(CPointPropertiesDialog::IDC_CORNER),
                   int(CPointPropertiesDialog::IDC_TANGENT), int(CPointPropertiesDialog::IDC_X),
                   int(CPointPropertiesDialog::IDC_Y), int(CPointPropertiesDialog::IDC_X_SPIN),
                   int(CPointPropertiesDialog::IDC_Y_SPIN), int(CPointPropertiesDialog::IDC_NEXT),
                   int(CPointPropertiesDialog::IDC_PREVIOUS)})
        EXPECT_FALSE(IsEnabled(*dialog, id)) << id;
    EXPECT_TRUE(IsEnabled(*dialog, wxID_CANCEL));
}

TEST_F(PointPropertiesTest, TypedPositionsWrapAtTheRangeEnds)
{
    struct Case {
        const char* typed;
        const char* shown;
        double canvas;
    };
    // A value past one end jumps to the opposite end, however far it went past: 2.5 lies above 2
    // and becomes -1, not -0.5, and -3 lies below -1 and becomes 2.
    const Case cases[] = {{"2.5", "-1.00", -300.0}, {"-3", "2.00", 600.0}, {"0.25", "0.25", 75.0}};
    // A lone point has no handles to hold it back.
    auto path = PathOf({{0.5, -0.5}});
    CPointPropertiesDialog* dialog = Open(path.get());
    CBezierControlPoint* point = LivePoints(path.get())[0];
    for (const Case& c : cases) {
        // ChangeValue sends no text event, so ApplyEdit is what carries the text to the point; its
        // argument is 0 for X and 1 for Y.
        Edit(*dialog, CPointPropertiesDialog::IDC_X)->ChangeValue(c.typed);
        dialog->ApplyEdit(0);
        EXPECT_EQ(Edit(*dialog, CPointPropertiesDialog::IDC_X)->GetValue(), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(point->GetPoint().x, c.canvas) << c.typed;
        EXPECT_DOUBLE_EQ(point->GetPoint().y, 150.0);
    }
    // Y is measured downwards.
    Edit(*dialog, CPointPropertiesDialog::IDC_Y)->ChangeValue("0.75");
    dialog->ApplyEdit(1);
    EXPECT_DOUBLE_EQ(point->GetPoint().y, 225.0);
}

TEST_F(PointPropertiesTest, ALongHandleStopsThePointWhereItMeetsTheEdge)
{
    auto path = PathOf({{0.5, -0.5}});
    CBezierControlPoint* point = path->GetBCPList()->GetHead();
    CPointPropertiesDialog* dialog = Open(path.get());
    // A curve point with handles 100 canvas units long, straight across.
    point->UpdateNextTangentPoint(CPoint{250, 150});
    // Both handles now have length 100: with the point at 150, the next one ends at 250 and the
    // previous one at 50.
    point->SetPrevLength(100.0);
    // 1.9 is inside the range, but would put the point at 570 and its next handle at 670. The
    // point therefore stops short, and the edit shows where it ended up: 500 / 300 = 1.67.
    Edit(*dialog, CPointPropertiesDialog::IDC_X)->ChangeValue("1.9");
    dialog->ApplyEdit(0);
    // The next handle meets 2 W = 600 with the point at 500.
    EXPECT_DOUBLE_EQ(point->GetPoint().x, 500.0);
    EXPECT_DOUBLE_EQ(point->CalcNextTangentPoint().x, 600.0);
    EXPECT_EQ(Edit(*dialog, CPointPropertiesDialog::IDC_X)->GetValue(), "1.67");
    // Towards the left edge the previous handle holds it back at -W + 100.
    Edit(*dialog, CPointPropertiesDialog::IDC_X)->ChangeValue("-0.9");
    dialog->ApplyEdit(0);
    EXPECT_DOUBLE_EQ(point->GetPoint().x, -200.0);
    EXPECT_DOUBLE_EQ(point->CalcPreviousTangentPoint().x, -300.0);
}

TEST_F(PointPropertiesTest, SpinningMovesThePointAtOnce)
{
    auto path = PathOf({{0.5, -0.5}});
    CPointPropertiesDialog* dialog = Open(path.get());
    auto* spin = wxDynamicCast(dialog->FindWindow(CPointPropertiesDialog::IDC_X_SPIN), wxSpinButton);
    ASSERT_NE(spin, nullptr);
    // The spin counts hundredths, so its limits -100 and 200 are the positions -1.00 and 2.00.
    EXPECT_EQ(spin->GetValue(), 50);
    EXPECT_EQ(spin->GetMin(), -100);
    EXPECT_EQ(spin->GetMax(), 200);
    // One step up, as the spin reports it.
    spin->SetValue(51);
    // SetValue alone sends no event; the handler that moves the point needs this one.
    wxSpinEvent up(wxEVT_SPIN_UP, spin->GetId());
    up.SetPosition(51);
    up.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(Edit(*dialog, CPointPropertiesDialog::IDC_X)->GetValue(), "0.51");
    EXPECT_DOUBLE_EQ(LivePoints(path.get())[0]->GetPoint().x, 153.0);
}

TEST_F(PointPropertiesTest, NextAndPreviousStopAtTheEndsOfAnOpenPathAndWrapOnAClosedOne)
{
    auto path = PathOf({{0.2, -0.2}, {0.5, -0.5}, {0.8, -0.2}});
    // Selected before the dialog opens, so the dialog starts here and not at the first point.
    LivePoints(path.get())[2]->SetSelected();
    CPointPropertiesDialog* dialog = Open(path.get());
    EXPECT_EQ(Number(*dialog), " 3 of 3 ");
    EXPECT_FALSE(IsEnabled(*dialog, CPointPropertiesDialog::IDC_NEXT));
    EXPECT_TRUE(IsEnabled(*dialog, CPointPropertiesDialog::IDC_PREVIOUS));
    dialog->OnPreviousPoint();
    EXPECT_EQ(Number(*dialog), " 2 of 3 ");
    EXPECT_TRUE(IsEnabled(*dialog, CPointPropertiesDialog::IDC_NEXT));
    dialog->OnNextPoint();
    EXPECT_EQ(Number(*dialog), " 3 of 3 ");

    // Closed: Next on the last point wraps to the first, Previous back to the last.
    m_view->RunCommand(ID_PATH_CLOSE);
    EXPECT_TRUE(IsEnabled(*dialog, CPointPropertiesDialog::IDC_NEXT));
    dialog->OnNextPoint();
    EXPECT_EQ(Number(*dialog), " 1 of 3 ");
    dialog->OnPreviousPoint();
    EXPECT_EQ(Number(*dialog), " 3 of 3 ");

    // A type chosen in the dialog changes the point; the view's Delete refreshes it.
    dialog->OnType(CBezierControlPoint::tangent);
    EXPECT_EQ(LivePoints(path.get())[2]->GetPointType(), CBezierControlPoint::tangent);
    // The third point is still the selected one, so Delete removes it and the dialog falls back to
    // the first of the two left.
    m_view->RunCommand(ID_PATH_DELETE);
    EXPECT_EQ(Number(*dialog), " 1 of 2 ");
}

} // namespace
