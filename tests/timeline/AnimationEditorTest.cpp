// The animation editor of the main window: commands reach the time line and the
// property bar through the active animation view and the document.
#include "frames/DocumentFramesFixture.h"

#include "properties/CAnimationPropertyBar.h"
#include "properties/CAnimationSettingsPage.h"
#include "timeline/CAnimationToolbar.h"
#include "controls/CLightingBall.h"
#include "controls/CPathOrientationBall.h"
#include "controls/CRotationBall.h"
#include "properties/CRotationSettingsPage.h"
#include "properties/CTranslationSettingsPage.h"
#include "bars/CameraToolbar.h"
#include "bars/LightingToolbar.h"
#include "bars/SceneToolbar.h"
#include "bars/SelectedToolbar.h"
#include "controls/CCameraBall.h"
#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"
#include "controls/ControlNotify.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "dialogs/AppMessageBox.h"
#include "program/MenuCommandIds.h"
#include "support/GLWindowPixels.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/SyntheticMouse.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "scene/CCameraObject.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"

#include <wx/aui/auibook.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {

class AnimationEditor : public framestest::DocumentFramesFixture {
protected:
    void SetUp() override
    {
        framestest::DocumentFramesFixture::SetUp();
        if (!m_main)
            return;
        SetMessageBoxAnswerer([](const std::string&, long) { return wxYES; });
        m_doc = NewDocument();
        ASSERT_TRUE(m_doc);
        ASSERT_EQ(m_main->SetEditorMode(1), 1);
        Settle();
        m_timeBar = m_main->GetAnimationTimeLineBar();
        m_propertyBar = m_main->GetAnimationPropertyBar();
        ASSERT_TRUE(m_timeBar && m_propertyBar);
    }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        framestest::DocumentFramesFixture::TearDown();
    }
    std::vector<std::string> Tabs() const { return DocumentFramesFixture::Tabs(*m_propertyBar); }
    // A run of 10 seconds at 5 frames a second and a new object of the scene, selected:
    // an object of its own (a temporary group would be dissolved by a cleared selection)
    // whose snapshots go on the document's stack.
    C3DObject* SelectNewObjectOnARun()
    {
        CAnimationParameters& parameters = *m_doc->GetAnimationParameters();
        parameters.SetTotalTime(10.0);
        parameters.SetFrameRate(5);
        m_timeBar->RefreshTimeLine();
        auto* object = new C3DObject;
        object->SetEditable();
        object->AttachExternalUndoStack(m_doc->GetUndoStack());
        m_doc->GetScene()->AddChild(object);
        m_doc->SelectObject(object);
        Settle();
        return object;
    }

    CKorvaneDoc* m_doc = nullptr;
    CAnimationToolbar* m_timeBar = nullptr;
    CAnimationPropertyBar* m_propertyBar = nullptr;
};

TEST_F(AnimationEditor, RotationAnimationEditedAppliedAndDeleted)
{
    C3DObject* object = SelectNewObjectOnARun();
    ASSERT_EQ(m_timeBar->GetObject(), object);
    CAnimationTimeLine& line = m_timeBar->GetTimeLine();
    EXPECT_TRUE(line.IsEnabled());

    // "Rotation Animation" adds a row, selects it and shows the Rotation page.
    Command(33021);
    ASSERT_EQ(line.GetRowCount(), 1);
    EXPECT_EQ(line.GetSelectedRow(), 0);
    EXPECT_EQ(Tabs(), std::vector<std::string>{"Rotation"});
    auto* rotation = dynamic_cast<CRotationAnimation*>(line.GetSelectedAnimation());
    ASSERT_TRUE(rotation);

    // A bar drag written on release marks the document and its picture.
    m_doc->Modify(false);
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
    line.MoveBar(-1000);
    line.MoveBarEnd(-250);
    test::SendMouse(&line, wxEVT_LEFT_UP, 10, 10);
    Settle();
    EXPECT_DOUBLE_EQ(rotation->GetEndTime(), 0.5);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->Flags() & CKorvaneDoc::kPreviewStale);

    // Apply Now from the bar commits the Rotation page through the document.
    m_doc->Modify(false);
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
    CRotationSettingsPage* page = m_propertyBar->GetRotationPage();
    static_cast<wxTextCtrl*>(page->FindWindow(CRotationSettingsPage::kNameId))->SetValue("Turn");
    ASSERT_TRUE(page->IsModified());
    Command(PropertyBar::kApplyId);
    EXPECT_EQ(rotation->GetName(), "Turn");
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_doc->Flags() & CKorvaneDoc::kPreviewStale);
    EXPECT_FALSE(page->IsModified());
    test::CaptureWindow(*m_main, "animation_editor_rotation.png");

    // Delete All Animations lets the Rotation page go before the animations are freed.
    Command(33129);
    EXPECT_EQ(line.GetRowCount(), 0);
    EXPECT_FALSE(object->GetAnimationSet().DoesContainAnimations());
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"View", "Animation"}));
    EXPECT_EQ(m_propertyBar->GetRotation(), nullptr);
}

// Each edit of the selected object's animations is one step of Undo, newest first: a
// deleted row comes back, a dragged bar takes its times back, pasted and added
// animations go again. Undo took back an older edit (or nothing) instead, so a deleted
// animation was lost.
TEST_F(AnimationEditor, UndoTakesBackEachTimeLineEditInTurn)
{
    C3DObject* object = SelectNewObjectOnARun();
    ASSERT_EQ(m_timeBar->GetObject(), object);
    CAnimationTimeLine& line = m_timeBar->GetTimeLine();

    Command(33021); // a rotation
    Command(33022); // a path, selected
    ASSERT_EQ(line.GetSelectedRow(), 1);
    line.MoveBarEnd(-250);
    test::SendMouse(&line, wxEVT_LEFT_UP, 10, 10);
    Settle();
    {
        CRotationAnimation pasted;
        pasted.SetName("Pasted");
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&pasted);
        ar.Close();
        const std::vector<unsigned char> bytes = file.Detach();
        ASSERT_EQ(m_doc->PasteAnimationPayload(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), false), 1);
    }
    m_doc->SelectObject(nullptr);
    m_doc->SelectObject(object);
    Settle();
    line.SelectRow(0);
    Command(33023); // the rotation deleted
    const auto names = [&] {
        std::vector<std::string> all;
        for (POSITION pos = object->GetAnimationSet().GetAnimationList()->GetHeadPosition(); pos;) {
            const CAnimation* animation = object->GetAnimationSet().GetAnimationList()->GetNext(pos);
            all.push_back(animation->GetName() + " " + std::to_string(animation->GetEndTime()).substr(0, 3));
        }
        return all;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Path 0.5", "Pasted 1.0"}));

    const std::vector<std::vector<std::string>> afterEachUndo = {
        {"Rotation 1.0", "Path 0.5", "Pasted 1.0"},
        {"Rotation 1.0", "Path 0.5"},
        {"Rotation 1.0", "Path 1.0"},
        {"Rotation 1.0"},
        {},
    };
    for (const std::vector<std::string>& expected : afterEachUndo) {
        Command(57643);
        m_doc->SelectObject(object);
        Settle();
        EXPECT_EQ(names(), expected);
        EXPECT_EQ(line.GetRowCount(), int(expected.size()));
    }
    // Nothing older was undone in their place.
    ASSERT_EQ(m_doc->GetUndoStack()->GetCount(), 0);
}

// Del deletes the time line's selected row, as the Edit menu's Delete says, also after
// the menu changed its text to name what it deletes.
SERIAL_TEST_F(AnimationEditor, DelDeletesTheSelectedAnimationWithRealInput)
{
    C3DObject* object = SelectNewObjectOnARun();
    Command(33021);
    Command(33022);
    CAnimationTimeLine& line = m_timeBar->GetTimeLine();
    ASSERT_EQ(line.GetRowCount(), 2);
    m_main->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    wxMenuItem* item = m_main->GetMenuBar()->FindItem(menuids::MenuIdOf(33023));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemLabelText(), "Delete Selected Animation");
    EXPECT_EQ(item->GetItemLabel().AfterFirst('\t'), "Del");

    m_main->Raise();
    ASSERT_TRUE(test::PumpUntil([&] { return line.IsShownOnScreen(); }));
    line.SetFocus();
    test::Settle(std::chrono::milliseconds(200));
    wxUIActionSimulator input;
    input.Char(WXK_DELETE);
    EXPECT_TRUE(test::PumpUntil([&] { return line.GetRowCount() == 1; })) << line.GetRowCount();
    EXPECT_EQ(object->GetAnimationSet().GetAnimationList()->GetHead()->GetName(), "Rotation");
}

TEST_F(AnimationEditor, ApplyOfTheParametersRefreshesTheTimeLine)
{
    CAnimationTimeLine& line = m_timeBar->GetTimeLine();
    EXPECT_EQ(line.GetTotalTime(), m_doc->GetAnimationParameters()->GetTotalTime());
    CAnimationSettingsPage* page = m_propertyBar->GetAnimationPage();
    ASSERT_TRUE(m_propertyBar->SetActivePage(m_propertyBar->GetPageIndex(page)));
    static_cast<wxTextCtrl*>(page->FindWindow(101))->SetValue("6");
    static_cast<wxTextCtrl*>(page->FindWindow(105))->SetValue("10");
    m_doc->Modify(false);
    Command(PropertyBar::kApplyId);
    EXPECT_EQ(m_doc->GetAnimationParameters()->GetTotalTime(), 6.0);
    EXPECT_EQ(line.GetTotalTime(), 6.0);
    EXPECT_EQ(line.GetTotalWidth(), 600);
    EXPECT_TRUE(line.IsEnabled());
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(AnimationEditor, ToolWindowsShownFromTheViewMenuActOnTheEditedDocument)
{
    // The animation editor's View menu toggles the scene editor's four tool windows.
    CameraToolbar* bar = m_main->GetCameraBar();
    ASSERT_TRUE(bar);
    wxMenuBar* menus = m_main->GetMenuBar();
    ASSERT_TRUE(menus);
    const int view = menus->FindMenu("View");
    ASSERT_NE(view, wxNOT_FOUND);
    for (int command : {32786, 32787, 32829, int(CMainFrame::ID_TOGGLE_CAMERA_BAR)}) {
        wxMenuItem* item = menus->GetMenu(view)->FindItem(menuids::MenuIdOf(command));
        ASSERT_TRUE(item) << command;
        EXPECT_TRUE(item->IsCheckable());
    }
    EXPECT_FALSE(bar->IsShownOnScreen());
    Command(CMainFrame::ID_TOGGLE_CAMERA_BAR);
    ASSERT_TRUE(bar->IsShownOnScreen());
    m_main->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(menus->IsChecked(menuids::MenuIdOf(CMainFrame::ID_TOGGLE_CAMERA_BAR)));

    // A second document, then back to the first one's tab, all in the animation editor:
    // the tool windows follow the document being edited.
    CKorvaneDoc* other = NewDocument();
    ASSERT_TRUE(other);
    ASSERT_EQ(m_main->SetEditorMode(1), 1);
    Settle();
    EXPECT_EQ(bar->GetCamera(), other->GetCamera());
    m_main->GetDocumentArea()->SetSelection(0);
    Settle();
    ASSERT_EQ(m_main->GetActiveKorvaneDocument(), m_doc);
    ASSERT_EQ(m_main->GetEditorMode(), 1);
    CCameraObject* camera = m_doc->GetCamera();
    EXPECT_EQ(bar->GetCamera(), camera);
    EXPECT_EQ(m_main->GetSceneBar()->GetCamera(), camera);
    EXPECT_EQ(m_main->GetSelectedBar()->GetCamera(), camera);
    EXPECT_EQ(m_main->GetLightingBar()->GetCamera(), camera);
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text.substr(0, text.find('\n')));
        return wxOK;
    });

    // Ortho: the camera turns orthographic, the lens controls go off and the button
    // shows pressed; the animation editor warns once.
    m_doc->Modify(false);
    test::ClickWindow(bar->GetOrthoButton());
    Settle();
    EXPECT_TRUE(camera->IsProjectionOrthographic());
    EXPECT_FALSE(other->GetCamera()->IsProjectionOrthographic());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(bar->GetSlider()->IsEnabled());
    EXPECT_FALSE(bar->GetLensLabel()->IsEnabled());
    bar->OnUpdateCmdUI(nullptr, false);
    EXPECT_EQ(bar->GetOrthoButton()->GetCheck(), 1);
    EXPECT_EQ(bar->GetPerspectiveButton()->GetCheck(), 0);
    Settle();
    EXPECT_EQ(messages, std::vector<std::string>{"Warning: Animation Orthographic"});

    // Perspective: back again, the lens controls on.
    test::ClickWindow(bar->GetPerspectiveButton());
    Settle();
    EXPECT_FALSE(camera->IsProjectionOrthographic());
    EXPECT_TRUE(bar->GetSlider()->IsEnabled());
    bar->OnUpdateCmdUI(nullptr, false);
    EXPECT_EQ(bar->GetPerspectiveButton()->GetCheck(), 1);
    EXPECT_EQ(messages.size(), 1u);

    // The lens slider pressed, moved to 96 mm and released, as the slider reports it: the
    // view takes one undo step of its camera and the bar changes that camera's lens.
    const double lens = camera->GetProjection().GetLensLength();
    const auto undoBefore = camera->GetUndoStack().GetCount();
    m_doc->Modify(false);
    wxSlider* slider = bar->GetSlider();
    SendCommandNotify(slider, nullptr, CameraToolbar::ID_LENS_SLIDER, kNotifyPressed);
    slider->SetValue(96);
    wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
    moved.SetEventObject(slider);
    moved.SetInt(96);
    slider->GetEventHandler()->ProcessEvent(moved);
    SendCommandNotify(slider, nullptr, CameraToolbar::ID_LENS_SLIDER, kNotifyDragged);
    SendCommandNotify(slider, nullptr, CameraToolbar::ID_LENS_SLIDER, kNotifyReleased);
    Settle();
    EXPECT_NEAR(camera->GetProjection().GetLensLength(), 96.0, 1e-9);
    EXPECT_NE(lens, 96.0);
    EXPECT_EQ(bar->GetLensLabel()->GetLabel(), "Lens Length (96 mm)");
    EXPECT_EQ(other->GetCamera()->GetProjection().GetLensLength(), lens) << "the other document's camera stays";
    EXPECT_EQ(camera->GetUndoStack().GetCount(), undoBefore + 1);
    EXPECT_TRUE(m_doc->IsModified());
}

// The Camera Tools float in the animation editor. Shown from the View menu, the floating
// window takes the real pointer: Ortho and Perspective change the document's camera and
// a drag of the lens slider changes its lens; its ball draws the cube.
SERIAL_TEST_F(AnimationEditor, FloatingCameraToolsTakeThePointerWithRealInput)
{
    CameraToolbar* bar = m_main->GetCameraBar();
    ASSERT_TRUE(bar);
    Command(CMainFrame::ID_TOGGLE_CAMERA_BAR);
    ASSERT_TRUE(m_main->GetDockManager().GetPane(bar).IsFloating());
    CImageButton* ortho = bar->GetOrthoButton();
    ASSERT_TRUE(test::PumpUntil([&] { return ortho->IsShownOnScreen(); }));
    test::Settle(std::chrono::milliseconds(300));
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text.substr(0, text.find('\n')));
        return wxOK;
    });
    CCameraObject* camera = m_doc->GetCamera();
    ASSERT_EQ(bar->GetCamera(), camera);
    wxUIActionSimulator input;
    const auto click = [&](wxWindow* window) {
        input.MouseMove(window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
        test::Settle(std::chrono::milliseconds(100));
        input.MouseClick();
    };

    click(ortho);
    EXPECT_TRUE(test::PumpUntil([&] { return camera->IsProjectionOrthographic(); })) << "Ortho";
    EXPECT_EQ(messages, std::vector<std::string>{"Warning: Animation Orthographic"});
    click(bar->GetPerspectiveButton());
    EXPECT_TRUE(test::PumpUntil([&] { return !camera->IsProjectionOrthographic(); })) << "Perspective";

    // The lens slider's knob dragged 40 pixels to the right.
    wxSlider* slider = bar->GetSlider();
    ASSERT_TRUE(slider->IsEnabled());
    const double lens = camera->GetProjection().GetLensLength();
    const int width = slider->GetClientSize().x;
    const int knob = width * (slider->GetValue() - slider->GetMin()) / (slider->GetMax() - slider->GetMin());
    const wxPoint from = slider->ClientToScreen(wxPoint(std::clamp(knob, 8, width - 8), slider->GetClientSize().y / 2));
    input.MouseMove(from);
    test::Settle(std::chrono::milliseconds(100));
    input.MouseDown();
    for (int i = 1; i <= 8; ++i) {
        input.MouseMove(from + wxPoint(5 * i, 0));
        test::Settle(std::chrono::milliseconds(40));
    }
    input.MouseUp();
    EXPECT_TRUE(test::PumpUntil([&] { return camera->GetProjection().GetLensLength() > lens + 1.0; }))
        << camera->GetProjection().GetLensLength();

    // The ball drew its cube: its last frame is not all black.
    CCameraBall* ball = bar->GetBall();
    ball->Refresh();
    test::Settle(std::chrono::milliseconds(200));
    const wxImage picture = test::ReadWindowPixels(*ball, *ball->GetContext());
    ASSERT_TRUE(picture.IsOk());
    int lit = 0;
    const unsigned char* rgb = picture.GetData();
    for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i)
        lit += rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2] > 60;
    EXPECT_GT(lit, picture.GetWidth() * picture.GetHeight() / 10) << "the cube shows";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
}

// The four tool windows float in the animation editor. Each, shown from the View menu,
// shows on the screen: read from the X server by its window id, as a screenshot tool
// reads it, its caption, background and controls are drawn (not black) and its ball
// shows the scene, the text or the cube over the ball's black background. The real
// pointer waits in the screen's far corner, so that no tooltip covers a window.
SERIAL_TEST_F(AnimationEditor, FloatingToolWindowsShowOnTheScreenWithRealInput)
{
    const wxSize screen = wxGetDisplaySize();
    wxUIActionSimulator().MouseMove(screen.x - 2, screen.y - 2);
    test::Settle(std::chrono::milliseconds(100));
    struct ToolWindow {
        const char* name;
        int command;
        wxWindow* bar;
        wxWindow* ball;
    };
    const ToolWindow windows[] = {
        {"scene-tools", CMainFrame::ID_TOGGLE_SCENE_BAR, m_main->GetSceneBar(), m_main->GetSceneBar()->GetPreview()},
        {"selected-tools", CMainFrame::ID_TOGGLE_SELECTED_BAR, m_main->GetSelectedBar(),
         m_main->GetSelectedBar()->GetPreview()},
        {"lighting-tools", CMainFrame::ID_TOGGLE_LIGHTING_BAR, m_main->GetLightingBar(),
         m_main->GetLightingBar()->GetBall()},
        {"camera-tools", CMainFrame::ID_TOGGLE_CAMERA_BAR, m_main->GetCameraBar(), m_main->GetCameraBar()->GetBall()},
    };
    // The share of a picture's pixels whose sum of red, green and blue passes a test.
    const auto fraction = [](const wxImage& picture, auto passes) {
        int count = 0;
        const unsigned char* rgb = picture.GetData();
        for (int i = 0; i < picture.GetWidth() * picture.GetHeight(); ++i)
            count += passes(rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]);
        return double(count) / (picture.GetWidth() * picture.GetHeight());
    };
    for (const ToolWindow& tool : windows) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(tool.bar && tool.ball);
        // Shown alone, so that no other tool window covers it.
        Command(tool.command);
        ASSERT_TRUE(m_main->GetDockManager().GetPane(tool.bar).IsFloating());
        ASSERT_TRUE(test::PumpUntil([&] { return tool.ball->IsShownOnScreen(); }));
        test::Settle(std::chrono::milliseconds(300));
        wxWindow& frame = *wxGetTopLevelParent(tool.bar);
        ASSERT_NE(&frame, m_main);

        const wxImage window = test::CaptureXWindow(frame, std::string("floating-") + tool.name + ".png");
        const wxImage ball = test::CaptureXWindow(*tool.ball);
        ASSERT_TRUE(window.IsOk() && ball.IsOk());
        // Black shows only on the ball's background.
        const double ballShare =
            double(ball.GetWidth() * ball.GetHeight()) / (window.GetWidth() * window.GetHeight());
        EXPECT_LT(fraction(window, [](int sum) { return sum == 0; }), ballShare + 0.02);
        EXPECT_GT(fraction(window, [](int sum) { return sum > 3 * 200; }), 0.4) << "the light background";
        EXPECT_GT(fraction(ball, [](int sum) { return sum > 60; }), 0.1) << "the ball's picture";
        EXPECT_LT(fraction(ball, [](int sum) { return sum > 60; }), 0.9) << "the ball's background";

        Command(tool.command);
        EXPECT_TRUE(test::PumpUntil([&] { return !frame.IsShown(); }));
    }
}

TEST_F(AnimationEditor, ClosingTheDocumentLetsTheShownAnimationGo)
{
    // Closed while the Rotation page spins the selected text's animation, then while the
    // Path page draws the path, each with an edit left unapplied: the selection's group is
    // deleted with its animations, so the pages and balls let go of them first, the edit is
    // dropped without a question, and nothing is written into the freed animation.
    for (int command : {33021, 33022}) {
        SCOPED_TRACE(command);
        if (!m_doc)
            m_doc = NewDocument();
        ASSERT_TRUE(m_doc);
        ASSERT_EQ(m_main->SetEditorMode(1), 1);
        Settle();
        auto* object = new C3DObject;
        m_doc->GetScene()->AddChild(object);
        m_doc->SelectObject(object);
        Settle();
        Command(command);
        CAnimationTimeLine& line = m_timeBar->GetTimeLine();
        ASSERT_EQ(line.GetRowCount(), 1);
        const bool rotation = command == 33021;
        EXPECT_EQ(Tabs(), std::vector<std::string>{rotation ? "Rotation" : "Path"});
        PropertyPage* page = rotation ? static_cast<PropertyPage*>(m_propertyBar->GetRotationPage())
                                      : m_propertyBar->GetPathPage();
        CAnimationBall* ball = rotation ? static_cast<CAnimationBall*>(m_propertyBar->GetRotationPage()->GetBall())
                                        : m_propertyBar->GetPathPage()->GetBall();
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->GetObject(), object);
        page->SetModified(true);

        std::vector<std::string> questions;
        SetMessageBoxAnswerer([&](const std::string& text, long) {
            questions.push_back(text);
            return wxYES;
        });
        m_doc->Modify(false);
        ASSERT_TRUE(m_manager->CloseDocument(m_doc, true));
        m_doc = nullptr;
        Settle();
        EXPECT_TRUE(questions.empty()) << questions.front();
        EXPECT_EQ(line.GetRowCount(), 0);
        EXPECT_EQ(m_propertyBar->GetRotation(), nullptr);
        EXPECT_EQ(m_propertyBar->GetTranslation(), nullptr);
        EXPECT_EQ(CRotationSettingsPage::AttachedRotation(), nullptr);
        EXPECT_EQ(CTranslationSettingsPage::AttachedTranslation(), nullptr);
        EXPECT_EQ(ball->GetObject(), nullptr);
        EXPECT_EQ(ball->GetCamera(), nullptr);
        EXPECT_FALSE(m_propertyBar->IsAnyPageModified());
        // The ball paints and the bar applies with nothing attached.
        ball->PaintBall();
        m_propertyBar->ApplyChanges();
        Settle();
    }
}

} // namespace
