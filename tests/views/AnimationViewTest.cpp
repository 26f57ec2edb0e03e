// The animation editor's view: playback timed by the frame rate, its rewind and wrap
// rules, reversed stepping, leaving the mode, the orthographic warning, and animation
// sets and materials dropped with hand-made payloads.
#include "views/ViewFixture.h"

#include "program/ProgramGlobals.h"
#include "views/CKVAnimationView.h"
#include "views/RedMaterialViewFixture.h"
#include "views/ViewDropTarget.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "animation/CAnimationSet.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "material/CSurfaceMaterial.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "support/BezierPaths.h"
#include "system/UsableCores.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <map>

namespace {

// The tests share a two-text document and set the run with Run before they play or step. The
// current animation time is a fraction of the whole run, from 0 to 1, so a frame number is that
// fraction times the number of steps.
class AnimationView : public viewstest::ViewFixture {
protected:
    wxClassInfo* ViewClass() const override { return CLASSINFO(CKVAnimationView); }
    // The cast is unchecked. It holds because ViewClass names CKVAnimationView as the class to
    // test; the two must change together.
    CKVAnimationView* View() { return static_cast<CKVAnimationView*>(m_view); }
    CAnimationParameters& Parameters() { return *m_doc->GetAnimationParameters(); }
    // Sets all four playback parameters, so a second call within one test leaves nothing over from
    // the first. Seconds times rate gives the number of steps: 2.0 s at 5 frames a second is 10
    // steps, and one step moves the current time by 0.1.
    void Run(double seconds, unsigned rate, bool cyclic, bool reversed)
    {
        Parameters().SetTotalTime(seconds);
        Parameters().SetFrameRate(rate);
        Parameters().SetCyclicLoopAnimation(cyclic ? 1 : 0);
        Parameters().SetReverseAnimation(reversed ? 1 : 0);
    }
    // The second text moves along a short path over two seconds, with the paths shown.
    void MoveSecondText()
    {
        Run(2.0, 5, false, false);
        const auto path = test::BezierPathThrough({{0, 0}, {0, 2}});
        auto* move = new CTranslationAnimation;
        move->SetPath(path.get());
        move->SetScale(CVector(0.3, 0.3, 0.3));
        m_texts[1]->GetAnimationSet().AddAnimation(move);
        // The path tests would prove nothing with the paths hidden. A fatal assertion returns only
        // from this helper, not from the test that called it, which is why callers wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(m_doc->GetCamera()->ShouldShowAnimations());
    }
};

// A drag offering hand-made payloads.
class HandMadeDrop : public ViewDropData {
public:
    // Keyed by the format's id. A drop left with an empty map offers no format at all, which is
    // how the refusal of foreign data is tested.
    std::map<wxString, std::vector<std::uint8_t>> payloads;
    bool Offers(const wxDataFormat& format) const override { return payloads.count(format.GetId()) != 0; }
    // Hands out a copy and keeps the payload, so one drop can be entered, dragged over and dropped
    // several times. For a format it lacks it returns false and leaves the output untouched.
    bool Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes) override
    {
        const auto found = payloads.find(format.GetId());
        if (found == payloads.end())
            return false;
        *bytes = found->second;
        return true;
    }
};

// Builds a payload by running the callback on a storing archive over a memory file. The reader has
// to take the values in the order the callback wrote them.
std::vector<std::uint8_t> Archive(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        // The inner scope ends the archive's life before the bytes are taken. A CArchive buffers
        // what it is given and flushes when closed or destroyed, so detaching the file earlier
        // could lose the tail of the payload.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    const std::vector<unsigned char> bytes = file.Detach();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

TEST_F(AnimationView, TimerIntervalFollowsTheFrameRate)
{
    // The interval is 1000 divided by the rate in whole milliseconds: 1000 / 5 = 200, and 1000 / 3
    // = 333.3 becomes 333. The second pass also shows that Play reads the rate afresh after a
    // Stop.
    for (const auto& [rate, interval] : {std::pair{5u, 200}, std::pair{3u, 333}}) {
        Run(2.0, rate, false, false);
        View()->Play();
        EXPECT_TRUE(View()->IsPlaying());
        EXPECT_EQ(View()->GetPlayTimer().GetInterval(), interval) << rate << " frames a second";
        EXPECT_TRUE(View()->GetPlayTimer().IsRunning());
        EXPECT_FALSE(Enabled(CKVAnimationView::ID_PLAY));
        EXPECT_TRUE(Enabled(CKVAnimationView::ID_STOP));
        View()->Stop();
        EXPECT_FALSE(View()->GetPlayTimer().IsRunning());
        // Play sets override flags such as FirstFrame; none may outlast playback, or ordinary
        // repaints would go on using them.
        EXPECT_EQ(View()->GetOverrideDrawingFlags(), 0u);
    }
}

TEST_F(AnimationView, PlayRewindsAndWraps)
{
    // Forward, not cyclic, at the last frame (10 of 0..10): starts again from 0.
    Run(2.0, 5, false, false);
    m_doc->SetCurrentAnimationTime(1.0);
    View()->Play();
    // Ten steps have eleven end points, and without a loop both ends are shown, so the count is
    // one more than 2.0 * 5.
    EXPECT_EQ(View()->GetPlayFrameCount(), 11.0);
    EXPECT_EQ(View()->GetPlayFrame(), 0.0);
    EXPECT_EQ(m_doc->GetCurrentAnimationTime(), 0.0);
    EXPECT_NE(View()->GetOverrideDrawingFlags() & CDrawingParameters::FirstFrame, 0u);
    // The timer's handler is called directly, so one call is exactly one step and the test doesn't
    // wait on the clock.
    View()->OnPlayTimer();
    EXPECT_EQ(View()->GetPlayFrame(), 1.0);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 0.1);
    EXPECT_EQ(View()->GetOverrideDrawingFlags() & CDrawingParameters::FirstFrame, 0u) << "later frames accumulate";
    // One tick was made above; nine more reach frame 10. That frame still counts as playing, and
    // only the next tick, which has no frame left to show, stops playback.
    for (int i = 0; i < 9; ++i)
        View()->OnPlayTimer();
    EXPECT_EQ(View()->GetPlayFrame(), 10.0);
    EXPECT_TRUE(View()->IsPlaying());
    View()->OnPlayTimer();
    EXPECT_FALSE(View()->IsPlaying()) << "a non-cyclic animation stops after its last frame";

    // Cyclic: frames 0..9, the last frame continues and wraps to 0.
    Run(2.0, 5, true, false);
    // In a loop the end of the run coincides with its start, so time 1.0 gets no frame of its own
    // and 0.9 is the last one. Play doesn't rewind here as it does without the loop: it begins at
    // frame 9 and lets the tick wrap.
    m_doc->SetCurrentAnimationTime(0.9);
    View()->Play();
    EXPECT_EQ(View()->GetPlayFrameCount(), 10.0);
    EXPECT_EQ(View()->GetPlayFrame(), 9.0);
    View()->OnPlayTimer();
    EXPECT_EQ(View()->GetPlayFrame(), 0.0);
    EXPECT_TRUE(View()->IsPlaying());
    // A cyclic run never ends by itself, so it has to be stopped before the next case changes the
    // parameters.
    View()->Stop();

    // Reversed, not cyclic, at frame 0: from the other end, then backwards.
    Run(2.0, 5, false, true);
    // Played backwards, time 0 is the end of the run, so Play rewinds to frame 10, the mirror of
    // the first case.
    m_doc->SetCurrentAnimationTime(0.0);
    View()->Play();
    EXPECT_EQ(View()->GetPlayFrame(), 10.0);
    View()->OnPlayTimer();
    EXPECT_EQ(View()->GetPlayFrame(), 9.0);
    View()->Stop();
}

// First, last, next and previous follow the direction of play, not the direction of time. Steps
// are compared with EXPECT_DOUBLE_EQ because tenths aren't exact in binary; jumps to an end must
// give exactly 0 or 1.
TEST_F(AnimationView, ReverseSwapsTheFrameCommands)
{
    Run(2.0, 5, false, false);
    m_doc->SetCurrentAnimationTime(0.0);
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_FIRST_FRAME));
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_PREVIOUS_FRAME));
    EXPECT_TRUE(Enabled(CKVAnimationView::ID_LAST_FRAME));
    Command(CKVAnimationView::ID_NEXT_FRAME);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 0.1);
    Command(CKVAnimationView::ID_LAST_FRAME);
    EXPECT_EQ(m_doc->GetCurrentAnimationTime(), 1.0);

    // The time is still 1.0 from the command before. Only the direction changes, which turns the
    // same moment from the last frame into the first.
    Parameters().SetReverseAnimation();
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_FIRST_FRAME)) << "reversed, time 1 is the first frame";
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_PREVIOUS_FRAME));
    EXPECT_TRUE(Enabled(CKVAnimationView::ID_LAST_FRAME));
    EXPECT_TRUE(Enabled(CKVAnimationView::ID_NEXT_FRAME));
    // Sent although the command is disabled here: the time is already at the first frame and must
    // stay there.
    Command(CKVAnimationView::ID_FIRST_FRAME);
    EXPECT_EQ(m_doc->GetCurrentAnimationTime(), 1.0);
    Command(CKVAnimationView::ID_NEXT_FRAME);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 0.9);
    Command(CKVAnimationView::ID_PREVIOUS_FRAME);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 1.0);
    Command(CKVAnimationView::ID_LAST_FRAME);
    EXPECT_EQ(m_doc->GetCurrentAnimationTime(), 0.0) << "reversed, the last frame is at time 0";
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_LAST_FRAME));

    // Key frames of the selected object's animation (0.2 to 0.6).
    auto* rotation = new CRotationAnimation;
    rotation->SetStartTime(0.2);
    rotation->SetEndTime(0.6);
    m_texts[0]->GetAnimationSet().AddAnimation(rotation);
    m_doc->SelectObject(m_texts[0]);
    // Back to forward play, or the next key from 0.4 would be 0.2 instead of 0.6.
    Parameters().ClearReverseAnimation();
    m_doc->SetCurrentAnimationTime(0.4);
    Command(CKVAnimationView::ID_NEXT_KEY_FRAME);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 0.6);
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_NEXT_KEY_FRAME)) << "no key after the last";
    EXPECT_TRUE(Enabled(CKVAnimationView::ID_PREVIOUS_KEY_FRAME));
    // At 0.6 the keys lie only at earlier times. Reversed, 0.2 therefore becomes the next key, and
    // nothing is left for the previous one.
    Parameters().SetReverseAnimation();
    EXPECT_TRUE(Enabled(CKVAnimationView::ID_NEXT_KEY_FRAME)) << "reversed, next goes back";
    EXPECT_FALSE(Enabled(CKVAnimationView::ID_PREVIOUS_KEY_FRAME));
    Command(CKVAnimationView::ID_NEXT_KEY_FRAME);
    EXPECT_DOUBLE_EQ(m_doc->GetCurrentAnimationTime(), 0.2);

    // Time 0.2 is inside the run, so the first and last frame commands would both be available if
    // the view stood still; it is playback that disables them.
    View()->Play();
    for (int id : {CKVAnimationView::ID_FIRST_FRAME, CKVAnimationView::ID_LAST_FRAME, CKVAnimationView::ID_NEXT_KEY_FRAME,
                   CKVAnimationView::ID_ROTATION_ANIMATION})
        EXPECT_FALSE(Enabled(id)) << id << " while playing";
    View()->Stop();
}

TEST_F(AnimationView, LeavingTheModeStopsPlayback)
{
    // Cyclic, so that playback can't have ended on its own before the mode is left.
    Run(2.0, 5, true, false);
    View()->Play();
    ASSERT_TRUE(View()->IsPlaying());
    m_view->Activate(false);
    // The arguments say that the view is being deactivated, that no view takes over, and which
    // view loses the activation.
    View()->OnActivateView(false, nullptr, m_view);
    EXPECT_FALSE(View()->IsPlaying());
}

namespace {

// Answers message boxes without showing them and keeps their texts.
class MessageCatcher : public wxModalDialogHook {
public:
    // Registration lasts as long as the object, so the hook is removed even when a fatal assertion
    // leaves the test early.
    MessageCatcher() { Register(); }
    ~MessageCatcher() override { Unregister(); }
    std::vector<std::string> messages;

protected:
    // wxWidgets calls this before a modal dialog is shown. A result other than wxID_NONE becomes
    // the dialog's answer and keeps it off the screen, so the test never blocks. Dialogs that
    // aren't message boxes are answered too, but leave no text.
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage().utf8_string());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace

TEST_F(AnimationView, OrthographicWarningShowsOncePerArming)
{
    MessageCatcher catcher;
    View()->ShowOrthographicWarning();
    EXPECT_TRUE(catcher.messages.empty()) << "a perspective camera shows nothing";
    Command(CKVEditView::ID_ORTHOGRAPHIC);
    ASSERT_TRUE(m_doc->GetCamera()->IsProjectionOrthographic());
    View()->ShowOrthographicWarning();
    View()->ShowOrthographicWarning();
    ASSERT_EQ(catcher.messages.size(), 1u) << "once, not on every idle pass";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words. The rest of the message is free to change.
    EXPECT_EQ(catcher.messages[0].rfind("Warning: Animation Orthographic", 0), 0u);
    // The camera is already orthographic; choosing the command again still arms the warning, and
    // the count goes from 1 to 2.
    Command(CKVEditView::ID_ORTHOGRAPHIC);
    View()->ShowOrthographicWarning();
    EXPECT_EQ(catcher.messages.size(), 2u) << "the command arms it again";
}

TEST_F(AnimationView, AnimationSetDropsOnObjectsOnly)
{
    CAnimationSet set;
    auto* rotation = new CRotationAnimation;
    rotation->SetStartTime(0.0);
    rotation->SetEndTime(1.0);
    set.AddAnimation(rotation);
    HandMadeDrop drop;
    // The payload is the serialized set followed by two numbers. The casts fix their width at 32
    // bits, which is part of the layout the view reads.
    drop.payloads[AnimationSetDragFormat().GetId()] = Archive([&](CArchive& ar) {
        set.Serialize(ar);
        ar << std::uint32_t(1) << std::uint32_t(1); // add, to the object
    });
    // The run time is filled in by the drop only because it starts at zero, so the check for 2
    // seconds below depends on this.
    ASSERT_EQ(Parameters().GetTotalTime(), 0.0);

    // On the background (the camera): nothing changes.
    EXPECT_EQ(m_view->OnDragEnter(drop, 0, wxPoint(3, 3)), wxDragCopy);
    m_view->OnDrop(drop, wxDragCopy, wxPoint(3, 3));
    EXPECT_EQ(Parameters().GetTotalTime(), 0.0);
    EXPECT_FALSE(m_texts[0]->GetAnimationSet().DoesContainAnimations());
    EXPECT_FALSE(m_texts[1]->GetAnimationSet().DoesContainAnimations());

    const wxPoint point = TextPoint(1);
    EXPECT_EQ(m_view->OnDragOver(drop, 0, point), wxDragCopy);
    EXPECT_EQ(m_view->GetDropHighlight(), m_texts[1]);
    m_view->OnDrop(drop, wxDragCopy, point);
    EXPECT_TRUE(m_texts[1]->GetAnimationSet().DoesContainAnimations());
    EXPECT_FALSE(m_texts[0]->GetAnimationSet().DoesContainAnimations());
    EXPECT_EQ(Parameters().GetTotalTime(), 2.0) << "a document without run time gets 2 seconds";
    EXPECT_EQ(Parameters().GetFrameRate(), 5u);
    EXPECT_NE(m_doc->GetFlags() & CKorvaneDoc::kSettingsChanged, 0u);
    EXPECT_TRUE(m_doc->IsModified());
    // The highlight is a pointer to a scene object, so it must not outlive the drag.
    EXPECT_EQ(m_view->GetDropHighlight(), nullptr);

    HandMadeDrop other;
    EXPECT_EQ(m_view->OnDragEnter(other, 0, point), wxDragNone) << "other formats are refused";
}

namespace {

class MaterialDrop : public viewstest::RedMaterialViewFixture {
protected:
    // Writes the material's name and then the mode. The material itself isn't carried: the view
    // finds it by name in the library. Mode 1 means all surfaces, mode 2 the part under the
    // cursor.
    HandMadeDrop Payload(const std::string& name, std::uint32_t mode)
    {
        HandMadeDrop drop;
        drop.payloads[MaterialDragFormat().GetId()] = Archive([&](CArchive& ar) { ar << name << mode; });
        return drop;
    }
};

} // namespace

TEST_F(MaterialDrop, BackgroundAllSurfacesOrThePartUnderTheCursor)
{
    HandMadeDrop all = Payload("Test Red", 1);
    HandMadeDrop part = Payload("Test Red", 2);
    HandMadeDrop unknown = Payload("No Such Material", 1);

    // Dropped first, while no surface is red yet, so a count of 0 really shows that nothing
    // changed.
    m_view->OnDrop(unknown, wxDragCopy, OnLetters(0));
    EXPECT_EQ(SlotsWithRed(m_texts[0]), 0) << "a material not in the library changes nothing";

    const int slots = m_texts[0]->GetSurfaceMaterials().GetSize();
    // With a single slot, one part and all surfaces would give the same count, and the two modes
    // couldn't be told apart.
    ASSERT_GT(slots, 1);
    m_view->OnDrop(part, wxDragCopy, OnLetters(0));
    EXPECT_EQ(SlotsWithRed(m_texts[0]), 1) << "mode 2: only the part under the cursor";
    m_view->OnDrop(all, wxDragCopy, OnLetters(1));
    EXPECT_EQ(SlotsWithRed(m_texts[1]), m_texts[1]->GetSurfaceMaterials().GetSize()) << "mode 1: every surface";

    m_view->OnDrop(all, wxDragCopy, wxPoint(3, 3));
    const CColor background = m_doc->GetScene()->GetBackgroundColor();
    EXPECT_FLOAT_EQ(background.GetRed(), 0.9f) << "on the background: the background colour";
    EXPECT_FLOAT_EQ(background.GetGreen(), 0.1f);
    EXPECT_TRUE(m_doc->IsModified());
}

// With the animation paths shown and the time away from 0 the texts keep their own
// colours: only the path marks take the path's colours. A text that moves along a path
// and one that stands still are drawn at time 0 and half way, the standing one in the
// same pixels both times.
// With the paths shown, a text moving along its path is drawn in bands where it stands at
// the frame's time, as in the frame drawn whole: drawing its path, which starts where the
// text stands when the motion begins, leaves the text its placing for the frame.
TEST_F(AnimationView, ShownPathsLeaveTheBandsTheMovingTextsPlacing)
{
    if (platform::UsableCores() < 2)
        GTEST_SKIP() << "bands are drawn only with two cores or more";
    ASSERT_NO_FATAL_FAILURE(MoveSecondText());
    // Half way, the text stands away from the start of its path. At time 0 both places coincide,
    // and a text wrongly drawn at the path's start would go unnoticed.
    m_doc->SetCurrentAnimationTime(0.5);
    m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::never);
    const wxImage whole = Paint();
    m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::always);
    // Taken before painting, so that a rise of exactly one proves the second image was drawn in
    // bands; otherwise two whole frames might be compared.
    const unsigned long banded = m_view->GetBandedRenderCount();
    const wxImage bands = Paint();
    ASSERT_EQ(m_view->GetBandedRenderCount(), banded + 1);
    ASSERT_TRUE(whole.IsOk() && bands.IsOk());
    EXPECT_EQ(viewstest::CountDiffering(bands, whole), 0);
}

TEST_F(AnimationView, ShownPathsLeaveTheTextsTheirColoursAwayFromTimeZero)
{
    ASSERT_NO_FATAL_FAILURE(MoveSecondText());
    // A reddish pixel: what the path's end gives a surface lit in its colour.
    const auto reddish = [](const wxImage& image, const wxRect& region) {
        // Red must exceed twice green and twice blue, each by more than 40. A pixel of 200, 50, 50
        // counts, since 200 > 140; a grey of 200, 200, 200 doesn't, and the 40 keeps out dark
        // pixels such as 30, 0, 0.
        int count = 0;
        // GetBottom and GetRight give the last row and column inside the rectangle, hence the <=
        // in both loops.
        for (int y = region.y; y <= region.GetBottom(); ++y)
            for (int x = region.x; x <= region.GetRight(); ++x)
                count += image.GetRed(x, y) > 2 * image.GetGreen(x, y) + 40 &&
                         image.GetRed(x, y) > 2 * image.GetBlue(x, y) + 40;
        return count;
    };
    m_doc->SetCurrentAnimationTime(0.0);
    const wxImage atStart = Paint();
    m_doc->SetCurrentAnimationTime(0.5);
    Paint();
    const wxImage halfWay = Paint(); // a frame after one that drew the paths
    // The standing text's side of the picture, ending 20 pixels short of the middle to keep clear
    // of the moving text and its path.
    const wxRect left(0, 0, kWidth / 2 - 20, kHeight);
    const wxRect whole(0, 0, kWidth, kHeight);
    EXPECT_EQ(reddish(halfWay, left), reddish(atStart, left)) << "the standing text is not turned red";
    EXPECT_LT(reddish(halfWay, whole), 400) << "only the thin path marks are red";
    // The standing text is drawn the same in both frames.
    int differing = 0;
    // Covers the same region as the left rectangle. A pixel counts once, whether red, green or
    // both differ; blue isn't compared.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth / 2 - 20; ++x)
            differing += atStart.GetRed(x, y) != halfWay.GetRed(x, y) || atStart.GetGreen(x, y) != halfWay.GetGreen(x, y);
    // Up to 49 differing pixels are tolerated, so this is a looser check than the exact comparison
    // of the banded frame.
    EXPECT_LT(differing, 50);
}
