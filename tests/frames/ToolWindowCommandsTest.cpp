// The scene, selected and camera tool windows in the main window: their buttons,
// previews and lens slider reach the active scene editor view and its document through
// the frame, and the document hands the windows its camera, selection and increments.
#include "frames/DocumentFramesFixture.h"

#include "bars/CameraToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"
#include "document/CKorvaneDoc.h"
#include "font/FontList.h"
#include "frames/CMainFrame.h"
#include "scene/CCameraObject.h"
#include "dialogs/AppMessageBox.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"
#include "text/CStringObject.h"

#include "support/ScreenCapture.h"

#include <wx/slider.h>
#include <wx/uiaction.h>

#include <cmath>
#include <vector>

namespace framestest {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The default point (3, 3) serves calls where the press or release itself matters; a drag passes
// its own coordinates.
void Mouse(wxWindow* window, wxEventType type, int x = 3, int y = 3)
{
    test::SendMouse(window, type, x, y);
}

// The angle in degrees by which a rotation matrix turns, and about which unit axis.
double TurnAngle(const CMatrix& m)
{
    // The diagonal of a rotation matrix sums to 1 + 2 cos(angle): a half turn sums to -1, which
    // gives cos = -1 and 180 degrees. The clamp absorbs rounding, since a sum a hair above 3 would
    // make acos return NaN. The result lies in 0 to 180 and has no sign, so it cannot tell a left
    // turn from a right one.
    return std::acos(std::clamp((m.m[0] + m.m[5] + m.m[10] - 1.0) / 2.0, -1.0, 1.0)) * 180.0 / kPi;
}

// The unit axis about which a rotation matrix turns (its antisymmetric part).
CVector TurnAxis(const CMatrix& m)
{
    // The matrix is stored column by column, so row 2, column 1 is m[6].
    auto at = [&](int row, int col) { return m.m[4 * col + row]; };
    // These differences are the axis scaled by 2 sin(angle). A quarter turn about z has 1 at (1,
    // 0) and -1 at (0, 1), giving (0, 0, 2) and, normalized, (0, 0, 1). At 0 and 180 degrees they
    // vanish, so the axis has meaning only for turns between the two.
    CVector axis(at(2, 1) - at(1, 2), at(0, 2) - at(2, 0), at(1, 0) - at(0, 1));
    axis.Normalize();
    return axis;
}

// Opens a new document with the three tool windows shown, and keeps borrowed pointers to them and
// to the document's camera for the tests.
class ToolWindowCommands : public DocumentFramesFixture {
protected:
    void SetUp() override
    {
        DocumentFramesFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked here before m_main is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A question (the property bar's unapplied text) is answered No; nothing waits
        // for a person.
        SetMessageBoxAnswerer([](const std::string&, long style) { return style & wxYES_NO ? wxNO : wxOK; });
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        for (int barId : {CMainFrame::ID_SCENE_BAR, CMainFrame::ID_SELECTED_BAR, CMainFrame::ID_CAMERA_BAR})
            m_main->ShowControlBar(m_main->FindBar(barId), true);
        // The windows take their layout before a test clicks in them.
        Settle();
        m_camera = m_doc->GetCamera();
        m_scene = m_main->GetSceneBar();
        m_selectedBar = m_main->GetSelectedBar();
        m_cameraBar = m_main->GetCameraBar();
    }
    // A bevelled text in the document's scene, selected.
    C3DObject* AddText()
    {
        // The font list must exist before a face can be looked up in it.
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("Liberation Serif");
        EXPECT_NE(face, nullptr);
        auto* text = new CStringObject;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Kv");
        text->SetSize(CVector(1.0, 1.0, 0.3));
        // The geometry is built once font, lettering and size are set, and before the text joins
        // the scene. The check is an EXPECT because gtest's fatal assertions need a function
        // returning void.
        EXPECT_EQ(text->ConstructObjectGeometry(nullptr), 1);
        m_doc->GetScene()->AddChild(text);
        text->AttachExternalUndoStack(m_doc->GetUndoStack());
        // Framing the text moves the camera, so tests read their starting translation after
        // AddText.
        m_camera->ZoomExtents(0.0);
        m_doc->SelectObject(text);
        Settle();
        return text;
    }

    void TearDown() override
    {
        // The base closes down first, while the answerer is still installed, so a question raised
        // on the way is still answered.
        DocumentFramesFixture::TearDown();
        // The answerer is set through a free function and would otherwise outlive this fixture and
        // answer for later tests.
        SetMessageBoxAnswerer(nullptr);
    }

    CKorvaneDoc* m_doc = nullptr;
    CCameraObject* m_camera = nullptr;
    SceneToolbar* m_scene = nullptr;
    SelectedToolbar* m_selectedBar = nullptr;
    CameraToolbar* m_cameraBar = nullptr;
};

TEST_F(ToolWindowCommands, TheDocumentHandsItsCameraSelectionAndIncrementsToTheWindows)
{
    EXPECT_EQ(m_scene->GetCamera(), m_camera);
    EXPECT_EQ(m_cameraBar->GetCamera(), m_camera);
    // 5 degrees is the increment a new document starts with; the drag test below counts in these
    // steps.
    EXPECT_EQ(m_scene->GetPreview()->m_rotationStep, 5.0f);
    EXPECT_EQ(m_scene->GetPreview()->m_dragFlags, m_doc->GetMotionDrawingFlags() | CDrawingParameters::FastRender);
    // The setters must reach the previews at once: nothing is settled before the checks that
    // follow.
    m_doc->SetRotationIncrement(15.0);
    m_doc->SetMotionDrawingMode(CKorvaneDoc::motionBox);
    for (PreviewToolbar* bar : {static_cast<PreviewToolbar*>(m_scene), static_cast<PreviewToolbar*>(m_selectedBar)}) {
        EXPECT_EQ(bar->GetPreview()->m_rotationStep, 15.0f);
        // The motion mode replaces the drawing flags, while FastRender stays added in either mode.
        EXPECT_EQ(bar->GetPreview()->m_dragFlags, CDrawingParameters::ExtentsBox | CDrawingParameters::FastRender);
    }
    C3DObject* text = AddText();
    EXPECT_EQ(m_selectedBar->GetSelection(), text);
    EXPECT_EQ(m_selectedBar->GetPreview()->GetObject(), text);
    m_doc->SelectObject(nullptr);
    Settle();
    EXPECT_EQ(m_selectedBar->GetSelection(), nullptr);
}

TEST_F(ToolWindowCommands, StandardViewButtonsTurnTheCamera)
{
    AddText();
    struct Case {
        const char* button;
        double degrees;
    } cases[] = {{"BACKVIEW", 180.0}, {"FRONTVIEW", 0.0}, {"LEFTVIEW", 90.0}, {"TOPVIEW", 90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Tilting the camera first makes each button prove that it sets an absolute view: without
        // it, FRONTVIEW's 0 degrees could be a camera nobody had turned.
        m_camera->Rotate(33.0, CVector(1, 0, 0));
        test::ClickWindow(m_scene->GetButton(c.button));
        EXPECT_NEAR(TurnAngle(m_camera->GetRotationMatrix()), c.degrees, 1e-6);
    }
}

TEST_F(ToolWindowCommands, APanButtonHeldRepeatsWithAStepGrowingEveryThreeRepeats)
{
    AddText();
    CImageButton* left = m_scene->GetButton("PANLEFT");
    const auto undo = m_camera->GetUndoStack().GetCount();
    // Collects eight positions: before the press, after it, and after each of the six repeats.
    std::vector<double> xs{m_camera->GetTranslation().x};
    Mouse(left, wxEVT_LEFT_DOWN); // the press's own step
    xs.push_back(m_camera->GetTranslation().x);
    for (int i = 0; i < 6; ++i) {
        // The repeat is called directly, so the count of steps does not hang on a timer.
        left->RepeatTick();
        xs.push_back(m_camera->GetTranslation().x);
    }
    Mouse(left, wxEVT_LEFT_UP);
    const double step = m_doc->GetPanIncrement();
    // The press and the first two repeats move one increment each, the next three repeats two
    // each: 9 increments over the six differences checked. Panning left lowers x, hence earlier
    // minus later.
    const double expected[] = {1, 1, 1, 2, 2, 2};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(xs[i] - xs[i + 1], expected[i] * step, 1e-9) << "step " << i;
    EXPECT_EQ(m_camera->GetUndoStack().GetCount(), undo + 1) << "one snapshot kept for the whole press";
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ToolWindowCommands, ProjectionButtonsSwitchTheCameraAndTheLensControls)
{
    test::ClickWindow(m_cameraBar->GetOrthoButton());
    EXPECT_TRUE(m_camera->IsProjectionOrthographic());
    EXPECT_FALSE(m_cameraBar->GetSlider()->IsEnabled());
    test::ClickWindow(m_cameraBar->GetPerspectiveButton());
    EXPECT_FALSE(m_camera->IsProjectionOrthographic());
    EXPECT_TRUE(m_cameraBar->GetSlider()->IsEnabled());
}

TEST_F(ToolWindowCommands, LensSliderDragZoomsWithOneUndoSnapshot)
{
    AddText();
    wxSlider* slider = m_cameraBar->GetSlider();
    const auto undo = m_camera->GetUndoStack().GetCount();
    // A press and release without a move leaves nothing.
    Mouse(slider, wxEVT_LEFT_DOWN);
    Mouse(slider, wxEVT_LEFT_UP);
    EXPECT_EQ(m_camera->GetUndoStack().GetCount(), undo);

    const double z = m_camera->GetTranslation().z;
    Mouse(slider, wxEVT_LEFT_DOWN);
    for (int position : {60, 80, 96}) {
        // The slider event is built by hand, as a value set from code does not stand in for the
        // user's move.
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetInt(position);
        moved.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(moved);
        Mouse(slider, wxEVT_MOTION);
    }
    Mouse(slider, wxEVT_LEFT_UP);
    // The slider's position is the lens length itself: 96 gives a lens of 96.
    EXPECT_NEAR(m_camera->GetProjection().GetLensLength(), 96.0, 1e-9);
    EXPECT_LT(m_camera->GetTranslation().z, z) << "a longer lens moves the camera back";
    EXPECT_EQ(m_camera->GetUndoStack().GetCount(), undo + 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ToolWindowCommands, DraggingTheScenePreviewTurnsTheCameraAndMarksTheDocument)
{
    AddText();
    // Cleared after AddText, so that the flag at the end can come only from the drag.
    m_doc->Modify(false);
    CObjectPreviewWnd* preview = m_scene->GetPreview();
    const wxSize size = preview->GetClientSize();
    const int cx = size.x / 2, cy = size.y / 2;
    Mouse(preview, wxEVT_LEFT_DOWN, cx, cy);
    Mouse(preview, wxEVT_MOTION, cx + int(preview->GetPixelRadius() * 0.5), cy);
    Mouse(preview, wxEVT_LEFT_UP, cx + int(preview->GetPixelRadius() * 0.5), cy);
    const double turned = TurnAngle(m_camera->GetRotationMatrix());
    EXPECT_GT(turned, 20.0);
    // The small addition keeps a turn just under a whole step from failing: 29.9999999 alone would
    // leave a remainder near 5, but with it the remainder is near 0.
    EXPECT_NEAR(std::fmod(turned + 1e-6, 5.0), 0.0, 1e-4) << "whole steps of 5 degrees";
    EXPECT_TRUE(m_doc->IsModified());
}

// Real pointer and keys through the X server, on the windows as the main window lays
// them out.
class ToolWindowInput : public ToolWindowCommands {
protected:
    void MoveTo(wxWindow* window, const wxPoint& client)
    {
        // The simulator works in screen coordinates, so client points are converted first.
        m_input.MouseMove(window->ClientToScreen(client));
        Settle();
    }
    // A drag from one client point to another in small steps, with a key held.
    void Drag(wxWindow* window, const wxPoint& from, const wxPoint& to, int key = 0)
    {
        // The key goes down before the button and comes up after it, so the whole drag is made
        // with the key held.
        MoveTo(window, from);
        if (key)
            m_input.KeyDown(key);
        m_input.MouseDown();
        Settle();
        for (int i = 1; i <= 8; ++i) {
            // Multiplying before dividing makes the last step land exactly on the end point: for
            // 30 pixels, 30 * 8 / 8 is 30, while 30 / 8 * 8 would stop at 24.
            m_input.MouseMove(window->ClientToScreen(from + (to - from) * i / 8));
            test::Settle(std::chrono::milliseconds(40));
        }
        m_input.MouseUp();
        if (key)
            m_input.KeyUp(key);
        Settle();
    }
    void ClickOn(wxWindow* window)
    {
        MoveTo(window, wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2));
        m_input.MouseClick();
        Settle();
    }

    wxUIActionSimulator m_input;
};

SERIAL_TEST_F(ToolWindowInput, BallsButtonsAndLensAnswerTheMouseWithRealInput)
{
    C3DObject* text = AddText();
    Settle();
    CObjectPreviewWnd* preview = m_scene->GetPreview();
    ASSERT_TRUE(preview->IsShownOnScreen());
    const wxSize size = preview->GetClientSize();
    const wxPoint centre(size.x / 2, size.y / 2);
    const int r = int(preview->GetPixelRadius() * 0.6);

    // Free, Shift (vertical), Ctrl (horizontal) and the spin lock: the axis of the turn.
    struct Case {
        const char* what;
        int key;
        const char* lock;
        wxPoint from, to;
        int axis; // 0 x, 1 y, 2 z
    } cases[] = {
        {"free, rightwards", 0, nullptr, centre, centre + wxPoint(r, 0), 1},
        {"Shift: vertical", WXK_SHIFT, nullptr, centre, centre + wxPoint(r / 2, r), 0},
        {"Ctrl: horizontal", WXK_CONTROL, nullptr, centre, centre + wxPoint(r, r / 2), 1},
        {"spin lock", 0, "LOCKSPIN", centre + wxPoint(r, 0), centre + wxPoint(0, -r), 2},
    };
    // The Shift and Ctrl rows drag diagonally on purpose: the key has to suppress the other
    // direction for the turn to stay on one axis. The spin lock row goes from the right of the
    // centre to above it, around the ball.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickOn(m_scene->GetButton("FRONTVIEW"));
        ASSERT_NEAR(TurnAngle(m_camera->GetRotationMatrix()), 0.0, 1e-6) << "the front view button";
        if (c.lock)
            ClickOn(m_scene->GetButton(c.lock));
        // Cleared after the button clicks, so only the drag can mark the document.
        m_doc->Modify(false);
        Drag(preview, c.from, c.to, c.key);
        const CMatrix turned = m_camera->GetRotationMatrix();
        // Just under one 5 degree step, so a single step is enough to pass.
        EXPECT_GT(TurnAngle(turned), 4.0);
        const CVector axis = TurnAxis(turned);
        const double component[3] = {axis.x, axis.y, axis.z};
        // The absolute value accepts a turn either way about the expected axis.
        EXPECT_GT(std::fabs(component[c.axis]), 0.99) << axis.x << " " << axis.y << " " << axis.z;
        EXPECT_TRUE(m_doc->IsModified());
        // A second click releases the lock, so it does not carry into what follows.
        if (c.lock)
            ClickOn(m_scene->GetButton(c.lock));
    }
    test::CaptureScreen("tool-windows-scene-drag.png");

    // The selected text turns with the Selected Tools ball.
    CObjectPreviewWnd* selected = m_selectedBar->GetPreview();
    // Measured against the text's own starting angle, which need not be zero.
    const double textBefore = TurnAngle(text->GetRotationMatrix());
    const wxSize selectedSize = selected->GetClientSize();
    const wxPoint selectedCentre(selectedSize.x / 2, selectedSize.y / 2);
    Drag(selected, selectedCentre, selectedCentre + wxPoint(0, int(selected->GetPixelRadius() * 0.6)));
    EXPECT_GT(std::fabs(TurnAngle(text->GetRotationMatrix()) - textBefore), 4.0);

    // A pan button held repeats, each step larger after every three.
    ClickOn(m_scene->GetButton("FRONTVIEW"));
    const double x = m_camera->GetTranslation().x;
    MoveTo(m_scene->GetButton("PANRIGHT"), wxPoint(12, 11));
    m_input.MouseDown();
    test::Settle(std::chrono::milliseconds(900));
    m_input.MouseUp();
    Settle();
    // The press and three repeats add up to 1 + 1 + 1 + 2 = 5 increments, so passing takes at
    // least one repeat more.
    EXPECT_GT(m_camera->GetTranslation().x - x, 5.0 * m_doc->GetPanIncrement()) << "more than the first steps' sum";

    // Back view, then the lens dragged longer, then Ortho and Perspective.
    ClickOn(m_scene->GetButton("BACKVIEW"));
    EXPECT_NEAR(TurnAngle(m_camera->GetRotationMatrix()), 180.0, 1e-6);
    wxSlider* slider = m_cameraBar->GetSlider();
    const double z = m_camera->GetTranslation().z;
    const auto undo = m_camera->GetUndoStack().GetCount();
    // The knob's place scales with the slider's width: 199 pixels give 47, 398 give 94. Dividing
    // first would give 0 in whole numbers.
    const int knob = slider->GetClientSize().x * 47 / 199;
    const int y = slider->GetClientSize().y / 2;
    Drag(slider, wxPoint(knob, y), wxPoint(knob + 40, y));
    EXPECT_GT(m_camera->GetProjection().GetLensLength(), 55.0);
    EXPECT_NE(m_camera->GetTranslation().z, z) << "the camera moved with the lens";
    // The drag's eight moves together leave a single snapshot, as with the synthetic events.
    EXPECT_EQ(m_camera->GetUndoStack().GetCount(), undo + 1);
    test::CaptureScreen("tool-windows-lens-drag.png");
    ClickOn(m_cameraBar->GetOrthoButton());
    EXPECT_TRUE(m_camera->IsProjectionOrthographic());
    EXPECT_FALSE(slider->IsEnabled());
    ClickOn(m_cameraBar->GetPerspectiveButton());
    EXPECT_FALSE(m_camera->IsProjectionOrthographic());
}

} // namespace
} // namespace framestest
