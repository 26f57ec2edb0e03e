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
#include "render/CCameraObject.h"
#include "support/SyntheticMouse.h"
#include "text/CStringObject.h"

#include <wx/slider.h>

#include <cmath>
#include <vector>

namespace framestest {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Mouse(wxWindow* window, wxEventType type, int x = 3, int y = 3)
{
    test::SendMouse(window, type, x, y);
}

// The angle in degrees by which a rotation matrix turns, and about which unit axis.
double TurnAngle(const CMatrix& m)
{
    return std::acos(std::clamp((m.m[0] + m.m[5] + m.m[10] - 1.0) / 2.0, -1.0, 1.0)) * 180.0 / kPi;
}

class ToolWindowCommands : public DocumentFramesFixture {
protected:
    void SetUp() override
    {
        DocumentFramesFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        for (int barId : {CMainFrame::ID_SCENE_BAR, CMainFrame::ID_SELECTED_BAR, CMainFrame::ID_CAMERA_BAR})
            m_main->ShowControlBar(m_main->FindBar(barId), true);
        Settle();
        m_camera = m_doc->GetCamera();
        m_scene = m_main->GetSceneBar();
        m_selectedBar = m_main->GetSelectedBar();
        m_cameraBar = m_main->GetCameraBar();
    }
    // A bevelled text in the document's scene, selected.
    C3DObject* AddText()
    {
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("Liberation Serif");
        EXPECT_NE(face, nullptr);
        auto* text = new CStringObject;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Kv");
        text->SetSize(CVector(1.0, 1.0, 0.3));
        EXPECT_EQ(text->ConstructObjectGeometry(nullptr), 1);
        m_doc->GetScene()->AddChild(text);
        text->AttachExternalUndoStack(m_doc->GetUndoStack());
        m_camera->ZoomExtents(0.0);
        m_doc->SelectObject(text);
        Settle();
        return text;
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
    EXPECT_EQ(m_scene->GetPreview()->m_rotationStep, 5.0f);
    EXPECT_EQ(m_scene->GetPreview()->m_dragFlags, m_doc->GetMotionDrawingFlags() | CDrawingParameters::FastRender);
    m_doc->SetRotationIncrement(15.0);
    m_doc->SetMotionDrawingMode(CKorvaneDoc::motionBox);
    for (PreviewToolbar* bar : {static_cast<PreviewToolbar*>(m_scene), static_cast<PreviewToolbar*>(m_selectedBar)}) {
        EXPECT_EQ(bar->GetPreview()->m_rotationStep, 15.0f);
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
    std::vector<double> xs{m_camera->GetTranslation().x};
    Mouse(left, wxEVT_LEFT_DOWN); // the press's own step
    xs.push_back(m_camera->GetTranslation().x);
    for (int i = 0; i < 6; ++i) {
        left->RepeatTick();
        xs.push_back(m_camera->GetTranslation().x);
    }
    Mouse(left, wxEVT_LEFT_UP);
    const double step = m_doc->GetPanIncrement();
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
        slider->SetValue(position);
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetInt(position);
        moved.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(moved);
        Mouse(slider, wxEVT_MOTION);
    }
    Mouse(slider, wxEVT_LEFT_UP);
    EXPECT_NEAR(m_camera->GetProjection().GetLensLength(), 96.0, 1e-9);
    EXPECT_LT(m_camera->GetTranslation().z, z) << "a longer lens moves the camera back";
    EXPECT_EQ(m_camera->GetUndoStack().GetCount(), undo + 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ToolWindowCommands, DraggingTheScenePreviewTurnsTheCameraAndMarksTheDocument)
{
    AddText();
    m_doc->Modify(false);
    CObjectPreviewWnd* preview = m_scene->GetPreview();
    const wxSize size = preview->GetClientSize();
    const int cx = size.x / 2, cy = size.y / 2;
    Mouse(preview, wxEVT_LEFT_DOWN, cx, cy);
    Mouse(preview, wxEVT_MOTION, cx + int(preview->GetPixelRadius() * 0.5), cy);
    Mouse(preview, wxEVT_LEFT_UP, cx + int(preview->GetPixelRadius() * 0.5), cy);
    const double turned = TurnAngle(m_camera->GetRotationMatrix());
    EXPECT_GT(turned, 20.0);
    EXPECT_NEAR(std::fmod(turned + 1e-6, 5.0), 0.0, 1e-4) << "whole steps of 5 degrees";
    EXPECT_TRUE(m_doc->IsModified());
}

} // namespace
} // namespace framestest
