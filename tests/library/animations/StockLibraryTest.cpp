// The stock animation sets and paths: written as library files that a start reads back,
// kept when already there, played by the gallery, and each set, dropped on a text and on
// its letters, moving the object as its name says at a few times of the run.
#include "AnimLibFixture.h"

#include "animation/CAnimationSet.h"
#include "animation/CAnimationSetCategoryList.h"
#include "library/CAnimationPaletteWnd.h"
#include "library/CAnimationPreviewWnd.h"
#include "library/StockAnimations.h"
#include "path/CBezierPath.h"
#include "paths/CPathsDialog.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/ArchiveBytes.h"
#include "support/OleStreams.h"

#include <wx/timer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <set>

namespace fs = std::filesystem;

namespace animlib_test {
namespace {

// Starts and ends each test with neither library folder on disk and after a FreePaths call, so the
// file counts and names compared below come only from what the test itself generates and loads.
class StockLibrary : public AnimLibTest {
protected:
    void SetUp() override
    {
        AnimLibTest::SetUp();
        // The error_code form of remove_all does not throw, and a folder that is not there is no
        // error, so this also works on a first run.
        std::error_code error;
        fs::remove_all(g_pathsFolder, error);
        fs::remove_all(g_animationsFolder, error);
        theApp.FreePaths();
    }
    void TearDown() override
    {
        // The same clean-up as in SetUp, done before the base class tears down, in the reverse of
        // the set-up order.
        std::error_code error;
        fs::remove_all(g_pathsFolder, error);
        fs::remove_all(g_animationsFolder, error);
        theApp.FreePaths();
        AnimLibTest::TearDown();
    }
};

TEST_F(StockLibrary, IsWrittenAsLibraryFilesThatAStartReadsBackAndKeepsAUsersFile)
{
    // These are built separately from the ones the generator writes, so the byte comparison also
    // needs two calls to give identical content.
    const auto sets = MakeStockAnimationSets();
    const auto paths = MakeStockPaths();
    ASSERT_GE(sets.size(), 24u);
    // The return value is the number of files written. With both folders gone, that is one per set
    // and one per path.
    ASSERT_EQ(GenerateStockMotionLibrary(nullptr), static_cast<int>(sets.size() + paths.size()));

    // Each file's "Contents" stream holds the item with its class tag, byte for byte.
    std::set<std::string> categories;
    for (const StockAnimationSet& stock : sets) {
        categories.insert(stock.category);
        // For example, the set "Spin Left" of category "Spins and Turns" is looked for at Spins
        // and Turns/Spin Left.kva.
        const fs::path file = AnimationsFolder() / stock.category / (stock.set->GetName() + ".kva");
        EXPECT_EQ(StoredHex(file), ObjectHex(*stock.set)) << file;
    }
    // The std::set sorts and merges the category names, so the order of the stock sets does not
    // matter, but a new or lost category fails.
    EXPECT_EQ(categories, (std::set<std::string>{"Flips", "Fly-Ins and Fly-Outs", "Letter Entries", "Spins and Turns",
                                                 "Swings and Wobbles", "Zooms"}));
    for (const auto& path : paths) {
        // The name comes from the dialog's own function, so the test follows whatever rule the
        // program uses to turn a path's name into a file name.
        const fs::path file = fs::path(g_pathsFolder) / CPathsDialog::PathFileName(path->GetName());
        EXPECT_EQ(StoredHex(file), test::PlainHex(test::Store([&](CArchive& ar) { ar.WriteObject(path.get()); })))
            << file;
    }

    LoadLibrary();
    std::size_t loaded = 0;
    // GetNext returns the element at pos and then advances pos, which becomes null after the last
    // category and ends the loop.
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        loaded += g_animationCategories.GetNext(pos)->GetCount();
    // A set that failed to load, or was loaded twice, would change this sum over the categories.
    EXPECT_EQ(loaded, sets.size());
    theApp.LoadPaths();
    std::set<std::string> names;
    for (POSITION pos = g_pathLibrary.GetHeadPosition(); pos;) {
        // The list is read through a cast, and the ASSERT stops the test before an entry of
        // another type would be dereferenced.
        auto* path = dynamic_cast<CBezierPath*>(g_pathLibrary.GetNext(pos));
        ASSERT_NE(path, nullptr);
        names.insert(path->GetName());
        // A curve whose points were lost on reading would have collapsed to almost no length.
        EXPECT_GT(path->GetTotalPathLength(), 0.5) << path->GetName();
    }
    EXPECT_EQ(names, (std::set<std::string>{"Arc", "Bounce", "Circle", "Figure Eight", "Line", "Loop", "Spiral",
                                            "Wave"}));

    // A second run writes nothing over what is there, a user's edit included.
    const fs::path spin = AnimationsFolder() / "Spins and Turns" / "Spin Left.kva";
    // It has the name and file of a stock set but different content, so overwriting it would show
    // as changed bytes.
    std::unique_ptr<CAnimationSet> own(RotationSet("Spin Left", "My spin"));
    ASSERT_EQ(own->SaveAs(spin.c_str()), 1);
    // With one path removed and all else in place, the second run has exactly one file to write,
    // so its result must be 1 and not the size of the library.
    fs::remove(fs::path(g_pathsFolder) / "Wave.kvp");
    EXPECT_EQ(GenerateStockMotionLibrary(nullptr), 1) << "only the missing path";
    EXPECT_EQ(StoredHex(spin), ObjectHex(*own));
}

// Every preview of every stock category draws its set and, played, shows the letters
// moving: some frame of the run differs from the first.
TEST_F(StockLibrary, EverySetPlaysInTheGallery)
{
    // The folders start empty, so a count of zero would mean there is nothing to play and the
    // loops below would check nothing.
    ASSERT_GT(GenerateStockMotionLibrary(nullptr), 0);
    LoadLibrary();
    CAnimationPaletteWnd* gallery = MakeGalleryGrid<CAnimationPaletteWnd>(wxSize(700, 700));
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;) {
        CAnimationSetList* category = g_animationCategories.GetNext(pos);
        gallery->SetCategory(category);
        // Preview i belongs to the i-th set of the category just given to the gallery, so each
        // index must have a set to show.
        for (int i = 0; i < category->GetCount(); ++i) {
            CAnimationPreviewWnd* preview = gallery->GetPreview(i);
            ASSERT_NE(preview->GetShownAnimationSet(), nullptr);
            SCOPED_TRACE(preview->TipText());
            // Taken before the start, this is the picture every later frame is measured against.
            const wxImage first = preview->RenderPicture();
            preview->StartAnimation();
            int most = 0;
            for (int tick = 1; tick < CAnimationPreviewWnd::kFrameCount; ++tick) {
                wxTimer timer;
                // The ticks are sent by hand instead of waiting for real time. The event is made
                // from a local timer, then given the preview's timer id and the preview as its
                // source, so its handler takes it as its own.
                wxTimerEvent event(timer);
                event.SetId(CAnimationPreviewWnd::kTimerId);
                event.SetEventObject(preview);
                preview->GetEventHandler()->ProcessEvent(event);
                // Each fifth frame is compared and the largest difference kept. The last frame
                // alone would not do, since a full spin ends looking as it began.
                if (tick % 5 == 0)
                    most = std::max(most, DifferingPixels(first, preview->RenderPicture()));
            }
            preview->StopAnimation();
            EXPECT_GT(most, 100);
        }
    }
}

// ---------------------------------------------------------------------------------
// The motion of each set dropped in the animation view.

constexpr double kNone = 0.0;

// What an object's animation transform should hold at a time, against its own
// transform: turned by degrees about the axis, and moved by the offset.
struct Pose {
    // The value passed to PrepareFrameAtTime. The table uses 0 for the start of the run and 1 for
    // its end.
    double time;
    // With zero degrees the axis has no effect, so pure moves simply name X.
    CVector axis;
    // Signed: opposite motions such as Spin Left and Spin Right differ only in the sign. A
    // completed full turn is written as zero, because 360 degrees is the same rotation.
    double degrees;
    // Measured from the object's resting place, not from the origin.
    CVector offset;
};

// These must stay above kMotions, whose initialiser copies them: globals in one source file are
// initialised in the order they are defined.
const CVector X(1, 0, 0);
const CVector Y(0, 1, 0);
const CVector Z(0, 0, 1);
const CVector Still(0, 0, 0);

// Probe times fall on window edges and on the symmetric middles of the paths, where the
// place on the path is known exactly.
const std::map<std::string, std::vector<Pose>> kMotions = {
    {"Spin Left", {{0.25, Y, 90, Still}, {0.5, Y, 180, Still}, {1, Y, kNone, Still}}},
    {"Spin Right", {{0.25, Y, -90, Still}, {1, Y, kNone, Still}}},
    {"Double Spin", {{0.125, Y, 90, Still}, {0.25, Y, 180, Still}, {1, Y, kNone, Still}}},
    {"Half Turn", {{0.5, Y, 90, Still}, {1, Y, 180, Still}}},
    {"Roll Clockwise", {{0.25, Z, -90, Still}, {1, Z, kNone, Still}}},
    {"Roll Anticlockwise", {{0.25, Z, 90, Still}, {1, Z, kNone, Still}}},
    {"Flip Forward", {{0.25, X, 90, Still}, {0.5, X, 180, Still}, {1, X, kNone, Still}}},
    {"Flip Backward", {{0.25, X, -90, Still}, {1, X, kNone, Still}}},
    {"Double Flip", {{0.125, X, 90, Still}, {1, X, kNone, Still}}},
    {"Corner Flip", {{0.5, CVector(1, 1, 0), 180, Still}, {1, X, kNone, Still}}},
    {"Swing", {{0.25, Y, 36, Still}, {0.5, Y, 0, Still}, {0.75, Y, -36, Still}, {1, Y, kNone, Still}}},
    {"Nod", {{0.25, X, 21.6, Still}, {0.5, X, -21.6, Still}, {0.75, X, 21.6, Still}, {1, X, kNone, Still}}},
    {"Rock", {{0.25, Z, 18, Still}, {0.75, Z, -18, Still}, {1, Z, kNone, Still}}},
    {"Wobble", {{0.2, Z, 14.4, Still}, {0.4, Z, -10.8, Still}, {0.6, Z, 7.2, Still}, {1, Z, kNone, Still}}},
    {"Shake", {{0.125, Y, 10.8, Still}, {0.375, Y, -10.8, Still}, {1, Y, kNone, Still}}},
    {"Fly In From Right", {{0, X, kNone, CVector(4, 0, 0)}, {0.5, X, kNone, CVector(2, 0, 0)}, {1, X, kNone, Still}}},
    {"Fly In From Left", {{0, X, kNone, CVector(-4, 0, 0)}, {0.75, X, kNone, CVector(-1, 0, 0)}, {1, X, kNone, Still}}},
    {"Drop In From Above", {{0, X, kNone, CVector(0, 3, 0)}, {1, X, kNone, Still}}},
    {"Fly Out To Right", {{0, X, kNone, Still}, {0.5, X, kNone, CVector(2, 0, 0)}, {1, X, kNone, CVector(4, 0, 0)}}},
    {"Fly Out To Left", {{0, X, kNone, Still}, {1, X, kNone, CVector(-4, 0, 0)}}},
    {"Fly Out Upward", {{0, X, kNone, Still}, {1, X, kNone, CVector(0, 3, 0)}}},
    {"Arc In From Left", {{0, X, kNone, CVector(-3, 0, 0)}, {0.5, X, kNone, CVector(-1.5, 1.5, 0)}, {1, X, kNone, Still}}},
    {"Circle Round",
     {{0.25, X, kNone, CVector(0.75, 0.75, 0)}, {0.5, X, kNone, CVector(0, 1.5, 0)}, {1, X, kNone, Still}}},
    {"Figure Eight",
     {{0.25, X, kNone, CVector(1, 0, 0)}, {0.5, X, kNone, Still}, {0.75, X, kNone, CVector(-1, 0, 0)},
      {1, X, kNone, Still}}},
    {"Spiral In", {{0, X, kNone, CVector(0, -1.5, 0)}, {1, X, kNone, Still}}},
    {"Bounce In From Right", {{0, X, kNone, CVector(3 * (0.5 + 0.35 + 0.245 + 0.1715), 0, 0)}, {1, X, kNone, Still}}},
    {"Wave In From Left", {{0, X, kNone, CVector(-4, 0, 0)}, {0.5, X, kNone, CVector(-2, 0, 0)}, {1, X, kNone, Still}}},
    {"Loop the Loop", {{0.5, X, kNone, CVector(1.5, 1.5, 0)}, {1, X, kNone, CVector(3, 0, 0)}}},
    {"Zoom In From Afar", {{0, X, kNone, CVector(0, 0, -20)}, {0.5, X, kNone, CVector(0, 0, -10)}, {1, X, kNone, Still}}},
    {"Zoom Away", {{0, X, kNone, Still}, {1, X, kNone, CVector(0, 0, -20)}}},
    {"Rush Toward Camera", {{0, X, kNone, Still}, {1, X, kNone, CVector(0, 0, 2.5)}}},
    {"Pull Back From Camera", {{0, X, kNone, CVector(0, 0, 2.5)}, {1, X, kNone, Still}}},
    {"Spinning Zoom In", {{0.25, Y, 180, CVector(0, 0, -15)}, {0.5, Y, kNone, CVector(0, 0, -10)}, {1, Y, kNone, Still}}},
    {"Letters Drop In", {{0, X, kNone, CVector(0, 2, 0)}, {1, X, kNone, Still}}},
    {"Letters Rise In", {{0, X, kNone, CVector(0, -2, 0)}, {1, X, kNone, Still}}},
    {"Letters Flip In", {{0.25, X, 180, Still}, {0.5, X, kNone, Still}, {1, X, kNone, Still}}},
    {"Letters Spin In", {{0.125, Y, 90, Still}, {0.5, Y, kNone, Still}, {1, Y, kNone, Still}}},
    {"Letters Tumble In", {{0, X, kNone, CVector(0, 2, 0)}, {0.25, X, -90, CVector(0, 1.5, 0)}, {1, X, kNone, Still}}},
    {"Letters Zoom In", {{0, X, kNone, CVector(0, 0, -10)}, {0.5, X, kNone, Still}, {1, X, kNone, Still}}},
};

// The angle between two rotations, in degrees.
double AngleBetween(const CQuaternion& a, const CQuaternion& b)
{
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. After a full turn w is -1 against 1 for no turn, and the angle still comes out as
    // 0.
    const double dot = std::abs(a.w * b.w + a.v.Dot(b.v));
    // Rounding can push the dot product slightly above 1, where acos gives NaN, hence the limit.
    // For a quarter turn against none the dot product is 0.7071, its acos is 45 degrees, and
    // doubling gives 90.
    return 2.0 * std::acos(std::min(1.0, dot)) * 180.0 / std::numbers::pi;
}

// Brings the object to the pose's time and compares its animation transform with its own one. The
// frame has to be prepared first, or the transform read would belong to an earlier time.
void ExpectPose(C3DObject& object, const Pose& pose)
{
    SCOPED_TRACE(testing::Message() << "at " << pose.time);
    object.PrepareFrameAtTime(pose.time);
    const CTransform rest = object.GetTransform();
    const CTransform moved = object.GetAnimationTransform();
    // Multiplying by the inverse of the resting rotation cancels the object's own orientation and
    // leaves the turn the animation added.
    const CQuaternion turn = moved.GetRotation() * rest.GetRotation().Inverse();
    const CQuaternion expected(pose.degrees * std::numbers::pi / 180.0, pose.axis);
    // The limit is in degrees. acos is steep near 1: a dot product only 1e-9 too small already
    // reads as about 0.005 degrees.
    EXPECT_LT(AngleBetween(turn, expected), 0.01);
    const CVector offset = moved.GetTranslation() - rest.GetTranslation();
    EXPECT_NEAR(offset.x, pose.offset.x, 1e-3);
    EXPECT_NEAR(offset.y, pose.offset.y, 1e-3);
    EXPECT_NEAR(offset.z, pose.offset.z, 1e-3);
}

using StockDrop = AnimationViewTest;

// Each stock set is dragged from a preview as the gallery drags it and dropped on a text
// of the animation view, once on the text itself and once on its letters.
TEST_F(StockDrop, EverySetDroppedOnATextAndOnItsLettersMovesAsItsNameSays)
{
    // The preview is given bare pointers into these sets, so they have to outlive it. They last to
    // the end of the test, past its Destroy call.
    const auto sets = MakeStockAnimationSets();
    std::set<std::string> checked;
    auto* preview = new CAnimationPreviewWnd;
    ASSERT_TRUE(preview->Create("preview", 0, wxRect(0, 0, 84, 84), m_frame, wxID_ANY));
    C3DObject& text = *m_texts[1];
    ASSERT_GT(text.GetChildren().GetCount(), 1);
    // Only the first letter is probed when the drop goes to the letters.
    C3DObject& letter = *text.GetChildren().GetHead();
    for (const StockAnimationSet& stock : sets) {
        const std::string& name = stock.set->GetName();
        SCOPED_TRACE(name);
        const auto motion = kMotions.find(name);
        // Stops here for a set with no entry, since the iterator is dereferenced below.
        ASSERT_NE(motion, kMotions.end()) << "every stock set has its motion written down";
        checked.insert(name);
        preview->SetAnimationSet(stock.set.get(), 1);
        g_animationDropMode = 2;
        for (const int target : {1, 2}) {
            SCOPED_TRACE(target == 1 ? "on the text" : "on its letters");
            // The same text serves every set and both targets, so an animation left from the
            // previous drop would mix into the poses measured next.
            text.ClearAllAnimationSets(1);
            g_animationDropTarget = target;
            PayloadDrop drop(preview->DragPayload());
            // The index matches m_texts[1], the text whose motion is probed.
            const wxPoint point = OnLetters(1);
            m_view->OnDrop(drop, wxDragCopy, point);
            C3DObject& moving = target == 1 ? text : letter;
            // Checks that the animation landed on the object the target names. Poses alone would
            // not prove it: an object at rest also matches any pose with no turn and no offset.
            ASSERT_TRUE(moving.DoesContainAnimations(0));
            for (const Pose& pose : motion->second)
                ExpectPose(moving, pose);
        }
    }
    // Every checked name was found in the table, so equal sizes mean both hold exactly the same
    // names.
    EXPECT_EQ(checked.size(), kMotions.size()) << "no motion is written down for a set that is gone";
    preview->Destroy();
    // Both settings are globals that outlast this test, and the loop ends with the target at 2.
    g_animationDropMode = 2;
    g_animationDropTarget = 1;
}

} // namespace
} // namespace animlib_test
