// The document's picture services: its settings handed out with their gaps filled and
// taken back only when they differ, and its effect list applied head to tail.
#include "bars/CKVStatusBar.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "picture/ChangeEffects.h"
#include "picture/PlainEffects.h"
#include "common/ProgramGlobals.h"

#include "ui/CProgressTextWindow.h"

#include "imaging/Bitmap.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>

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
