// The scene editor's commands: pan buttons with their repeat table, orthographic zoom,
// the six orientations of the camera and of the selection, and zoom to the selection.
#include "views/ViewFixture.h"

#include "controls/ControlNotify.h"
#include "views/CKVEditView.h"

#include "math/CMatrix.h"
#include "scene/CCameraObject.h"

#include <GL/glu.h>
#include <cmath>

namespace {

class EditView : public viewstest::ViewFixture {
protected:
    CKVEditView* View() { return static_cast<CKVEditView*>(m_view); }
    void Notify(int id, int code)
    {
        wxCommandEvent event(KV_EVT_COMMAND, id);
        event.SetInt(code);
        m_view->ProcessEvent(event);
    }
    int UndoCount() { return m_doc->GetUndoStack()->GetCount(); }
};

} // namespace

TEST(EditViewSnap, HalvesGoAwayFromZero)
{
    struct Case {
        double v, step, snapped;
    } cases[] = {
        {0.75, 0.5, 1.0}, {-0.75, 0.5, -1.0}, {0.7, 0.5, 0.5}, {0.2, 0.5, 0.0},
        {-0.3, 0.5, -0.5}, {1.25, 0.25, 1.25}, {-0.125, 0.25, -0.25}, {0.0, 0.5, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKVEditView::SnapToStep(c.v, c.step), c.snapped) << c.v << " by " << c.step;
}

TEST_F(EditView, PanRepeatsGrowEveryThirdStep)
{
    m_doc->SetPanIncrement(0.25);
    CCameraObject* camera = m_doc->GetCamera();
    const double start = camera->GetTranslation().x;
    const int undo = UndoCount();
    Notify(CKVEditView::ID_PAN_CAMERA_RIGHT, kNotifyRepeatPressed);
    EXPECT_EQ(UndoCount(), undo + 1) << "the press takes a snapshot";
    EXPECT_NE(View()->GetOverrideDrawingFlags() & CDrawingParameters::NoTerminate, 0u);
    // Repetitions 0-2 move 1 increment, 3-5 move 2, 6-8 move 3.
    const int increments[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    double expected = start;
    for (int n = 0; n < 9; ++n) {
        Command(CKVEditView::ID_PAN_CAMERA_RIGHT);
        expected += 0.25 * increments[n];
        EXPECT_DOUBLE_EQ(camera->GetTranslation().x, expected) << "repetition " << n;
    }
    Notify(CKVEditView::ID_PAN_CAMERA_RIGHT, kNotifyRepeatReleased);
    EXPECT_EQ(View()->GetOverrideDrawingFlags(), 0u);
    EXPECT_EQ(UndoCount(), undo + 1) << "a pan that moved keeps its snapshot";

    // A press and release without a step drops the snapshot.
    Notify(CKVEditView::ID_PAN_CAMERA_UP, kNotifyRepeatPressed);
    Notify(CKVEditView::ID_PAN_CAMERA_UP, kNotifyRepeatReleased);
    EXPECT_EQ(UndoCount(), undo + 1);

    // The selection pans along its axes as the camera sees them.
    EXPECT_FALSE(Enabled(CKVEditView::ID_PAN_SELECTED_LEFT));
    m_doc->SelectObject(m_texts[0]);
    EXPECT_TRUE(Enabled(CKVEditView::ID_PAN_SELECTED_LEFT));
    const CVector before = m_texts[0]->GetTranslation();
    Notify(CKVEditView::ID_PAN_SELECTED_UP, kNotifyRepeatPressed);
    Command(CKVEditView::ID_PAN_SELECTED_UP);
    Notify(CKVEditView::ID_PAN_SELECTED_UP, kNotifyRepeatReleased);
    EXPECT_NEAR(m_texts[0]->GetTranslation().y - before.y, 0.25, 1e-9);
    EXPECT_NEAR(m_texts[0]->GetTranslation().x, before.x, 1e-9);
}

TEST_F(EditView, OrthographicZoomInHalvesASmallWidth)
{
    m_doc->SetPanIncrement(0.1);
    Command(CKVEditView::ID_ORTHOGRAPHIC);
    CCameraObject* camera = m_doc->GetCamera();
    ASSERT_TRUE(camera->IsProjectionOrthographic());
    EXPECT_TRUE(Checked(CKVEditView::ID_ORTHOGRAPHIC));
    EXPECT_FALSE(Checked(CKVEditView::ID_PERSPECTIVE));
    camera->SetProjectionOrthographicWidth(0.05);
    Notify(CKVEditView::ID_PAN_CAMERA_IN, kNotifyRepeatPressed);
    Command(CKVEditView::ID_PAN_CAMERA_IN);
    EXPECT_DOUBLE_EQ(camera->GetProjectionOrthographicWidth(), 0.025);
    camera->SetProjectionOrthographicWidth(2.0);
    Command(CKVEditView::ID_PAN_CAMERA_IN);
    EXPECT_DOUBLE_EQ(camera->GetProjectionOrthographicWidth(), 1.9);
    Command(CKVEditView::ID_PAN_CAMERA_OUT);
    EXPECT_DOUBLE_EQ(camera->GetProjectionOrthographicWidth(), 2.0) << "the third repetition still moves one step";
    Notify(CKVEditView::ID_PAN_CAMERA_IN, kNotifyRepeatReleased);
    Command(CKVEditView::ID_PERSPECTIVE);
    EXPECT_FALSE(camera->IsProjectionOrthographic());
}

namespace {

// The camera's view direction and up direction in scene space.
void CameraAxes(CCameraObject* camera, CVector* forward, CVector* up)
{
    // The camera's transform takes scene space to eye space: the eye looks down -z.
    const CTransform transform = camera->GetTransform();
    const double* m = transform.GetCompositeMatrix();
    *forward = CVector(-m[2], -m[6], -m[10]);
    *up = CVector(m[1], m[5], m[9]);
}

} // namespace

TEST_F(EditView, SixCameraOrientations)
{
    struct Case {
        int id;
        CVector forward; // the scene direction the camera looks along
    } cases[] = {
        {CKVEditView::ID_VIEW_FRONT, {0, 0, -1}}, {CKVEditView::ID_VIEW_BACK, {0, 0, 1}},
        {CKVEditView::ID_VIEW_LEFT, {1, 0, 0}},   {CKVEditView::ID_VIEW_RIGHT, {-1, 0, 0}},
        {CKVEditView::ID_VIEW_TOP, {0, -1, 0}},   {CKVEditView::ID_VIEW_BOTTOM, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Command(c.id);
        CVector forward, up;
        CameraAxes(m_doc->GetCamera(), &forward, &up);
        EXPECT_NEAR(forward.x, c.forward.x, 1e-9) << c.id;
        EXPECT_NEAR(forward.y, c.forward.y, 1e-9) << c.id;
        EXPECT_NEAR(forward.z, c.forward.z, 1e-9) << c.id;
    }
}

TEST_F(EditView, SixSelectedOrientationsAndZoomToTheSelection)
{
    for (int id : {CKVEditView::ID_SELECTED_FRONT, CKVEditView::ID_EXTENTS_SELECTED})
        EXPECT_FALSE(Enabled(id)) << "needs a selection";
    m_doc->SelectObject(m_texts[1]);
    const int ids[] = {CKVEditView::ID_SELECTED_FRONT, CKVEditView::ID_SELECTED_BACK, CKVEditView::ID_SELECTED_LEFT,
                       CKVEditView::ID_SELECTED_RIGHT, CKVEditView::ID_SELECTED_TOP, CKVEditView::ID_SELECTED_BOTTOM};
    // The object's own z axis after each, as the camera (at the front) sees it.
    const CVector normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        Command(ids[i]);
        const CTransform transform = m_texts[1]->GetTransform();
        const double* m = transform.GetCompositeMatrix();
        const CVector z(m[8], m[9], m[10]);
        EXPECT_NEAR(std::fabs(z.x), std::fabs(normals[i].x), 1e-6) << ids[i];
        EXPECT_NEAR(std::fabs(z.y), std::fabs(normals[i].y), 1e-6) << ids[i];
        EXPECT_NEAR(std::fabs(z.z), std::fabs(normals[i].z), 1e-6) << ids[i];
    }
    Command(CKVEditView::ID_SELECTED_FRONT);

    // Zoom to the selection: its centre comes to the middle of the window.
    const int undo = UndoCount();
    Command(CKVEditView::ID_EXTENTS_SELECTED);
    EXPECT_EQ(UndoCount(), undo + 1);
    Paint();
    const wxPoint centre = TextPoint(1);
    EXPECT_NEAR(centre.x, kWidth / 2, 2);
    EXPECT_NEAR(centre.y, kHeight / 2, 2);
}

// Zoom to extents frames the texts so that their box just fills the view, in both
// projections: along the direction that binds, the letters come to within a few pixels
// of both edges (the bevels stand back from the box's front face a little). Shadows are
// off: they fall outside the extents.
TEST_F(EditView, ZoomToExtentsJustFillsTheView)
{
    m_doc->GetCamera()->ClearShowShadows();
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        if (orthographic)
            m_doc->GetCamera()->SetProjectionOrthographic();
        m_doc->GetCamera()->Translate(CVector(0.3, -0.2, 2.0)); // off the framing first
        Command(CKVEditView::ID_EXTENTS_CURRENT_VIEW);
        const wxImage picture = Paint();
        ASSERT_TRUE(picture.IsOk());
        const wxColour background(picture.GetRed(0, 0), picture.GetGreen(0, 0), picture.GetBlue(0, 0));
        // The widest band of background along each edge.
        auto gap = [&](auto band, int limit) {
            int n = 0;
            while (n < limit && viewstest::CountDiffering(picture, band(n), background) == 0)
                ++n;
            return n;
        };
        const int left = gap([](int n) { return wxRect(n, 0, 1, kHeight); }, kWidth);
        const int right = gap([](int n) { return wxRect(kWidth - 1 - n, 0, 1, kHeight); }, kWidth);
        const int top = gap([](int n) { return wxRect(0, n, kWidth, 1); }, kHeight);
        const int bottom = gap([](int n) { return wxRect(0, kHeight - 1 - n, kWidth, 1); }, kHeight);
        const bool acrossFills = std::max(left, right) <= kWidth / 50;
        const bool upFills = std::max(top, bottom) <= kHeight / 50;
        EXPECT_TRUE(acrossFills || upFills)
            << "background bands left " << left << ", right " << right << ", top " << top << ", bottom " << bottom;
    }
}

// The selection's box follows the text while it is in front of the eye; once Scene Tools
// "In" has taken the camera past the text, no mark is drawn for it (its corners would
// project inverted): the window shows what it shows with nothing selected.
TEST_F(EditView, NoSelectionBoxForATextBehindTheEye)
{
    m_doc->SetPanIncrement(0.25);
    m_doc->SelectObject(m_texts[1]);
    Command(CKVEditView::ID_EXTENTS_SELECTED);
    Paint();
    const std::size_t withBox = m_view->GetOverlayCount();
    EXPECT_TRUE(m_texts[1]->IsExtentsBoxInFrontOfTheEye());
    CCameraObject* camera = m_doc->GetCamera();
    // The text's middle in eye coordinates, and how far its bounds reach from it.
    const auto middleDepth = [&] {
        camera->CalculateBounds(m_doc->GetCurrentAnimationTime());
        const CSVector centre = m_texts[1]->GetBoundsCenter();
        const CTransform toEye = m_texts[1]->AccumulateTransformations(0, camera);
        return CMatrix(toEye.GetCompositeMatrix()).TransformPoint(CVector(centre.x, centre.y, centre.z)).z;
    };
    const double radius = m_texts[1]->GetBoundsRadius();
    ASSERT_LT(middleDepth(), -radius) << "in front of the eye after the zoom";
    Notify(CKVEditView::ID_PAN_CAMERA_IN, kNotifyRepeatPressed);
    for (int step = 0; step < 200 && middleDepth() <= radius; ++step)
        Command(CKVEditView::ID_PAN_CAMERA_IN);
    Notify(CKVEditView::ID_PAN_CAMERA_IN, kNotifyRepeatReleased);
    ASSERT_GT(middleDepth(), radius) << "the camera has passed the text";

    const wxImage selected = Paint();
    EXPECT_FALSE(m_texts[1]->IsExtentsBoxInFrontOfTheEye());
    EXPECT_EQ(m_view->GetOverlayCount(), withBox - 1) << "the box's mark is gone";
    // A click that moves the selection mark without a repaint adds no stray mark either.
    m_view->DrawExtentsBox(m_texts[1]);
    EXPECT_EQ(m_view->GetOverlayCount(), withBox - 1);
    m_doc->SelectObject(nullptr);
    const wxImage plain = Paint();
    viewstest::SavePicture(selected, "selection-behind-the-eye.png");
    EXPECT_EQ(viewstest::CountDiffering(selected, plain), 0);
}
