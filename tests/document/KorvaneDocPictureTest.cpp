// The document's picture services: its settings handed out with their gaps filled and
// taken back only when they differ, and its effect list applied head to tail.
#include "bars/CKVStatusBar.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "picture/ChangeEffects.h"
#include "picture/ParameterEffects.h"
#include "picture/PlainEffects.h"
#include "program/ProgramGlobals.h"

#include "ui/CProgressTextWindow.h"

#include "imaging/Bitmap.h"
#include "imaging/PictureFile.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>

#include <cstring>
#include <vector>

namespace {

TEST(KorvaneDocPicture, SettingsComeWithTheirGapsFilled)
{
    g_lastBitmapsFolder = "/home/user/Pictures";
    CKorvaneDoc doc;
    doc.SetTitle("Sunset.kvn");
    CBitmapData* settings = doc.GetBitmapData();
    EXPECT_EQ(settings->m_folder, "/home/user/Pictures");
    EXPECT_EQ(settings->m_fileName, "Sunset");
    EXPECT_EQ(settings->m_pictureType, CBitmapData::typeGif);
    settings->m_pictureType = -4;
    settings->m_folder = "/elsewhere";
    settings->m_fileName = "kept";
    settings = doc.GetBitmapData();
    EXPECT_EQ(settings->m_pictureType, CBitmapData::typeBmp);
    EXPECT_EQ(settings->m_folder, "/elsewhere");
    EXPECT_EQ(settings->m_fileName, "kept");
    EXPECT_FALSE(doc.IsModified());
}

TEST(KorvaneDocPicture, SettingsAreTakenOnlyWhenTheyDiffer)
{
    CKorvaneDoc doc;
    doc.Flags() &= ~CKorvaneDoc::kPreviewStale; // a new document starts stale
    CBitmapData same = *doc.GetBitmapData();
    doc.SetBitmapData(&same);
    doc.SetBitmapData(nullptr);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.IsSettingsChanged());
    EXPECT_EQ(doc.Flags() & CKorvaneDoc::kPreviewStale, 0u);

    CBitmapData other = same;
    other.m_jpegQuality = 90;
    doc.SetBitmapData(&other);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsSettingsChanged());
    EXPECT_NE(doc.Flags() & CKorvaneDoc::kPreviewStale, 0u);
    EXPECT_EQ(doc.GetBitmapData()->m_jpegQuality, 90);
}

TEST(KorvaneDocPicture, EffectsApplyHeadToTailAndAppendedOnesJoinTheList)
{
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(2, 1, 24));
    picture.RowFromTop(0)[2] = 100; // red of the first pixel

    CKorvaneDoc doc;
    auto* brighter = new CBrightnessEffect;
    brighter->SetChange(50);
    EXPECT_EQ(doc.ApplyBitmapEffect(brighter, &picture, false), 1);
    EXPECT_EQ(picture.RowFromTop(0)[2], 228);
    EXPECT_TRUE(doc.GetBitmapEffectList()->IsEmpty());
    EXPECT_FALSE(doc.IsModified());

    EXPECT_EQ(doc.ApplyBitmapEffect(brighter, &picture, true), 1);
    EXPECT_EQ(doc.ApplyBitmapEffect(new CInvertEffect, &picture, true), 1);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.GetBitmapEffectList()->GetCount(), 2);
    EXPECT_EQ(doc.GetBitmapEffectList()->GetHead(), brighter);

    // Brighter, then inverted: 100 -> 228 -> 27 (the other order would give 255).
    picture.RowFromTop(0)[2] = 100;
    EXPECT_EQ(doc.ApplyBitmapEffects(&picture), 1);
    EXPECT_EQ(picture.RowFromTop(0)[2], 27);
    // An empty element of a loaded list is passed over.
    doc.GetBitmapEffectList()->AddTail(static_cast<CBitmapEffect*>(nullptr));
    EXPECT_EQ(doc.ApplyBitmapEffects(&picture), 1);
}

// A stop asked for while a render's effects run (as the progress's Cancel does) ends the
// effect at work part way, not only before the next: the picture is left as it was before
// that effect, and the imaging status is the one set before.
TEST(KorvaneDocPicture, AStopAskedForInsideAnEffectEndsItWithThePictureAsItWas)
{
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(1600, 1200, 24));
    for (std::size_t i = 0; i < picture.ImageSize(); ++i)
        picture.Bits()[i] = std::uint8_t(i * 7 % 251);
    const platform::Bitmap before = picture;
    std::vector<int> reported;
    platform::SetStatusCallback([&](int percent) {
        reported.push_back(percent);
        return 1;
    });

    CKorvaneDoc doc;
    doc.GetBitmapEffectList()->AddTail(new CEmbossEffect);
    int asked = 0;
    // The first question is the one before the effect, the second inside it.
    doc.SetRenderInterrupt([&] { return ++asked >= 3; });
    EXPECT_EQ(doc.ApplyBitmapEffects(&picture), 1);
    EXPECT_EQ(asked, 3) << "the effect was not asked part way";
    EXPECT_EQ(std::memcmp(picture.Bits(), before.Bits(), picture.ImageSize()), 0) << "a stopped effect changed the picture";
    ASSERT_GE(reported.size(), 2u);
    EXPECT_EQ(reported.front(), 0);
    EXPECT_GT(reported[1], 0) << "the effect's progress did not reach the status";

    // Unstopped, it changes the picture; the status callback is the one set before.
    doc.SetRenderInterrupt({});
    EXPECT_EQ(doc.ApplyBitmapEffects(&picture), 1);
    EXPECT_NE(std::memcmp(picture.Bits(), before.Bits(), picture.ImageSize()), 0);
    reported.clear();
    EXPECT_EQ(platform::ReportStatus(42), 1);
    EXPECT_EQ(reported, std::vector<int>{42});
    platform::SetStatusCallback({});
}

// Effects under the main window, whose status bar shows their progress.
class KorvaneDocPictureInAWindow : public test::WxSuiteTest {};

TEST_F(KorvaneDocPictureInAWindow, AnEffectShowsItsProgressTextOnTheSecondProgressLine)
{
    CKorvaneDoc doc;
    CFlipEffect flip;
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(2, 2, 24));
    // Without a main window there is no progress to show it in.
    EXPECT_EQ(doc.SetProgressSecondaryText("nowhere"), 0);
    wxDocManager manager;
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->Create(&manager, "main"));
    CKVStatusBar* bar = frame->GetMessageBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(doc.BeginProgress(), 1);
    doc.ApplyBitmapEffect(&flip, &picture, false);
    EXPECT_EQ(bar->GetProgressWindow()->GetSecondaryDisplayText(), "Flipping Image...");
    EXPECT_EQ(doc.EndProgress(), 1);
    EXPECT_FALSE(bar->IsProgressShown());
    // The frame's destruction is deferred: it must be over before the manager it was
    // made with leaves the stack.
    DestroyAndWait(frame);
}

} // namespace
