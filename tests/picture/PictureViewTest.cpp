// The picture view in the program's main window, on real off-screen renders of a turning
// bevelled text: the still preview, generation, effects, playback through the worker,
// export and the view's commands and mouse.
#include "picture/PictureDocument.h"
#include "picture/PictureEditorFixture.h"

#include "controls/ControlNotify.h"

#include "document/CKorvaneDoc.h"
#include "frames/CChildFrame.h"
#include "frames/CCropRulerWnd.h"
#include "frames/CMainFrame.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffectList.h"
#include "picture/CFileExportBitmap.h"
#include "picture/CRangeValueDlg.h"
#include "picture/CPreviewAnimationToolbar.h"
#include "picture/CPreviewGeneralSettingsPage.h"
#include "picture/CPreviewPropertyBar.h"
#include "picture/PlainEffects.h"
#include "dialogs/AppMessageBox.h"
#include "views/CKVPreviewView.h"
#include "ui/CProgressTextWindow.h"

#include "font/FontList.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "scene/CRotationAnimation.h"
#include "system/AvailableMemory.h"
#include "text/CStringObject.h"
#include "video/CompressionChoice.h"
#include "video/VideoFile.h"

#include "support/CommandOutput.h"
#include "support/DuringWork.h"
#include "support/FileSizeLimit.h"
#include "support/ScreenCapture.h"
#include "support/StandardErrorCapture.h"
#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <gtest/gtest.h>

#include <Magick++.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace picturetest {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A fake clock for the worker: no real sleeping.
class QuickClock : public picture::PlaybackClock {
public:
    std::uint32_t Ticks() override { return m_now; }
    void Sleep(std::uint32_t ms) override { m_now += ms; }

private:
    std::atomic<std::uint32_t> m_now{0};
};

// Counts the closes of a window and refuses them while it lives: a close asked for during
// long work comes again once the work is over, and the window stays for the test.
class RefusedCloses {
public:
    explicit RefusedCloses(wxWindow& window) : m_window(window)
    {
        m_window.Bind(wxEVT_CLOSE_WINDOW, &RefusedCloses::OnClose, this);
    }
    ~RefusedCloses() { m_window.Unbind(wxEVT_CLOSE_WINDOW, &RefusedCloses::OnClose, this); }
    RefusedCloses(const RefusedCloses&) = delete;
    RefusedCloses& operator=(const RefusedCloses&) = delete;
    int Count() const { return m_count; }

private:
    void OnClose(wxCloseEvent& event)
    {
        ++m_count;
        if (event.CanVeto())
            event.Veto();
    }

    wxWindow& m_window;
    int m_count = 0;
};

class PictureView : public PictureEditorFixture {
protected:
    void SetUp() override
    {
        PictureEditorFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
        ASSERT_NE(face, nullptr);
        auto* text = new CStringObject;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Kv");
        text->SetSize(CVector(1.5, 1.5, 0.3));
        text->SetCornerStyle(CTextObject::BevelCorners);
        text->SetCornerDepth(0.05f);
        ASSERT_EQ(text->ConstructObjectGeometry(nullptr), 1);
        text->SetDefined();
        auto* turn = new CRotationAnimation;
        turn->SetRotationAxis(CVector(0, 1, 0));
        text->GetAnimationSet().AddAnimation(turn);
        m_doc->GetScene()->AddChild(text);
        SetPicture(*m_doc, kWidth, kHeight);
        CAnimationParameters& animation = *m_doc->GetAnimationParameters();
        animation.SetTotalTime(2.0);
        animation.SetFrameRate(5);
        animation.SetCyclicLoopAnimation(0);
        m_doc->GetCamera()->ZoomExtents(0.0);
        m_doc->InvalidatePreview();
        m_view->SetPlaybackClock(&m_clock);
        m_out = test::OutputPath("picture-view") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_out);
        fs::create_directories(m_out);
    }
    // From here to the end of the test, the picture editor's work, its choosers and its
    // messages write nothing on stderr.
    void RequireQuietStandardError() { m_errors = std::make_unique<test::StandardErrorCapture>(); }
    void TearDown() override
    {
        SetMessageBoxAnswerer({});
        platform::SetAvailableMemoryProvider({});
        CKVPreviewView::SetExportDialogHook({});
        platform::SetCompressionChoiceHook({});
        platform::SetVideoLibraryVersionOverride(std::nullopt);
        platform::SetDefaultSaveOptions({});
        if (m_view)
            m_view->SetPlaybackClock(nullptr);
        // Read once the main window is gone: what the toolkit left pending has run.
        PictureEditorFixture::TearDown();
        if (m_errors) {
            EXPECT_EQ(m_errors->Text(), "");
        }
    }
    // The export dialog answered with this path and the settings' name and folder.
    void AnswerExport(const std::string& name, const std::string& extension, bool individual = false)
    {
        CKVPreviewView::SetExportDialogHook([=, this](CFileExportBitmap& dialog, std::string& path) {
            path = (m_out / (name + "." + extension)).string();
            dialog.Accept(name, path, individual);
            return int(wxID_OK);
        });
    }
    // What asks a render or an export to stop: Esc in the view, a click on the progress's
    // Cancel button and a close of the main window (which comes again once the work is over).
    std::vector<std::function<void()>> StopInputs()
    {
        return {
            [this] {
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = WXK_ESCAPE;
                key.SetEventObject(m_view->GetViewWindow());
                m_view->GetViewWindow()->ProcessWindowEvent(key);
            },
            [this] {
                wxWindow* cancel = m_doc->GetProgressWindow()->FindWindow(CProgressTextWindow::cancelButtonId);
                ASSERT_NE(cancel, nullptr);
                ASSERT_TRUE(cancel->IsShown());
                wxCommandEvent click(wxEVT_BUTTON, CProgressTextWindow::cancelButtonId);
                click.SetEventObject(cancel);
                cancel->ProcessWindowEvent(click);
            },
            [this] { EXPECT_FALSE(m_main->Close(false)); },
        };
    }
    int Allocated()
    {
        int n = 0;
        for (int i = 0; i < m_view->GetFrameCount(); ++i)
            n += m_view->GetFrame(i)->IsAllocated();
        return n;
    }

    QuickClock m_clock;
    fs::path m_out;
    std::unique_ptr<test::StandardErrorCapture> m_errors;
};

std::vector<std::uint32_t> Pixels(const platform::Bitmap& bitmap)
{
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < bitmap.Height(); ++row)
        for (int column = 0; column < bitmap.Width(); ++column)
            pixels.push_back(bitmap.PixelColor(row, column));
    return pixels;
}

// An effect that runs out of memory on its `failing`-th application, and only then.
class StarvingEffect : public CBitmapEffect {
public:
    explicit StarvingEffect(int failing) : m_failing(failing) {}
    int Apply(platform::Bitmap*) override
    {
        if (++m_applied == m_failing)
            throw std::bad_alloc();
        return 1;
    }

private:
    int m_failing;
    int m_applied = 0;
};

// Any message shown fails the test (answered OK).
void FailOnAnyMessage()
{
    SetMessageBoxAnswerer([](const std::string& text, long) -> int {
        ADD_FAILURE() << "no message expected: " << text;
        return wxOK;
    });
}

// The first lines of the messages shown, each answered OK.
void RecordMessages(std::vector<std::string>& asked)
{
    SetMessageBoxAnswerer([&asked](const std::string& text, long) {
        asked.push_back(text.substr(0, text.find('\n')));
        return int(wxOK);
    });
}

TEST_F(PictureView, TheStillPreviewFillsOnlyTheWorkingSlot)
{
    std::string pane;
    ASSERT_TRUE(m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_PICTURE_FRAME, &pane));
    EXPECT_EQ(pane, "Frame: PREV");
    ShowPictureEditor();
    EXPECT_EQ(m_view->GetFrameCount(), 11);
    EXPECT_EQ(m_view->GetWorkingFrame(), 0);
    EXPECT_EQ(Allocated(), 1);
    EXPECT_TRUE(m_view->GetFrame(0)->IsAllocated());
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(m_view->GetRenderCount(), 1);
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    ASSERT_TRUE(m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_PICTURE_FRAME, &pane));
    EXPECT_EQ(pane, "Frame: 1");
    ASSERT_TRUE(m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_WIDTH, &pane));
    EXPECT_EQ(pane, "W:64 pels - (64 pels)");
    ASSERT_TRUE(m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_PREVIEW, &pane));
    EXPECT_EQ(pane, "Prev: 20.00KB");
    const platform::Bitmap& picture = m_view->GetFrame(0)->GetBitmap();
    EXPECT_EQ(picture.Width(), kWidth);
    EXPECT_EQ(picture.Height(), kHeight);
    // The text is there over the background.
    const std::vector<std::uint32_t> pixels = Pixels(picture);
    const auto background = platform::MakeColorRef(51, 102, 153);
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [&](std::uint32_t c) { return c != background; }), 50);
    // The shown slot is painted pixel for pixel, clipped to the crop rectangle.
    EXPECT_EQ(m_view->GetPictureSize(), CSize(kWidth, kHeight));
}

TEST_F(PictureView, GenerationRendersEachSlotOnceAndAnInvertInTheListInvertsEveryFrame)
{
    ShowPictureEditor();
    const int before = m_view->GetRenderCount();
    m_view->OnGenerateAnimation();
    ASSERT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(m_view->GetRenderCount() - before, 11);
    EXPECT_EQ(Allocated(), 11);
    EXPECT_EQ(m_view->GetCurrentFrame(), 0);
    std::vector<std::vector<std::uint32_t>> plain;
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(m_view->GetFrame(i)->GetBitmap().delay, 200);
        EXPECT_EQ(m_view->GetFrame(i)->GetBitmap().disposal, 2);
        plain.push_back(Pixels(m_view->GetFrame(i)->GetBitmap()));
    }
    // The text turns: the frames differ.
    EXPECT_NE(plain[0], plain[2]);
    EXPECT_NE(plain[2], plain[5]);

    m_doc->GetBitmapEffectList()->AddTail(new CInvertEffect);
    m_view->ResetFrames();
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    m_view->OnGenerateAnimation();
    for (int i = 0; i < 11; ++i) {
        const std::vector<std::uint32_t> inverted = Pixels(m_view->GetFrame(i)->GetBitmap());
        ASSERT_EQ(inverted.size(), plain[std::size_t(i)].size());
        for (std::size_t p = 0; p < inverted.size(); ++p)
            ASSERT_EQ(inverted[p], plain[std::size_t(i)][p] ^ 0xFFFFFFu) << "frame " << i << " pixel " << p;
    }
}

TEST_F(PictureView, APreRollOnlyForACyclicAnimationWithMotionBlur)
{
    ShowPictureEditor();
    CAnimationParameters& animation = *m_doc->GetAnimationParameters();
    animation.SetDoMotionBlur();
    animation.SetMotionBlurDecayRate(3);
    ASSERT_EQ(m_doc->PrepareRendering(), 1);
    int before = m_view->GetRenderCount();
    m_view->OnGenerateAnimation();
    EXPECT_EQ(m_view->GetRenderCount() - before, 11);
    animation.SetCyclicLoopAnimation(1);
    m_view->ResetFrames();
    before = m_view->GetRenderCount();
    m_view->OnGenerateAnimation();
    EXPECT_EQ(m_view->GetRenderCount() - before, 14);
}

TEST_F(PictureView, LowMemoryAnsweredNoKeepsTheStillPreview)
{
    ShowPictureEditor();
    std::vector<std::string> asked;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        asked.push_back(text.substr(0, text.find('\n')));
        return int(wxNO);
    });
    platform::SetAvailableMemoryProvider([] { return std::uint64_t(0); });
    const int before = m_view->GetRenderCount();
    m_view->OnGenerateAnimation();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Warning: Animation Memory Low:");
    // The still preview instead, which asks in its turn.
    EXPECT_EQ(asked[1], "Warning: Preview Memory Low:");
    EXPECT_EQ(m_view->GetRenderCount(), before);
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
}

TEST_F(PictureView, EffectsResetReadyFramesAndUndoAndTheListRestoreTheWorkingFrame)
{
    ShowPictureEditor();
    const std::vector<std::uint32_t> original = Pixels(m_view->GetWorkingPicture().GetBitmap());
    m_view->OnGenerateAnimation();
    ASSERT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    m_doc->Modify(false);
    m_view->OnEffectCommand(32978); // Invert
    EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(Allocated(), 1);
    EXPECT_EQ(m_doc->GetBitmapEffectList()->GetCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
    std::vector<std::uint32_t> shown = Pixels(m_view->GetFrame(0)->GetBitmap());
    for (std::size_t p = 0; p < shown.size(); ++p)
        ASSERT_EQ(shown[p], original[p] ^ 0xFFFFFFu);

    m_doc->Modify(false);
    m_view->OnUndoLastEffect();
    EXPECT_EQ(m_doc->GetBitmapEffectList()->GetCount(), 0);
    EXPECT_EQ(Pixels(m_view->GetFrame(0)->GetBitmap()), original);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);

    // An edited list: the working frame with the list applied, modified, not stale.
    m_doc->GetBitmapEffectList()->AddTail(new CReverseEffect);
    m_doc->Modify(false);
    m_view->EffectsListEdited();
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    shown = Pixels(m_view->GetFrame(0)->GetBitmap());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(shown[std::size_t(y * kWidth + x)], original[std::size_t(y * kWidth + kWidth - 1 - x)]);
}

TEST_F(PictureView, PlayOnTheWorkerEndsOnTheLastSlotAndStopEndsACycle)
{
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    m_view->OnLastFrame();
    ASSERT_EQ(m_view->GetCurrentFrame(), 10);
    EXPECT_FALSE(m_view->IsCommandEnabled(CKVPreviewView::ID_NEXT_FRAME));
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_PLAY));
    m_view->OnPlayAnimation();
    // The worker starts over, presents slots 1 to 10 and reports the last.
    ASSERT_TRUE(test::PumpUntil([&] { return m_view->IsPlaybackIdle() && m_view->GetCurrentFrame() == 10; }));
    Settle();
    EXPECT_EQ(m_view->GetCurrentFrame(), 10);

    m_doc->GetAnimationParameters()->SetCyclicLoopAnimation(1);
    m_view->OnFirstFrame();
    m_view->OnPlayAnimation();
    ASSERT_TRUE(test::PumpUntil([&] { return m_view->IsPlaying(); }));
    EXPECT_FALSE(m_view->IsCommandEnabled(CKVPreviewView::ID_NEXT_FRAME));
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_STOP_PLAYING));
    test::Settle(std::chrono::milliseconds(50));
    m_view->OnStopPlayingAnimation();
    EXPECT_TRUE(m_view->IsPlaybackIdle());
    Settle();
    // A cyclic animation never ends on its last slot.
    EXPECT_GE(m_view->GetCurrentFrame(), 0);
    EXPECT_LE(m_view->GetCurrentFrame(), 9);
}

TEST_F(PictureView, NavigationCommandsAndTheWorkingFrame)
{
    ShowPictureEditor();
    EXPECT_FALSE(m_view->IsCommandEnabled(CKVPreviewView::ID_FIRST_FRAME));
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_GENERATE_ANIMATION));
    m_view->OnGenerateAnimation();
    EXPECT_FALSE(m_view->IsCommandEnabled(CKVPreviewView::ID_GENERATE_ANIMATION));
    EXPECT_FALSE(m_view->IsCommandEnabled(CKVPreviewView::ID_PREVIOUS_FRAME));
    m_view->OnPreviousFrame();
    EXPECT_EQ(m_view->GetCurrentFrame(), 0);
    m_view->OnNextFrame();
    m_view->OnNextFrame();
    EXPECT_EQ(m_view->GetCurrentFrame(), 2);
    EXPECT_NEAR(m_doc->GetCurrentAnimationTime(), 0.2, 1e-9);
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_SET_WORKING_FRAME));
    m_view->OnSetWorkingFrame();
    // The frames stay; nothing is rendered now.
    EXPECT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(Allocated(), 11);
    EXPECT_EQ(m_view->GetWorkingFrame(), 2);
    EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    EXPECT_NEAR(m_doc->GetWorkingTime(), 0.2, 1e-9);
    m_view->OnLastFrame();
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_DISPLAY_WORKING_FRAME));
    m_view->OnDisplayWorkingFrame();
    EXPECT_EQ(m_view->GetCurrentFrame(), 2);

    // A strip click shows the slot without changing the strip's selection.
    CPreviewAnimationToolbar* bar = m_main->GetAnimationReel();
    ASSERT_NE(bar, nullptr);
    bar->GetStrip().SelectOnly(4);
    bar->GetStrip().AddToSelection(6);
    wxCommandEvent click(KV_EVT_COMMAND, CKVPreviewView::ID_FRAME_STRIP);
    click.SetInt(CAnimationFrameStrip::kNotifyAdded);
    m_view->ProcessEvent(click);
    EXPECT_EQ(m_view->GetCurrentFrame(), bar->GetStrip().GetClickedIndex() >= 0 ? bar->GetStrip().GetClickedIndex() : 2);
    EXPECT_EQ(bar->GetStrip().GetSelectedCount(), 2);
}

TEST_F(PictureView, CropEdgesAreGrabbedWithinTwoPixels)
{
    ShowPictureEditor();
    CChildFrame* frame = Frame(m_doc, 2);
    ASSERT_NE(frame, nullptr);
    const CRect crop = m_view->GetCropRectangle(true);
    ASSERT_EQ(crop.left, 0);
    ASSERT_EQ(crop.right, kWidth);
    struct Case {
        wxPoint point;
        int cursor;
        bool horizontalDrag;
        bool verticalDrag;
    };
    const Case cases[] = {
        {{kWidth / 2, kHeight / 2}, 0, false, false},
        {{2, kHeight / 2}, 178, true, false},            // 2 pixels from the left edge
        {{3, kHeight / 2}, 0, false, false},             // 3 pixels: not
        {{kWidth - 2, kHeight / 2}, 178, true, false},   // the right edge
        {{kWidth / 2, 2}, 176, false, true},             // the top edge
        {{kWidth / 2, kHeight + 2}, 176, false, true},   // the bottom edge
        {{1, 1}, 178, true, false},                      // left comes before top
    };
    for (const Case& c : cases) {
        m_view->MouseDown(c.point);
        EXPECT_EQ(m_view->GetCursorId(), c.cursor) << c.point.x << "," << c.point.y;
        EXPECT_EQ(frame->GetHorizontalRuler()->IsDragging(), c.horizontalDrag) << c.point.x << "," << c.point.y;
        EXPECT_EQ(frame->GetVerticalRuler()->IsDragging(), c.verticalDrag) << c.point.x << "," << c.point.y;
        for (CCropRulerWnd* ruler : {frame->GetHorizontalRuler(), frame->GetVerticalRuler()})
            if (ruler->IsDragging()) {
                wxMouseEvent up(wxEVT_LEFT_UP);
                ruler->GetEventHandler()->ProcessEvent(up);
                if (ruler->HasCapture())
                    ruler->ReleaseMouse();
            }
    }
}

TEST_F(PictureView, TheGifColourPickShowsTheColourAndRendersOnlyForANewIndex)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone;
    settings.m_palette = CBitmapData::paletteOptimized;
    settings.m_selectColorIndex = 1;
    ShowPictureEditor();
    const platform::Bitmap& picture = m_view->GetFrame(0)->GetBitmap();
    ASSERT_EQ(picture.BitsPerPixel(), 8);
    std::string pane;
    m_view->MouseMove(wxPoint(1 + 4, 4));
    const int index = m_view->GetPaletteIndexUnderMouse();
    ASSERT_GE(index, 0);
    m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_INDEX, &pane);
    EXPECT_EQ(pane, "Index: " + std::to_string(index));
    m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_RGB, &pane);
    const std::uint32_t c = picture.PixelColor(4, 5);
    EXPECT_EQ(pane, "RGB: " + std::to_string(c & 0xFF) + ", " + std::to_string((c >> 8) & 0xFF) + ", " +
                        std::to_string((c >> 16) & 0xFF));
    // The same index: nothing is rendered.
    settings.m_colorIndex = index;
    int before = m_view->GetRenderCount();
    m_view->MouseDown(wxPoint(5, 4));
    EXPECT_EQ(m_view->GetRenderCount(), before);
    // Another: the settings take it and the picture is rendered again.
    settings.m_colorIndex = (index + 1) % 256;
    m_view->MouseDown(wxPoint(5, 4));
    EXPECT_EQ(settings.m_colorIndex, index);
    EXPECT_EQ(m_view->GetRenderCount(), before + 1);
    // Another picture type: the panes stay empty.
    settings.m_pictureType = CBitmapData::typePng;
    m_view->MouseMove(wxPoint(5, 4));
    m_view->GetPaneText(CKVPreviewView::ID_INDICATOR_INDEX, &pane);
    EXPECT_EQ(pane, "");
}

// ---- Export ----

// The names in a folder, sorted: what an export left there.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The messages shown, whole, each answered OK.
void RecordWholeMessages(std::vector<std::string>& asked)
{
    SetMessageBoxAnswerer([&asked](const std::string& text, long) {
        asked.push_back(text);
        return int(wxOK);
    });
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(PictureView, CyclicSlotsAsIndividualGifFilesAndSelectedThumbnails)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone;
    m_doc->GetAnimationParameters()->SetTotalTime(1.8); // 9 frames: 10 slots
    m_doc->GetAnimationParameters()->SetCyclicLoopAnimation(1);
    ShowPictureEditor();
    ASSERT_EQ(m_view->GetFrameCount(), 10);
    m_view->OnGenerateAnimation();
    AnswerExport("Logo", "gif", true);
    m_view->OnExportAnimation();
    for (int i = 1; i <= 9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Logo%04d.gif", i);
        EXPECT_TRUE(fs::exists(m_out / name)) << name;
    }
    EXPECT_FALSE(fs::exists(m_out / "Logo0010.gif"));
    EXPECT_EQ(settings.m_fileName, "Logo");

    // Thumbnails 2, 5 and 7: three files holding those slots.
    fs::remove_all(m_out);
    fs::create_directories(m_out);
    CAnimationFrameStrip& strip = m_main->GetAnimationReel()->GetStrip();
    strip.SelectOnly(2);
    strip.AddToSelection(5);
    strip.AddToSelection(7);
    EXPECT_EQ(m_view->GetExportSlots(), (std::vector<int>{2, 5, 7}));
    AnswerExport("Sel", "gif", true);
    m_view->OnExportAnimation();
    // Each file is nearest to its slot (8-bit frames are written in the animation's
    // shared palette, so the colours may move a little).
    const int slots[] = {2, 5, 7};
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Sel%04d.gif", i + 1);
        platform::Bitmap read;
        ASSERT_TRUE(platform::LoadPicture(m_out / name, read, 24)) << name;
        const std::vector<std::uint32_t> file = Pixels(read);
        int nearest = -1;
        long best = -1;
        for (int slot = 0; slot < m_view->GetFrameCount(); ++slot) {
            platform::Bitmap t;
            ASSERT_TRUE(platform::ConvertToTrueColor(m_view->GetFrame(slot)->GetBitmap(), t, 24));
            const std::vector<std::uint32_t> pixels = Pixels(t);
            ASSERT_EQ(pixels.size(), file.size());
            long distance = 0;
            for (std::size_t p = 0; p < pixels.size(); ++p)
                for (int shift = 0; shift < 24; shift += 8)
                    distance += std::abs(int((pixels[p] >> shift) & 0xFF) - int((file[p] >> shift) & 0xFF));
            if (best < 0 || distance < best) {
                best = distance;
                nearest = slot;
            }
        }
        EXPECT_EQ(nearest, slots[i]) << name;
    }
    EXPECT_FALSE(fs::exists(m_out / "Sel0004.gif"));
}

TEST_F(PictureView, AMultiFrameGifLoopsOnlyWhenCyclicAndSharesTheLastPalette)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone;
    settings.m_progressive = 1;
    for (bool cyclic : {false, true}) {
        SCOPED_TRACE(cyclic);
        m_doc->GetAnimationParameters()->SetCyclicLoopAnimation(cyclic ? 1 : 0);
        if (!m_view->GetWorkingPicture().IsAllocated())
            ShowPictureEditor();
        m_view->ResetFrames();
        m_view->OnGenerateAnimation();
        const std::string name = cyclic ? "Loop" : "Once";
        AnswerExport(name, "gif", false);
        m_view->OnExportAnimation();
        std::list<Magick::Image> frames;
        Magick::readImages(&frames, (m_out / (name + ".gif")).string());
        ASSERT_EQ(frames.size(), cyclic ? 10u : 11u);
        const std::string bytes = ReadAll(m_out / (name + ".gif"));
        EXPECT_EQ(bytes.find("NETSCAPE2.0") != std::string::npos, cyclic);
        const platform::Bitmap& last = m_view->GetFrame(m_view->GetFrameCount() - 1)->GetBitmap();
        std::set<std::uint32_t> palette;
        for (const platform::RgbQuad& q : last.Palette())
            palette.insert(platform::MakeColorRef(q.red, q.green, q.blue));
        for (Magick::Image& frame : frames) {
            EXPECT_EQ(frame.animationDelay(), 20u);
            EXPECT_EQ(frame.interlaceType(), MagickCore::GIFInterlace);
            std::vector<std::uint8_t> rgb(frame.columns() * frame.rows() * 3);
            frame.write(0, 0, frame.columns(), frame.rows(), "RGB", Magick::CharPixel, rgb.data());
            for (std::size_t p = 0; p < rgb.size(); p += 3)
                ASSERT_EQ(palette.count(platform::MakeColorRef(rgb[p], rgb[p + 1], rgb[p + 2])), 1u);
        }
    }
}

// A multi-frame GIF whose pictures stop fitting part way (files of this process may not
// grow past 3,000 bytes) is told with its cause, naming the file chosen, and an old file
// of that name stays byte for byte with nothing of the export beside it; without the
// limit the same export replaces it whole.
TEST_F(PictureView, AMultiFrameGifThatCannotBeFinishedKeepsTheOldFile)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    const fs::path path = m_out / "Reel.gif";
    const std::string old = "an older reel, kept";
    std::ofstream(path, std::ios::binary) << old;
    const std::vector<std::string> before = Names(m_out);
    std::vector<std::string> asked;
    RecordWholeMessages(asked);
    AnswerExport("Reel", "gif", false);
    {
        test::FileSizeLimit limit(3000);
        ASSERT_TRUE(limit.Ok());
        m_view->OnExportAnimation();
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].substr(0, asked[0].find('\n')), "Error Exporting File:");
    EXPECT_NE(asked[0].find("\n" + path.string() + "\n"), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("The file would be larger than the disk allows."), std::string::npos) << asked[0];
    EXPECT_TRUE(ReadAll(path) == old) << "the old file stays byte for byte";
    EXPECT_EQ(Names(m_out), before) << "nothing of the export stays beside the file";

    asked.clear();
    m_view->OnExportAnimation();
    EXPECT_TRUE(asked.empty());
    std::list<Magick::Image> frames;
    Magick::readImages(&frames, path.string());
    EXPECT_EQ(frames.size(), 11u);
    EXPECT_EQ(Names(m_out), before);
}

TEST_F(PictureView, AnAviOfElevenSlotsHasElevenKeyFramesAtTheRate)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeAvi;
    ShowPictureEditor();
    platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
        o.compressor = "mjpeg";
        return true;
    });
    AnswerExport("Movie", "avi");
    m_view->OnExportAnimation();
    const fs::path movie = m_out / "Movie.avi";
    ASSERT_TRUE(fs::exists(movie));
    const std::string command = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                "stream=codec_name,nb_read_frames,r_frame_rate,width,height -skip_frame nokey -of "
                                "default=nw=1 '" + movie.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    EXPECT_NE(output.find("codec_name=mjpeg"), std::string::npos) << output;
    EXPECT_NE(output.find("width=64"), std::string::npos) << output;
    EXPECT_NE(output.find("height=48"), std::string::npos) << output;
    EXPECT_NE(output.find("r_frame_rate=5/1"), std::string::npos) << output;
    EXPECT_NE(output.find("nb_read_frames=11"), std::string::npos) << output;

    // Through a symbolic link: the file it leads to takes the video, the link stays.
    const fs::path linked = m_out / "Linked.avi";
    const fs::path target = m_out / "Target.avi";
    { std::ofstream(target) << "old"; }
    fs::create_symlink(target.filename(), linked);
    AnswerExport("Linked", "avi");
    m_view->OnExportAnimation();
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_TRUE(ReadAll(target) == ReadAll(movie)) << "the link leads to the new video";

    // A cancelled compressor choice ends silently and touches nothing: no new file, and
    // an old one of that name as it was.
    platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions&) {
        return false;
    });
    FailOnAnyMessage();
    AnswerExport("Cancelled", "avi");
    m_view->OnExportAnimation();
    EXPECT_FALSE(fs::exists(m_out / "Cancelled.avi"));
    { std::ofstream(m_out / "Old.avi") << "old video"; }
    AnswerExport("Old", "avi");
    m_view->OnExportAnimation();
    EXPECT_TRUE(ReadAll(m_out / "Old.avi") == "old video") << "the old file stays byte for byte";
}

// An export killed part way leaves its temporary file beside the target: the next export
// to that file removes it (a video, and a GIF of all the frames), while the temporary file
// of another target stays.
TEST_F(PictureView, AnExportRemovesWhatAKilledExportToTheSameFileLeft)
{
    ShowPictureEditor();
    platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
        o.compressor = "mjpeg";
        return true;
    });
    const fs::path other = m_out / ".Other.avi.0123456789ab.tmp";
    std::ofstream(other, std::ios::binary) << "another export's part";
    for (const char* type : {"avi", "gif"}) {
        SCOPED_TRACE(type);
        m_doc->GetBitmapData()->m_pictureType = std::string(type) == "avi" ? CBitmapData::typeAvi : CBitmapData::typeGif;
        const fs::path leftover = m_out / (std::string(".Movie.") + type + ".00c0ffee0123.tmp");
        std::ofstream(leftover, std::ios::binary) << std::string(4096, 'x');
        AnswerExport("Movie", type);
        m_view->OnExportAnimation();
        EXPECT_GT(fs::file_size(m_out / (std::string("Movie.") + type)), 0u);
        EXPECT_FALSE(fs::exists(leftover)) << "the killed export's part stays";
    }
    EXPECT_TRUE(fs::exists(other));
}

// A GIF or TIFF of all frames gathers its pages in a scratch file beside the target. An
// export killed while it gathers them leaves that file behind, as it stood then: the next
// export to the same file removes it, and a normal export leaves none.
TEST_F(PictureView, AMultiPageExportRemovesTheScratchFileAKilledExportLeft)
{
    ShowPictureEditor();
    for (const auto& [type, extension] : {std::pair{CBitmapData::typeGif, "gif"}, std::pair{CBitmapData::typeTiff, "tif"}}) {
        SCOPED_TRACE(extension);
        m_doc->GetBitmapData()->m_pictureType = type;
        AnswerExport("Pages", extension);
        const std::string prefix = std::string(".Pages.") + extension + ".";
        const auto others = [&] {
            std::vector<fs::path> found;
            for (const fs::directory_entry& entry : fs::directory_iterator(m_out))
                if (entry.path().filename().string().starts_with(prefix))
                    found.push_back(entry.path());
            return found;
        };
        // What stands beside the target while the pages are gathered: what a kill then leaves.
        std::vector<fs::path> gathering;
        test::OnceDuringWork([&] { gathering = others(); }, [&] { return !others().empty(); });
        m_view->OnExportAnimation();
        test::ForgetInputDuringWork();
        ASSERT_FALSE(gathering.empty()) << "no scratch file while the pages were gathered";
        EXPECT_TRUE(others().empty()) << "the export left its scratch file";
        for (const fs::path& left : gathering)
            std::ofstream(left, std::ios::binary) << std::string(4096, 'x');

        m_view->OnExportAnimation();
        EXPECT_GT(fs::file_size(m_out / (std::string("Pages.") + extension)), 0u);
        EXPECT_TRUE(others().empty()) << "the killed export's scratch file stays: " << gathering.front();
    }
}

// An AVI export that cannot be finished says what failed and why, and leaves nothing of
// itself: a folder that is not there or that no one may write, an encoder that refuses
// the pictures at the first frame, and a file that reaches the size the system allows
// part way. An old file of that name stays byte for byte, and no temporary file remains.
TEST_F(PictureView, AnAviThatCannotBeFinishedIsToldAndKeepsTheOldFile)
{
    // AMV opens for 64 x 40 pixels and then refuses pictures whose height is no multiple of 16.
    SetPicture(*m_doc, kWidth, 40);
    m_doc->GetBitmapData()->m_pictureType = CBitmapData::typeAvi;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    std::string compressor;
    platform::SetCompressionChoiceHook([&](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
        o.compressor = compressor;
        return true;
    });
    std::vector<std::string> asked;
    RecordWholeMessages(asked);
    const std::string old = "an older video, kept";
    const struct {
        const char* path; // in the test's folder unless absolute
        const char* compressor;
        bool existing;    // an older file of the name is there
        std::size_t limit; // the size files may reach; 0 for no limit
        const char* told; // a part of the message
    } cases[] = {
        {"/nonexistent-folder/x.avi", "mjpeg", false, 0, "The folder does not exist."},
        {"/sys/x.avi", "mjpeg", false, 0, "You do not have permission to write there."},
        {"amv.avi", "amv", false, 0, "Frame 1 of 11 could not be written with the compressor \"amv\"."},
        {"amv-old.avi", "amv", true, 0, "Frame 1 of 11 could not be written with the compressor \"amv\"."},
        // Eleven uncompressed frames of 7,680 bytes reach 40,000 bytes part way.
        {"big.avi", "rawvideo", true, 40000, "The file would be larger than the disk allows."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        asked.clear();
        compressor = c.compressor;
        const fs::path path = c.path[0] == '/' ? fs::path(c.path) : m_out / c.path;
        if (c.existing)
            std::ofstream(path, std::ios::binary) << old;
        const std::vector<std::string> before = c.path[0] == '/' ? std::vector<std::string>{} : Names(m_out);
        {
            std::optional<test::FileSizeLimit> limit;
            if (c.limit) {
                limit.emplace(c.limit);
                ASSERT_TRUE(limit->Ok());
            }
            EXPECT_EQ(m_view->WriteAviFile(path.string()), 1);
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].substr(0, asked[0].find('\n')), "Error Exporting File:");
        EXPECT_NE(asked[0].find(path.string()), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find(c.told), std::string::npos) << asked[0];
        if (c.existing) {
            EXPECT_TRUE(ReadAll(path) == old) << "the old file stays byte for byte";
            EXPECT_NE(asked[0].find("The existing file was left unchanged."), std::string::npos) << asked[0];
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
        if (c.path[0] != '/') {
            EXPECT_EQ(Names(m_out), before) << "nothing of the export stays beside the file";
        }
    }
}

// Esc, the progress's Cancel button and a close of the main window part way through an
// AVI export stop it between frames: nothing is told, the old file of that name stays
// byte for byte and no temporary file remains; the window stays open.
TEST_F(PictureView, AnAviExportStoppedPartWayKeepsTheOldFile)
{
    m_doc->GetBitmapData()->m_pictureType = CBitmapData::typeAvi;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    FailOnAnyMessage();
    const std::vector<std::function<void()>> inputs = StopInputs();
    const RefusedCloses closes(*m_main);
    const fs::path path = m_out / "stopped.avi";
    const std::string old = "an older video, kept";
    std::ofstream(path, std::ios::binary) << old;
    const std::vector<std::string> before = Names(m_out);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        // The input comes once the video is being written: a temporary file beside the
        // target holds the frames written so far.
        bool sent = false;
        platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
            o.compressor = "rawvideo";
            return true;
        });
        test::OnceDuringWork(
            [&] {
                sent = true;
                inputs[i]();
            },
            [&] { return Names(m_out).size() == before.size() + 1; });
        EXPECT_EQ(m_view->WriteAviFile(path.string()), 1);
        test::ForgetInputDuringWork();
        EXPECT_TRUE(sent) << "the video was being written beside the file";
        EXPECT_TRUE(ReadAll(path) == old) << "the old file stays byte for byte";
        EXPECT_EQ(Names(m_out), before);
        EXPECT_TRUE(m_main->IsShown());
    }
    EXPECT_TRUE(test::PumpUntil([&] { return closes.Count() == 1; })) << "the close came after the export";
    EXPECT_TRUE(m_main->IsShown());
}

TEST_F(PictureView, ExportFrameWritesTheCropAtTheEffectiveResolutionAndProgressiveJpeg)
{
    ExtentObject extents = m_doc->GetExtents();
    extents.SetCropLeft(8);
    extents.SetCropRight(40);
    extents.SetCropTop(4);
    extents.SetCropBottom(36);
    m_doc->SetExtents(extents);
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeJpeg;
    settings.m_progressive = 1;
    settings.m_customResolution = 150;
    ShowPictureEditor();
    AnswerExport("Still", "jpg");
    m_view->OnExportFrame();
    Magick::Image image;
    image.read((m_out / "Still.jpg").string());
    EXPECT_EQ(image.columns(), 32u);
    EXPECT_EQ(image.rows(), 32u);
    EXPECT_EQ(image.interlaceType(), MagickCore::JPEGInterlace);
    EXPECT_NEAR(image.xResolution(), 150.0, 0.5);
    // The export menu text follows the strip's selection.
    EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_EXPORT_FRAME));
}

// The export dialog answered with a name typed as it stands, in the test's folder.
void AnswerTyped(const fs::path& folder, const std::string& typed)
{
    CKVPreviewView::SetExportDialogHook([=](CFileExportBitmap& dialog, std::string& path) {
        path = (folder / typed).string();
        dialog.Accept(typed, path, false);
        return int(wxID_OK);
    });
}

// A frame is written in the format its name says: a known extension of another type
// makes the export that type (with a depth it holds), any other name gets the extension
// of the settings' type. ImageMagick reads each file back: format, size and 3 channels.
TEST_F(PictureView, ExportWritesTheFormatTheTypedNameSays)
{
    ShowPictureEditor();
    const struct {
        int type;
        int depth;
        const char* typed;
        const char* file;
        const char* format;
        int typeAfter;
    } cases[] = {
        {CBitmapData::typePng, 24, "pic two.jpg", "pic two.jpg", "JPEG", CBitmapData::typeJpeg},
        {CBitmapData::typePng, 24, "pic three", "pic three.png", "PNG", CBitmapData::typePng},
        {CBitmapData::typePng, 24, "pic.four.TIFF", "pic.four.TIFF", "TIFF", CBitmapData::typeTiff},
        {CBitmapData::typeJpeg, 24, "pic five.avi", "pic five.avi.jpg", "JPEG", CBitmapData::typeJpeg},
        {CBitmapData::typeBmp, 24, "pic six.txt", "pic six.txt.bmp", "BMP3", CBitmapData::typeBmp},
        {CBitmapData::typeBmp, 8, "pic seven.psd", "pic seven.psd", "PSD", CBitmapData::typePsd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CBitmapData& settings = *m_doc->GetBitmapData();
        settings.m_pictureType = c.type;
        settings.m_colorDepth = c.depth;
        CPreviewPropertyBar* bar = m_main->GetPreviewPropertyBar();
        ASSERT_NE(bar, nullptr);
        bar->DetachBitmapData();
        bar->AttachBitmapData(&settings);
        AnswerTyped(m_out, c.typed);
        m_view->OnExportFrame();
        const fs::path written = m_out / c.file;
        ASSERT_TRUE(fs::exists(written));
        EXPECT_EQ(settings.m_pictureType, c.typeAfter);
        // The picture settings' page shows the type written.
        EXPECT_EQ(bar->GetGeneralPage()->GetChoice(CPreviewGeneralSettingsPage::kTypeId)->GetSelection(), c.typeAfter);
        Magick::Image image;
        image.read(written.string());
        EXPECT_EQ(image.magick(), c.format);
        EXPECT_EQ(image.columns(), std::size_t(kWidth));
        EXPECT_EQ(image.rows(), std::size_t(kHeight));
        EXPECT_EQ(image.colorSpace(), MagickCore::sRGBColorspace);
    }
    // Nothing else was written: no file under another format's name.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_out), fs::directory_iterator()), std::ptrdiff_t(std::size(cases)));
}

// A frame export to a place that cannot be written says what failed and why.
TEST_F(PictureView, ExportToAPlaceThatCannotBeWrittenSaysWhy)
{
    ShowPictureEditor();
    std::vector<std::string> asked;
    RecordWholeMessages(asked);
    const struct {
        const char* path;
        const char* told;
    } cases[] = {
        {"/nonexistent-folder/x.png", "The folder does not exist."},
        {"/sys/x.png", "You do not have permission to write there."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        asked.clear();
        CKVPreviewView::SetExportDialogHook([&](CFileExportBitmap& dialog, std::string& path) {
            path = c.path;
            dialog.Accept("x.png", path, false);
            return int(wxID_OK);
        });
        m_view->OnExportFrame();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find(std::string("Korvane could not write the file\n") + c.path), std::string::npos)
            << asked[0];
        EXPECT_NE(asked[0].find(c.told), std::string::npos) << asked[0];
        EXPECT_FALSE(fs::exists(c.path));
    }
}

// A new picture size, given while the picture view shows (the Document sheet's OK), is
// shown at once at that size, without choosing another tab first.
TEST_F(PictureView, ANewPictureSizeIsShownWithoutChangingTabs)
{
    ShowPictureEditor();
    ASSERT_EQ(m_view->GetWorkingPicture().GetBitmap().Width(), kWidth);
    ExtentObject extents = m_doc->GetExtents();
    extents.SetDefinedExtents(CSVector2D(80.0f, 60.0f));
    extents.SetCropMarksToExtents();
    m_doc->SetExtents(extents);
    ASSERT_TRUE(test::PumpUntil([&] { return m_view->GetWorkingPicture().GetBitmap().Width() == 80; }));
    EXPECT_EQ(m_view->GetWorkingPicture().GetBitmap().Height(), 60);
    EXPECT_EQ(m_main->GetEditorMode(), 2);
}

TEST_F(PictureView, RunningOutOfMemoryLeavesNothingPartial)
{
    ShowPictureEditor();
    std::vector<std::string> asked;
    RecordMessages(asked);
    // Generation fails at its fourth frame: message 3013, then the still preview alone.
    m_doc->GetBitmapEffectList()->AddTail(new StarvingEffect(4));
    m_view->OnGenerateAnimation();
    ASSERT_EQ(asked, std::vector<std::string>{"Error: Animation Generation Failed:"});
    EXPECT_EQ(m_view->GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
    EXPECT_EQ(Allocated(), 1);
    EXPECT_TRUE(m_view->GetFrame(m_view->GetWorkingFrame())->IsAllocated());
    EXPECT_EQ(m_view->GetCurrentFrame(), m_view->GetWorkingFrame());

    // The still preview fails: message 3014, and neither a slot nor the working picture stays.
    delete m_doc->GetBitmapEffectList()->RemoveTail();
    m_doc->GetBitmapEffectList()->AddTail(new StarvingEffect(1));
    asked.clear();
    m_view->GeneratePreviewFrame();
    ASSERT_EQ(asked, std::vector<std::string>{"Error: Preview Generation Failed:"});
    EXPECT_EQ(Allocated(), 0);
    EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
}

TEST_F(PictureView, AReelThatOutgrowsTheMemoryStopsBeforeTheSystemEndsTheProgram)
{
    // The system grants memory it does not have: no allocation fails, and the memory runs
    // out after the fourth frame. The reel stops there with the failure message, keeps no
    // partial frames, the still preview comes back and the document is untouched.
    ShowPictureEditor();
    m_doc->SetModifiedFlag(false);
    std::vector<std::string> asked;
    RecordMessages(asked);
    const int before = m_view->GetRenderCount();
    platform::SetAvailableMemoryProvider([&]() -> std::uint64_t {
        return m_view->GetRenderCount() - before < 4 ? std::uint64_t(1) << 40 : 0;
    });
    m_view->OnGenerateAnimation();
    ASSERT_EQ(asked, (std::vector<std::string>{"Error: Animation Generation Failed:", "Warning: Preview Memory Low:"}));
    // Four frames and the still preview that replaces them, of eleven slots.
    EXPECT_EQ(m_view->GetRenderCount() - before, 5);
    EXPECT_EQ(m_view->GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
    EXPECT_EQ(Allocated(), 1);
    EXPECT_TRUE(m_view->GetFrame(m_view->GetWorkingFrame())->IsAllocated());
    EXPECT_FALSE(m_doc->IsModified());

    // With the memory back, the next reel is whole.
    platform::SetAvailableMemoryProvider({});
    asked.clear();
    m_view->OnGenerateAnimation();
    EXPECT_TRUE(asked.empty());
    EXPECT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(Allocated(), 11);
}

TEST_F(PictureView, ABlurCancelledInItsDialogKeepsTheFrames)
{
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    ASSERT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    const std::vector<std::uint32_t> third = Pixels(m_view->GetFrame(3)->GetBitmap());
    m_doc->Modify(false);
    bool opened = false;
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CRangeValueDlg*>(window); dialog && dialog->IsModal()) {
                opened = true;
                dialog->EndModal(wxID_CANCEL);
            }
    });
    m_view->OnEffectCommand(32979); // Blur
    EXPECT_TRUE(opened);
    EXPECT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(Allocated(), 11);
    EXPECT_EQ(Pixels(m_view->GetFrame(3)->GetBitmap()), third);
    EXPECT_TRUE(m_doc->GetBitmapEffectList()->IsEmpty());
    EXPECT_FALSE(m_doc->IsModified());
}

TEST_F(PictureView, AnAviNeedsVideoVersionOneTenAndOlderEndsSilently)
{
    RequireQuietStandardError();
    m_doc->GetBitmapData()->m_pictureType = CBitmapData::typeAvi;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    FailOnAnyMessage();
    platform::SetCompressionChoiceHook([](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
        o.compressor = "mjpeg";
        return true;
    });
    const struct {
        std::uint32_t version;
        int result;
        bool written;
    } cases[] = {{0, 0, false}, {0x0109FFFF, 0, false}, {0x010A0000, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        platform::SetVideoLibraryVersionOverride(c.version);
        const fs::path movie = m_out / ("Version" + std::to_string(c.version) + ".avi");
        EXPECT_EQ(m_view->WriteAviFile(movie.string()), c.result);
        EXPECT_EQ(fs::exists(movie), c.written);
    }
    // Through the command: the settings chosen stay, nothing is written.
    platform::SetVideoLibraryVersionOverride(0);
    AnswerExport("Old", "avi");
    m_view->OnExportAnimation();
    EXPECT_FALSE(fs::exists(m_out / "Old.avi"));
    EXPECT_EQ(m_doc->GetBitmapData()->m_fileName, "Old");
}

// ---- Stopping a still picture ----

// A render asked to stop stops at whichever step it is asked: at a band, before or after
// the transfer into the bitmap, or part way through the anti-aliasing shrink, and leaves
// no picture.
TEST_F(PictureView, ARenderAskedToStopStopsAtEveryStepWithoutAPicture)
{
    m_doc->GetBitmapData()->m_antiAliasing = 1;
    ShowPictureEditor();
    int steps = 0;
    m_doc->SetRenderInterrupt([&] {
        ++steps;
        return false;
    });
    platform::Bitmap whole;
    ASSERT_EQ(m_doc->RenderPicture(0.0, &whole, 1), 1);
    EXPECT_EQ(whole.Width(), kWidth);
    // A band, before and after the transfer, and the shrink's progress.
    ASSERT_GE(steps, 4);
    for (int stop = 1; stop <= steps; ++stop) {
        SCOPED_TRACE(stop);
        int asked = 0;
        m_doc->SetRenderInterrupt([&] { return ++asked >= stop; });
        platform::Bitmap bitmap;
        EXPECT_EQ(m_doc->RenderPicture(0.0, &bitmap, 1), 0);
        EXPECT_FALSE(bitmap.IsAllocated());
        EXPECT_EQ(asked, stop);
    }
    m_doc->SetRenderInterrupt({});
}

// Esc, the progress's Cancel button and a close of the main window during a still render
// stop it: the view shows no picture, the picture stays to be made (Display Preview Frame),
// and nothing closes under it: the close comes once the render has stopped.
TEST_F(PictureView, EscCancelOrCloseStopsAStillRender)
{
    m_doc->GetBitmapData()->m_antiAliasing = 2;
    ShowPictureEditor();
    ASSERT_TRUE(m_view->GetWorkingPicture().IsAllocated());
    const std::vector<std::function<void()>> inputs = StopInputs();
    const RefusedCloses closes(*m_main);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        m_doc->InvalidatePreview();
        bool sent = false;
        test::OnceDuringWork(
            [&] {
                sent = true;
                inputs[i]();
            },
            [&] { return (m_view->GetPreviewFlags() & CKVPreviewView::kRenderingStill) != 0; });
        m_view->OnDisplayPreviewFrame();
        test::ForgetInputDuringWork();
        EXPECT_TRUE(sent);
        EXPECT_FALSE(m_view->GetWorkingPicture().IsAllocated());
        EXPECT_NE(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
        EXPECT_TRUE(m_view->IsCommandEnabled(CKVPreviewView::ID_DISPLAY_PREVIEW_FRAME));
        EXPECT_EQ(m_view->GetPreviewFlags() & CKVPreviewView::kRenderingStill, 0u);
        EXPECT_TRUE(m_main->IsShown());
    }
    EXPECT_TRUE(test::PumpUntil([&] { return closes.Count() == 1; })) << "the close came after the render";
    // Asked again, the picture is made whole.
    m_view->OnDisplayPreviewFrame();
    EXPECT_TRUE(m_view->GetWorkingPicture().IsAllocated());
    EXPECT_EQ(m_doc->GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
}

// Runs `work` inside a running event loop of the toolkit, as a command handler of the
// program runs, with a timer keeping the toolkit's queue busy all the while.
void InRunningLoop(const std::function<void()>& work)
{
    wxTimer busy;
    busy.Start(1);
    wxGUIEventLoop loop;
    wxTheApp->CallAfter([&] {
        work();
        loop.Exit();
    });
    loop.Run();
}

TEST_F(PictureView, AModalDialogClosedJustBeforeGeneratingCancelsNothing)
{
    ShowPictureEditor();
    const int before = m_view->GetRenderCount();
    InRunningLoop([&] {
        // A dialog of the program closes in the same handler, just before the frames are
        // generated (as the question before a low-memory generation does).
        wxDialog question(m_main, wxID_ANY, "Question");
        test::RunModal(question, [&] { question.EndModal(wxID_OK); });
        m_view->OnGenerateAnimation();
    });
    EXPECT_EQ(CKVPreviewView::s_cancel, 0);
    EXPECT_NE(m_view->GetPreviewFlags() & CKVPreviewView::kFramesReady, 0u);
    EXPECT_EQ(m_view->GetRenderCount() - before, 11);
    EXPECT_EQ(Allocated(), 11);
}

// Closing while the frames are generated: `close` runs as input inside the generation after
// the second frame; the generation stops at once, nothing closes under it, and the close
// happens when it has stopped.
void CloseDuringGeneration(CKVPreviewView& view, const std::function<void()>& close)
{
    const int before = view.GetRenderCount();
    InRunningLoop([&] {
        bool closed = false;
        test::OnceDuringWork(
            [&] {
                closed = true;
                close();
                // Still here: the view and its document were not closed under the generation.
                EXPECT_EQ(CKVPreviewView::s_cancel, 1);
            },
            [&] { return view.GetRenderCount() - before >= 2; });
        view.OnGenerateAnimation();
        test::ForgetInputDuringWork();
        EXPECT_TRUE(closed);
        EXPECT_LT(view.GetRenderCount() - before, 11);
        // Nothing partial stays.
        EXPECT_EQ(view.GetPreviewFlags() & (CKVPreviewView::kFramesReady | CKVPreviewView::kGenerating), 0u);
        EXPECT_EQ(view.GetCurrentFrame(), view.GetWorkingFrame());
    });
}

TEST_F(PictureView, ClosingTheDocumentWhileGeneratingCancelsThenCloses)
{
    ShowPictureEditor();
    m_doc->Modify(false);
    bool refused = true;
    CloseDuringGeneration(*m_view, [&] { refused = !m_manager->CloseDocument(m_doc); });
    EXPECT_TRUE(refused);
    ASSERT_TRUE(test::PumpUntil([&] { return m_manager->GetDocumentsVector().empty(); }));
    m_doc = nullptr;
    m_view = nullptr;
}

TEST_F(PictureView, ClosingTheMainWindowWhileGeneratingCancelsThenCloses)
{
    ShowPictureEditor();
    m_doc->Modify(false);
    wxWeakRef<wxWindow> main(m_main);
    CloseDuringGeneration(*m_view, [&] {
        m_main->Close();
        EXPECT_TRUE(main);
    });
    ASSERT_TRUE(test::PumpUntil([&] { return !main; }));
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    m_main = nullptr;
    m_doc = nullptr;
    m_view = nullptr;
}

// ---- Written files as the system's tools read them ----

// The frames of a video decoded by ffmpeg as RGB rows, top row first.
std::vector<std::vector<std::uint8_t>> DecodedFrames(const fs::path& video, int width, int height)
{
    const std::string raw = test::CommandOutput("ffmpeg -v error -i '" + video.string() +
                                                "' -f rawvideo -pix_fmt rgb24 - 2>/dev/null");
    const std::size_t size = std::size_t(width) * std::size_t(height) * 3;
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t at = 0; at + size <= raw.size(); at += size)
        frames.emplace_back(raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + size));
    return frames;
}

// The mean difference of a channel between decoded RGB rows and a rendered frame.
double MeanDifference(const std::vector<std::uint8_t>& rgb, const platform::Bitmap& frame)
{
    platform::Bitmap t;
    if (!platform::ConvertToTrueColor(frame, t, 24))
        return 255.0;
    const std::vector<std::uint32_t> pixels = Pixels(t);
    if (rgb.size() != pixels.size() * 3)
        return 255.0;
    double total = 0;
    for (std::size_t p = 0; p < pixels.size(); ++p)
        total += std::abs(int(rgb[3 * p]) - int(platform::RedOf(pixels[p]))) +
                 std::abs(int(rgb[3 * p + 1]) - int(platform::GreenOf(pixels[p]))) +
                 std::abs(int(rgb[3 * p + 2]) - int(platform::BlueOf(pixels[p])));
    return total / double(rgb.size());
}

// Every frame of a 256-colour AVI shows the colours rendered for it: each 8-bit frame
// has a palette of its own, which the video takes with the frame's pixels.
TEST_F(PictureView, EveryFrameOfA256ColourAviHasItsOwnColours)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeAvi;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    FailOnAnyMessage();
    for (const char* compressor : {"mjpeg", "mpeg4"}) {
        SCOPED_TRACE(compressor);
        platform::SetCompressionChoiceHook([=](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
            o.compressor = compressor;
            return true;
        });
        const fs::path movie = m_out / (std::string(compressor) + ".avi");
        EXPECT_EQ(m_view->WriteAviFile(movie.string()), 1);
        const auto frames = DecodedFrames(movie, kWidth, kHeight);
        ASSERT_EQ(frames.size(), 11u);
        for (std::size_t f = 0; f < frames.size(); ++f)
            EXPECT_LT(MeanDifference(frames[f], m_view->GetFrame(int(f))->GetBitmap()), 6.0) << "frame " << f + 1;
    }
}

// "Key frame every N frames" reaches the compressor: an MPEG-4 video of eleven frames with
// a key frame every 4 has key frames 1, 5 and 9 (ffprobe); without the choice every
// frame is a key frame.
TEST_F(PictureView, TheKeyFrameSpacingChosenIsTheVideos)
{
    m_doc->GetBitmapData()->m_pictureType = CBitmapData::typeAvi;
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    FailOnAnyMessage();
    for (const std::uint32_t every : {4u, 0u}) {
        SCOPED_TRACE(every);
        platform::SetCompressionChoiceHook([=](const std::vector<platform::Compressor>&, platform::CompressionOptions& o) {
            o.compressor = "mpeg4";
            o.keyFrameEvery = every;
            return true;
        });
        const fs::path movie = m_out / ("every" + std::to_string(every) + ".avi");
        EXPECT_EQ(m_view->WriteAviFile(movie.string()), 1);
        std::string keys = test::CommandOutput("ffprobe -v error -select_streams v:0 -show_entries frame=key_frame "
                                               "-of csv=p=0 '" + movie.string() + "'");
        keys.erase(std::remove(keys.begin(), keys.end(), '\n'), keys.end());
        EXPECT_EQ(keys, every ? "10001000100" : "11111111111");
    }
}

// A GIF with "Transparent" ticked marks the background's colour transparent in every
// frame (its graphic control extension names the index; identify reads an alpha channel),
// and a 1-second animation at 15 frames a second lasts 100 hundredths: its delays are
// spread between 6 and 7 hundredths.
TEST_F(PictureView, ATransparentGifIsTransparentAndLastsTheAnimationsLength)
{
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_colorDepth = 8;
    settings.m_dither = CBitmapData::ditherNone; // a background of one colour
    settings.m_transparent = 1;
    CAnimationParameters& animation = *m_doc->GetAnimationParameters();
    animation.SetTotalTime(1.0);
    animation.SetFrameRate(15);
    animation.SetCyclicLoopAnimation(1);
    ShowPictureEditor();
    FailOnAnyMessage();
    AnswerExport("Still", "gif");
    m_view->OnExportFrame();
    EXPECT_EQ(test::CommandOutput("identify -format '%A' '" + (m_out / "Still.gif").string() + "'"), "True");

    m_view->OnGenerateAnimation();
    AnswerExport("Clear", "gif");
    m_view->OnExportAnimation();
    const fs::path gif = m_out / "Clear.gif";
    std::istringstream frames(test::CommandOutput("identify -format '%T %A\\n' '" + gif.string() + "'"));
    int count = 0;
    int hundredths = 0;
    std::set<int> delays;
    for (int delay = 0; frames >> delay;) {
        std::string alpha;
        frames >> alpha;
        EXPECT_EQ(alpha, "True") << "frame " << count + 1;
        delays.insert(delay);
        hundredths += delay;
        ++count;
    }
    EXPECT_EQ(count, 15);
    EXPECT_EQ(hundredths, 100);
    EXPECT_EQ(delays, (std::set<int>{6, 7}));
    // The background is what is transparent: a good part of each frame (the turning text
    // covers the rest), the first frame's corner among it.
    std::list<Magick::Image> read;
    Magick::readImages(&read, gif.string());
    for (Magick::Image& frame : read) {
        std::vector<std::uint8_t> rgba(frame.columns() * frame.rows() * 4);
        frame.write(0, 0, frame.columns(), frame.rows(), "RGBA", Magick::CharPixel, rgba.data());
        std::size_t clear = 0;
        for (std::size_t p = 3; p < rgba.size(); p += 4)
            clear += rgba[p] == 0;
        EXPECT_GT(clear * 5, rgba.size() / 4) << "at most a fifth of the frame is transparent";
        if (&frame == &read.front()) {
            EXPECT_EQ(rgba[3], 0) << "the corner of the first frame";
        }
    }
}

// Numbered frame files take the name typed without its type's extension (seq.png makes
// seq0001.png), and the export dialog offers the document's name with the extension of
// the type chosen.
TEST_F(PictureView, NumberedFramesAndTheOfferedNameFollowTheTypeAndTheDocument)
{
    ShowPictureEditor();
    m_view->OnGenerateAnimation();
    FailOnAnyMessage();
    AnswerTyped(m_out, "seq.png");
    m_view->OnExportAnimation();
    EXPECT_EQ(test::CommandOutput("identify -format '%m %w' '" + (m_out / "seq0001.png").string() + "'"), "PNG 64");
    EXPECT_TRUE(fs::exists(m_out / "seq0011.png"));
    EXPECT_FALSE(fs::exists(m_out / "seq.png0001.png"));

    // A new document saved under a name: its pictures take that name.
    CBitmapData& settings = *m_doc->GetBitmapData();
    settings.m_fileName = CKorvaneDoc::NameStem(m_doc->GetTitleText());
    m_doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument); // no summary asked for
    ASSERT_TRUE(m_doc->DoSave((m_out / "title.kvn").string(), true));
    const auto offered = [&] {
        CFileExportBitmap dialog(false, nullptr, *m_doc->GetBitmapData(), 0, 6, nullptr, m_main);
        return dialog.GetFilename().utf8_string();
    };
    EXPECT_EQ(offered(), "title.png");
    m_doc->GetBitmapData()->m_fileName = "still.jpg";
    m_doc->GetBitmapData()->m_pictureType = CBitmapData::typeGif;
    EXPECT_EQ(offered(), "still.gif");
    // A name typed for the picture stays when the document is saved under another.
    ASSERT_TRUE(m_doc->DoSave((m_out / "other.kvn").string(), true));
    EXPECT_EQ(m_doc->GetBitmapData()->m_fileName, "still.jpg");
}

// A device or a folder chosen as the export's file is refused with a message: nothing is
// written in it or beside it.
TEST_F(PictureView, ADeviceOrAFolderIsNoExportTarget)
{
    RequireQuietStandardError();
    ShowPictureEditor();
    std::vector<std::string> asked;
    RecordWholeMessages(asked);
    fs::create_directory(m_out / "folder");
    // The device through a link of the test's own, so that what might be made beside it
    // is in the test's folder.
    fs::create_symlink("/dev/full", m_out / "full");
    const struct {
        fs::path path;
        const char* told;
    } cases[] = {
        {m_out / "full", "It is a device, not a file"},
        {m_out / "folder", "It is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        asked.clear();
        const fs::path beside = c.path.string() + ".png";
        AnswerTyped(c.path.parent_path(), c.path.filename().string());
        m_view->OnExportFrame();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("Korvane could not write the file\n" + c.path.string()), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find(c.told), std::string::npos) << asked[0];
        EXPECT_FALSE(fs::exists(beside));
    }
    EXPECT_TRUE(fs::is_empty(m_out / "folder"));
}

} // namespace
} // namespace picturetest
