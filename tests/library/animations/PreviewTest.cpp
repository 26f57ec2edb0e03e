// The animation preview window: its play timer, its pictures against the engine's own
// off-screen render, the shared scene's life and the drag payload.
#include "AnimLibFixture.h"

#include "animation/CAnimationSet.h"
#include "library/CAnimationPreviewWnd.h"
#include "render/CGLMemoryDIB.h"
#include "scene/CSceneObject.h"
#include "program/ProgramGlobals.h"
#include "text/CStringObject.h"

#include <wx/settings.h>

#include <GL/gl.h>

#include <memory>

namespace animlib_test {
namespace {

// Tests one preview window at a time, or several that share the static scene and its sample text.
// Time moves only through FireTimer, which hands the window a timer event directly, so a test
// knows exactly which tick it has reached. EngineRender then draws the same scene through the same
// camera at a given time on a separate surface, and the picture must match the window's own pixel
// for pixel. The sample text is shared, so a set attached to it for a render has to come off
// again.
class Preview : public AnimLibTest {
protected:
    CAnimationPreviewWnd* MakePreview(const wxPoint& at = wxPoint(0, 0))
    {
        auto* preview = new CAnimationPreviewWnd;
        // Uses EXPECT because ASSERT would return without a value, which only a void function
        // allows. The host window is the parent and deletes the preview with itself, so the tests
        // need not destroy it.
        EXPECT_TRUE(preview->Create("preview", 0, wxRect(at, wxSize(84, 84)), m_host, 200));
        return preview;
    }
    // The frame the engine renders of the preview's scene through its camera at a time,
    // off-screen on a surface of its own, top row first.
    static wxImage EngineRender(CAnimationPreviewWnd& preview, CAnimationSet& set, double time)
    {
        CCameraObject& camera = preview.GetCamera();
        CGLMemoryDIB dib;
        // The depth of 24 bits gives the three bytes per pixel that the copy loop below steps by.
        EXPECT_EQ(dib.Create(camera.GetProjection(), 24, 1), 1);
        CDrawingParameters parameters;
        dib.PrepareNextBand(0, 0, &parameters);
        // Takes over the window's own drawing flags, since a render with other flags could differ
        // in pixels for reasons unrelated to the animation. Flags and time are set after
        // PrepareNextBand, which is handed the parameters too, so they stand as set when Draw
        // reads them.
        parameters.SetFlags(preview.GetDrawingParameters().GetFlags());
        parameters.SetCurrentAnimationTime(time);
        CAnimationPreviewWnd::GetSampleText()->AttachAuxiliaryAnimationSet(&set);
        camera.Draw(&parameters);
        // The text is shared by all previews and outlives this call, while the set belongs to the
        // test. Left attached, the set would show in later renders and dangle once the test frees
        // it.
        CAnimationPreviewWnd::GetSampleText()->DetachAuxiliaryAnimationSet();
        // The pixels are read straight from memory below, so the drawing has to be complete first.
        glFinish();
        const platform::Bitmap* info = dib.GetRenderingDIBInfo();
        const std::uint8_t* bits = dib.GetRenderingDIBBits();
        CGLMemoryDIB::MakeNotCurrent();
        wxImage picture(info->Width(), info->Height(), false);
        EXPECT_NE(bits, nullptr);
        for (int row = 0; row < info->Height(); ++row)
            for (int column = 0; column < info->Width(); ++column) {
                // The surface stores blue, green, red, and wxImage wants red, green, blue, hence
                // the indices 2, 1, 0. RowFromTop makes row 0 the top one, as in wxImage.
                const std::uint8_t* in = info->RowFromTop(row) + column * 3;
                picture.SetRGB(column, row, in[2], in[1], in[0]);
            }
        // The camera's projection pointer was lent to the parameters only.
        return picture;
    }
    static void FireTimer(CAnimationPreviewWnd& preview)
    {
        // The local timer never runs; it is only there because the event needs one to be built.
        // The id is then replaced by the preview's timer id, so the window takes the event for its
        // own tick.
        wxTimer timer;
        wxTimerEvent event(timer);
        event.SetId(CAnimationPreviewWnd::kTimerId);
        event.SetEventObject(&preview);
        preview.GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(Preview, FortyTicksRunThroughThePassAndBackToTheStart)
{
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CAnimationPreviewWnd* preview = MakePreview();
    ASSERT_EQ(preview->SetAnimationSet(set.get(), 0), 1);
    EXPECT_FALSE(preview->IsPlaying()) << "still until started";
    preview->StartAnimation();
    EXPECT_TRUE(preview->IsPlaying());
    EXPECT_TRUE(preview->GetFlags() & CAnimationPreviewWnd::playing);
    EXPECT_EQ(preview->GetAnimationTime(), 0.0);
    // A tick is worth 1/40 of a pass, so tick 10 stands at 0.25 and tick 39 at 0.975. No events
    // are pumped here, so the timer that StartAnimation set going cannot slip in an extra tick.
    for (int tick = 1; tick < 40; ++tick) {
        FireTimer(*preview);
        EXPECT_DOUBLE_EQ(preview->GetAnimationTime(), tick / 40.0) << "tick " << tick;
    }
    FireTimer(*preview);
    EXPECT_EQ(preview->GetAnimationTime(), 0.0) << "the 40th tick starts the pass again";
    FireTimer(*preview);
    EXPECT_DOUBLE_EQ(preview->GetAnimationTime(), 1 / 40.0);
    // Time stands at 1/40 here, so the zero checked below comes from stopping and not from the
    // wrap before it.
    preview->StopAnimation();
    EXPECT_FALSE(preview->IsPlaying());
    EXPECT_EQ(preview->GetAnimationTime(), 0.0);
}

TEST_F(Preview, TickTenIsTheEngineRenderAtAQuarter)
{
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CAnimationPreviewWnd* preview = MakePreview();
    ASSERT_EQ(preview->SetAnimationSet(set.get(), 0), 1);
    preview->StartAnimation();
    const wxImage first = preview->RenderPicture();
    EXPECT_EQ(DifferingPixels(first, EngineRender(*preview, *set, 0.0)), 0);
    // Ten ticks of 1/40 give 0.25, the time passed to the engine render below.
    for (int tick = 0; tick < 10; ++tick)
        FireTimer(*preview);
    const wxImage tenth = preview->RenderPicture();
    ASSERT_EQ(tenth.GetSize(), preview->GetClientSize());
    EXPECT_EQ(DifferingPixels(tenth, EngineRender(*preview, *set, 0.25)), 0);
    EXPECT_GT(DifferingPixels(tenth, first), 50) << "a quarter turn later the letters stand elsewhere";
    // The letters are there: lit pixels on the black background.
    int lit = 0;
    for (int y = 0; y < tenth.GetHeight(); ++y)
        for (int x = 0; x < tenth.GetWidth(); ++x)
            lit += tenth.GetRed(x, y) + tenth.GetGreen(x, y) + tenth.GetBlue(x, y) > 60;
    EXPECT_GT(lit, 20);
}

TEST_F(Preview, AWindowWithoutASetPaintsTheButtonFace)
{
    CAnimationPreviewWnd* preview = MakePreview();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxImage expected(preview->GetClientSize());
    expected.SetRGB(wxRect(expected.GetSize()), face.Red(), face.Green(), face.Blue());
    EXPECT_EQ(DifferingPixels(preview->RenderPicture(), expected), 0);
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    preview->SetAnimationSet(set.get(), 0);
    EXPECT_GT(DifferingPixels(preview->RenderPicture(), expected), 100);
    // A null set is a valid argument and empties the window: it paints the button face again and
    // has nothing to play.
    preview->SetAnimationSet(nullptr, 0);
    EXPECT_EQ(DifferingPixels(preview->RenderPicture(), expected), 0) << "cleared again";
    EXPECT_EQ(preview->GetShownAnimationSet(), nullptr);
    preview->StartAnimation();
    EXPECT_FALSE(preview->IsPlaying()) << "nothing to play";
}

TEST_F(Preview, TheLastWindowFreesTheSharedSceneAndALaterOneBuildsItAgain)
{
    // Holds only if no preview of an earlier test is still alive, since the scene lasts as long as
    // any window does.
    EXPECT_EQ(CAnimationPreviewWnd::GetPreviewScene(), nullptr);
    CAnimationPreviewWnd* windows[3] = {MakePreview(), MakePreview({90, 0}), MakePreview({180, 0})};
    CSceneObject* scene = CAnimationPreviewWnd::GetPreviewScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(CAnimationPreviewWnd::GetSampleText(), nullptr);
    EXPECT_EQ(CAnimationPreviewWnd::GetSampleText()->GetName(), "KV");
    EXPECT_EQ(CAnimationPreviewWnd::GetLiveCount(), 3);
    // Destroy deletes a child window at once, unlike a top-level one, so the live count and the
    // scene can be checked without pumping events.
    windows[0]->Destroy();
    windows[1]->Destroy();
    EXPECT_EQ(CAnimationPreviewWnd::GetPreviewScene(), scene);
    windows[2]->Destroy();
    EXPECT_EQ(CAnimationPreviewWnd::GetLiveCount(), 0);
    EXPECT_EQ(CAnimationPreviewWnd::GetPreviewScene(), nullptr);
    EXPECT_EQ(CAnimationPreviewWnd::GetSampleText(), nullptr);

    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CAnimationPreviewWnd* later = MakePreview();
    ASSERT_NE(CAnimationPreviewWnd::GetPreviewScene(), nullptr);
    ASSERT_EQ(later->SetAnimationSet(set.get(), 0), 1);
    // Compares pixels and not just pointers, to show that the rebuilt scene really draws. Time 0
    // fits because the window was never started.
    EXPECT_EQ(DifferingPixels(later->RenderPicture(), EngineRender(*later, *set, 0.0)), 0);
}

TEST_F(Preview, WithoutTheSampleFaceNothingIsDrawnOrDragged)
{
    // Has to come before the window is made, as the first window builds the shared scene and looks
    // for the face then.
    ListSampleFace(false);
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CAnimationPreviewWnd* preview = MakePreview();
    EXPECT_EQ(CAnimationPreviewWnd::GetSampleText(), nullptr);
    EXPECT_EQ(preview->SetAnimationSet(set.get(), 0), 0);
    EXPECT_TRUE(preview->DragPayload().empty());
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxImage picture = preview->RenderPicture();
    EXPECT_EQ(picture.GetRed(40, 40), face.Red());
    EXPECT_EQ(picture.GetBlue(40, 40), face.Blue());
    // The window goes before the face is listed again. As the last one it takes the scene without
    // a text with it, so the next preview builds a complete one.
    preview->Destroy();
    ListSampleFace(true);
}

TEST_F(Preview, TheDragPayloadIsTheSetThenTheModeAndTheTarget)
{
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CAnimationPreviewWnd* preview = MakePreview();
    preview->SetAnimationSet(set.get(), 0);
    // Taken from the preview's copy with 0, which leaves the stored camera as it is; with 1 the
    // current camera would be written into the copy first.
    std::vector<unsigned char> expected = Archived(*preview->GetAnimationSet(0));
    struct Case {
        int mode, target;
        std::vector<unsigned char> tail;
    };
    // The tail is the mode and then the target, each four bytes with the lowest first. Mode 1 with
    // target 2 gives 1, 0, 0, 0, 2, 0, 0, 0.
    const Case cases[] = {{1, 1, {1, 0, 0, 0, 1, 0, 0, 0}},
                          {1, 2, {1, 0, 0, 0, 2, 0, 0, 0}},
                          {2, 1, {2, 0, 0, 0, 1, 0, 0, 0}},
                          {2, 2, {2, 0, 0, 0, 2, 0, 0, 0}}};
    for (const Case& c : cases) {
        // The payload is built from the globals as they stand at the call, so changing them is
        // enough and the set need not be given to the preview again.
        g_animationDropMode = c.mode;
        g_animationDropTarget = c.target;
        std::vector<unsigned char> bytes = expected;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(preview->DragPayload(), bytes) << c.mode << ", " << c.target;
    }
    // The set's stored form as the engine writes it: the set's own copy, not the window.
    EXPECT_EQ(Archived(*set), expected);
}

TEST_F(Preview, TheStoredCameraIsUsedOnlyWhenAskedFor)
{
    std::unique_ptr<CAnimationSet> set(RotationSet("Spin"));
    CTransform stored;
    stored.SetTranslation(CVector(0.5, -0.25, -7.0));
    set->SetPreviewCameraTransform(stored);
    CAnimationPreviewWnd* preview = MakePreview();
    preview->SetAnimationSet(set.get(), 1);
    EXPECT_EQ(preview->GetCamera().GetTranslation().z, -7.0);
    // The same set with 0 puts the default camera back, so the -7 from the call before does not
    // linger.
    preview->SetAnimationSet(set.get(), 0);
    EXPECT_EQ(preview->GetCamera().GetTranslation().z, preview->GetDefaultCameraTransform().GetTranslation().z);
    EXPECT_NE(preview->GetCamera().GetTranslation().z, -7.0);
    preview->GetCamera().Translate(CVector(0.3, 0.0, 0.0));
    // Read back from the camera rather than worked out, so the check does not depend on where the
    // default camera stands.
    const double x = preview->GetCamera().GetTranslation().x;
    // The order of these two reads matters: with 0 the copy is returned untouched, still at 0.5,
    // while with 1 the camera's present place is stored in it first.
    EXPECT_EQ(preview->GetAnimationSet(0)->GetPreviewCameraTransform()->GetTranslation().x, 0.5) << "not stored yet";
    EXPECT_EQ(preview->GetAnimationSet(1)->GetPreviewCameraTransform()->GetTranslation().x, x);
    EXPECT_EQ(set->GetPreviewCameraTransform()->GetTranslation().x, 0.5) << "the original keeps its own";
    EXPECT_EQ(preview->TipText(), "Spin");
    set->SetName(std::string(100, 'n'));
    // The set is given again after renaming because the preview shows its copy, which still has
    // the old name. The tip keeps the first 79 of the 100 letters.
    preview->SetAnimationSet(set.get(), 0);
    EXPECT_EQ(preview->TipText(), std::string(79, 'n'));
}

} // namespace
} // namespace animlib_test
