// The OpenGL control window and direction ball: the window formats of the display and
// their scoring, the ball's drags turned into directions by mode and lock, and the ball
// drawn in a real window.
#include "views/ViewsFixture.h"

#include "controls/CCameraBall.h"
#include "controls/CDirectionBall.h"
#include "controls/ProgramCursors.h"
#include "controls/WindowPixelFormat.h"
#include "controls/WindowPixelFormatCache.h"
#include "gl/WindowPixelFormats.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"

#include <wx/frame.h>
#include <wx/panel.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

using platform::PixelFormatDescriptor;
using platform::WindowPixelFormats;

namespace {

PixelFormatDescriptor Format(std::uint32_t flags, int colour, int depth, int accum, int stencil = 8)
{
    PixelFormatDescriptor f;
    f.flags = flags;
    f.colorBits = std::uint8_t(colour);
    f.depthBits = std::uint8_t(depth);
    f.accumBits = std::uint8_t(accum);
    f.stencilBits = std::uint8_t(stencil);
    return f;
}

constexpr std::uint32_t kWindow = PixelFormatDescriptor::drawToWindow | PixelFormatDescriptor::supportOpenGL;
constexpr std::uint32_t kGood = kWindow | PixelFormatDescriptor::doubleBuffer | PixelFormatDescriptor::genericFormat;

} // namespace

TEST(WindowPixelFormat, ScoresFollowTheRequest)
{
    const WindowPixelFormats display({}, {}, 24);
    struct Case {
        PixelFormatDescriptor format;
        int score;
    } cases[] = {
        {Format(kGood, 24, 32, 32), 10000},
        {Format(kGood, 24, 24, 64), 9000},
        {Format(kGood, 24, 24, 0), 8000},
        {Format(kGood & ~PixelFormatDescriptor::genericFormat, 24, 32, 32), 5000},
        {Format(kGood & ~PixelFormatDescriptor::doubleBuffer, 24, 32, 32), 6000},
        {Format(kGood, 16, 32, 32), 6000},
        {Format(kGood & ~PixelFormatDescriptor::drawToWindow, 24, 32, 32), 0},
        {Format(kGood, 24, 32, 64, 0), 8000}, // no stencil: background shadows need one
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreWindowPixelFormat(c.format, display), c.score);
    PixelFormatDescriptor indexed = Format(kGood, 24, 32, 32);
    indexed.pixelType = PixelFormatDescriptor::colorIndex;
    EXPECT_EQ(ScoreWindowPixelFormat(indexed, display), 6000);
}

TEST(WindowPixelFormat, BestScoreWinsAndTiesKeepTheDisplaysChoice)
{
    // Format 2 is the display's own choice (most depth); format 3 scores the same but
    // comes later.
    const WindowPixelFormats tie({Format(kGood, 24, 16, 0), Format(kGood, 24, 24, 0, 8), Format(kGood, 24, 24, 0, 8)},
                                 {11, 12, 13}, 24);
    PixelFormatDescriptor chosen;
    EXPECT_EQ(ChooseWindowPixelFormat(tie, &chosen), 2);
    EXPECT_EQ(chosen.stencilBits, 8);

    const WindowPixelFormats better({Format(kGood, 24, 24, 0, 8), Format(kGood, 16, 24, 64), Format(kGood, 24, 16, 64)},
                                    {}, 24);
    EXPECT_EQ(ChooseWindowPixelFormat(better, &chosen), 3) << "the display's choice loses to a higher score";
    EXPECT_EQ(chosen.accumBits, 64);

    const WindowPixelFormats none({Format(PixelFormatDescriptor::drawToBitmap, 24, 24, 0)}, {}, 24);
    EXPECT_EQ(ChooseWindowPixelFormat(none, &chosen), 0);
    EXPECT_EQ(chosen.depthBits, 32) << "the request is left for the caller";
}

class GLControls : public viewstest::ViewsFixture {
protected:
    void TearDown() override
    {
        if (m_frame) {
            m_frame->Destroy();
            test::PumpUntil([] { return wxTopLevelWindows.empty(); });
        }
        viewstest::ViewsFixture::TearDown();
    }
    wxFrame* Frame()
    {
        if (!m_frame)
            m_frame = new wxFrame(nullptr, wxID_ANY, "Controls");
        return m_frame;
    }
    wxFrame* m_frame = nullptr;
};

TEST_F(GLControls, TheDisplayOffersDepthStencilAndAccumulation)
{
    // Asked on a connection of its own and on the toolkit's, the display gives the same
    // formats; the toolkit's connection is asked once, and every later window gets the
    // same formats.
    const WindowPixelFormats own = WindowPixelFormats::Query();
    WindowPixelFormatCache cache;
    const std::shared_ptr<const WindowPixelFormats> asked = cache.Get();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(cache.Get(), asked);
    const WindowPixelFormats& display = *asked;
    ASSERT_GT(display.Count(), 0);
    ASSERT_EQ(own.Count(), display.Count());
    for (int i = 1; i <= display.Count(); ++i) {
        PixelFormatDescriptor a, b;
        ASSERT_TRUE(own.Describe(i, &a) && display.Describe(i, &b));
        EXPECT_EQ(own.ConfigId(i), display.ConfigId(i)) << "format " << i;
        EXPECT_EQ(std::tie(a.flags, a.pixelType, a.colorBits, a.accumBits, a.depthBits, a.stencilBits),
                  std::tie(b.flags, b.pixelType, b.colorBits, b.accumBits, b.depthBits, b.stencilBits))
            << "format " << i;
    }
    PixelFormatDescriptor chosen;
    const int index = ChooseWindowPixelFormat(display, &chosen);
    ASSERT_GT(index, 0);
    EXPECT_NE(display.ConfigId(index), 0);
    EXPECT_TRUE(chosen.Has(PixelFormatDescriptor::doubleBuffer | PixelFormatDescriptor::drawToWindow));
    EXPECT_EQ(chosen.colorBits, 24);
    EXPECT_EQ(chosen.depthBits, 24);
    EXPECT_EQ(chosen.stencilBits, 8);
    EXPECT_EQ(chosen.accumBits, 64);
    EXPECT_EQ(display.ScreenBitsPerPixel(), 24);

    // Asked ahead, while a worker sets OpenGL up on the toolkit's connection, the
    // answer is the same.
    WindowPixelFormatCache ahead;
    ahead.AskAhead();
    ahead.AwaitSetUp();
    const std::shared_ptr<const WindowPixelFormats> answered = ahead.Get();
    ASSERT_NE(answered, nullptr);
    ASSERT_EQ(answered->Count(), display.Count());
    for (int i = 1; i <= display.Count(); ++i)
        EXPECT_EQ(answered->ConfigId(i), display.ConfigId(i)) << "format " << i;
}

namespace {

// A ball with a 100 x 100 viewport (client 104 x 104) in a hidden frame: its drags are
// plain arithmetic.
class TestBall : public CDirectionBall {
public:
    explicit TestBall(wxWindow* parent) : CDirectionBall("ball", 0, wxRect(0, 0, 104, 104), parent, 1)
    {
        SizeViewport(104, 104);
    }
    void SetMode(int mode) { m_dragMode = mode; }
    void Start(int x, int y) { m_startPoint = MapPointToBall(x, y); }
    void Resize(int cx, int cy) { SizeViewport(cx, cy); }
};

// The pixel offset from the centre that turns the ball by `degrees` from its pole.
int OffsetFor(const CDirectionBall& ball, double degrees)
{
    return int(std::lround(ball.GetPixelRadius() * std::sin(degrees * 3.14159265358979 / 180.0)));
}

} // namespace

TEST_F(GLControls, BallDragsTurnIntoDirectionsByMode)
{
    TestBall& ball = *new TestBall(Frame());
    EXPECT_NEAR(ball.GetEyeZ(), -10.0 / std::sin(20.0 * 3.14159265358979 / 180.0), 1e-4);
    EXPECT_NEAR(ball.GetPixelRadius(), 46.98, 0.05) << "the ball touches the top and bottom of the view";
    const int d = OffsetFor(ball, 30.0);
    struct Drag {
        int mode;
        int fromX, fromY, toX, toY;
        CSVector axis; // expected unit axis
    } drags[] = {
        {CDirectionBall::DragFree, 52, 52, 52 + d, 52, {0, 1, 0}},       // right: about +y
        {CDirectionBall::DragFree, 52, 52, 52, 52 - d, {-1, 0, 0}},      // up: about -x
        {CDirectionBall::DragVertical, 52, 52, 52 + d, 52 + d, {1, 0, 0}},   // down, x ignored
        {CDirectionBall::DragHorizontal, 52, 52, 52 - d, 52 + d, {0, -1, 0}}, // left, y ignored
        {CDirectionBall::DragSpin, 52 + 40, 52, 52, 52 - 40, {0, 0, 1}}, // a quarter turn anticlockwise
        {CDirectionBall::DragSpin, 52, 52 - 40, 52 + 40, 52, {0, 0, -1}},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(testing::Message() << "mode " << drag.mode << " to " << drag.toX << "," << drag.toY);
        ball.SetMode(drag.mode);
        ball.Start(drag.fromX, drag.fromY);
        ASSERT_EQ(ball.ComputeDragRotation(0, drag.toX, drag.toY, 1), 1);
        const CSVector axis = ball.GetDragAxis();
        EXPECT_NEAR(axis.x, drag.axis.x, 1e-3);
        EXPECT_NEAR(axis.y, drag.axis.y, 1e-3);
        EXPECT_NEAR(axis.z, drag.axis.z, 1e-3);
        EXPECT_NEAR(ball.GetDragAngle(), drag.mode == CDirectionBall::DragSpin ? 90.0 : 30.0, 1.5);
    }
}

TEST_F(GLControls, BallMapsOutsidePointsToTheRimAndSpinsOnIt)
{
    TestBall& ball = *new TestBall(Frame());
    ball.SetMode(CDirectionBall::DragFree);
    const CSVector rim = ball.MapPointToBall(52 + 80, 52);
    EXPECT_NEAR(rim.x, 10.0, 1e-4);
    EXPECT_EQ(rim.z, 0.0f);
    ball.SetMode(CDirectionBall::DragSpin);
    const CSVector spin = ball.MapPointToBall(52 + 3, 52 - 4);
    EXPECT_NEAR(spin.x, 6.0, 1e-4);
    EXPECT_NEAR(spin.y, 8.0, 1e-4);
    EXPECT_EQ(spin.z, 0.0f);
    ball.Start(52, 52);
    EXPECT_EQ(ball.ComputeDragRotation(0, 52 + 10, 52, 1), 0) << "a spin from the centre has no direction";
    ball.SetMode(CDirectionBall::DragNone);
    const CSVector none = ball.MapPointToBall(60, 60);
    EXPECT_EQ(none.Length(), 0.0f);

    ball.Resize(104, 0);
    EXPECT_EQ(ball.GetEyeZ(), 0.0f) << "a window of no height leaves the eye at 0";
}

TEST_F(GLControls, BallRotationSnapsToTheStep)
{
    TestBall& ball = *new TestBall(Frame());
    ball.SetMode(CDirectionBall::DragFree);
    ball.m_rotationStep = 5.0f;
    ball.Start(52, 52);
    const CSVector start = ball.GetStartPoint();
    EXPECT_EQ(ball.ComputeDragRotation(0, 52 + OffsetFor(ball, 4.0), 52, 1), 0) << "4 degrees stay below the step";
    EXPECT_EQ(ball.GetStartPoint().x, start.x);
    ASSERT_EQ(ball.ComputeDragRotation(0, 52 + OffsetFor(ball, 7.3), 52, 1), 1);
    EXPECT_FLOAT_EQ(ball.GetDragAngle(), 5.0f) << "7 degrees give one step of 5";
    EXPECT_GT(ball.GetStartPoint().x, 0.5f) << "the start moves to the current point";

    ball.m_rotationStep = 0.0f;
    ball.Start(52, 52);
    ASSERT_EQ(ball.ComputeDragRotation(0, 52 + 1, 52, 0), 1);
    EXPECT_NEAR(ball.GetDragAngle(), std::asin(1.0 / ball.GetPixelRadius()) * 180.0 / 3.14159265358979, 0.01);
    EXPECT_EQ(ball.GetStartPoint().x, 0.0f) << "without restart the start stays";
}

namespace {

wxMouseEvent Mouse(wxEventType type, int x, int y, bool shift, bool control)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_shiftDown = shift;
    event.m_controlDown = control;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    return event;
}

} // namespace

TEST_F(GLControls, BallModifiersChooseTheModeUnlessLocked)
{
    wxFrame* frame = Frame();
    auto* ball = new CDirectionBall("ball", 0, wxRect(0, 0, 120, 120), frame, 59428);
    frame->SetClientSize(140, 140);
    frame->Show();
    ASSERT_TRUE(test::PumpUntil([&] { return ball->IsShownOnScreen(); }));
    const wxSize client = ball->GetClientSize();
    const int cx = client.x / 2;
    const int cy = client.y / 2;
    auto send = [&](wxEventType type, int x, int y, bool shift, bool control) {
        wxMouseEvent event = Mouse(type, x, y, shift, control);
        event.SetEventObject(ball);
        ball->GetEventHandler()->ProcessEvent(event);
    };
    struct Press {
        bool shift, control;
        int lock, mode;
    } presses[] = {
        {false, false, 1, CDirectionBall::DragFree},     {true, false, 1, CDirectionBall::DragVertical},
        {false, true, 1, CDirectionBall::DragHorizontal}, {true, true, 1, CDirectionBall::DragSpin},
        {true, false, 3, CDirectionBall::DragHorizontal}, {false, false, 4, CDirectionBall::DragSpin},
    };
    for (const Press& p : presses) {
        ball->m_lockMode = p.lock;
        send(wxEVT_LEFT_DOWN, cx, cy, p.shift, p.control);
        EXPECT_EQ(ball->GetDragMode(), p.mode);
        EXPECT_TRUE(ball->IsDragging());
        send(wxEVT_LEFT_UP, cx, cy, false, false);
        EXPECT_EQ(ball->GetDragMode(), CDirectionBall::DragNone);
    }

    // Shift pressed during a free drag: vertical mode from the current point on.
    ball->m_lockMode = 1;
    send(wxEVT_LEFT_DOWN, cx, cy, false, false);
    send(wxEVT_MOTION, cx + 20, cy + 10, true, false);
    EXPECT_EQ(ball->GetDragMode(), CDirectionBall::DragVertical);
    EXPECT_EQ(ball->GetStartPoint().x, 0.0f) << "remapped under the vertical mode";
    EXPECT_GT(ball->GetStartPoint().y, -10.0f);
    EXPECT_LT(ball->GetStartPoint().y, 0.0f);
    send(wxEVT_MOTION, cx + 20, cy + 10, false, false);
    EXPECT_EQ(ball->GetDragMode(), CDirectionBall::DragFree);
    send(wxEVT_LEFT_UP, cx, cy, false, false);
    // With a lock the keys change nothing.
    ball->m_lockMode = 2;
    send(wxEVT_LEFT_DOWN, cx, cy, false, false);
    send(wxEVT_MOTION, cx + 5, cy, true, true);
    EXPECT_EQ(ball->GetDragMode(), CDirectionBall::DragVertical);
    send(wxEVT_LEFT_UP, cx, cy, false, false);

    // The ball is drawn lit in the middle of a black window.
    ball->Refresh();
    ball->Update();
    test::Settle(std::chrono::milliseconds(200));
    const wxImage picture = viewstest::ReadWindowPixels(*ball, *ball->GetContext());
    ASSERT_TRUE(picture.IsOk());
    viewstest::SavePicture(picture, "direction-ball.png");
    EXPECT_EQ(picture.GetRed(2, 2) + picture.GetGreen(2, 2) + picture.GetBlue(2, 2), 0) << "black outside the ball";
    EXPECT_GT(picture.GetRed(cx, cy), 20) << "the ball is lit at its centre";
}

TEST_F(GLControls, CursorsAreDrawn)
{
    for (int id : {IDC_ROTATE_SPIN, IDC_ROTATE_HORIZONTAL, IDC_ROTATE_VERTICAL, IDC_ROTATE_FREE, IDC_DRAG_CAMERA,
                   IDC_DRAG_OBJECT})
        EXPECT_TRUE(LoadProgramCursor(id).IsOk()) << id;
}

// The controls of one format draw with one context; each draws as it would with a
// context of its own, whatever another control set up in it before (the cube's light
// and projection differ from the ball's), and a control made after the others are gone
// starts from the defaults again. Run alone on the display, so that no other test's
// window comes over the controls while they are read.
SERIAL_TEST_F(GLControls, ControlsShareOneContextAndEachDrawsAsAlone)
{
    wxFrame* frame = Frame();
    frame->SetClientSize(260, 140);
    // On a panel: a frame's only child is stretched over its client area, and the
    // controls must keep their sizes while the second is made.
    auto* panel = new wxPanel(frame);
    frame->Show();
    // Each picture is read after the control's own paint has run.
    const auto paint = [](CGLWnd& window) {
        int paints = 0;
        const auto count = [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        window.Bind(wxEVT_PAINT, count);
        window.Refresh();
        window.Update();
        const bool painted = test::PumpUntil([&] { return paints > 0; });
        window.Unbind(wxEVT_PAINT, count);
        return painted ? viewstest::ReadWindowPixels(window, *window.GetContext()) : wxImage();
    };
    // Empty when the pictures are the same, else what differs.
    const auto differs = [](const wxImage& a, const wxImage& b) -> std::string {
        if (!a.IsOk() || !b.IsOk())
            return "no picture";
        if (a.GetSize() != b.GetSize())
            return "sizes differ";
        const std::size_t bytes = std::size_t(a.GetWidth()) * a.GetHeight() * 3;
        std::size_t count = 0;
        for (std::size_t i = 0; i < bytes; ++i)
            count += a.GetData()[i] != b.GetData()[i];
        return count == 0 ? std::string() : std::to_string(count) + " bytes differ";
    };
    auto* ball = new CDirectionBall("ball", 0, wxRect(0, 0, 120, 120), panel, 59428);
    ASSERT_TRUE(test::PumpUntil([&] { return ball->IsShownOnScreen(); }));
    const wxImage alone = paint(*ball);
    ASSERT_TRUE(alone.IsOk());
    EXPECT_GT(alone.GetRed(60, 60), 20) << "the ball is lit at its centre";

    auto* cube = new CCameraBall("cube", 0, wxRect(130, 0, 120, 120), panel, 59429);
    ASSERT_TRUE(test::PumpUntil([&] { return cube->IsShownOnScreen(); }));
    EXPECT_EQ(cube->GetContext(), ball->GetContext());
    const wxImage cubeAlone = paint(*cube);
    ASSERT_TRUE(cubeAlone.IsOk());
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(differs(paint(*ball), alone), "") << "the ball drawn after the cube, round " << round;
        EXPECT_EQ(differs(paint(*cube), cubeAlone), "") << "the cube drawn after the ball, round " << round;
    }

    // Both gone: the next control of the format makes a new context and draws the ball
    // as the first one did.
    ball->Destroy();
    cube->Destroy();
    test::Settle(std::chrono::milliseconds(50));
    auto* later = new CDirectionBall("later", 0, wxRect(0, 0, 120, 120), panel, 59428);
    ASSERT_TRUE(test::PumpUntil([&] { return later->IsShownOnScreen(); }));
    EXPECT_EQ(differs(paint(*later), alone), "");
}
