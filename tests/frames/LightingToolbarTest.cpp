// The lighting tool bar in the program's main window: its buttons' states follow the
// scene and the selected light, every change reaches the document (modified, picture
// stale, views redrawn) and undo takes it back, the locks of the ball, the ambient well
// taking a dropped colour, and the layout of the ball in small client areas.
#include "frames/DocumentFramesFixture.h"

#include "controls/CLightingBall.h"
#include "bars/LightingToolbar.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/ColorDragData.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImageButton.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "scene/CLightObject.h"
#include "views/CKorvaneView.h"

#include <wx/frame.h>

#include <functional>

namespace framestest {
namespace {

// Every test starts from a new document with the bar already attached to it. A change is tested in
// a fixed order: MarkClean sets the baseline, a press or drop makes the change,
// ExpectDocumentChanged compares with the baseline, and Undo follows.
class LightingTools : public DocumentFramesFixture {
protected:
    void SetUp() override
    {
        DocumentFramesFixture::SetUp();
        // A fatal failure or skip in the base SetUp returns only from that function, so it has to
        // be checked here before its results are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_doc = NewDocument();
        ASSERT_NE(m_doc, nullptr);
        m_bar = m_main->GetLightingBar();
        ASSERT_NE(m_bar, nullptr);
        // The bar must already show this document's camera, or the presses below would not act on
        // the scene under test.
        ASSERT_EQ(m_bar->GetCamera(), m_doc->GetCamera());
        m_scene = m_doc->GetScene();
    }

    // A press and release of a bar button, as the mouse makes them.
    void Press(int command)
    {
        // A failed ASSERT here leaves only Press, and the calling test runs on, so callers still
        // check the outcome themselves.
        CImageButton* button = m_bar->GetButton(command);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsEnabled()) << command;
        // Both events go straight to the button's handler at the same point, so the real pointer
        // plays no part. ProcessEvent runs the handlers before it returns, which lets callers read
        // the new state straight after Press.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.m_x = 4;
            event.m_y = 4;
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            event.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(event);
        }
    }
    bool Enabled(int command) const { return m_bar->GetButton(command)->IsEnabled(); }
    int Pressed(int command) const { return m_bar->GetButton(command)->GetCheck(); }

    // The document as it is after being saved: unmodified, its picture current.
    void MarkClean()
    {
        // The order matters: the flags are cleared first, then Settle lets outstanding redraws
        // finish, and only then is the render count taken. Counted earlier, a late redraw from the
        // previous step would pass for one caused by the next change.
        m_doc->SetModifiedFlag(false);
        m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kPreviewStale);
        Settle();
        m_renders = EditViewRenders();
    }
    unsigned long EditViewRenders() const
    {
        // With no such view the count stays 0, and ExpectDocumentChanged then fails because 0 is
        // not greater than 0.
        auto* view = dynamic_cast<CKorvaneView*>(m_doc->GetEditView());
        return view ? view->GetRenderCount() : 0;
    }
    // The change reached the document: modified, picture stale, the scene editor drawn
    // again.
    void ExpectDocumentChanged(const char* what)
    {
        // Redraws come through the event loop, so the render count is compared only after it has
        // run.
        Settle();
        EXPECT_TRUE(m_doc->IsModified()) << what;
        EXPECT_TRUE(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale) << what;
        EXPECT_GT(EditViewRenders(), m_renders) << what;
    }
    int LightsInUse() const
    {
        // The scene's list also holds lights that are not in use, so its length alone would not
        // give this number.
        int n = 0;
        for (int i = 0; i < m_scene->GetLightCount(); ++i)
            n += m_scene->GetLightByIndex(i)->IsInUse() ? 1 : 0;
        return n;
    }

    CKorvaneDoc* m_doc = nullptr;
    LightingToolbar* m_bar = nullptr;
    CSceneObject* m_scene = nullptr;
    // The render count at the last MarkClean; ExpectDocumentChanged needs a strictly higher one.
    unsigned long m_renders = 0;
};

TEST_F(LightingTools, AddingAndRemovingLightsFollowTheSceneAndUndoTakesThemBack)
{
    EXPECT_TRUE(m_bar->AreControlsEnabled());
    EXPECT_EQ(m_bar->GetSelectedLight(), nullptr);
    EXPECT_FALSE(Enabled(LightingToolbar::ID_REMOVE_LIGHT));
    EXPECT_FALSE(Enabled(LightingToolbar::ID_LIGHT_SWITCH));
    EXPECT_FALSE(Enabled(LightingToolbar::ID_SHADOW_LIGHT));
    EXPECT_FALSE(m_bar->GetLightColorSwatch()->m_flags & CColorSwatchWnd::holdsColor);

    const int before = LightsInUse();
    // At least one light must be free, so that the loop runs and leaves a selected light for the
    // removal below. Starting from 3 lights, for example, it presses the button five times.
    ASSERT_LT(before, 8);
    while (LightsInUse() < 8) {
        MarkClean();
        Press(LightingToolbar::ID_ADD_LIGHT);
        ExpectDocumentChanged("add light");
        auto* added = dynamic_cast<CLightObject*>(m_bar->GetSelectedLight());
        ASSERT_NE(added, nullptr);
        EXPECT_TRUE(added->IsInUse());
        EXPECT_TRUE(added->IsSelected());
        EXPECT_TRUE(m_bar->GetLightColorSwatch()->m_flags & CColorSwatchWnd::holdsColor);
        EXPECT_TRUE(m_bar->GetLightColorSwatch()->m_flags & CColorSwatchWnd::editOnDoubleClick);
    }
    EXPECT_FALSE(Enabled(LightingToolbar::ID_ADD_LIGHT)) << "all eight lights are in use";

    // Removing the selected light: nothing selected, the swatch empty, the light's
    // commands disabled.
    C3DObject* removed = m_bar->GetSelectedLight();
    MarkClean();
    Press(LightingToolbar::ID_REMOVE_LIGHT);
    ExpectDocumentChanged("remove light");
    EXPECT_EQ(LightsInUse(), 7);
    EXPECT_EQ(m_bar->GetSelectedLight(), nullptr);
    // The bar and its ball each report a selection, and both must have let go of the removed
    // light.
    EXPECT_EQ(m_bar->GetBall()->GetSelectedLight(), nullptr);
    EXPECT_FALSE(m_bar->GetLightColorSwatch()->m_flags & CColorSwatchWnd::holdsColor);
    EXPECT_FALSE(Enabled(LightingToolbar::ID_LIGHT_SWITCH));
    EXPECT_FALSE(Enabled(LightingToolbar::ID_SHADOW_LIGHT));
    EXPECT_FALSE(Enabled(LightingToolbar::ID_REMOVE_LIGHT));
    EXPECT_TRUE(Enabled(LightingToolbar::ID_ADD_LIGHT));

    // Undo brings the removed light back, then takes the added ones out again.
    m_doc->Undo();
    // Removal only takes the light out of use; the object lives on, so the pointer fetched before
    // the press still serves after the undo.
    EXPECT_TRUE(static_cast<CLightObject*>(removed)->IsInUse());
    EXPECT_EQ(LightsInUse(), 8);
    // Each undo takes out one added light. The check for an empty stack ends the loop if the steps
    // run out early, and the comparison after it then shows the shortfall.
    while (LightsInUse() > before && !m_doc->GetUndoStack()->IsEmpty())
        m_doc->Undo();
    EXPECT_EQ(LightsInUse(), before);
}

TEST_F(LightingTools, TogglesChangeTheSceneOrTheSelectedLightAndUndoRestoresThem)
{
    CLightObject* light = nullptr;
    for (int i = 0; i < m_scene->GetLightCount() && !light; ++i)
        if (m_scene->GetLightByIndex(i)->IsInUse())
            light = m_scene->GetLightByIndex(i);
    ASSERT_NE(light, nullptr);
    // The switch and shadow buttons are disabled without a selected light, and Press refuses a
    // disabled button.
    m_bar->SelectLight(light);
    EXPECT_TRUE(light->IsSelected());
    EXPECT_TRUE(m_bar->GetLightColorSwatch()->m_flags & CColorSwatchWnd::holdsColor);

    // Each state function reads the light or the scene, not the button, so the button's look and
    // the value behind it are checked separately. The first two rows act on the selected light,
    // the last two on the scene.
    struct Toggle {
        int command;
        std::function<bool()> state;
        const char* what;
    } toggles[] = {
        {LightingToolbar::ID_LIGHT_SWITCH, [&] { return light->IsActive() != 0; }, "light switch"},
        {LightingToolbar::ID_SHADOW_LIGHT, [&] { return (light->GetFlags() & C3DObject::ShadowObject) != 0; },
         "shadow light"},
        {LightingToolbar::ID_ROTATE_WITH_SCENE, [&] { return m_scene->ShouldRotateLightsWithScene() != 0; },
         "rotate with scene"},
        {LightingToolbar::ID_VIEWER_POSITION, [&] { return m_scene->IsLightingLocalViewer() != 0; },
         "viewer position"},
    };
    // Everything is compared with the starting value, so no default is assumed: a toggle that
    // starts off must show 0, then 1 after the press, then 0 again after the undo.
    for (const Toggle& toggle : toggles) {
        const bool was = toggle.state();
        EXPECT_EQ(Pressed(toggle.command), was ? 1 : 0) << toggle.what;
        MarkClean();
        Press(toggle.command);
        EXPECT_NE(toggle.state(), was) << toggle.what;
        EXPECT_EQ(Pressed(toggle.command), was ? 0 : 1) << toggle.what;
        ExpectDocumentChanged(toggle.what);
        m_doc->Undo();
        Settle();
        EXPECT_EQ(toggle.state(), was) << toggle.what << " after undo";
        EXPECT_EQ(Pressed(toggle.command), was ? 1 : 0) << toggle.what << " after undo";
    }

    // The swatch's colour, edited or dropped, becomes the light's.
    const float greenBefore = light->GetColors().GetDiffuseColor().GetGreen();
    // Pure red sets green to 0. Had green been 0 from the start, its return after the undo would
    // prove nothing.
    ASSERT_GT(greenBefore, 0.0f);
    CNamedColor red;
    // COLORREF keeps red in its lowest byte, so 0x0000FF is pure red, not blue.
    red = COLORREF(0x0000FF);
    MarkClean();
    ASSERT_TRUE(m_bar->GetLightColorSwatch()->DropPayload(ColorDragFormat(), StoreColorPayload(red)));
    EXPECT_NEAR(light->GetColors().GetDiffuseColor().GetRed(), 1.0f, 1e-6);
    EXPECT_NEAR(light->GetColors().GetDiffuseColor().GetGreen(), 0.0f, 1e-6);
    ExpectDocumentChanged("light colour");
    m_doc->Undo();
    EXPECT_FLOAT_EQ(light->GetColors().GetDiffuseColor().GetGreen(), greenBefore);
}

TEST_F(LightingTools, AColourDroppedOnTheAmbientWellLightsTheSceneUntilUndone)
{
    const CColor before = m_scene->GetGlobalAmbientColor();
    RGBAColorButton* well = m_bar->GetAmbientWell();
    EXPECT_TRUE(well->IsEnabled());
    // The well counts in percent and the scene from 0 to 1, so an ambient red of 0.2 reads as 20.
    EXPECT_NEAR(well->GetRedPercent(), before.GetRed() * 100.0f, 0.01f) << "the well shows the scene's ambient";
    CNamedColor named;
    named = COLORREF(0x00FF8000); // red 0, green 128, blue 255
    MarkClean();
    ASSERT_TRUE(well->DropPayload(ColorDragFormat(), StoreColorPayload(named)));
    const CColor after = m_scene->GetGlobalAmbientColor();
    EXPECT_NEAR(after.GetRed(), 0.0f, 0.01f);
    // 128 / 255 is about 0.502. One step of an eight-bit channel is about 0.004, so the tolerance
    // allows for rounding but not for a wrong channel.
    EXPECT_NEAR(after.GetGreen(), 128.0f / 255.0f, 0.01f);
    EXPECT_NEAR(after.GetBlue(), 1.0f, 0.01f);
    ExpectDocumentChanged("ambient colour");
    m_doc->Undo();
    Settle();
    EXPECT_FLOAT_EQ(m_scene->GetGlobalAmbientColor().GetBlue(), before.GetBlue());
    EXPECT_NEAR(well->GetBluePercent(), before.GetBlue() * 100.0f, 0.01f) << "the well follows the undo";

    // Closing the document detaches the bar: everything disabled, the well black.
    m_doc->SetModifiedFlag(false);
    ASSERT_TRUE(m_manager->CloseDocument(m_doc, true));
    // The document and its scene are not touched after the close; what follows reads only the bar,
    // its ball and the well, which outlive the document.
    m_doc = nullptr;
    Settle();
    EXPECT_EQ(m_bar->GetCamera(), nullptr);
    EXPECT_FALSE(m_bar->AreControlsEnabled());
    EXPECT_FALSE(m_bar->GetBall()->IsEnabled());
    EXPECT_FALSE(well->IsEnabled());
    // Percentages are not negative, so a sum of 0 means each of the three is 0. Alpha stays at
    // 100, which makes the well opaque black.
    EXPECT_EQ(well->GetRedPercent() + well->GetGreenPercent() + well->GetBluePercent(), 0.0f);
    EXPECT_EQ(well->GetAlphaPercent(), 100.0f);
}

TEST_F(LightingTools, LocksPressAsATable)
{
    CLightingBall* ball = m_bar->GetBall();
    struct Case {
        int lock;    // the lock before
        int command; // pressed
        int after;   // the lock after
    } cases[] = {
        {CDirectionBall::DragFree, LightingToolbar::ID_LOCK_HORIZONTAL, CDirectionBall::DragHorizontal},
        {CDirectionBall::DragHorizontal, LightingToolbar::ID_LOCK_VERTICAL, CDirectionBall::DragVertical},
        {CDirectionBall::DragVertical, LightingToolbar::ID_LOCK_VERTICAL, CDirectionBall::DragFree},
        {CDirectionBall::DragFree, LightingToolbar::ID_LOCK_SPIN, CDirectionBall::DragSpin},
        {CDirectionBall::DragSpin, LightingToolbar::ID_LOCK_HORIZONTAL, CDirectionBall::DragHorizontal},
        {CDirectionBall::DragHorizontal, LightingToolbar::ID_LOCK_HORIZONTAL, CDirectionBall::DragFree},
    };
    for (const Case& c : cases) {
        // The lock is set on the ball directly, which makes each row independent of the one
        // before. The buttons are then brought in line with it before the press. Pressing the lock
        // already held frees the ball, and pressing another one replaces it.
        ball->m_lockMode = c.lock;
        m_bar->UpdateCommandStates();
        Press(c.command);
        EXPECT_EQ(ball->m_lockMode, c.after) << c.command;
        EXPECT_EQ(Pressed(LightingToolbar::ID_LOCK_HORIZONTAL), c.after == CDirectionBall::DragHorizontal);
        EXPECT_EQ(Pressed(LightingToolbar::ID_LOCK_VERTICAL), c.after == CDirectionBall::DragVertical);
        EXPECT_EQ(Pressed(LightingToolbar::ID_LOCK_SPIN), c.after == CDirectionBall::DragSpin);
    }
}

TEST_F(LightingTools, TheBallFillsTheClientAreaAboveTheControlStrip)
{
    // All six rows fit one rule: the smaller of width less 10 and height less 86, but at least
    // 138. For 180 x 400 that is min(170, 314) = 170; for 300 x 150 it is min(290, 64) = 64,
    // raised to 138.
    struct Case {
        int width, height, side;
    } cases[] = {
        {300, 150, 138}, {224, 224, 138}, {180, 400, 170}, {200, 260, 174}, {400, 400, 314}, {500, 300, 214},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LightingToolbar::BallSideFor(c.width, c.height), c.side) << c.width << " x " << c.height;

    // A bar of its own, its client area 150 pixels high: a ball of side 138 - 5, the
    // controls in three rows below it.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Lighting Tools");
    auto* bar = new LightingToolbar;
    ASSERT_TRUE(bar->Create(frame, 150, 0, 59428));
    frame->SetClientSize(300, 150);
    frame->Show();
    Settle();
    bar->SetSize(0, 0, 300, 150);
    Settle();
    EXPECT_EQ(bar->GetBall()->GetSize(), wxSize(133, 133));
    // This gives (300 - 138 + 10) / 2 - 2 = 84.
    const int x0 = (300 - 138 + 10) / 2 - 2;
    EXPECT_EQ(bar->GetBall()->GetPosition(), wxPoint(x0, 5));
    // Integer division makes 133 / 2 = 66, so a = 84 + 66 - 36 = 114. The swatch is then expected
    // at x 43, the spin lock at 162 and the ambient well at 191. The rows start at 143, 5 below
    // the ball's bottom edge at 138, and follow 22 apart, the height of a button.
    const int a = x0 + 133 / 2 - 36;
    EXPECT_EQ(bar->GetLightColorSwatch()->GetPosition(), wxPoint(a - 71, 143));
    EXPECT_EQ(bar->GetButton(LightingToolbar::ID_LOCK_SPIN)->GetPosition(), wxPoint(a + 48, 143));
    EXPECT_EQ(bar->GetAmbientWell()->GetPosition(), wxPoint(a + 77, 143));
    EXPECT_EQ(bar->GetButton(LightingToolbar::ID_SHADOW_LIGHT)->GetPosition(), wxPoint(a + 48, 165));
    EXPECT_EQ(bar->GetButton(LightingToolbar::ID_LIGHT_SWITCH)->GetPosition(), wxPoint(a + 48, 187));
    EXPECT_EQ(bar->GetButton(LightingToolbar::ID_ADD_LIGHT)->GetSize(), wxSize(24, 22));
    // Destroying a frame is put off until the event loop runs, so Settle is needed for the frame
    // and its child bar to be gone before the test ends.
    frame->Destroy();
    Settle();
}

} // namespace
} // namespace framestest
