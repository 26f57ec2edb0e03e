// The lighting ball on a scene with known lights: picking by depth through OpenGL
// selection, the mouse protocol (notifications, selection and undo snapshots) and the
// lights drawn and dragged as the camera sees them when they turn with the scene.
#include "views/ViewsFixture.h"

#include "controls/CLightingBall.h"
#include "controls/ControlNotify.h"
#include "scene/C3DObjectStack.h"
#include "scene/CCameraObject.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "support/ScreenCapture.h"
#include "support/WxSession.h"

#include <wx/frame.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kBallId = 32797;

// A scene whose lights are all out of use until a test places them, with its camera and
// undo stack, and a ball 138 pixels square in a shown frame that records the ball's
// notifications.
class LightingBall : public viewstest::ViewsFixture {
protected:
    void SetUp() override
    {
        viewstest::ViewsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_scene.AttachExternalUndoStack(&m_undo);
        m_camera.AttachExternalUndoStack(&m_undo);
        m_camera.AttachScene(&m_scene);
        for (int i = 0; i < m_scene.GetLightCount(); ++i) {
            CLightObject* light = m_scene.GetLightByIndex(i);
            light->ClearInUse();
            light->ClearShadowObject();
            light->SetTransform(CTransform());
        }
        m_scene.ClearRotateLightsWithScene();
        m_frame = new wxFrame(nullptr, wxID_ANY, "Lighting ball");
        m_ball = new CLightingBall("ball", 0, wxRect(0, 0, 138, 138), m_frame, kBallId);
        m_frame->SetClientSize(150, 150);
        m_frame->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) {
            if (event.GetId() == kBallId)
                m_codes.push_back(event.GetInt());
        });
        m_frame->Show();
        ASSERT_TRUE(test::PumpUntil([&] { return m_ball->IsShownOnScreen(); }));
        test::Settle(std::chrono::milliseconds(100));
        m_ball->SetCamera(&m_camera);
    }
    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            test::PumpUntil([] { return wxTopLevelWindows.empty(); });
        }
        m_camera.AttachScene(nullptr);
        viewstest::ViewsFixture::TearDown();
    }

    // Light `index` in use, turned by `degrees` about y (0: facing the viewer).
    CLightObject* Place(int index, double degrees)
    {
        CLightObject* light = m_scene.GetLightByIndex(index);
        light->SetInUse();
        light->SetTransform(CTransform());
        if (degrees != 0.0)
            light->Rotate(degrees, CVector(0, 1, 0));
        return light;
    }
    void Send(wxEventType type, int x, int y)
    {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(m_ball);
        m_ball->GetEventHandler()->ProcessEvent(event);
    }
    void Click(int x, int y)
    {
        Send(wxEVT_LEFT_DOWN, x, y);
        Send(wxEVT_LEFT_UP, x, y);
    }
    wxPoint Centre() const
    {
        const wxSize client = m_ball->GetClientSize();
        return wxPoint(client.x / 2, client.y / 2);
    }
    // The centre of the lights' red and yellow heads in the ball's last frame; (-1, -1)
    // when none shows.
    wxPoint GlyphCentre(const char* pictureName)
    {
        m_ball->Repaint();
        const wxImage picture = viewstest::ReadWindowPixels(*m_ball, *m_ball->GetContext());
        if (!picture.IsOk())
            return wxPoint(-1, -1);
        viewstest::SavePicture(picture, pictureName);
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (picture.GetRed(x, y) > 120 && picture.GetBlue(x, y) < 60) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return n ? wxPoint(int(sx / n), int(sy / n)) : wxPoint(-1, -1);
    }
    int Count(int code) const
    {
        int n = 0;
        for (int c : m_codes)
            n += c == code;
        return n;
    }

    // The undo stack outlives the scene and the camera, which leave it on destruction.
    C3DObjectStack m_undo{10};
    CSceneObject m_scene;
    CCameraObject m_camera;
    wxFrame* m_frame = nullptr;
    CLightingBall* m_ball = nullptr;
    std::vector<int> m_codes;
};

// The same ball on a screen at twice the scale.
class LightingBallAtTwiceTheScale : public LightingBall {
protected:
    void SetUp() override
    {
        viewstest::StartAtTwiceTheScale();
        LightingBall::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(m_ball->GetContentScaleFactor(), viewstest::kTwiceTheScale)
            << "the toolkit started before GDK_SCALE was set: run this test in a process of its own";
    }
};

} // namespace

TEST_F(LightingBallAtTwiceTheScale, TheBallFillsItsDrawableAndAClickPicksTheLightDrawnThere)
{
    CLightObject* light = Place(0, 35.0);
    m_ball->Repaint();
    const wxImage first = viewstest::ReadWindowPixels(*m_ball, *m_ball->GetContext());
    const wxSize client = m_ball->GetClientSize();
    const int side = int(viewstest::kTwiceTheScale) * client.y;
    ASSERT_EQ(first.GetSize(), wxSize(int(viewstest::kTwiceTheScale) * client.x, side));
    // The ball touches the top and bottom of the view inside a 2-pixel margin, centred
    // (drawn at the client size it would fill the lower left quarter).
    const wxRect box = viewstest::DrawnBox(first);
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_NEAR(box.x + box.width / 2, first.GetWidth() / 2, 4);
    EXPECT_NEAR(box.y + box.height / 2, side / 2, 4);
    EXPECT_GT(box.height, side - 20);

    // The light's head, right of the middle in device pixels, is under the same window
    // point halved; the mirrored point holds no light.
    const wxPoint glyph = GlyphCentre("twice-scale-ball.png");
    ASSERT_GT(glyph.x, first.GetWidth() / 2) << "the light shines from the right";
    EXPECT_EQ(m_ball->PickLight(client.x - glyph.x / 2, glyph.y / 2), 0);
    EXPECT_EQ(m_ball->PickLight(glyph.x / 2, glyph.y / 2), 1);
    EXPECT_EQ(m_ball->GetPickedLight(), light);

    // A pick leaves the next picture where the first was (the picked light is drawn
    // selected, which may shift its head's centre by a pixel or two).
    const wxPoint again = GlyphCentre("twice-scale-ball-picked.png");
    EXPECT_EQ(viewstest::DrawnBox(viewstest::ReadWindowPixels(*m_ball, *m_ball->GetContext())), box);
    EXPECT_NEAR(again.x, glyph.x, 3);
    EXPECT_NEAR(again.y, glyph.y, 3);
}

TEST_F(LightingBall, ThePickTakesTheNearestLightAndTiesKeepTheFirstDrawn)
{
    struct Case {
        double first, second; // each light's turn about y, degrees
        int expected;         // the light picked at the ball's centre
        const char* what;
    } cases[] = {
        {180.0, 0.0, 1, "the later light is nearer and wins"},
        {0.0, 180.0, 0, "the earlier light is nearer and wins"},
        {0.0, 0.0, 0, "equal depths keep the light drawn first"},
    };
    const wxPoint c = Centre();
    for (const Case& test : cases) {
        CLightObject* lights[2] = {Place(0, test.first), Place(1, test.second)};
        m_ball->SetSelectedLight(nullptr);
        EXPECT_EQ(m_ball->PickLight(c.x, c.y), 2) << test.what << ": both lights lie under the pick";
        EXPECT_EQ(m_ball->GetPickedLight(), lights[test.expected]) << test.what;
        EXPECT_EQ(m_ball->GetSelectedLight(), lights[test.expected]) << test.what;
        EXPECT_TRUE(lights[test.expected]->IsSelected());
        EXPECT_FALSE(lights[1 - test.expected]->IsSelected());
    }
    // Nothing under the pick: no light picked, the selection stays.
    EXPECT_EQ(m_ball->PickLight(c.x - 45, c.y + 45), 0);
    EXPECT_EQ(m_ball->GetPickedLight(), nullptr);
    EXPECT_NE(m_ball->GetSelectedLight(), nullptr);
}

TEST_F(LightingBall, ClicksAndDragsSendTheirNotificationsAndKeepOnlyMovesOnTheUndoStack)
{
    // The turned light's head shows right of the centre, the front light's at it.
    CLightObject* side = Place(3, 60.0);
    const wxPoint sideAt = GlyphCentre("lighting-ball-side-light.png");
    const wxPoint c = Centre();
    ASSERT_GT(sideAt.x, c.x + 20);
    CLightObject* front = Place(1, 0.0);
    const wxPoint frontAt = GlyphCentre("lighting-ball-two-lights.png") == wxPoint(-1, -1) ? wxPoint(-1, -1) : c;
    const wxPoint empty(c.x - 40, c.y + 40);

    // Picking another light without moving: only the selection notification.
    Click(sideAt.x, sideAt.y);
    EXPECT_EQ(m_ball->GetSelectedLight(), side);
    EXPECT_EQ(m_codes, std::vector<int>{CLightingBall::kNotifyLightSelected});
    EXPECT_TRUE(m_undo.IsEmpty());
    Click(frontAt.x, frontAt.y);
    EXPECT_EQ(m_ball->GetSelectedLight(), front);
    EXPECT_FALSE(side->IsSelected());
    EXPECT_EQ(Count(CLightingBall::kNotifyLightSelected), 2);

    // A press on the selected light without moving: nothing at all.
    m_codes.clear();
    Click(frontAt.x, frontAt.y);
    EXPECT_TRUE(m_codes.empty());
    EXPECT_TRUE(m_undo.IsEmpty()) << "the press's snapshot is dropped";
    EXPECT_EQ(m_ball->GetSelectedLight(), front);

    // A press on empty space and a drag: the selected light turns, one release after
    // the drag steps, and the selection stays; the snapshot stays for undo.
    const CMatrix before = front->GetRotationMatrix();
    Send(wxEVT_LEFT_DOWN, empty.x, empty.y);
    EXPECT_EQ(m_ball->GetCurrentDrawingFlags(), CLightingBall::kDragFlags);
    Send(wxEVT_MOTION, empty.x + 15, empty.y - 5);
    Send(wxEVT_MOTION, empty.x + 30, empty.y - 10);
    Send(wxEVT_LEFT_UP, empty.x + 30, empty.y - 10);
    EXPECT_GE(Count(CLightingBall::kNotifyLightTurned), 1);
    EXPECT_EQ(Count(CLightingBall::kNotifyLightReleased), 1);
    EXPECT_EQ(Count(CLightingBall::kNotifyLightSelected), 0);
    EXPECT_EQ(m_codes.back(), CLightingBall::kNotifyLightReleased);
    EXPECT_EQ(m_ball->GetSelectedLight(), front);
    EXPECT_EQ(m_ball->GetCurrentDrawingFlags(), CLightingBall::kNormalFlags);
    EXPECT_NE(front->GetRotationMatrix().m[8], before.m[8]) << "the light turned";
    ASSERT_EQ(m_undo.GetCount(), 1);
    EXPECT_EQ(m_undo.Peek(), front);
    // Undo brings the light's direction back.
    m_undo.Pop()->RestoreFromUndo();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(front->GetRotationMatrix().m[i], before.m[i], 1e-9);

    // A press and release on empty space with a light selected: deselected, one
    // notification, no snapshot left.
    m_codes.clear();
    Click(empty.x, empty.y);
    EXPECT_EQ(m_ball->GetSelectedLight(), nullptr);
    EXPECT_FALSE(front->IsSelected());
    EXPECT_EQ(m_codes, std::vector<int>{CLightingBall::kNotifyLightSelected});
    EXPECT_TRUE(m_undo.IsEmpty());

    // Without a camera clicks change nothing and send nothing.
    m_ball->ClearCamera();
    m_codes.clear();
    Click(frontAt.x, frontAt.y);
    EXPECT_EQ(m_ball->GetSelectedLight(), nullptr);
    EXPECT_TRUE(m_codes.empty());
}

TEST_F(LightingBall, LightsTurningWithTheSceneAreShownAndDraggedAsTheCameraSeesThem)
{
    // The camera turned 50 degrees about y, then 20 about x.
    m_camera.Rotate(50.0, CVector(0, 1, 0));
    m_camera.Rotate(20.0, CVector(1, 0, 0));
    CLightObject* light = Place(2, 0.0);

    // Not turning with the scene, a light facing the viewer shows at the centre.
    const wxPoint c = Centre();
    const wxPoint fixed = GlyphCentre("lighting-ball-fixed.png");
    EXPECT_NEAR(fixed.x, c.x, 2);
    EXPECT_NEAR(fixed.y, c.y, 2);

    // Turning with the scene, it shows where a fixed light turned by the camera's
    // rotation shows.
    m_scene.SetRotateLightsWithScene();
    const wxPoint turned = GlyphCentre("lighting-ball-with-scene.png");
    m_scene.ClearRotateLightsWithScene();
    CTransform cameraRotation;
    cameraRotation.SetRotation(m_camera.GetTransform().GetRotation());
    light->SetTransform(cameraRotation);
    const wxPoint reference = GlyphCentre("lighting-ball-reference.png");
    ASSERT_NE(reference, wxPoint(-1, -1));
    EXPECT_GT(std::abs(reference.x - c.x) + std::abs(reference.y - c.y), 15) << "the camera's turn moves the light";
    EXPECT_NEAR(turned.x, reference.x, 2);
    EXPECT_NEAR(turned.y, reference.y, 2);

    // A light shown at the centre and dragged to the right ends where the same drag
    // takes a light that does not turn with the scene: the drag's axis is the one seen
    // through the camera.
    const auto dragFromCentre = [&](bool withScene, const char* name) {
        CTransform facing;
        if (withScene) {
            facing.SetRotation(m_camera.GetTransform().GetRotation().Inverse());
            m_scene.SetRotateLightsWithScene();
        } else {
            m_scene.ClearRotateLightsWithScene();
        }
        light->SetTransform(facing);
        m_ball->SetSelectedLight(nullptr);
        const wxPoint start = GlyphCentre(name);
        EXPECT_NEAR(start.x, c.x, 2) << name;
        EXPECT_NEAR(start.y, c.y, 2) << name;
        Send(wxEVT_LEFT_DOWN, c.x, c.y);
        EXPECT_EQ(m_ball->GetSelectedLight(), light);
        for (int step = 1; step <= 4; ++step)
            Send(wxEVT_MOTION, c.x + 6 * step, c.y);
        Send(wxEVT_LEFT_UP, c.x + 24, c.y);
        EXPECT_EQ(m_codes.back(), CLightingBall::kNotifyLightReleased);
        m_ball->SetSelectedLight(nullptr);
        return GlyphCentre(name);
    };
    const wxPoint withScene = dragFromCentre(true, "lighting-ball-drag-with-scene.png");
    const wxPoint alone = dragFromCentre(false, "lighting-ball-drag-alone.png");
    EXPECT_GT(withScene.x - c.x, 15) << "moved right on the screen";
    EXPECT_NEAR(withScene.y, c.y, 2) << "and neither up nor down";
    EXPECT_NEAR(withScene.x, alone.x, 2);
    EXPECT_NEAR(withScene.y, alone.y, 2);
}
