// The balls of the Rotation and Path pages, and the Select Path dialog.
#include "controls/CPathOrientationBall.h"
#include "controls/CRotationBall.h"
#include "properties/CSelectPathDlg.h"
#include "controls/CPickListBox.h"
#include "controls/ControlNotify.h"
#include "paths/CPathPreviewWnd.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/BezierPaths.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"
#include "system/Profile.h"

#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "scene/CCameraObject.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"
#include "font/FontList.h"
#include "text/CStringObject.h"
#include "text/CTextObject.h"
#include "TestBuildPaths.h"

#include <GL/gl.h>
#include <wx/uiaction.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>

#include <cmath>
#include <filesystem>
#include <wx/image.h>
#include <cstdlib>
#include <vector>

namespace {

// The ball painted now, read back from its back buffer (Mesa keeps it after a swap). The
// paint is called directly: a refresh of a GL window is not painted before the toolkit
// runs its frame clock, so reading after one gave whatever the buffer held.
std::vector<unsigned char> BallPixels(CAnimationBall& ball, const char* pngName = nullptr)
{
    ball.PaintBall();
    const wxSize size = ball.GetClientSize();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size.x) * size.y * 3);
    if (size.x <= 0 || size.y <= 0 || !ball.MakeCurrent())
        return {};
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    CGLWnd::ReleaseCurrent();
    if (pngName) {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage image(size.x, size.y);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                const unsigned char* p = &pixels[(std::size_t(size.y - 1 - y) * size.x + x) * 3];
                image.SetRGB(x, y, p[0], p[1], p[2]);
            }
        std::filesystem::create_directories(KORVANE_TEST_OUTPUT);
        image.SaveFile(std::string(KORVANE_TEST_OUTPUT) + "/" + pngName, wxBITMAP_TYPE_PNG);
    }
    return pixels;
}

// How many pixels two pictures of one size differ in.
int DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int differing = 0;
    for (std::size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        differing += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    return differing;
}

// How many pixels are not black.
int LitPixels(const std::vector<unsigned char>& a)
{
    return DifferingPixels(a, std::vector<unsigned char>(a.size(), 0));
}

class AnimationBalls : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        setenv("MESA_EXTENSION_OVERRIDE", "-GL_EXT_framebuffer_sRGB", 1);
        m_camera.AttachScene(&m_scene);
        m_frame = new wxFrame(nullptr, wxID_ANY, "balls", wxPoint(10, 10), wxSize(400, 400));
        m_panel = new wxPanel(m_frame);
        m_panel->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) { m_heard.push_back(event.GetInt()); });
    }
    void TearDown() override { DestroyAndWait(m_frame); }
    template <typename Ball>
    Ball& Make()
    {
        // Made before the frame shows, as the pages make theirs: a GL window added to a
        // window on screen keeps the one-pixel buffer its X window first had.
        auto* ball = new Ball("ball", 0, wxRect(20, 20, 160, 160), m_panel, 100);
        m_frame->Show();
        test::PumpUntil([&] { return ball->IsShownOnScreen() && ball->MakeCurrent(); });
        CGLWnd::ReleaseCurrent();
        return *ball;
    }
    void Drag(wxWindow& ball, wxPoint from, wxPoint to)
    {
        test::SendMouse(&ball, wxEVT_LEFT_DOWN, from.x, from.y);
        test::SendMouse(&ball, wxEVT_MOTION, (from.x + to.x) / 2, (from.y + to.y) / 2);
        test::SendMouse(&ball, wxEVT_MOTION, to.x, to.y);
        test::SendMouse(&ball, wxEVT_LEFT_UP, to.x, to.y);
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    CSceneObject m_scene;
    CCameraObject m_camera;
    C3DObject m_object;
    // The balls borrow them: they outlive the frame.
    CRotationAnimation m_rotation;
    CTranslationAnimation m_translation;
    std::vector<int> m_heard;
};

TEST_F(AnimationBalls, RotationBallRadiusAndSpin)
{
    auto& ball = Make<CRotationBall>();
    EXPECT_EQ(ball.GetBallRadius(), 10.0f);
    // An object without extent keeps the plain ball's size.
    ball.SetCameraAndObject(&m_camera, &m_object);
    EXPECT_EQ(ball.GetBallRadius(), 10.0f);

    // A text spins in the ball, 6 degrees a tick.
    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("Liberation Serif");
    ASSERT_NE(face, nullptr) << "the test fonts are installed";
    CStringObject text;
    text.SetFontData(GetFontDataList()->GetAt(face));
    text.SetName("Kv");
    text.SetSize(CVector(1.0, 1.0, 0.3));
    ASSERT_EQ(text.ConstructObjectGeometry(nullptr), 1);
    text.SetEditable();
    ball.SetCameraAndObject(&m_camera, &text);
    EXPECT_GT(ball.GetBallRadius(), 0.5f);
    EXPECT_LT(ball.GetBallRadius(), 5.0f);
    ball.SetAnimation(&m_rotation);
    EXPECT_TRUE(ball.IsSpinning());
    EXPECT_EQ(ball.GetSpinCounter(), 1);
    const std::vector<unsigned char> first = BallPixels(ball);
    const int counter = ball.GetSpinCounter();
    ball.SpinTick();
    const std::vector<unsigned char> second = BallPixels(ball, "rotation_ball.png");
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(second.size(), first.size());
    const int area = int(first.size() / 3);
    EXPECT_GT(LitPixels(first), area / 10) << "the ball and the text are drawn";
    // Six degrees on, the text stands elsewhere: the pictures differ, but only in part.
    const int differing = DifferingPixels(first, second);
    EXPECT_GT(differing, 20);
    EXPECT_LT(differing, area / 2);
    // The same tick painted twice is the same picture.
    EXPECT_EQ(DifferingPixels(second, BallPixels(ball)), 0);
    for (int i = 0; i < 59; ++i)
        ball.SpinTick();
    EXPECT_EQ(ball.GetSpinCounter(), counter); // a turn is 60 ticks
    ball.ClearAnimation();
    EXPECT_FALSE(ball.IsSpinning());
    ball.SetCameraAndObject(nullptr, nullptr);
}

TEST_F(AnimationBalls, ClickWithoutMoveChangesNothing)
{
    auto& ball = Make<CRotationBall>();
    CRotationAnimation& rotation = m_rotation;
    ball.SetCameraAndObject(&m_camera, &m_object);
    ball.SetAnimation(&rotation);
    test::SendMouse(&ball, wxEVT_LEFT_DOWN, 80, 80);
    EXPECT_TRUE(m_object.CanUndo());
    test::SendMouse(&ball, wxEVT_LEFT_UP, 80, 80);
    EXPECT_FALSE(m_object.CanUndo());
    EXPECT_TRUE(m_heard.empty());
    EXPECT_EQ(rotation.GetRotationAxis().y, 1.0);
}

TEST_F(AnimationBalls, HorizontalLockGivesTheViewsVerticalInTheParentsFrame)
{
    auto& ball = Make<CRotationBall>();
    C3DObject parent;
    auto* child = new C3DObject;
    parent.AddChild(child);
    parent.Rotate(90.0, CVector(0, 0, 1));
    CRotationAnimation& rotation = m_rotation;
    rotation.SetRotationAxis(CVector(0, 0, 1));
    ball.SetCameraAndObject(&m_camera, child);
    ball.SetAnimation(&rotation);
    ball.m_lockMode = CDirectionBall::DragHorizontal;
    Drag(ball, wxPoint(60, 80), wxPoint(110, 80));
    const CVector axis = rotation.GetRotationAxis();
    // The view's vertical is the parent's x, turned a quarter about z.
    EXPECT_NEAR(std::fabs(axis.x), 1.0, 1e-5);
    EXPECT_NEAR(axis.y, 0.0, 1e-5);
    EXPECT_NEAR(axis.z, 0.0, 1e-5);
    EXPECT_TRUE(child->CanUndo()); // the drag keeps its snapshot
    ASSERT_FALSE(m_heard.empty());
    EXPECT_EQ(m_heard.back(), kNotifyDragReleased);
    ball.SetCameraAndObject(nullptr, nullptr);
}

TEST_F(AnimationBalls, PathBallDrawsThePath)
{
    auto& ball = Make<CPathOrientationBall>();
    CTranslationAnimation& translation = m_translation;
    ball.SetCameraAndObject(&m_camera, &m_object);
    ball.SetAnimation(&translation);
    EXPECT_EQ(ball.GetBallRadius(), 10.0f); // no path: no motion
    const std::vector<unsigned char> without = BallPixels(ball);
    // A path a few tenths long: its tube, a hundredth thick, is a few pixels wide on a
    // ball fitted to it.
    auto path = test::BezierPathThrough({{0, 0}, {0.2, 0.15}, {0.4, 0}});
    translation.SetPath(path.get());
    ball.FitBall();
    EXPECT_GT(ball.GetBallRadius(), 0.0f);
    EXPECT_NE(ball.GetBallRadius(), 10.0f);
    const std::vector<unsigned char> with = BallPixels(ball, "path_ball.png");
    ASSERT_FALSE(with.empty());
    ASSERT_EQ(with.size(), without.size());
    EXPECT_GT(LitPixels(without), int(without.size() / 30)) << "the ball is drawn";
    // The path's line: pixels that the picture without it does not have.
    EXPECT_GT(DifferingPixels(with, without), 30);

    // A drag turns the orientation step by step; a click alone keeps no snapshot.
    Drag(ball, wxPoint(60, 80), wxPoint(120, 90));
    EXPECT_TRUE(ball.IsOrientationChanged());
    EXPECT_TRUE(m_object.CanUndo());
    m_object.PopUndo();
    test::SendMouse(&ball, wxEVT_LEFT_DOWN, 80, 80);
    test::SendMouse(&ball, wxEVT_LEFT_UP, 80, 80);
    EXPECT_FALSE(m_object.CanUndo());
}

// The Select Path dialog over a library in a fresh profile.
class SelectPath : public test::WxSuiteTest {
protected:
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (const char* old = std::getenv("KORVANE_HOME"))
            m_oldHome = old;
        setenv("KORVANE_HOME", m_home.Path().c_str(), 1);
        platform::Profile::Reopen();
        theApp.FreePaths();
        theApp.InitializeFolders();
    }
    void TearDown() override
    {
        theApp.FreePaths();
        m_oldHome.empty() ? unsetenv("KORVANE_HOME") : setenv("KORVANE_HOME", m_oldHome.c_str(), 1);
        platform::Profile::Reopen();
    }
    static void AddToLibrary(const char* name)
    {
        auto path = test::BezierPathThrough({{0, 0}, {1, 2}, {3, 1}});
        path->SetName(name);
        path->SetPathType(0);
        g_pathLibrary.InsertAlphabetically(path.release());
    }
    // Runs the dialog, looks at it and presses OK; the path it hands back.
    CPath* RunAndOk(CPath* current, int* selectedRow, CBezierPath** previewed)
    {
        CSelectPathDlg dialog(current, nullptr);
        test::RunModal(dialog, [&] {
            *selectedRow = dialog.GetPathList()->GetList()->GetSelection();
            *previewed = dialog.GetPreview()->GetPath();
            dialog.EndModal(wxID_OK);
        });
        return dialog.GetSelectedPath();
    }

    test::TempDir m_home;
    std::string m_oldHome;
};

TEST_F(SelectPath, ChoosesTheCurrentPathsRow)
{
    for (const char* name : {"Wave", "Arc", "Circle"})
        AddToLibrary(name);
    struct Case {
        const char* current; // the animation's path, none for nullptr
        int row;
        const char* handedBack;
    } cases[] = {
        {"circle", 1, "Circle"}, // named like a library path, any case
        {"Spiral", wxNOT_FOUND, "Spiral"}, // not in the library: its own path comes back
        {nullptr, 0, "Arc"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CBezierPath> own;
        if (c.current) {
            own = test::BezierPathThrough({{0, 0}, {2, 2}});
            own->SetName(c.current);
        }
        int row = -2;
        CBezierPath* previewed = nullptr;
        CPath* chosen = RunAndOk(own.get(), &row, &previewed);
        EXPECT_EQ(row, c.row) << c.handedBack;
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->GetName(), c.handedBack);
        EXPECT_EQ(previewed, chosen);
    }
}

TEST_F(SelectPath, EmptyLibraryGivesNoneAndALoadedLibraryStays)
{
    int row = -2;
    CBezierPath* previewed = nullptr;
    EXPECT_EQ(RunAndOk(nullptr, &row, &previewed), nullptr);
    EXPECT_EQ(row, wxNOT_FOUND);

    // Paths on disk are loaded by the dialog and stay loaded.
    auto path = test::BezierPathThrough({{0, 0}, {1, 2}, {3, 1}});
    path->SetName("Loop");
    ASSERT_EQ(path->SaveAs((std::filesystem::path(g_pathsFolder) / "Loop.kvp").c_str()), 1);
    CPath* chosen = RunAndOk(nullptr, &row, &previewed);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->GetName(), "Loop");
    EXPECT_EQ(g_pathLibrary.GetCount(), 1);
}

// The keyboard reaches the dialog as it opens, over an empty library and a filled one:
// Esc cancels it and Return takes the chosen path.
SERIAL_TEST_F(SelectPath, EscAndReturnReachTheDialogAsItOpensWithRealInput)
{
    for (const bool filled : {false, true}) {
        if (filled)
            AddToLibrary("Wave");
        for (const int key : {int(WXK_ESCAPE), int(WXK_RETURN)}) {
            SCOPED_TRACE((filled ? "filled, key " : "empty, key ") + std::to_string(key));
            CSelectPathDlg dialog(nullptr, nullptr);
            wxUIActionSimulator keyboard;
            const int answer = test::RunModal(dialog, [&] {
                // A control of the dialog has the focus as it opens, before any click.
                test::PumpUntil([&] { return dialog.IsShownOnScreen(); });
                wxWindow* focus = wxWindow::FindFocus();
                EXPECT_TRUE(focus && focus != &dialog && wxGetTopLevelParent(focus) == &dialog);
                keyboard.MouseMove(dialog.GetScreenRect().GetPosition() + wxPoint(5, 5));
                test::PumpUntil([&] { return dialog.IsActive(); });
                keyboard.Char(key);
                test::PumpUntil([&] { return !dialog.IsModal(); });
                if (dialog.IsModal())
                    dialog.EndModal(wxID_HELP);
            });
            EXPECT_EQ(answer, key == WXK_ESCAPE ? wxID_CANCEL : wxID_OK);
        }
    }
}

} // namespace
