// The animation editor of the main window: commands reach the time line and the
// property bar through the active animation view and the document.
#include "frames/DocumentFramesFixture.h"

#include "bars/CAnimationPropertyBar.h"
#include "bars/CAnimationSettingsPage.h"
#include "bars/CAnimationToolbar.h"
#include "bars/CRotationSettingsPage.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "shell/AppMessageBox.h"
#include "support/ScreenCapture.h"
#include "support/SyntheticMouse.h"

#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "animation/CRotationAnimation.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"

#include <wx/textctrl.h>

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

    CKorvaneDoc* m_doc = nullptr;
    CAnimationToolbar* m_timeBar = nullptr;
    CAnimationPropertyBar* m_propertyBar = nullptr;
};

TEST_F(AnimationEditor, RotationAnimationEditedAppliedAndDeleted)
{
    CAnimationParameters& parameters = *m_doc->GetAnimationParameters();
    parameters.SetTotalTime(10.0);
    parameters.SetFrameRate(5);
    m_timeBar->RefreshTimeLine();
    auto* object = new C3DObject;
    m_doc->GetScene()->AddChild(object);
    m_doc->SelectObject(object);
    Settle();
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

} // namespace
