// The animation editor's property bar and its pages: the tabs that follow the selected
// animation, the questions before edits are left, and the pages' fields.
#include "properties/CAnimationPropertyBar.h"
#include "properties/CAnimationSettingsPage.h"
#include "controls/CRotationBall.h"
#include "properties/CRotationSettingsPage.h"
#include "properties/CTranslationSettingsPage.h"
#include "bars/TabControl.h"
#include "properties/ViewSettingsPage.h"
#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/WxSuiteTest.h"

#include "animation/CAnimationParameters.h"
#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "scene/CCameraObject.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks that the property bar swaps its tabs with the selected animation, asks before modified
// pages are left, and converts and limits what is typed. The fixture fills a scene, camera,
// parameters and an object with a rotation and a path, shows the bar in a frame and hands it
// pointers to them. Tests change a page through posted events or the real pointer, then compare
// the fields, the recorded questions and the animations themselves. Pages edit a static working
// copy, so an animation changes when the bar applies. The bar must let go of the fixture's members
// before they are destroyed.
class AnimationPropertyBarTest : public test::WxSuiteTest {
protected:
    // Builds from the inside out: the data first, then the frame with its handler, then the bar,
    // which is given its pointers once its window exists. The message box answerer comes last,
    // after the bar has been filled.
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        m_camera.AttachScene(&m_scene);
        m_parameters.SetFrameRate(5);
        m_parameters.SetTotalTime(10.0);
        // Seven is a recognisable rate: AnimationPageFields expects it in the decay field, and
        // again after blur has been switched off, applied and switched on.
        m_parameters.SetMotionBlurDecayRate(7);
        // Both are handed to the object's animation set and not deleted by the fixture; the
        // members only remember them for the tests.
        m_rotation = new CRotationAnimation;
        m_translation = new CTranslationAnimation;
        m_object.GetAnimationSet().AddAnimation(m_rotation);
        m_object.GetAnimationSet().AddAnimation(m_translation);
        m_frame = new wxFrame(nullptr, wxID_ANY, "animation bar", wxPoint(10, 10), wxSize(500, 700));
        // A wxFrame stretches an only child over its whole client area. This small panel is a
        // second child, so the bar keeps a size of its own.
        new wxPanel(m_frame, wxID_ANY, wxPoint(480, 0), wxSize(10, 10));
        // Apply Now ends in the owner, which applies the bar as the document does.
        m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent&) {
            ++m_applyNow;
            // The handler captures the fixture, not the bar, and reads m_bar when the command
            // arrives. That is why it can be bound before the bar is created.
            m_bar->ApplyChanges();
        }, PropertyBar::kApplyId);
        m_bar = new CAnimationPropertyBar(CAnimationPropertyBar::kCaptionId, m_frame, 0);
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59453));
        m_frame->Show();
        // The result is not checked, so a bar that is slow to appear does not fail the setup here;
        // tests that need the real pointer wait again for their own control.
        test::PumpUntil([&] { return m_bar->IsShownOnScreen(); });
        m_bar->SetCamera(&m_camera);
        m_bar->SetObject(&m_object);
        m_bar->SetAnimationParameters(&m_parameters);
        SetMessageBoxAnswerer([this](const std::string& text, long) {
            // Keeps the text up to its first line break. A text without one is kept whole, because
            // find then returns npos and substr takes everything.
            m_questions.push_back(text.substr(0, text.find('\n')));
            // m_answer is read at the time of the question, so a test can change its answer
            // between two questions.
            return m_answer;
        });
    }
    // Once the answerer is removed, a question raised by the clears below would no longer get
    // m_answer. The bar then drops its pointers while their targets still live, and the frame is
    // destroyed last. m_bar is null if setup stopped before creating it.
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        if (m_bar) {
            m_bar->ClearAnimation();
            m_bar->ClearCamera();
            m_bar->ClearObject();
            m_bar->ClearAnimationParameters();
        }
        DestroyAndWait(m_frame);
    }
    // Captions in page order, so a comparison checks both which tabs are there and how they are
    // arranged.
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (int i = 0; i < m_bar->GetPageCount(); ++i)
            tabs.push_back(m_bar->GetPage(i)->GetCaption());
        return tabs;
    }
    // Makes a page current, and so its controls.
    void Activate(PropertyPage* page) { ASSERT_TRUE(m_bar->SetActivePage(m_bar->GetPageIndex(page))); }
    // Sends the event straight to the window's handler, so that what a field does on being left
    // runs without the real focus moving. Tests call it after SetValue, for example to have a
    // typed 2.55 carried over to the spin.
    static void KillFocus(wxWindow* window)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // Sends the command event a user's click would cause, without using the pointer.
    static void Click(wxWindow* window, wxEventType type)
    {
        // Processing an event by hand does not change the control, so a check box is toggled
        // first; a handler that asks the box then sees the new state.
        if (auto* check = dynamic_cast<wxCheckBox*>(window))
            check->SetValue(!check->GetValue());
        wxCommandEvent click(type, window->GetId());
        click.SetEventObject(window);
        // The event carries the state after the toggle, as one from a real click does.
        if (auto* check = dynamic_cast<wxCheckBox*>(window))
            click.SetInt(check->GetValue());
        window->GetEventHandler()->ProcessEvent(click);
    }
    // The cast is unchecked: the id must belong to a text control of this page, and the result is
    // null if the page has no such window.
    static wxTextCtrl* Edit(PropertyPage* page, int id) { return static_cast<wxTextCtrl*>(page->FindWindow(id)); }
    static wxSpinButton* Spin(PropertyPage* page, int id) { return static_cast<wxSpinButton*>(page->FindWindow(id)); }

    wxFrame* m_frame = nullptr;
    CAnimationPropertyBar* m_bar = nullptr;
    // Declared before the camera that is attached to it. Members are destroyed in reverse order,
    // so the camera goes first and its scene is still there.
    CSceneObject m_scene;
    CCameraObject m_camera;
    CAnimationParameters m_parameters;
    C3DObject m_object;
    CRotationAnimation* m_rotation = nullptr;
    CTranslationAnimation* m_translation = nullptr;
    // Counts Apply Now commands that reach the frame. A direct call of ApplyChanges is not
    // counted, which lets a test tell the two ways apart.
    int m_applyNow = 0;
    // Questions are answered with No unless a test sets something else.
    int m_answer = wxNO;
    // Grows until a test clears it, so a test that expects an exact number clears it just before
    // the step it checks.
    std::vector<std::string> m_questions;
};

using Names = std::vector<std::string>;

// The cases run one after the other on the same bar, so the table also covers the changes between
// them: rotation to path, path to the general tabs, and back again.
TEST_F(AnimationPropertyBarTest, TabsFollowTheSelectedAnimation)
{
    // A local object; the cases after it select something else before it goes out of scope.
    CAnimation other; // neither a rotation nor a path
    struct Case {
        CAnimation* animation;
        int result;
        Names tabs;
    } cases[] = {
        {m_rotation, 1, {"Rotation"}},   {m_translation, 1, {"Path"}}, {&other, 1, {"View", "Animation"}},
        {m_rotation, 1, {"Rotation"}},   {nullptr, 0, {"View", "Animation"}},
    };
    EXPECT_EQ(Tabs(), (Names{"View", "Animation"}));
    for (const Case& c : cases) {
        // A null animation gives 0 as its result, yet the tabs still return to View and Animation.
        EXPECT_EQ(m_bar->SetAnimation(c.animation, &m_object), c.result);
        EXPECT_EQ(Tabs(), c.tabs);
        // The first of the new tabs must also be the active one, so the bar does not stay on a
        // page that has been taken away.
        EXPECT_EQ(m_bar->GetActivePage()->GetCaption(), c.tabs.front());
    }
    EXPECT_TRUE(m_questions.empty());
    // An owner is needed too.
    EXPECT_EQ(m_bar->SetAnimation(m_rotation, nullptr), 0);
}

TEST_F(AnimationPropertyBarTest, LeavingModifiedPagesAsks)
{
    CAnimationSettingsPage* animationPage = m_bar->GetAnimationPage();
    Activate(animationPage);
    // A modified Animation page when a row is chosen: No discards, Yes applies first.
    for (int answer : {wxNO, wxYES}) {
        // The first pass ends with the Rotation tab shown. Selecting nothing brings the Animation
        // page back, and the rate is set to 5 and reloaded, so both passes start alike.
        m_bar->SetAnimation(nullptr, &m_object);
        m_parameters.SetFrameRate(5);
        m_bar->RefreshPages();
        Edit(animationPage, CAnimationSettingsPage::kFrameRateId)->SetValue("12");
        ASSERT_TRUE(animationPage->IsModified());
        m_questions.clear();
        m_applyNow = 0;
        m_answer = answer;
        m_bar->SetAnimation(m_rotation, &m_object);
        ASSERT_EQ(m_questions.size(), 1u);
        EXPECT_EQ(m_questions[0], "The current view or animation parameters");
        // Yes goes through the Apply Now command to the owner, which the counter shows as 1. No
        // sends no command.
        EXPECT_EQ(m_applyNow, answer == wxYES ? 1 : 0);
        // The field holds 12 and the parameters 5: after No the rate is still 5, after Yes it is
        // 12. Either way no page stays modified and the Rotation tab appears.
        EXPECT_EQ(m_parameters.GetFrameRate(), answer == wxYES ? 12u : 5u);
        EXPECT_FALSE(m_bar->IsAnyPageModified());
        EXPECT_EQ(Tabs(), Names{"Rotation"});
    }
    // A modified Rotation page when another row is chosen.
    m_bar->GetRotationPage()->SetModified(true);
    // No field was edited here; the modified flag alone is enough to raise the question.
    m_questions.clear();
    m_answer = wxNO;
    m_bar->SetAnimation(m_translation, &m_object);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0], "The current animation has changed.");
    // No refers to the edits, not to the change of row: the bar still moves on to the path.
    EXPECT_EQ(Tabs(), Names{"Path"});
    // Nothing modified: nothing asked.
    m_questions.clear();
    m_bar->SetAnimation(m_rotation, &m_object);
    EXPECT_TRUE(m_questions.empty());
}

TEST_F(AnimationPropertyBarTest, AnimationPageFields)
{
    // Motion blur is switched on first, so that the decay field is in use and shows its rate.
    m_parameters.SetDoMotionBlur(1);
    m_bar->RefreshPages();
    CAnimationSettingsPage* page = m_bar->GetAnimationPage();
    Activate(page);
    EXPECT_EQ(Edit(page, CAnimationSettingsPage::kRunTimeId)->GetValue(), "10.00");
    // The spin counts tenths of a second, so 10.00 seconds is 100.
    EXPECT_EQ(Spin(page, CAnimationSettingsPage::kRunTimeSpinId)->GetValue(), 100);
    EXPECT_EQ(Edit(page, CAnimationSettingsPage::kDecayId)->GetValue(), "7");

    // The run time's spin follows the field in tenths, truncated.
    Edit(page, CAnimationSettingsPage::kRunTimeId)->SetValue("2.55");
    KillFocus(page->FindWindow(CAnimationSettingsPage::kRunTimeId));
    // 2.55 seconds is 25.5 tenths, and the fraction is dropped.
    EXPECT_EQ(Spin(page, CAnimationSettingsPage::kRunTimeSpinId)->GetValue(), 25);
    // Unticked, the decay field is emptied and disabled; the commit keeps the old rate.
    Click(page->FindWindow(CAnimationSettingsPage::kBlurCheckId), wxEVT_CHECKBOX);
    EXPECT_EQ(Edit(page, CAnimationSettingsPage::kDecayId)->GetValue(), "");
    EXPECT_FALSE(page->FindWindow(CAnimationSettingsPage::kDecayId)->IsEnabled());
    EXPECT_TRUE(page->IsModified());
    // A run time or frame rate beyond its spin's range is refused at its field, and
    // nothing is applied; the frame count follows from both.
    m_questions.clear();
    // The first two cases lie above and below the run time's range, the third above the frame
    // rate's. Each must give exactly one message, which names its own field.
    for (auto [id, typed, message] :
         {std::tuple{CAnimationSettingsPage::kRunTimeId, "2000", "The total run time must be a number from 0 to 1000 seconds."},
          {CAnimationSettingsPage::kRunTimeId, "-3", "The total run time must be a number from 0 to 1000 seconds."},
          {CAnimationSettingsPage::kFrameRateId, "99999999", "The frame rate must be a number from 0 to 200 frames per second."}}) {
        // Remembered so that the valid text can be put back. Otherwise the bad run time would
        // still be there when the frame rate is tried, and two fields would be wrong at once.
        const wxString before = Edit(page, id)->GetValue();
        Edit(page, id)->SetValue(typed);
        EXPECT_EQ(m_bar->ApplyChanges(), 0) << typed;
        ASSERT_EQ(m_questions.size(), 1u) << typed;
        EXPECT_EQ(m_questions[0], message);
        // Still the 10 seconds from the setup, since even the valid 2.55 typed earlier has not
        // been applied.
        EXPECT_EQ(m_parameters.GetTotalTime(), 10.0);
        EXPECT_TRUE(page->IsModified());
        m_questions.clear();
        Edit(page, id)->SetValue(before);
    }
    // The upper limit itself is accepted.
    Edit(page, CAnimationSettingsPage::kRunTimeId)->SetValue("1000");
    m_bar->ApplyChanges();
    EXPECT_TRUE(m_questions.empty());
    EXPECT_EQ(m_parameters.GetTotalTime(), 1000.0);
    // The decay field is empty while blur is off, and applying it must not turn the rate into 0.
    EXPECT_EQ(m_parameters.GetMotionBlurDecayRate(), 7u);
    EXPECT_FALSE(m_parameters.ShouldDoMotionBlur());
    EXPECT_FALSE(page->IsModified());

    // A decay rate is kept within 1 to 100 when the field is left.
    Click(page->FindWindow(CAnimationSettingsPage::kBlurCheckId), wxEVT_CHECKBOX);
    // Ticking the box again fills the field from the kept rate.
    EXPECT_EQ(Edit(page, CAnimationSettingsPage::kDecayId)->GetValue(), "7");
    for (auto [typed, kept] : {std::pair{"0", "1"}, {"500", "100"}, {"40", "40"}}) {
        Edit(page, CAnimationSettingsPage::kDecayId)->SetValue(typed);
        KillFocus(page->FindWindow(CAnimationSettingsPage::kDecayId));
        EXPECT_EQ(Edit(page, CAnimationSettingsPage::kDecayId)->GetValue(), kept);
        // The decay spin counts whole units, so it equals the field, unlike the run time's spin
        // with its tenths.
        EXPECT_EQ(Spin(page, CAnimationSettingsPage::kDecaySpinId)->GetValue(), std::stoi(kept));
    }

    // Without parameters every field is emptied and disabled.
    m_bar->ClearAnimationParameters();
    // Marked by hand, so that the last check proves that activating the page resets the flag.
    page->SetModified(true);
    page->OnSetActive();
    EXPECT_EQ(Edit(page, CAnimationSettingsPage::kRunTimeId)->GetValue(), "");
    EXPECT_FALSE(page->FindWindow(CAnimationSettingsPage::kRunTimeId)->IsEnabled());
    EXPECT_FALSE(page->FindWindow(CAnimationSettingsPage::kReverseId)->IsEnabled());
    EXPECT_FALSE(page->IsModified());
}

SERIAL_TEST_F(AnimationPropertyBarTest, RunTimeSpinWrapsAtItsTopWithRealInput)
{
    CAnimationSettingsPage* page = m_bar->GetAnimationPage();
    Activate(page);
    wxWindow* spin = page->FindWindow(CAnimationSettingsPage::kRunTimeSpinId);
    wxTextCtrl* edit = Edit(page, CAnimationSettingsPage::kRunTimeId);
    edit->SetValue("1000");
    KillFocus(edit);
    // 1000 seconds in tenths is 10000, the top of the spin, so the next step up has to wrap.
    ASSERT_EQ(Spin(page, CAnimationSettingsPage::kRunTimeSpinId)->GetValue(), 10000);
    ASSERT_TRUE(test::PumpUntil([&] { return spin->IsShownOnScreen(); }));
    test::CaptureWindow(*m_frame, "animation_page_spin.png");

    // The spin's up button (GTK puts it on the right half), clicked with the pointer
    // above the middle band that drags, steps past the top and wraps.
    std::vector<int> heard;
    page->Bind(KV_EVT_COMMAND, [&](wxCommandEvent& event) {
        heard.push_back(event.GetInt());
        // Skipping passes the event on, so the page's own handling still takes place while the
        // test listens.
        event.Skip();
    }, CAnimationSettingsPage::kRunTimeSpinId);
    const wxSize size = spin->GetSize();
    wxUIActionSimulator input;
    // Three quarters across and one quarter down: on a spin of 40 by 24 pixels this is the point
    // (30, 6).
    input.MouseMove(spin->ClientToScreen(wxPoint(size.x * 3 / 4, size.y / 4)));
    test::Settle(std::chrono::milliseconds(100));
    input.MouseClick();
    // Both spellings count as unchanged, since the field may hold the typed text or the same
    // number written with two decimals.
    EXPECT_TRUE(test::PumpUntil([&] { return edit->GetValue() != "1000.00" && edit->GetValue() != "1000"; }));
    EXPECT_EQ(edit->GetValue(), "0.00");
    EXPECT_EQ(Spin(page, CAnimationSettingsPage::kRunTimeSpinId)->GetValue(), 0);
    EXPECT_TRUE(page->IsModified());
    // The release came back to the spin, and nothing holds the mouse afterwards.
    EXPECT_TRUE(test::PumpUntil([&] { return !heard.empty() && heard.back() == kNotifyReleased; }));
    EXPECT_EQ(heard.front(), kNotifyPressed);
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    // The edit is left unapplied: the bar's teardown must not stop on question 903.
    page->SetModified(false);
}

// GTK lays the spin's arrows side by side ("-" then "+"): a real click on the centre of
// either arrow steps the revolutions by a tenth and marks the page, as the drag band
// between the arrows is only the few columns where they meet.
SERIAL_TEST_F(AnimationPropertyBarTest, RevolutionsSpinStepsOnTheCentreOfEachArrowWithRealInput)
{
    // Selecting the rotation brings up its page, with the default of one revolution in the field.
    m_bar->SetAnimation(m_rotation, &m_object);
    CRotationSettingsPage* page = m_bar->GetRotationPage();
    ASSERT_TRUE(page->ControlsExist());
    wxWindow* spin = page->FindWindow(CRotationSettingsPage::kRevolutionsSpinId);
    wxTextCtrl* edit = Edit(page, CRotationSettingsPage::kRevolutionsId);
    ASSERT_TRUE(test::PumpUntil([&] { return spin->IsShownOnScreen(); }));
    ASSERT_EQ(edit->GetValue(), "1.00");
    const wxSize size = spin->GetClientSize();
    // The click points below are worked out from the width, so they make sense only in this
    // layout.
    ASSERT_GT(size.x, size.y) << "the arrows lie side by side";
    struct Case {
        int x; // the centre of an arrow
        // The expected texts build on each other: 1.00 goes up to 1.10 and 1.20, and the left
        // arrow then takes it back to 1.10.
        const char* shown;
    } cases[] = {{size.x * 3 / 4, "1.10"}, {size.x * 3 / 4, "1.20"}, {size.x / 4, "1.10"}};
    wxUIActionSimulator input;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Cleared before each click, so that the check below shows what this click did and not an
        // earlier one.
        page->SetModified(false);
        input.MouseMove(spin->ClientToScreen(wxPoint(c.x, size.y / 2)));
        test::Settle(std::chrono::milliseconds(100));
        input.MouseClick();
        EXPECT_TRUE(test::PumpUntil([&] { return edit->GetValue() == c.shown; })) << edit->GetValue();
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(m_bar->FindWindow(PropertyBar::kApplyId)->IsEnabled()) << "Apply follows the modified page";
    }
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    // Leaves nothing modified for the teardown to ask about.
    page->SetModified(false);
}

TEST_F(AnimationPropertyBarTest, RotationPageFieldsAndLocks)
{
    // Set before the page takes the animation over, as the value that must survive the apply
    // further down.
    m_rotation->SetStartTime(0.25);
    m_bar->SetAnimation(m_rotation, &m_object);
    CRotationSettingsPage* page = m_bar->GetRotationPage();
    ASSERT_TRUE(page->ControlsExist());
    EXPECT_EQ(Edit(page, CRotationSettingsPage::kNameId)->GetValue(), "Rotation");
    EXPECT_EQ(Edit(page, CRotationSettingsPage::kRevolutionsId)->GetValue(), "1.00");
    Edit(page, CRotationSettingsPage::kRevolutionsId)->SetValue("2.56");
    KillFocus(page->FindWindow(CRotationSettingsPage::kRevolutionsId));
    // 2.56 revolutions is 25.6 tenths; 25 shows that the fraction is cut off, as rounding would
    // give 26.
    EXPECT_EQ(Spin(page, CRotationSettingsPage::kRevolutionsSpinId)->GetValue(), 25);

    // The locks: a lock, then none on a second click, another lock switching over.
    CRotationBall* ball = page->GetBall();
    struct Case {
        int button;
        int mode;
        int checked; // index of the button shown pressed, -1 for none
    } cases[] = {{190, 3, 0}, {190, 1, -1}, {190, 3, 0}, {191, 2, 1}, {192, 4, 2}, {192, 1, -1}};
    // Each click starts from the state the one before it left. Button 190 sets mode 3, a second
    // click returns to mode 1, which is no lock, and a third sets 3 again. Button 191 then
    // switches directly to mode 2, without passing through 1.
    for (const Case& c : cases) {
        // The buttons are indexed from 0 and their ids start at 190, so 192 is index 2.
        CImageButton* button = page->GetLocks().Button(c.button - 190);
        // Press and release both go directly to the button at a point inside it, which makes a
        // full click without the real pointer.
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetPosition(wxPoint(5, 5));
        button->GetEventHandler()->ProcessEvent(press);
        wxMouseEvent release(wxEVT_LEFT_UP);
        release.SetPosition(wxPoint(5, 5));
        button->GetEventHandler()->ProcessEvent(release);
        EXPECT_EQ(ball->m_lockMode, c.mode) << c.button;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page->GetLocks().Button(i)->GetCheck(), i == c.checked ? 1 : 0) << c.button << " " << i;
    }

    // Apply writes name, revolutions and axis, never the times.
    Edit(page, CRotationSettingsPage::kNameId)->SetValue("Spin");
    // The working copy is changed directly, as an edit in the ball would leave it. The start time
    // is changed as well, to show below that it is not carried over.
    CRotationSettingsPage::WorkingRotation().SetRotationAxis(CVector(1, 0, 0));
    CRotationSettingsPage::WorkingRotation().SetStartTime(0.75);
    EXPECT_EQ(m_bar->ApplyChanges(), 1);
    EXPECT_EQ(m_rotation->GetName(), "Spin");
    // The value applied is the typed 2.56, not the spin's coarser 2.5.
    EXPECT_DOUBLE_EQ(m_rotation->GetNumberOfRevolutions(), 2.56);
    EXPECT_EQ(m_rotation->GetRotationAxis().x, 1.0);
    EXPECT_EQ(m_rotation->GetStartTime(), 0.25);
    EXPECT_FALSE(page->IsModified());

    // The ball takes the run's position only within it.
    EXPECT_EQ(m_bar->SetTimeFraction(0.4), 1);
    EXPECT_EQ(ball->GetTimeFraction(), 0.4);
    // A fraction beyond the run is still answered with 1, but the ball stays at 0.4.
    EXPECT_EQ(m_bar->SetTimeFraction(1.5), 1);
    EXPECT_EQ(ball->GetTimeFraction(), 0.4);
}

TEST_F(AnimationPropertyBarTest, PathPageFields)
{
    m_bar->SetAnimation(m_translation, &m_object);
    CTranslationSettingsPage* page = m_bar->GetPathPage();
    ASSERT_TRUE(page->ControlsExist());
    EXPECT_EQ(Edit(page, CTranslationSettingsPage::kNameId)->GetValue(), "Path");
    Edit(page, CTranslationSettingsPage::kScaleId)->SetValue("1.5");
    KillFocus(page->FindWindow(CTranslationSettingsPage::kScaleId));
    // The scale's spin counts tenths as well: 1.5 is 15.
    EXPECT_EQ(Spin(page, CTranslationSettingsPage::kScaleSpinId)->GetValue(), 15);
    // Takes the field into the working copy, where the single number becomes the scale on all
    // three axes. The animation itself is checked after ApplyChanges.
    page->OnOK();
    const CVector scale = CTranslationSettingsPage::WorkingTranslation().GetScale();
    EXPECT_EQ(scale.x, 1.5);
    EXPECT_EQ(scale.y, 1.5);
    EXPECT_EQ(scale.z, 1.5);
    Click(page->FindWindow(CTranslationSettingsPage::kReverseId), wxEVT_CHECKBOX);
    EXPECT_TRUE(CTranslationSettingsPage::WorkingTranslation().IsReversePath());
    EXPECT_EQ(m_bar->ApplyChanges(), 1);
    EXPECT_EQ(m_translation->GetScale().y, 1.5);
    EXPECT_TRUE(m_translation->IsReversePath());

    // Clear Rotation with no animation attached still resets the working orientation.
    m_bar->SetAnimation(nullptr, &m_object);
    // Gives the working copy a rotation, so that there is something to clear.
    CTranslationSettingsPage::WorkingTranslation().Rotate(30.0, CVector(0, 0, 1));
    // Reset first, so that the flag checked below can come only from the clear command.
    page->SetModified(false);
    wxCommandEvent clear(wxEVT_BUTTON, CTranslationSettingsPage::kClearRotationId);
    page->GetEventHandler()->ProcessEvent(clear);
    EXPECT_TRUE(page->IsModified());
    const CTransform identity;
    // One element off the diagonal is enough: it is 0 in an identity matrix, and a turn about z
    // changes it.
    EXPECT_EQ(CTranslationSettingsPage::WorkingTranslation().GetTransform()->GetRotationMatrix().m[1],
              identity.GetRotationMatrix().m[1]);
}

TEST_F(AnimationPropertyBarTest, RevolutionsAndScaleBeyondTheirSpinsAreRefusedAtTheField)
{
    struct Case {
        bool rotation;
        const char* typed;
        const char* message; // empty: taken
    };
    // For both fields a value above the range, one below it and one inside it. The accepted -2.5
    // shows that revolutions may be negative, while a scale may not.
    const Case cases[] = {
        {true, "1e30", "The number of revolutions must be a number from -1000 to 1000."},
        {true, "-99999", "The number of revolutions must be a number from -1000 to 1000."},
        {true, "-2.5", ""},
        {false, "99999999999", "The scale must be a number from 0 to 1000."},
        {false, "-1", "The scale must be a number from 0 to 1000."},
        {false, "0.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_bar->SetAnimation(c.rotation ? static_cast<CAnimation*>(m_rotation) : m_translation, &m_object);
        PropertyPage* page = c.rotation ? static_cast<PropertyPage*>(m_bar->GetRotationPage()) : m_bar->GetPathPage();
        Activate(page);
        const int id = c.rotation ? int(CRotationSettingsPage::kRevolutionsId) : int(CTranslationSettingsPage::kScaleId);
        // The scale is the same on every axis, so x stands for all three.
        const double before = c.rotation ? m_rotation->GetNumberOfRevolutions() : m_translation->GetScale().x;
        Edit(page, id)->SetValue(c.typed);
        m_questions.clear();
        const bool taken = *c.message == '\0';
        EXPECT_EQ(m_bar->ApplyChanges(), taken ? 1 : 0);
        const double after = c.rotation ? m_rotation->GetNumberOfRevolutions() : m_translation->GetScale().x;
        if (taken) {
            EXPECT_TRUE(m_questions.empty());
            // The typed text is converted again for the comparison, so the table needs no separate
            // number.
            EXPECT_DOUBLE_EQ(after, std::atof(c.typed));
        } else {
            ASSERT_EQ(m_questions.size(), 1u);
            EXPECT_EQ(m_questions[0], c.message);
            // Compared exactly, since a refused value must leave the animation untouched.
            EXPECT_EQ(after, before);
            // Replaces the refused text with a valid one and applies it, so that no modified page
            // is left when the next case selects its animation.
            Edit(page, id)->SetValue("1");
            EXPECT_EQ(m_bar->ApplyChanges(), 1);
        }
    }
}

} // namespace
