// The document: its values when new, its times, frames and modes, template mode from
// file names, the Save update rule, the selection on a scene of three texts, and Apply.
#include "bars/CKVStatusBar.h"
#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentApply.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"

#include "font/FontList.h"
#include "text/CStringObject.h"
#include "progress/WorkProgress.h"

#include "support/WxSuiteTest.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/frame.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Counts how often the document passes its time to the bars.
class RecordingDoc : public CKorvaneDoc {
public:
    void PassCurrentTimeToBars() override { ++timesPassed; }
    int timesPassed = 0;
};

// An object whose geometry rebuild runs out of memory.
class StarvedObject : public C3DObject {
public:
    StarvedObject() { SetEditable(); }
    int CommitChanges(WorkProgress*) override { throw std::bad_alloc(); }
};

// An object whose geometry rebuild runs to its end.
class BuiltObject : public C3DObject {
public:
    BuiltObject() { SetEditable(); }
    int CommitChanges(WorkProgress*) override { return 1; }
};

// A property bar's Apply command: what the document called of it, in order.
class RecordingApply : public DocumentApply {
public:
    bool Apply() override
    {
        calls += "apply ";
        return applies;
    }
    void Keep() override { calls += "keep "; }
    bool Rollback() override
    {
        calls += "rollback ";
        return true;
    }
    bool ChangesPicture() const override { return changesPicture; }

    std::string calls;
    bool applies = true;
    bool changesPicture = true;
};

bool SaveEnabled(CKorvaneDoc& doc)
{
    wxUpdateUIEvent event(wxID_SAVE);
    doc.OnUpdateFileSave(event);
    return event.GetEnabled();
}

TEST(KorvaneDoc, NewDocumentValuesTimesFramesAndModes)
{
    RecordingDoc doc;
    const ExtentObject& extents = doc.GetExtents();
    EXPECT_EQ(extents.GetDefinedExtents().x, 300.0f);
    EXPECT_EQ(extents.GetDefinedExtents().y, 300.0f);
    EXPECT_EQ(extents.GetUnits(), ExtentObject::pixels);
    EXPECT_EQ(extents.GetCropRight(), 300.0f);
    EXPECT_EQ(extents.GetCropBottom(), 300.0f);
    EXPECT_EQ(doc.GetPanIncrement(), 0.1);
    EXPECT_EQ(doc.GetRotationIncrement(), 5.0);
    EXPECT_EQ(doc.GetMotionDrawingMode(), CKorvaneDoc::motionRender);
    EXPECT_EQ(doc.GetFlags(), CKorvaneDoc::kNewDocument | CKorvaneDoc::kPreviewStale);
    EXPECT_EQ(doc.GetFileVersion(), 0x20000u);
    EXPECT_EQ(doc.GetTransparentIndex(), -1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetSelection(), nullptr);
    EXPECT_TRUE(doc.GetUndoStack()->IsEmpty());
    EXPECT_EQ(doc.GetCamera()->GetScene(), doc.GetScene());
    EXPECT_EQ(doc.GetScene()->GetExternalUndoStack(), doc.GetUndoStack());
    EXPECT_EQ(doc.GetCamera()->GetExternalUndoStack(), doc.GetUndoStack());
    EXPECT_TRUE(doc.GetCamera()->ShouldShowTextures());
    EXPECT_TRUE(doc.GetCamera()->ShouldShowAnimations());
    EXPECT_EQ(CKorvaneDoc::GetImageClipboardFormat().GetId(), "Korvane Image");
    EXPECT_EQ(CKorvaneDoc::GetAnimationClipboardFormat().GetId(), "Korvane Animation");
    EXPECT_EQ(CKorvaneDoc::GetAnimationListClipboardFormat().GetId(), "Korvane Animation List");

    // Motion drawing modes: 0 to 2 read back as set, 3 changes nothing.
    struct ModeCase {
        int set;
        int expected;
        std::uint32_t bits;
    };
    for (const ModeCase k : {ModeCase{1, 1, CDrawingParameters::Outline}, ModeCase{2, 2, CDrawingParameters::ExtentsBox},
                             ModeCase{3, 2, CDrawingParameters::ExtentsBox}, ModeCase{0, 0, CDrawingParameters::Render},
                             ModeCase{-1, 0, CDrawingParameters::Render}}) {
        SCOPED_TRACE(k.set);
        doc.SetMotionDrawingMode(k.set);
        EXPECT_EQ(doc.GetMotionDrawingMode(), k.expected);
        EXPECT_EQ(doc.GetMotionDrawingFlags(), k.bits);
    }

    // Without a total time every time and frame reads 0, whatever is stored.
    doc.SetCurrentAnimationTime(0.5);
    EXPECT_EQ(doc.timesPassed, 1);
    doc.SetCurrentAnimationTime(0.5);
    EXPECT_EQ(doc.timesPassed, 1);
    EXPECT_EQ(doc.GetCurrentAnimationTime(), 0.0);
    EXPECT_EQ(doc.GetCurrentFrame(), 0);
    EXPECT_FALSE(doc.IsModified());
    // Ten frames a second for 2 seconds: frame 10 at the middle, mirrored in reverse.
    doc.GetAnimationParameters()->SetTotalTime(2.0);
    doc.GetAnimationParameters()->SetFrameRate(10);
    doc.SetCurrentAnimationTime(0.25);
    EXPECT_EQ(doc.GetCurrentAnimationTime(), 0.25);
    EXPECT_EQ(doc.GetCurrentFrame(), 5);
    doc.GetAnimationParameters()->SetReverseAnimation();
    EXPECT_EQ(doc.GetCurrentFrame(), 15);

    // The working time marks the document modified with settings changed, once.
    doc.SetWorkingTime(0.0);
    EXPECT_FALSE(doc.IsModified());
    doc.SetWorkingTime(0.75);
    EXPECT_EQ(doc.GetWorkingFrame(), 5);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsSettingsChanged());
}

TEST(KorvaneDoc, TemplateModeFollowsTheExtension)
{
    CKorvaneDoc doc;
    struct Case {
        const char* path;
        bool before;
        bool after;
    };
    for (const Case k : {Case{"/docs/Card.KVT", false, true}, Case{"/docs/Card.kvt", false, true},
                         Case{"/docs/Card.kvn", true, false}, Case{"/docs/Card", true, true},
                         Case{"/docs/Card", false, false}, Case{"/docs.kvt/Card", false, false}}) {
        SCOPED_TRACE(k.path);
        if (k.before)
            doc.SetTemplateMode();
        else
            doc.ClearTemplateMode();
        doc.UpdateTemplateModeFromPath(k.path);
        EXPECT_EQ(doc.IsTemplateMode(), k.after);
    }
}

TEST(KorvaneDoc, FirstSaveAsKvtInCapitalsTurnsTemplateModeOn)
{
    const std::filesystem::path folder = std::filesystem::path(KORVANE_TEST_OUTPUT) / "doc-save";
    std::filesystem::create_directories(folder);
    CKorvaneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetModified(true, false);
    ASSERT_TRUE(doc.OnSaveDocument(wxString::FromUTF8((folder / "Card.KVT").string())));
    EXPECT_TRUE(doc.IsTemplateMode());
    EXPECT_EQ(doc.GetFlags() & (CKorvaneDoc::kNewDocument | CKorvaneDoc::kSettingsChanged), 0u);
    EXPECT_EQ(doc.GetFileTitle(), "Card.KVT");
    EXPECT_EQ(doc.GetSummaryInfo()->GetRevisionNumber(), "1");
    EXPECT_FALSE(doc.IsModified());
}

TEST(KorvaneDoc, SaveRuleClearsModifiedOnlyWithoutUndoSummaryOrSettingsChanges)
{
    CKorvaneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    auto* text = new CStringObject;
    doc.GetScene()->AddChild(text);
    text->AttachExternalUndoStack(doc.GetUndoStack());

    // An undo snapshot keeps the document modified; undoing it lets the rule clear it.
    text->SaveToUndo();
    doc.SceneChanged();
    EXPECT_TRUE(SaveEnabled(doc));
    EXPECT_TRUE(doc.IsModified());
    doc.GetUndoStack()->Pop()->RestoreFromUndo();
    EXPECT_FALSE(SaveEnabled(doc));
    EXPECT_FALSE(doc.IsModified());

    // A summary edit keeps it modified.
    doc.GetSummaryInfo()->SetChanged(true);
    doc.SetModified(true, false);
    EXPECT_TRUE(SaveEnabled(doc));
    doc.GetSummaryInfo()->SetChanged(false);

    // Apply sets settings-changed, which an undo does not take back: still modified.
    doc.ApplySceneSettings();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsSettingsChanged());
    EXPECT_NE(doc.GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    EXPECT_TRUE(SaveEnabled(doc));
}

// A scene of three defined texts, A, B and C, in that order.
class KorvaneDocSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"A", "B", "C"}) {
            auto* text = new CStringObject;
            text->SetName(name);
            text->SetDefined();
            doc.GetScene()->AddChild(text);
            text->AttachExternalUndoStack(doc.GetUndoStack());
            texts.push_back(text);
        }
    }
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        const C3DObjectList& children = const_cast<RecordingDoc&>(doc).GetScene()->GetChildren();
        for (POSITION pos = children.GetHeadPosition(); pos;) {
            const C3DObject* child = children.GetNext(pos);
            names.push_back(child->IsEditable() ? child->GetName() : "group");
        }
        return names;
    }

    RecordingDoc doc;
    std::vector<C3DObject*> texts;
};

TEST_F(KorvaneDocSelection, ATemporaryGroupWrapsAndDissolvesInItsPlace)
{
    C3DObject *a = texts[0], *b = texts[1], *c = texts[2];
    EXPECT_EQ(doc.SelectObject(a), 0);
    EXPECT_EQ(doc.GetSelection(), a);
    EXPECT_TRUE(a->IsSelected() && a->ShouldShowScalingBox());

    EXPECT_EQ(doc.ToggleObjectInSelection(c), 1);
    C3DObject* group = doc.GetSelection();
    ASSERT_NE(group, a);
    EXPECT_FALSE(group->IsEditable() || group->IsGrouped());
    EXPECT_TRUE(group->IsSelected() && group->ShouldShowExtentsBox());
    EXPECT_EQ(Order(), (std::vector<std::string>{"group", "B"}));
    ASSERT_EQ(group->GetChildCount(), 2);
    EXPECT_EQ(group->GetChildByIndex(0), a);
    EXPECT_EQ(group->GetChildByIndex(1), c);
    EXPECT_FALSE(a->ShouldShowScalingBox());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(b->IsSelected());

    // Toggling a member out puts it back beside the group.
    EXPECT_EQ(doc.ToggleObjectInSelection(c), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"group", "C", "B"}));
    EXPECT_FALSE(c->IsSelected());
    EXPECT_EQ(doc.ToggleObjectInSelection(c), 1);

    EXPECT_EQ(doc.ClearSelection(), 1);
    EXPECT_EQ(doc.GetSelection(), nullptr);
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_FALSE(a->IsSelected() || c->IsSelected());
    EXPECT_FALSE(a->IsDeleted() || c->IsDeleted());
}

TEST_F(KorvaneDocSelection, AGroupMadePermanentSurvivesDeselection)
{
    doc.SelectObject(texts[0]);
    doc.ToggleObjectInSelection(texts[1]);
    C3DObject* group = doc.GetSelection();
    group->SetGrouped(); // what "&Group" does to the temporary group
    EXPECT_EQ(doc.ClearSelection(), 0);
    EXPECT_EQ(Order(), (std::vector<std::string>{"group", "C"}));
    EXPECT_FALSE(group->IsSelected() || group->ShouldShowExtentsBox());
    EXPECT_EQ(group->GetChildCount(), 2);

    // Picking beside a permanent group wraps the group itself.
    doc.SelectObject(group);
    EXPECT_TRUE(group->ShouldShowExtentsBox());
    doc.ToggleObjectInSelection(texts[2]);
    EXPECT_NE(doc.GetSelection(), group);
    EXPECT_EQ(doc.GetSelection()->GetChildByIndex(0), group);
    EXPECT_EQ(doc.ClearSelection(), 1);
    EXPECT_EQ(Order(), (std::vector<std::string>{"group", "C"}));
}

TEST_F(KorvaneDocSelection, ASecondClickTakesTheTopLevelEditParent)
{
    CreateFontList(0, nullptr);
    const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
    ASSERT_TRUE(face);
    auto* text = static_cast<CStringObject*>(texts[1]);
    text->SetFontData(GetFontDataList()->GetAt(face));
    text->SetName("BB");
    ASSERT_EQ(text->ConstructObjectGeometry(nullptr), 1);
    ASSERT_GE(text->GetChildCount(), 1);
    C3DObject* character = text->GetHeadChild();
    ASSERT_TRUE(character->IsEditable());

    doc.SelectObject(character);
    EXPECT_EQ(doc.GetSelection(), character);
    doc.SelectObject(character);
    EXPECT_EQ(doc.GetSelection(), text);
    EXPECT_TRUE(text->ShouldShowScalingBox());
    EXPECT_FALSE(character->ShouldShowScalingBox());
    // Already top-level: nothing changes.
    EXPECT_EQ(doc.SelectObject(text), 0);
    EXPECT_EQ(doc.GetSelection(), text);
    EXPECT_TRUE(text->IsSelected());
}

TEST_F(KorvaneDocSelection, AlignWithSelectedRotatesTheNextPickAndEnds)
{
    C3DObject *a = texts[0], *b = texts[1];
    a->Rotate(90.0, CVector(0.0, 1.0, 0.0));
    doc.SelectObject(a);
    doc.SetAlignWithSelected();
    const int undoBefore = doc.GetUndoStack()->GetCount();
    EXPECT_EQ(doc.SelectObject(b), 1);
    EXPECT_FALSE(doc.IsAlignWithSelected());
    EXPECT_EQ(doc.GetSelection(), a);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(doc.GetUndoStack()->GetCount(), undoBefore + 1);
    EXPECT_TRUE(doc.IsModified());
    const CMatrix ra = a->GetRotationMatrix(), rb = b->GetRotationMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(ra.m[i], rb.m[i], 1e-9) << i;
    // The mode has ended: the next pick selects.
    doc.SelectObject(b);
    EXPECT_EQ(doc.GetSelection(), b);
}

TEST_F(KorvaneDocSelection, AnUndefinedEditableSelectionIsMarkedDeleted)
{
    auto* fresh = new CStringObject;
    doc.GetScene()->AddChild(fresh);
    doc.SelectObject(fresh);
    EXPECT_EQ(doc.SelectObject(texts[0]), 0);
    EXPECT_TRUE(fresh->IsDeleted());
    EXPECT_FALSE(fresh->IsSelected() || fresh->ShouldShowScalingBox());
    EXPECT_EQ(doc.ClearSelection(), 0);
    EXPECT_FALSE(texts[0]->IsDeleted());
}

// An apply under a main window with its status bar, where progress and warnings show.
class KorvaneDocApplyInAWindow : public test::WxSuiteTest {};

TEST_F(KorvaneDocApplyInAWindow, OutOfMemoryInARebuildWarnsEndsProgressAndKeepsTheDocumentUndoable)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    auto* bar = new CKVStatusBar;
    ASSERT_TRUE(bar->Create(frame, 59393));
    frame->SetStatusBar(bar);
    wxTheApp->SetTopWindow(frame);
    std::vector<std::pair<std::string, long>> warnings;
    SetMessageBoxAnswerer([&](const std::string& text, long style) {
        warnings.emplace_back(text, style);
        return int(wxOK);
    });
    {
        RecordingDoc doc;
        auto* starved = new StarvedObject;
        doc.GetScene()->AddChild(starved);
        starved->AttachExternalUndoStack(doc.GetUndoStack());
        doc.SelectObject(starved);
        starved->SaveToUndo(); // the property bar's snapshot before it commits its pages
        doc.ApplySceneSettings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].first, LoadAppString(3060));
        EXPECT_EQ(warnings[0].first.rfind("Error: Constructing Object Geometry\n\n", 0), 0u);
        EXPECT_NE(warnings[0].second & wxICON_EXCLAMATION, 0);
        EXPECT_FALSE(bar->IsProgressShown());
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(doc.IsSettingsChanged());
        EXPECT_FALSE(doc.GetUndoStack()->IsEmpty());
        EXPECT_TRUE(SaveEnabled(doc));
    }
    SetMessageBoxAnswerer({});
    wxTheApp->SetTopWindow(nullptr);
    DestroyAndWait(frame);
}

TEST(KorvaneDocApply, FirstApplyAfterNewTextZoomsOnceAndPrintSettingsKeepThePicture)
{
    RecordingDoc doc;
    doc.SetFirstObjectPending(1);
    doc.ApplySceneSettings();
    EXPECT_EQ(doc.IsFirstObjectPending(), 0);
    EXPECT_TRUE(doc.IsModified());

    CKorvaneDoc other;
    other.Flags() &= ~CKorvaneDoc::kPreviewStale;
    CPrintData print = *other.GetPrintData();
    other.SetPrintData(&print);
    EXPECT_FALSE(other.IsModified());
    print.m_horizontalPosition = 1000;
    other.SetPrintData(&print);
    EXPECT_TRUE(other.IsModified());
    EXPECT_TRUE(other.IsSettingsChanged());
    EXPECT_EQ(other.GetFlags() & CKorvaneDoc::kPreviewStale, 0u);
    EXPECT_EQ(other.GetPrintData()->m_horizontalPosition, 1000);
}

// The document runs a bar's command with no bar or main window about: it keeps what a
// build that ran to its end wrote, rolls back what a build that ran out of memory wrote
// (and warns), and leaves the document unchanged when the picture page refused a value.
TEST(KorvaneDocApply, TheDocumentEndsTheBarsCommandAsItsWorkEnds)
{
    int warnings = 0;
    SetMessageBoxAnswerer([&](const std::string&, long) {
        ++warnings;
        return int(wxOK);
    });
    struct Case {
        const char* name;
        std::function<void(CKorvaneDoc&, RecordingApply&)> run;
        const char* calls;
        bool modified;
        bool pictureStale;
        int warnings;
    };
    const auto select = [](CKorvaneDoc& doc, C3DObject* object) {
        object->SetDefined();
        doc.GetScene()->AddChild(object);
        object->AttachExternalUndoStack(doc.GetUndoStack());
        doc.SelectObject(object);
    };
    const Case cases[] = {
        {"a scene apply whose build ends",
         [&](CKorvaneDoc& doc, RecordingApply& apply) {
             select(doc, new BuiltObject);
             doc.ApplySceneSettings(&apply);
         },
         "apply keep ", true, true, 0},
        {"a scene apply whose build runs out of memory",
         [&](CKorvaneDoc& doc, RecordingApply& apply) {
             select(doc, new StarvedObject);
             doc.ApplySceneSettings(&apply);
         },
         "apply rollback ", true, true, 1},
        {"an animation apply",
         [](CKorvaneDoc& doc, RecordingApply& apply) { doc.ApplyAnimationSettings(&apply); }, "apply keep ",
         true, true, 0},
        {"a picture apply that changes the picture",
         [](CKorvaneDoc& doc, RecordingApply& apply) { doc.ApplyPreviewSettings(&apply); }, "apply keep ", true,
         true, 0},
        {"a picture apply that keeps the picture",
         [](CKorvaneDoc& doc, RecordingApply& apply) {
             apply.changesPicture = false;
             doc.ApplyPreviewSettings(&apply);
         },
         "apply keep ", true, false, 0},
        {"a picture apply whose page refused a value",
         [](CKorvaneDoc& doc, RecordingApply& apply) {
             apply.applies = false;
             doc.ApplyPreviewSettings(&apply);
         },
         "apply ", false, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        warnings = 0;
        CKorvaneDoc doc;
        doc.Flags() &= ~CKorvaneDoc::kPreviewStale;
        RecordingApply apply;
        test.run(doc, apply);
        EXPECT_EQ(apply.calls, test.calls);
        EXPECT_EQ(doc.IsModified(), test.modified);
        EXPECT_EQ(doc.IsSettingsChanged(), test.modified);
        EXPECT_EQ((doc.GetFlags() & CKorvaneDoc::kPreviewStale) != 0, test.pictureStale);
        EXPECT_EQ(warnings, test.warnings);
        doc.ClearSelection();
    }
    SetMessageBoxAnswerer({});
}

} // namespace
