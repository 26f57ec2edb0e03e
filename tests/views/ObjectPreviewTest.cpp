// The object preview of the scene and selected tool windows: the time it accepts, the
// ball fitted to the object, drags that turn the camera or a text by whole rotation
// steps with their notifications and undo snapshot, and the extents-box drawing.
#include "views/ViewFixture.h"

#include "controls/CObjectPreviewWnd.h"
#include "controls/ControlNotify.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "support/SyntheticMouse.h"
#include "support/WxSession.h"

#include <GL/gl.h>
#include <wx/frame.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPreviewId = 32793;

// The rotation that turns `before` into `after` (after = delta x before), as an angle in
// degrees and a unit axis.
void RotationBetween(const CMatrix& before, const CMatrix& after, double* degrees, CVector* axis)
{
    // Column-major 3 x 3 parts; delta = after x transpose(before).
    auto at = [](const CMatrix& m, int row, int col) { return m.m[4 * col + row]; };
    // A rotation's inverse is its transpose, so the product undoes `before` and then applies
    // `after`; the swapped indices on `before` are that transpose. Both matrices must be pure
    // rotations, since a scale would spoil the trace below.
    double d[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            d[r][c] = 0.0;
            for (int k = 0; k < 3; ++k)
                d[r][c] += at(after, r, k) * at(before, c, k);
        }
    // The trace of a rotation is 1 + 2 cos(angle): a turn of 10 degrees has trace 2.9696, and
    // (2.9696 - 1) / 2 = 0.9848 = cos 10. The clamp keeps a rounding error just above 1 from
    // making acos return NaN.
    const double trace = d[0][0] + d[1][1] + d[2][2];
    *degrees = std::acos(std::clamp((trace - 1.0) / 2.0, -1.0, 1.0)) * 180.0 / kPi;
    *axis = CVector(d[2][1] - d[1][2], d[0][2] - d[2][0], d[1][0] - d[0][1]);
    // The vector has length 2 sin(angle), about 0.347 for 10 degrees, hence the normalizing. At 0
    // and 180 degrees it vanishes and gives no axis.
    axis->Normalize();
}

} // namespace

// Adds a preview window in a frame of its own to the base fixture's document, and records the
// preview's notifications in the order they arrive.
class ObjectPreview : public viewstest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before the document is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_previewFrame = new wxFrame(nullptr, wxID_ANY, "Preview");
        m_previewFrame->SetClientSize(200, 200);
        m_preview = new CObjectPreviewWnd("preview", 0, wxRect(10, 10, 154, 154), m_previewFrame, kPreviewId);
        // Other commands can reach the frame too; the id test keeps them out of the list the drag
        // test compares as a whole.
        m_previewFrame->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) {
            if (event.GetId() == kPreviewId)
                m_notes.push_back(event.GetInt());
        });
        m_previewFrame->Show();
        // Showing a window takes effect through the event loop, and the tests draw into the window
        // and read its pixels back.
        ASSERT_TRUE(test::PumpUntil([&] { return m_preview->IsShownOnScreen(); }));
        m_camera = m_doc->GetCamera();
    }
    void TearDown() override
    {
        if (m_previewFrame) {
            // Destroy only queues a top-level window for deletion. Pumping until it has left the
            // list makes sure the preview is gone before the base fixture takes down what it
            // shows.
            m_previewFrame->Destroy();
            test::PumpUntil([&] { return !wxTopLevelWindows.Find(m_previewFrame); });
        }
        ViewFixture::TearDown();
    }
    wxImage PreviewPicture()
    {
        // Paints directly instead of waiting for a paint event, so the pixels read next belong to
        // the state just set.
        m_preview->PaintPreview();
        return viewstest::ReadWindowPixels(*m_preview, *m_preview->GetContext());
    }
    void Mouse(wxEventType type, int x, int y) { test::SendMouse(m_preview, type, x, y); }
    // The pixel offset from the centre that turns the ball by `degrees` from its pole.
    int Offset(double degrees) const
    {
        // A point at `degrees` from the pole lies radius x sin(degrees) from the centre. With a
        // radius of 70 pixels, 7 degrees give 8.53, rounded to 9, so the angle really swept is
        // only near the one asked for.
        return int(std::lround(m_preview->GetPixelRadius() * std::sin(degrees * kPi / 180.0)));
    }
    wxPoint Centre() const
    {
        const wxSize client = m_preview->GetClientSize();
        return wxPoint(client.x / 2, client.y / 2);
    }

    wxFrame* m_previewFrame = nullptr;
    CObjectPreviewWnd* m_preview = nullptr;
    CCameraObject* m_camera = nullptr;
    std::vector<int> m_notes;
};

TEST_F(ObjectPreview, TakesOnlyTimesFromZeroToOne)
{
    m_preview->SetObject(m_camera, m_camera);
    ASSERT_EQ(m_preview->SetAnimationTime(0.25), 1);
    const wxImage before = PreviewPicture();
    const float radius = m_preview->GetBallRadius();
    // NaN is tried because every ordered comparison with it is false: a check that only looks for
    // values below 0 or above 1 would let it through.
    for (double refused : {1.5, -0.1, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(m_preview->SetAnimationTime(refused), 0);
        EXPECT_EQ(m_preview->GetAnimationTime(), 0.25);
        EXPECT_EQ(m_preview->GetBallRadius(), radius);
        const wxImage after = PreviewPicture();
        // wxImage keeps three bytes a pixel, red, green and blue, so this compares the whole
        // picture.
        EXPECT_EQ(std::memcmp(before.GetData(), after.GetData(), std::size_t(before.GetWidth()) * before.GetHeight() * 3), 0)
            << "the picture is unchanged";
    }
    // Both ends of the range belong to it.
    for (double taken : {0.0, 1.0}) {
        EXPECT_EQ(m_preview->SetAnimationTime(taken), 1);
        EXPECT_EQ(m_preview->GetAnimationTime(), taken);
    }
}

TEST_F(ObjectPreview, FitsTheBallToTheObject)
{
    EXPECT_EQ(m_preview->GetBallRadius(), 10.0f) << "empty: a plain ball";
    m_preview->SetObject(m_camera, m_texts[0]);
    // Brings the text's own bounds up to date for time 0 before they are compared with the ball.
    m_texts[0]->CalculateBounds(0.0);
    EXPECT_FLOAT_EQ(m_preview->GetBallRadius(), m_texts[0]->GetBoundsRadius());
    // A sphere of radius r touches the sides of a cone of half angle 20 degrees when the cone's
    // tip is r / sin 20, about 2.92 r, from its centre. A ball of radius 10 would put the eye at
    // about -29.24.
    EXPECT_NEAR(m_preview->GetEyeZ(), -m_texts[0]->GetBoundsRadius() / std::sin(20.0 * kPi / 180.0), 1e-3);

    auto* empty = new C3DObject;
    m_doc->GetScene()->AddChild(empty);
    m_preview->SetObject(m_camera, empty);
    EXPECT_EQ(m_preview->GetBallRadius(), 10.0f) << "an object without extent shows in a ball of radius 10";
    m_preview->ClearObject();
    EXPECT_EQ(m_preview->GetObject(), nullptr);
    EXPECT_EQ(m_preview->GetBallRadius(), 10.0f);
}

TEST_F(ObjectPreview, PressAndReleaseWithoutMovingLeavesNothing)
{
    m_preview->SetObject(m_camera, m_texts[0]);
    // Counts are compared with their value before the press, so entries already on the stacks
    // don't matter.
    const auto ownUndo = m_texts[0]->GetUndoStack().GetCount();
    const auto documentUndo = m_doc->GetUndoStack()->GetCount();
    const wxPoint c = Centre();
    Mouse(wxEVT_LEFT_DOWN, c.x, c.y);
    EXPECT_EQ(m_texts[0]->GetUndoStack().GetCount(), ownUndo + 1) << "the press takes a snapshot";
    Mouse(wxEVT_LEFT_UP, c.x, c.y);
    // The snapshot is taken at the press, before it is known whether anything will turn; a release
    // without a step has to take it off again, or an undo would do nothing visible.
    EXPECT_EQ(m_texts[0]->GetUndoStack().GetCount(), ownUndo);
    EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), documentUndo);
    EXPECT_TRUE(m_notes.empty());
}

TEST_F(ObjectPreview, DragsTurnByWholeStepsAboutTheScreenAxis)
{
    struct Case {
        const char* what;
        C3DObject* object;
    } cases[] = {{"camera (scene bar)", m_camera}, {"text (selected bar)", m_texts[1]}};
    // The text is turned a little first, so that its own frame differs from the screen's.
    m_texts[1]->Rotate(30.0, CVector(1, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_notes.clear();
        m_preview->m_rotationStep = 5.0f;
        m_preview->SetObject(m_camera, c.object);
        // A copy, since the drag changes the object's own matrix. In the second case the camera
        // has already been turned by the first, so the expected axis is worked out afresh for each
        // case too.
        const CMatrix before = c.object->GetRotationMatrix();
        // The screen's vertical axis in the object's parent space.
        CVector expectedAxis = c.object->AccumulateTransformations(0, m_camera).InverseTransformDirection(CVector(0, 1, 0));
        expectedAxis.Normalize();
        const auto undo = c.object->GetUndoStack().GetCount();
        const wxPoint centre = Centre();
        // The press is at the ball's pole, the point from which Offset measures its angles.
        Mouse(wxEVT_LEFT_DOWN, centre.x, centre.y);
        // Sweeps of about 7 degrees: each gives one step of 5, the rest is dropped.
        Mouse(wxEVT_MOTION, centre.x + Offset(7.0), centre.y);
        // The sweep counts from the last step's pointer place, 7 degrees, not from the 5 turned:
        // 14.5 - 7 = 7.5 gives one step, then 16 - 14.5 = 1.5 gives none. Were the rest carried
        // over, 16 degrees would make three steps.
        Mouse(wxEVT_MOTION, centre.x + Offset(14.5), centre.y);
        Mouse(wxEVT_MOTION, centre.x + Offset(16.0), centre.y); // below a step: nothing
        Mouse(wxEVT_LEFT_UP, centre.x + Offset(16.0), centre.y);
        double degrees = 0.0;
        CVector axis;
        RotationBetween(before, c.object->GetRotationMatrix(), &degrees, &axis);
        EXPECT_NEAR(degrees, 10.0, 1e-3);
        EXPECT_NEAR(axis.x, expectedAxis.x, 1e-3);
        EXPECT_NEAR(axis.y, expectedAxis.y, 1e-3);
        EXPECT_NEAR(axis.z, expectedAxis.z, 1e-3);
        // The motion below a step sends nothing, so there are two step notes and then the release.
        EXPECT_EQ(m_notes, (std::vector<int>{kNotifyDragStep, kNotifyDragStep, kNotifyDragReleased}));
        EXPECT_EQ(c.object->GetUndoStack().GetCount(), undo + 1) << "one snapshot for the drag";
    }
}

TEST_F(ObjectPreview, ExtentsBoxIsDrawnOverTheDepthBufferWithoutTesting)
{
    m_preview->m_normalFlags = CDrawingParameters::ExtentsBox;
    m_preview->SetObject(m_camera, m_camera);
    EXPECT_EQ(m_preview->GetCurrentFlags(), CDrawingParameters::ExtentsBox | CDrawingParameters::ShowChildren);
    // A depth buffer at the nearest depth everywhere: anything depth-tested is hidden.
    auto fillDepth = [&] {
        // A failed ASSERT in a lambda leaves the lambda only; the test itself goes on.
        ASSERT_TRUE(m_preview->MakeCurrent());
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        // The clear depth is state of the context and outlasts this call, so the usual far value
        // is put back for later clears.
        glClearDepth(1.0);
        CGLWnd::ReleaseCurrent();
    };
    fillDepth();
    const wxImage boxes = PreviewPicture();
    viewstest::SavePicture(boxes, "preview-extents-box.png");
    // The depth buffer was neither cleared nor written.
    ASSERT_TRUE(m_preview->MakeCurrent());
    const wxSize size = m_preview->GetClientSize();
    // Filled with 1 so that a read which writes nothing fails the check for 0 below.
    std::vector<float> depth(std::size_t(size.x) * size.y, 1.0f);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    CGLWnd::ReleaseCurrent();
    // A maximum of 0 means that every pixel still has the depth filled in: a clear to the far
    // depth would show as 1.
    EXPECT_EQ(*std::max_element(depth.begin(), depth.end()), 0.0f);

    // The same ball without the texts: the boxes are what differs.
    CSceneObject* scene = m_doc->GetScene();
    // m_texts keeps the pointers while the texts are out of the scene, so the same objects can be
    // put back after the picture.
    for (C3DObject* text : m_texts)
        scene->RemoveChild(text);
    fillDepth();
    const wxImage ball = PreviewPicture();
    for (C3DObject* text : m_texts)
        scene->AddChild(text);
    int differing = 0;
    // Each pixel that differs in at least one channel adds 1, as the comparisons are evaluated
    // before the addition.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            differing += boxes.GetRed(x, y) != ball.GetRed(x, y) || boxes.GetGreen(x, y) != ball.GetGreen(x, y) ||
                         boxes.GetBlue(x, y) != ball.GetBlue(x, y);
    EXPECT_GT(differing, 50) << "the boxes show over the nearest depth";

    // Solid drawing clears the depth buffer and tests against it.
    m_preview->m_normalFlags = CDrawingParameters::FastRender;
    // The object is set again after the flags change, in the same order as at the start of the
    // test.
    m_preview->SetObject(m_camera, m_camera);
    fillDepth();
    const wxImage solid = PreviewPicture();
    viewstest::SavePicture(solid, "preview-scene.png");
    ASSERT_TRUE(m_preview->MakeCurrent());
    // The vector holds the zeros of the first read, so an unwritten buffer could not pass the
    // check for the far depth.
    glReadPixels(0, 0, size.x, size.y, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    CGLWnd::ReleaseCurrent();
    EXPECT_GT(*std::max_element(depth.begin(), depth.end()), 0.99f) << "cleared to the far depth";
}
