// The scene, selected and camera tool windows on their own: their layouts, what they
// show for a camera and a selection, the rotation locks, the Scenes dialog, the lens
// slider's dolly zoom and the camera ball's cube.
#include "views/ViewFixture.h"

#include "bars/CScenesDlg.h"
#include "bars/CameraToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CCameraBall.h"
#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"
#include "scene/CCameraObject.h"
#include "support/SyntheticMouse.h"
#include "support/WxSession.h"

#include <GL/glx.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

} // namespace

// The expected sides fit the lesser of width - 15 and height - 91, but at least 63: 300 x 250
// gives min(285, 159) = 159, and 154 x 100 would give 9, so 63 holds.
TEST(ToolWindowLayout, PreviewAndButtonPlacesFollowTheClientSize)
{
    struct Case {
        int width, height;
        int previewX, previewSide, buttonsX;
    } cases[] = {
        // Short: the smallest preview whatever the width.
        {200, 154, 69, 63, 28},
        {154, 100, 46, 63, 5},
        // Tall and wide: the side follows the lesser of the width and the height above
        // the buttons.
        {200, 300, 8, 185, 28},
        {300, 250, 71, 159, 78},
        // A narrow dock with height to spare keeps a preview of side 68 - 5.
        {60, 300, -1, 63, -42},
    };
    // The places are centred with whole-number halves: at 200 wide a side of 63 starts at 100 - 31
    // = 69, and the buttons at 100 - 72 = 28. A bar too narrow gives negative places, so the
    // contents stick out on both sides instead of being pushed to the left edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const PreviewToolbar::Layout layout = PreviewToolbar::ComputeLayout(c.width, c.height);
        EXPECT_EQ(layout.previewX, c.previewX);
        EXPECT_EQ(layout.previewSide, c.previewSide);
        EXPECT_EQ(layout.buttonsX, c.buttonsX);
        // The button rows hang from the preview's side, 22 pixels apart: a side of 185 puts them
        // at 195, 217 and 239.
        EXPECT_EQ(layout.rowY[0], c.previewSide + 10);
        EXPECT_EQ(layout.rowY[1], c.previewSide + 32);
        EXPECT_EQ(layout.rowY[2], c.previewSide + 54);
    }
}

// The expected ball sides fit the lesser of width - 15 and height - 64 - slider: 300 x 240 gives
// 161 with a slider of 15 and 146 with one of 30. With the 15-pixel slider the side doesn't fall
// below 75, as the bar 100 high shows.
TEST(ToolWindowLayout, CameraBarPlacesFollowTheClientSize)
{
    struct Case {
        int width, height, slider;
        int ballX, ballSide;
        int sliderX, sliderWidth;
    } cases[] = {
        // A 15-pixel slider: a strip of 59 + 5 below the ball; the slider spans the bar.
        {200, 154, 15, 63, 75, 5, 190}, {154, 100, 15, 40, 75, 5, 144}, {200, 300, 15, 8, 185, 5, 190},
        {300, 240, 15, 70, 161, 5, 290},
        // A bar narrower than the least ball: the slider keeps the ball's width.
        {60, 300, 15, -7, 75, -7, 75},
        // A slider of 30 pixels makes the strip 15 taller.
        {200, 154, 30, 70, 60, 5, 190}, {300, 240, 30, 77, 146, 5, 290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", slider " << c.slider);
        const CameraToolbar::Layout layout = CameraToolbar::ComputeLayout(c.width, c.height, 24, c.slider);
        EXPECT_EQ(layout.ballX, c.ballX);
        EXPECT_EQ(layout.ballSide, c.ballSide);
        // The slider normally starts at 5 and is 10 narrower than the bar. At 60 wide that would
        // leave 50, less than the ball's 75, so it takes the ball's place and width, -7 and 75.
        EXPECT_EQ(layout.sliderX, c.sliderX);
        EXPECT_EQ(layout.sliderWidth, c.sliderWidth);
        EXPECT_EQ(layout.sliderY, c.ballSide + 6) << "below the ball's edge";
        EXPECT_EQ(layout.labelY, c.ballSide + 7 + c.slider);
        // The two projection buttons meet at the ball's middle, 24 apart as passed in: in the
        // first case 63 + 37 = 100 for the orthographic one and 76 for the perspective one.
        EXPECT_EQ(layout.perspectiveX, c.ballX + c.ballSide / 2 - 24);
        EXPECT_EQ(layout.orthoX, c.ballX + c.ballSide / 2);
        EXPECT_EQ(layout.buttonsY, c.ballSide + 27 + c.slider);
    }
}

// Holds the three bars side by side in one frame, next to the base fixture's document. No camera
// is set on them here, so each test starts from bars that show nothing and decides itself what
// they get.
class ToolWindows : public viewstest::ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_barFrame = new wxFrame(nullptr, wxID_ANY, "Tool windows");
        m_barFrame->SetClientSize(600, 260);
        m_scene = new SceneToolbar;
        ASSERT_TRUE(m_scene->Create(m_barFrame, 150, 0, 59426));
        m_selected = new SelectedToolbar;
        ASSERT_TRUE(m_selected->Create(m_barFrame, 150, 0, 59427));
        m_selected->Move(170, 0);
        m_cameraBar = new CameraToolbar;
        ASSERT_TRUE(m_cameraBar->Create(m_barFrame, 150, 0, 59429));
        m_cameraBar->Move(340, 0);
        m_barFrame->Show();
        // The camera bar is made last; its ball on screen is the sign that the frame has been laid
        // out and can be drawn in.
        ASSERT_TRUE(test::PumpUntil([&] { return m_cameraBar->GetBall()->IsShownOnScreen(); }));
        m_camera = m_doc->GetCamera();
    }
    void TearDown() override
    {
        // Null when SetUp returned early, and also when a test has destroyed the frame itself.
        if (m_barFrame) {
            m_barFrame->Destroy();
            test::PumpUntil([&] { return !wxTopLevelWindows.Find(m_barFrame); });
        }
        ViewFixture::TearDown();
    }
    wxFrame* m_barFrame = nullptr;
    SceneToolbar* m_scene = nullptr;
    SelectedToolbar* m_selected = nullptr;
    CameraToolbar* m_cameraBar = nullptr;
    CCameraObject* m_camera = nullptr;
};

TEST_F(ToolWindows, SceneBarShowsTheCameraOnceAndDetachesWithout)
{
    EXPECT_FALSE(m_scene->AreControlsEnabled());
    EXPECT_FALSE(m_scene->GetButton("PANLEFT")->IsEnabled());
    m_scene->SetCamera(m_camera);
    EXPECT_TRUE(m_scene->GetButton("PANLEFT")->IsEnabled());
    EXPECT_TRUE(m_scene->GetPreview()->IsEnabled());
    EXPECT_EQ(m_scene->GetPreview()->GetObject(), m_camera) << "the camera stands for the whole scene";
    EXPECT_EQ(m_scene->GetPreview()->GetCamera(), m_camera);
    // Render counts are compared with an earlier reading, because showing the camera has already
    // rendered.
    const int renders = m_scene->GetPreview()->GetRenderCount();
    m_scene->SetCamera(m_camera);
    EXPECT_EQ(m_scene->GetPreview()->GetRenderCount(), renders) << "the same camera again renders nothing";
    m_scene->SetCamera(nullptr);
    EXPECT_EQ(m_scene->GetPreview()->GetObject(), nullptr);
    EXPECT_FALSE(m_scene->GetButton("SCENESV")->IsEnabled());
}

TEST_F(ToolWindows, SelectedBarNeedsACameraToShowTheSelection)
{
    CObjectPreviewWnd* preview = m_selected->GetPreview();
    // The selection comes before the camera on purpose: the buttons need only a selection, while
    // the preview needs both.
    m_selected->SetSelection(m_texts[0]);
    EXPECT_TRUE(m_selected->AreControlsEnabled());
    EXPECT_TRUE(m_selected->GetButton("PANLEFT")->IsEnabled());
    EXPECT_EQ(preview->GetObject(), nullptr) << "no camera yet: the preview stays empty";
    m_selected->SetCamera(m_camera);
    // The selection is set anew after the camera, so this shows what a selection does once a
    // camera is there, not what SetCamera alone would show.
    m_selected->SetSelection(m_texts[1]);
    EXPECT_EQ(preview->GetObject(), m_texts[1]);
    EXPECT_EQ(preview->GetCamera(), m_camera);
    m_selected->SetSelection(nullptr);
    EXPECT_EQ(preview->GetObject(), nullptr);
    EXPECT_FALSE(m_selected->GetButton("TOPVIEW")->IsEnabled());
}

TEST_F(ToolWindows, LocksFixTheDragModeAndShowOnlyTheOneInForce)
{
    // The casts give both entries one type; without them the loop's list of two different pointer
    // types would not compile.
    for (PreviewToolbar* bar : {static_cast<PreviewToolbar*>(m_scene), static_cast<PreviewToolbar*>(m_selected)}) {
        m_scene->SetCamera(m_camera);
        m_selected->SetCamera(m_camera);
        m_selected->SetSelection(m_texts[0]);
        // The presses form a chain, each starting from the mode the one before left. Mode 1 is
        // free; a second press of the lock in force goes back to it, while LOCKSPIN after
        // LOCKHORIZONTAL switches straight from 3 to 4.
        struct Press {
            const char* button;
            int lockMode;
            const char* pressed; // the one lock shown pressed after the update, if any
        } presses[] = {
            {"LOCKVERTICAL", 2, "LOCKVERTICAL"},   {"LOCKVERTICAL", 1, nullptr}, // twice frees
            {"LOCKHORIZONTAL", 3, "LOCKHORIZONTAL"}, {"LOCKSPIN", 4, "LOCKSPIN"},
            {"LOCKSPIN", 1, nullptr},
        };
        for (const Press& p : presses) {
            SCOPED_TRACE(p.button);
            test::ClickWindow(bar->GetButton(p.button));
            EXPECT_EQ(bar->GetPreview()->m_lockMode, p.lockMode);
            // The buttons' checks are read after an update made by hand, so the test doesn't
            // depend on when the event loop would make one.
            bar->OnUpdateCmdUI(nullptr, false);
            // `pressed` is tested for null before the string comparison, which must not be given a
            // null pointer. In the free mode all three locks therefore have to show 0.
            for (const char* lock : {"LOCKHORIZONTAL", "LOCKVERTICAL", "LOCKSPIN"})
                EXPECT_EQ(bar->GetButton(lock)->GetCheck(), p.pressed && std::string(lock) == p.pressed ? 1 : 0)
                    << lock;
        }
    }
}

TEST_F(ToolWindows, ScenesButtonRunsTheDialogOnTheBarsCamera)
{
    m_scene->SetCamera(m_camera);
    const int renders = m_scene->GetPreview()->GetRenderCount();
    bool checked = false;
    // Queued before the click, because the click doesn't return until the dialog closes: the
    // dialog's own event loop runs this. The captured locals are still alive then.
    wxTheApp->CallAfter([&] {
        CScenesDlg* dialog = m_scene->GetScenesDialog();
        // A failure here leaves the lambda only, with `checked` still false, so the test fails
        // after the click as well.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->m_camera, m_camera);
        m_scene->OnUpdateCmdUI(nullptr, false);
        EXPECT_EQ(m_scene->GetButton("SCENESV")->GetCheck(), 1) << "pressed while the dialog is open";
        checked = true;
        // Without this the modal loop would go on and the click would never return.
        dialog->EndModal(wxID_CANCEL);
    });
    test::ClickWindow(m_scene->GetButton("SCENESV"));
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_scene->GetScenesDialog(), nullptr);
    // The button's check changes in an update, so one is needed after the dialog has gone before
    // the check is read.
    m_scene->OnUpdateCmdUI(nullptr, false);
    EXPECT_EQ(m_scene->GetButton("SCENESV")->GetCheck(), 0);
    EXPECT_EQ(m_scene->GetPreview()->GetRenderCount(), renders + 1) << "the preview renders again after";
}

TEST_F(ToolWindows, LensSliderShowsTheCamerasLens)
{
    m_cameraBar->SetCamera(m_camera);
    EXPECT_EQ(m_cameraBar->GetLensSliderPos(), 48);
    EXPECT_EQ(m_cameraBar->GetLensLabel()->GetLabel(), "Lens Length (48 mm)");
    EXPECT_NEAR(m_cameraBar->GetBall()->GetFieldOfView(), 40.0, 1e-4);

    // 34.6 tells the two conversions apart: the slider's position drops the fraction and gives 34,
    // while the label rounds and gives 35.
    m_camera->GetProjectionPointer()->SetLensLength(34.6);
    m_cameraBar->UpdateLensLength();
    EXPECT_EQ(m_cameraBar->GetLensSliderPos(), 34);
    EXPECT_EQ(m_cameraBar->GetLensLabel()->GetLabel(), "Lens Length (35 mm)");

    // The same camera again leaves the label alone.
    m_camera->GetProjectionPointer()->SetLensLength(100.0);
    // The lens is now 100 but the label still says 35: setting the camera already shown refreshes
    // nothing, so code that changes the lens has to call UpdateLensLength.
    m_cameraBar->SetCamera(m_camera);
    EXPECT_EQ(m_cameraBar->GetLensLabel()->GetLabel(), "Lens Length (35 mm)");

    m_cameraBar->SetCamera(nullptr);
    EXPECT_EQ(m_cameraBar->GetLensSliderPos(), 0);
    EXPECT_FALSE(m_cameraBar->GetSlider()->IsEnabled());
}

// A bar made low and wide (the main window at its least size) keeps a ball of the least
// side, but its lens slider and label span the bar: the label shows the whole lens length.
TEST_F(ToolWindows, ALowWideCameraBarKeepsTheWholeLensLabel)
{
    m_cameraBar->SetCamera(m_camera);
    m_cameraBar->SetSize(260, 140);
    // The new size reaches the children through the event loop. By the layout rule a bar 260 wide
    // has a slider of about 250, so 200 is passed only once the new layout is in force.
    ASSERT_TRUE(test::PumpUntil([&] { return m_cameraBar->GetSlider()->GetSize().x >= 200; }))
        << "slider " << m_cameraBar->GetSlider()->GetSize().x << " pixels wide";
    wxStaticText* label = m_cameraBar->GetLensLabel();
    EXPECT_LT(m_cameraBar->GetBall()->GetSize().x, 100);
    // The text extent is the width the label's font needs for the whole text; a narrower control
    // would cut it.
    EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x)
        << "\"" << label->GetLabel() << "\" is cut to " << label->GetSize().x << " pixels";
}

TEST_F(ToolWindows, OrthographicTurnsTheLensControlsOff)
{
    m_cameraBar->SetCamera(m_camera);
    // Orthographic comes first so that the second pass shows the controls being turned on again,
    // not merely still on from the start.
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        if (orthographic) {
            // The camera and the bar are told separately: the first call changes the projection,
            // the second the bar's controls.
            m_camera->SetProjectionOrthographic();
            m_cameraBar->SetOrthographic();
        } else {
            m_camera->ClearProjectionOrthographic();
            m_cameraBar->SetPerspective();
        }
        EXPECT_EQ(m_cameraBar->GetSlider()->IsEnabled(), !orthographic);
        EXPECT_EQ(m_cameraBar->GetLensLabel()->IsEnabled(), !orthographic);
        EXPECT_EQ(m_cameraBar->GetBall()->IsEnabled(), !orthographic);
        m_cameraBar->OnUpdateCmdUI(nullptr, false);
        EXPECT_EQ(m_cameraBar->GetOrthoButton()->GetCheck(), orthographic ? 1 : 0);
        EXPECT_EQ(m_cameraBar->GetPerspectiveButton()->GetCheck(), orthographic ? 0 : 1);
    }
}

TEST_F(ToolWindows, DoublingTheLensDoublesTheDistanceAndKeepsTheFramedHeight)
{
    m_cameraBar->SetCamera(m_camera);
    m_camera->GetProjectionPointer()->SetLensLength(35.0);
    m_cameraBar->UpdateLensLength();
    auto depthAndHalfHeight = [&](double* depth, double* halfHeight) {
        // The bounds are worked out again at each call, as the lens change moves the camera. The
        // centre's z is negative in front of the eye, so the minus sign makes the half height
        // positive; pi / 360 takes half the field of view into radians.
        m_camera->CalculateBounds(0.0);
        *depth = m_camera->GetBoundsCenter().z;
        *halfHeight = -std::tan(m_camera->GetProjection().GetFieldOfViewAngle() * kPi / 360.0) * *depth;
    };
    double depth35 = 0, half35 = 0, depth70 = 0, half70 = 0;
    depthAndHalfHeight(&depth35, &half35);
    ASSERT_LT(depth35, 0.0) << "the scene lies in front of the eye";
    // The lens change is opened before the first move, as in a drag of the slider.
    m_cameraBar->BeginLensChange();
    m_cameraBar->OnLensMoved(70);
    EXPECT_NEAR(m_camera->GetProjection().GetLensLength(), 70.0, 1e-9);
    depthAndHalfHeight(&depth70, &half70);
    // The tangent of half the field of view goes as 1 / lens, so 35 to 70 mm halves it. The framed
    // half height is depth x tangent, and stays the same only if the depth doubles.
    EXPECT_NEAR(depth70 / depth35, 2.0, 1e-4);
    EXPECT_NEAR(half70, half35, 1e-4);
    EXPECT_EQ(m_cameraBar->GetLensLabel()->GetLabel(), "Lens Length (70 mm)");
    // The ball's cube has to follow the new lens too, not just the camera and the label.
    EXPECT_NEAR(m_cameraBar->GetBall()->GetFieldOfView(), m_camera->GetProjection().GetFieldOfViewAngle(), 1e-4);
}

TEST_F(ToolWindows, CameraBallDrawsTheCubeWithTheLensPerspective)
{
    m_cameraBar->SetCamera(m_camera);
    CCameraBall* ball = m_cameraBar->GetBall();
    // The cube's front corner stands out further from the middle with a wide lens: the
    // lit part of the window grows with the field of view's perspective.
    auto litPixels = [&](double lens) {
        // The lens is changed behind the bar's back, so the bar must be updated before the paint
        // or the cube would be drawn with the previous lens.
        m_camera->GetProjectionPointer()->SetLensLength(lens);
        m_cameraBar->UpdateLensLength();
        ball->PaintCube();
        const wxImage picture = viewstest::ReadWindowPixels(*ball, *ball->GetContext());
        viewstest::SavePicture(picture, "camera-ball-" + std::to_string(int(lens)) + ".png");
        int lit = 0;
        // A pixel counts as lit when its three channels add up to more than 30 of 765, which
        // leaves out the black background and nearly black pixels. The comparison yields the 0 or
        // 1 that is added.
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                lit += picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) > 30;
        const wxSize size = picture.GetSize();
        // Purple has more red than green, so this tells the cube from a grey or black middle
        // without fixing its exact shade.
        EXPECT_GT(picture.GetRed(size.x / 2, size.y / 2), picture.GetGreen(size.x / 2, size.y / 2))
            << "the purple cube covers the middle at " << lens << " mm";
        EXPECT_EQ(picture.GetRed(3, 3) + picture.GetGreen(3, 3) + picture.GetBlue(3, 3), 0) << "black corners";
        return lit;
    };
    // The lenses lie ten to one apart to make the change of perspective plain. Only a difference
    // in the lit area is asked for, not which is larger.
    const int wide = litPixels(20.0);
    const int narrow = litPixels(200.0);
    EXPECT_GT(wide, 0);
    EXPECT_GT(narrow, 0);
    EXPECT_NE(wide, narrow);
}

TEST_F(ToolWindows, MadeUsedAndDestroyedTheyLeaveNoContextCurrent)
{
    m_scene->SetCamera(m_camera);
    m_selected->SetCamera(m_camera);
    m_selected->SetSelection(m_texts[0]);
    m_cameraBar->SetCamera(m_camera);
    // The paints are called directly, one window after another, so a context left current by one
    // of them would still show at the check below.
    m_scene->GetPreview()->PaintPreview();
    m_selected->GetPreview()->PaintPreview();
    m_cameraBar->GetBall()->PaintCube();
    m_cameraBar->BeginLensChange();
    m_cameraBar->OnLensMoved(60);
    // GLX keeps the current context per thread and returns null when there is none.
    EXPECT_EQ(glXGetCurrentContext(), nullptr) << "each paint releases its context";
    m_barFrame->Destroy();
    ASSERT_TRUE(test::PumpUntil([&] { return !wxTopLevelWindows.Find(m_barFrame); }));
    // Tells TearDown that the frame is already gone, so that it isn't destroyed a second time.
    m_barFrame = nullptr;
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
}

TEST_F(ToolWindows, TheScenesButtonsPromptGoesWhenItsDialogCloses)
{
    m_scene->SetCamera(m_camera);
    // The bar frame has no status bar from SetUp, and the prompt needs one before the pointer
    // enters.
    wxStatusBar* status = m_barFrame->CreateStatusBar();
    CImageButton* button = m_scene->GetButton("SCENESV");
    // The pointer comes over the button: its prompt shows.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    // An event made by hand names no source, so the button is put in as the window it came from.
    // ProcessEvent then runs the handlers at once, and the status text can be read right after.
    enter.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(enter);
    const wxString prompt = status->GetStatusText();
    // Without a prompt to begin with, the last check would prove nothing.
    EXPECT_NE(prompt, "");
    // The click runs the dialog; the pointer leaves the button while it is open, which the
    // button never hears of.
    wxTheApp->CallAfter([&] {
        // The dialog is closed only if it is there; the rest of the test relies on this having
        // been queued before the click.
        if (CScenesDlg* dialog = m_scene->GetScenesDialog())
            dialog->EndModal(wxID_CANCEL);
    });
    test::ClickWindow(button);
    EXPECT_EQ(m_scene->GetScenesDialog(), nullptr);
    // Compared with the prompt and not with an empty text: what matters is that the prompt is
    // gone, whatever the status bar shows instead.
    EXPECT_NE(status->GetStatusText(), prompt);
}
