// The scene editor's property bar with a camera: the View page's controls against the
// camera's flags, the apply protocol with its one undo snapshot, the question before the
// selection changes, and reloading after undo.
#include "bars/BarsFixture.h"

#include "properties/CommonPropertyBar.h"
#include "bars/TabControl.h"
#include "properties/ViewSettingsPage.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScreenCapture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

using bars_test::FrameTest;

namespace {

constexpr std::uint32_t kBox = CCameraObject::ModeExtentsBox;
constexpr std::uint32_t kBlur = CCameraObject::ShowMotionBlur;
constexpr std::uint32_t kPaths = CCameraObject::ShowAnimations;

class CommonPropertyBarTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        if (!m_frame)
            return;
        // The plane depth shown on the View page is the scene's shadow plane distance, reached
        // through the camera, so the camera needs a scene before the bar gets it.
        m_camera.AttachScene(&m_scene);
        m_scene.SetShadowPlaneDistance(1.5);
        // Apply Now ends in the owner, which runs the apply protocol (as the document does).
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
            // Counts only requests that come as a command. Tests that call ApplyChanges on the bar
            // themselves leave it at 0.
            ++m_applyNow;
            m_bar->ApplyChanges();
        }, PropertyBar::kApplyId);
    }
    void TearDown() override
    {
        // The answerers set by the tests capture their local variables by reference. Those are
        // gone once the test body returns, so a message box raised during teardown must not find
        // one still installed.
        SetMessageBoxAnswerer({});
        FrameTest::TearDown();
    }
    void MakeBar()
    {
        // A frame stretches its only child over the whole client area; this small second child
        // keeps the bar at its own size.
        new wxPanel(m_frame, wxID_ANY, wxPoint(600, 0), wxSize(10, 10));
        m_bar = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
        ShowFrame();
    }
    wxWindow* Control(int id) const { return m_bar->GetViewPage()->FindWindow(id); }

public:
    // A press on a drawing-mode button, as the mouse gives it.
    void PressRadio(int id)
    {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(Control(id));
        Control(id)->GetEventHandler()->ProcessEvent(press);
    }
    void ToggleCheck(int id)
    {
        auto* check = static_cast<wxCheckBox*>(Control(id));
        // Setting the value from code sends no event, so the click is sent by hand afterwards. The
        // order is that of a real click: the box already has its new state when the handler runs.
        check->SetValue(!check->GetValue());
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetInt(check->GetValue());
        click.SetEventObject(check);
        check->GetEventHandler()->ProcessEvent(click);
    }

protected:
    CSceneObject m_scene;
    CCameraObject m_camera;
    CommonPropertyBar* m_bar = nullptr;
    int m_applyNow = 0;
};

TEST_F(CommonPropertyBarTest, ViewControlsAgainstCameraFlags)
{
    MakeBar();
    const std::uint32_t start = CCameraObject::DefaultFlags | CCameraObject::ShowTextures | kBlur | kPaths;
    struct Case {
        const char* what;
        std::uint32_t flags;    // the camera's flags before
        // Pointers to these actions are formed in the test body, a class derived from the fixture.
        // C++ refuses that for protected members named through the base, which is why PressRadio
        // and ToggleCheck are public.
        void (CommonPropertyBarTest::*act)(int);
        int id;
        std::uint32_t expected; // after Apply
    };
    // The drawing mode fills the low byte, so a radio case clears 0xFF and puts in the new mode
    // while the higher bits stay: in the Fast Render case 0x100 survives and the low byte becomes
    // 0x2. A check box case changes one bit. Shadows starts without its bit, so the toggle sets
    // it, while Double Buffer and Textures start with theirs and lose it.
    const Case cases[] = {
        {"Box", start, &CommonPropertyBarTest::PressRadio, ViewSettingsPage::kBoxId, (start & ~0xFFu) | kBox},
        {"Outline", start, &CommonPropertyBarTest::PressRadio, ViewSettingsPage::kOutlineId, (start & ~0xFFu) | 0x4},
        {"Fast Render", start | 0x100, &CommonPropertyBarTest::PressRadio, ViewSettingsPage::kFastRenderId,
         ((start | 0x100) & ~0xFFu) | 0x2},
        {"Double Buffer", start, &CommonPropertyBarTest::ToggleCheck, ViewSettingsPage::kDoubleBufferId,
         start & ~CCameraObject::DoubleBuffer},
        {"Textures", start, &CommonPropertyBarTest::ToggleCheck, ViewSettingsPage::kTexturesId,
         start & ~CCameraObject::ShowTextures},
        {"Shadows", kBox, &CommonPropertyBarTest::ToggleCheck, ViewSettingsPage::kShadowsId,
         kBox | CCameraObject::ShowShadows},
        // Hidden in this bar: the camera keeps its motion blur and paths, set or clear.
        {"Box, no blur", CCameraObject::DefaultFlags, &CommonPropertyBarTest::PressRadio, ViewSettingsPage::kBoxId,
         (CCameraObject::DefaultFlags & ~0xFFu) | kBox},
    };
    EXPECT_FALSE(Control(ViewSettingsPage::kMotionBlurId)->IsShown());
    EXPECT_FALSE(Control(ViewSettingsPage::kAnimationPathsId)->IsShown());
    m_camera.SetCameraFlags(start);
    m_bar->SetCamera(&m_camera);
    const wxImage shot = test::CaptureWindow(*m_bar, "common-bar-view.png");
    EXPECT_EQ(shot.GetSize(), m_bar->GetSize());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_camera.SetCameraFlags(c.flags);
        // Giving the same camera again reloads the controls. Without it the page would still show
        // the previous case's flags and the action would start from the wrong state.
        ASSERT_EQ(m_bar->SetCamera(&m_camera), 1);
        EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled());
        (this->*c.act)(c.id);
        EXPECT_TRUE(m_bar->GetViewPage()->IsModified());
        EXPECT_TRUE(m_bar->GetApplyButton()->IsEnabled());
        m_bar->ApplyChanges();
        EXPECT_EQ(m_camera.GetCameraFlags(), c.expected);
        EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled());
    }
}

TEST_F(CommonPropertyBarTest, PlaneDepthStepsByATenthWithTwoDecimalsAndBothModesAgree)
{
    MakeBar();
    m_bar->SetCamera(&m_camera);
    auto* depth = static_cast<wxTextCtrl*>(Control(ViewSettingsPage::kPlaneDepthId));
    auto* spin = static_cast<wxSpinButton*>(Control(ViewSettingsPage::kPlaneDepthSpinId));
    EXPECT_EQ(depth->GetValue(), "1.50");
    // The spin counts in tenths, so 1.50 is position 15 and one step up is 16.
    EXPECT_EQ(spin->GetValue(), 15);
    EXPECT_FALSE(m_bar->GetViewPage()->IsModified()) << "loading marks nothing";

    // One step of the spin: 0.1 more, shown with two decimals, all selected.
    depth->SetFocus();
    bars_test::Settle(100);
    // Moving the spin from code sends no event, so the step is passed to its handler below with
    // the same position.
    spin->SetValue(16);
    wxSpinEvent step(wxEVT_SPIN_UP, ViewSettingsPage::kPlaneDepthSpinId);
    step.SetPosition(16);
    step.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(step);
    EXPECT_EQ(depth->GetValue(), "1.60");
    long from = 0, to = 0;
    depth->GetSelection(&from, &to);
    // Four is the whole length of "1.60".
    EXPECT_EQ(to - from, 4);
    EXPECT_TRUE(m_bar->GetViewPage()->IsModified());
    m_bar->ApplyChanges();
    EXPECT_DOUBLE_EQ(m_scene.GetShadowPlaneDistance(), 1.6);

    // The animation bar's page (mode 1) shares the working copies: it shows the same
    // values, and its motion-blur and path boxes.
    m_camera.SetCameraFlags(CCameraObject::DefaultFlags | kBlur);
    m_bar->SetCamera(&m_camera);
    // This bar is never given the camera. What its page shows can only come from the working
    // copies that m_bar loaded just before.
    PropertyBar* other = new CommonPropertyBar(CommonPropertyBar::kCaptionId, m_frame, 0);
    // Not owned by the bar: wx deletes its window with the bar.
    auto& animationPage = *new ViewSettingsPage(1);
    other->AddPage(&animationPage);
    // The bar's own View and Background pages give way to the added one.
    other->HidePage(0);
    // Index 0 again, because hiding the first page moves the next one down into its place. After
    // both calls the added page is page 0.
    other->HidePage(0);
    ASSERT_TRUE(other->Create(m_frame, 0x4100, 59453));
    ASSERT_TRUE(other->SetActivePage(0));
    EXPECT_EQ(other->GetActivePage(), &animationPage);
    EXPECT_EQ(static_cast<wxTextCtrl*>(animationPage.FindWindow(ViewSettingsPage::kPlaneDepthId))->GetValue(),
              depth->GetValue());
    for (int id : {ViewSettingsPage::kRenderId, ViewSettingsPage::kBoxId})
        EXPECT_EQ(static_cast<wxRadioButton*>(animationPage.FindWindow(id))->GetValue(),
                  static_cast<wxRadioButton*>(Control(id))->GetValue());
    for (int id : {ViewSettingsPage::kDoubleBufferId, ViewSettingsPage::kShadowsId, ViewSettingsPage::kMotionBlurId}) {
        EXPECT_EQ(static_cast<wxCheckBox*>(animationPage.FindWindow(id))->GetValue(),
                  static_cast<wxCheckBox*>(Control(id))->GetValue());
    }
    EXPECT_TRUE(animationPage.FindWindow(ViewSettingsPage::kMotionBlurId)->IsShown());
    EXPECT_TRUE(static_cast<wxCheckBox*>(animationPage.FindWindow(ViewSettingsPage::kMotionBlurId))->GetValue());
    other->Destroy();
}

TEST_F(CommonPropertyBarTest, APlaneDepthBeyondTheSpinIsRefusedAtTheFieldAndNotApplied)
{
    MakeBar();
    m_bar->SetCamera(&m_camera);
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return int(wxOK);
    });
    auto* depth = static_cast<wxTextCtrl*>(Control(ViewSettingsPage::kPlaneDepthId));
    // The limits themselves are allowed, as 1000 shows. A refused value leaves the scene at the
    // 1.5 it had, and the message appears once.
    const struct {
        const char* typed;
        double applied; // the scene's distance after Apply
        bool refused;
    } cases[] = {{"1e30", 1.5, true}, {"-99999", 1.5, true}, {"-2.5", -2.5, false}, {"1000", 1000.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        depth->SetValue(c.typed);
        // Cleared after the text is set, so that only messages raised by Apply are counted.
        messages.clear();
        m_bar->ApplyChanges();
        EXPECT_DOUBLE_EQ(m_scene.GetShadowPlaneDistance(), c.applied);
        ASSERT_EQ(messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(messages[0], "The plane depth must be a number from -1000 to 1000.");
        }
        // Puts the scene back to 1.5, so each case starts from the same distance whatever the one
        // before applied.
        depth->SetValue("1.5");
        m_bar->ApplyChanges();
    }
}

TEST_F(CommonPropertyBarTest, ApplyTakesOneCameraSnapshotThenCommits)
{
    MakeBar();
    m_bar->SetCamera(&m_camera);
    const std::uint32_t before = m_camera.GetCameraFlags();
    PressRadio(ViewSettingsPage::kBoxId);
    m_bar->ApplyChanges();
    EXPECT_EQ(m_camera.GetDrawingMode(), kBox);
    // The snapshot was taken before the commit, and there is only one.
    EXPECT_EQ(m_camera.RestoreFromUndo(), 1);
    EXPECT_EQ(m_camera.GetCameraFlags(), before);
    EXPECT_EQ(m_camera.RestoreFromUndo(), 0);
    // After undo the bar reloads the View page from the camera.
    m_bar->RefreshPages();
    // The camera started in the mode behind the Render button, so the restored flags must move the
    // choice back there from Box.
    EXPECT_TRUE(static_cast<wxRadioButton*>(Control(ViewSettingsPage::kRenderId))->GetValue());
    EXPECT_FALSE(static_cast<wxRadioButton*>(Control(ViewSettingsPage::kBoxId))->GetValue());
}

TEST_F(CommonPropertyBarTest, QuestionBeforeTheSelectionChanges)
{
    MakeBar();
    m_bar->SetCamera(&m_camera);
    std::vector<std::string> asked;
    // Captured by reference, so changing it later changes the reply without installing another
    // answerer.
    long answer = wxYES;
    SetMessageBoxAnswerer([&](const std::string& text, long style) {
        asked.push_back(text);
        EXPECT_TRUE(style & wxYES_NO);
        return static_cast<int>(answer);
    });
    // Nothing modified: nothing asked.
    EXPECT_EQ(m_bar->QueryApplyChanges(), 0);
    EXPECT_TRUE(asked.empty());

    // Yes: applied before the call returns.
    PressRadio(ViewSettingsPage::kBoxId);
    // Yes sends the Apply Now command to the frame, whose handler runs ApplyChanges. The call
    // returns 1, and m_applyNow shows that the change went through the owner and not straight from
    // the bar.
    EXPECT_EQ(m_bar->QueryApplyChanges(), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, 38), "The current view or scene has changed.");
    EXPECT_EQ(m_applyNow, 1);
    EXPECT_EQ(m_camera.GetDrawingMode(), kBox);
    EXPECT_FALSE(m_bar->GetViewPage()->IsModified());

    // No: the flags are cleared, the edit stays in the controls, the camera is unchanged.
    answer = wxNO;
    PressRadio(ViewSettingsPage::kOutlineId);
    // A declined question returns 0, the same as when there was nothing to ask, so the caller
    // cannot tell the two apart by the result. The size of asked does.
    EXPECT_EQ(m_bar->QueryApplyChanges(), 0);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(m_applyNow, 1);
    EXPECT_FALSE(m_bar->GetViewPage()->IsModified());
    EXPECT_FALSE(m_bar->GetApplyButton()->IsEnabled());
    EXPECT_EQ(m_camera.GetDrawingMode(), kBox);
    EXPECT_TRUE(static_cast<wxRadioButton*>(Control(ViewSettingsPage::kOutlineId))->GetValue());
}

TEST_F(CommonPropertyBarTest, WithoutACameraTheViewPageIsBlankAndDisabled)
{
    MakeBar();
    // Without a text selected the bar has only these two pages.
    EXPECT_EQ(m_bar->GetTabControl()->GetTabCount(), 2);
    EXPECT_EQ(m_bar->GetTabControl()->GetTab(0).m_caption, "View");
    EXPECT_EQ(m_bar->GetTabControl()->GetTab(1).m_caption, "Background");
    EXPECT_FALSE(Control(ViewSettingsPage::kBoxId)->IsEnabled());
    EXPECT_EQ(m_bar->SetCamera(nullptr), 0);
    m_bar->SetCamera(&m_camera);
    EXPECT_TRUE(Control(ViewSettingsPage::kBoxId)->IsEnabled());
    EXPECT_EQ(static_cast<wxTextCtrl*>(Control(ViewSettingsPage::kPlaneDepthId))->GetValue(), "1.50");
    m_bar->DetachAll();
    EXPECT_EQ(m_bar->GetCamera(), nullptr);
    // Detaching brings back the state from before the first camera: controls disabled and the
    // depth field empty, not left at 1.50.
    EXPECT_FALSE(Control(ViewSettingsPage::kBoxId)->IsEnabled());
    EXPECT_EQ(static_cast<wxTextCtrl*>(Control(ViewSettingsPage::kPlaneDepthId))->GetValue(), "");
    // Detached, edits write nothing and commit nothing.
    EXPECT_EQ(m_bar->GetViewPage()->CommitToObject(), 0);
}

} // namespace
