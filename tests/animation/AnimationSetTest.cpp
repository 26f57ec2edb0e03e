/*
 * Exercises animations, the sets that hold them and the category lists that hold the sets. Small
 * factories build animations with a given time window, and subclasses record calls or count
 * destructions, so order and lifetime can be checked from outside. The tests go from one
 * animation's local time and stored bytes, through key times, ownership, copying and drawing in a
 * set, to archives and library files. Pointers are compared as well as names wherever a copy must
 * be a separate object. Stored forms are spelled out byte by byte, so a change in field order
 * shows up at once.
 */
#include "animation/CAnimationSetCategoryList.h"
#include "support/ArchiveBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// The result is a fresh heap object: tests of a lone animation keep it in a unique_ptr, the others
// pass it straight to a set.
CAnimation* Window(double start, double end, const std::string& name = "Spin")
{
    auto* animation = new CAnimation;
    animation->SetName(name);
    animation->SetStartTime(start);
    animation->SetEndTime(end);
    return animation;
}

// An animation that records what its set asks of it.
class RecordingAnimation : public CAnimation {
public:
    // The log is borrowed and must outlive the animation, so the test declares it before the set.
    // drawResult lets one animation refuse to draw.
    RecordingAnimation(std::vector<std::string>* log, const std::string& name, int drawResult = 1)
        : m_log(log), m_drawResult(drawResult)
    {
        SetName(name);
    }
    int Draw(CDrawingParameters*, C3DObject*) override
    {
        m_log->push_back("draw " + GetName());
        return m_drawResult;
    }
    int Interpolate(double time, C3DObject*) override
    {
        // std::to_string prints six decimals, which is why the expected log reads 0.250000.
        m_log->push_back("interpolate " + GetName() + " " + std::to_string(time));
        // Returning 0 lets the test show that a set carries on, and still reports 1, whatever its
        // animations answer here.
        return 0;
    }

private:
    std::vector<std::string>* m_log;
    int m_drawResult;
};

// A set that counts its destructions.
class CountedSet : public CAnimationSet {
public:
    explicit CountedSet(int* deaths) : m_deaths(deaths) {}
    // Counts through the pointer even when the set is deleted by way of a base class; the counter
    // must outlive the set.
    ~CountedSet() override { ++*m_deaths; }

private:
    int* m_deaths;
};

// One string shows both the order and the number of animations, and a list without animations
// gives an empty one.
std::string Names(const CAnimationSet& set)
{
    std::string names;
    const CAnimationList* list = set.GetAnimationList();
    for (POSITION pos = list->GetHeadPosition(); pos;)
        names += list->GetNext(pos)->GetName() + ";";
    return names;
}

ByteWriter& AnimationForm(ByteWriter& w, const std::string& name, double start, double end)
{
    // After the two version words and the names come acceleration, a zero word, end time, maximum
    // velocity and start time. The end stands before the start, unlike the parameters. Returning
    // the writer lets a caller append the next tag.
    return w.u32(1).u32(1).str("").str(name).f64(0.0).i32(0).f64(end).f64(0.0).f64(start);
}

int LoadCause(const Bytes& bytes, CObject& object)
{
    return test::LoadCause(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

TEST(Animation, LocalTimeAcrossTheWindow)
{
    const std::unique_ptr<CAnimation> a(Window(0.2, 0.6));
    const struct {
        double time, local;
    } cases[] = {{0.4, 0.5}, {0.2, 0.0}, {0.6, 1.0}, {-0.2, -1.0}, {1.0, 2.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(a->CalculateLocalTime(c.time), c.local, 1e-12) << c.time;

    // A window of zero length would divide by zero, so local time is fixed at 0 before, at and
    // after it.
    const std::unique_ptr<CAnimation> instant(Window(0.3, 0.3));
    for (double t : {0.0, 0.3, 0.9})
        EXPECT_EQ(instant->CalculateLocalTime(t), 0.0) << t;
}

TEST(Animation, ResetCopyAndStoredForm)
{
    CAnimation a;
    EXPECT_EQ(a.GetStartTime(), 0.0);
    EXPECT_EQ(a.GetEndTime(), 1.0);
    a.SetName("Spin");
    a.SetDisplayName("Spin around");
    a.SetStartTime(0.25);
    a.SetEndTime(0.5);
    a.SetMaximumVelocity(3.0);
    a.SetAcceleration(-2.0);

    CAnimation copied;
    copied.Copy(a); // the stored values, not the names
    EXPECT_EQ(copied.GetName(), "");
    EXPECT_EQ(copied.GetStartTime(), 0.25);
    EXPECT_EQ(copied.GetAcceleration(), -2.0);
    // Unlike Copy, Duplicate makes a new object of the same class and carries the names over too.
    const std::unique_ptr<CAnimation> duplicate(a.Duplicate());
    EXPECT_EQ(duplicate->GetRuntimeClass(), KV_RUNTIME_CLASS(CAnimation));
    EXPECT_EQ(duplicate->GetName(), "Spin");
    EXPECT_EQ(duplicate->GetMaximumVelocity(), 3.0);

    const Bytes stored = test::Store([&](CArchive& ar) { a.Serialize(ar); });
    // The values differ from one another, so two swapped fields would be noticed; the display name
    // comes before the name.
    EXPECT_EQ(stored, ByteWriter()
                          .u32(1)
                          .u32(1)
                          .str("Spin around")
                          .str("Spin")
                          .f64(-2.0)
                          .i32(0)
                          .f64(0.5)
                          .f64(3.0)
                          .f64(0.25)
                          .bytes())
        << test::Hex(stored);
    CAnimation back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetDisplayName(), "Spin around");
    EXPECT_EQ(back.GetEndTime(), 0.5);

    // Clear restores the default window and motion values but leaves the name.
    a.Clear();
    EXPECT_EQ(a.GetStartTime(), 0.0);
    EXPECT_EQ(a.GetEndTime(), 1.0);
    EXPECT_EQ(a.GetAcceleration(), 0.0);
    EXPECT_EQ(a.GetName(), "Spin");
    // The stream ends after the version word, so badSchema also proves that the version is checked
    // before more is read.
    EXPECT_EQ(LoadCause(ByteWriter().u32(2), back), CArchiveException::badSchema);
}

TEST(AnimationSet, KeyTimesAroundTheWindows)
{
    // Without any key the search hands back the time it was given.
    CAnimationSet empty;
    EXPECT_EQ(empty.FindNextKeyTime(0.3), 0.3);
    EXPECT_EQ(empty.FindPreviousKeyTime(0.3), 0.3);

    CAnimationSet set;
    set.AddAnimation(Window(0.2, 0.6));
    const struct {
        double time, next, previous;
    } cases[] = {
        {0.3, 0.6, 0.2}, {0.1, 0.2, 0.1}, {0.7, 0.7, 0.6}, {0.6, 0.6, 0.2}, {0.2, 0.6, 0.2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set.FindNextKeyTime(c.time), c.next) << c.time;
        EXPECT_EQ(set.FindPreviousKeyTime(c.time), c.previous) << c.time;
    }

    // A start of exactly 1 is never a next key, an end of exactly 1 is; an end of
    // exactly 0 is never a previous key, a start of exactly 0 is.
    CAnimationSet edges;
    // This window gives no key although its end is 1 too; the one added next, which has already
    // begun at 0.5, does.
    edges.AddAnimation(Window(1.0, 1.0));
    EXPECT_EQ(edges.FindNextKeyTime(0.5), 0.5);
    edges.AddAnimation(Window(0.1, 1.0));
    EXPECT_EQ(edges.FindNextKeyTime(0.5), 1.0);
    CAnimationSet early;
    // The mirror case: a window both starting and ending at 0 gives no previous key, but one still
    // running at 0.5 gives its start.
    early.AddAnimation(Window(0.0, 0.0));
    EXPECT_EQ(early.FindPreviousKeyTime(0.5), 0.5);
    early.AddAnimation(Window(0.0, 0.8));
    EXPECT_EQ(early.FindPreviousKeyTime(0.5), 0.0);
}

TEST(AnimationSet, OwnershipOfAddedRemovedAndDeletedAnimations)
{
    CAnimationSet set;
    set.SetName("Twirl");
    set.SetDisplayName("Twirl twice");
    const test::TempDir dir;
    // Saving first gives the set a filename, so the end of the test can show that it survives when
    // the names are emptied.
    ASSERT_EQ(set.SaveAs((dir / "Twirl.kva").c_str()), 1);

    CAnimation* spin = Window(0.0, 1.0, "Spin");
    EXPECT_EQ(set.AddAnimation(nullptr), 0);
    EXPECT_EQ(set.AddAnimation(spin), 1);
    // Adding an animation that is already there reports success without listing it twice.
    EXPECT_EQ(set.AddAnimation(spin), 1);
    EXPECT_EQ(set.GetAnimationList()->GetCount(), 1);
    EXPECT_EQ(set.DoesContainAnimations(), 1);

    // Lives on the stack and is in no set, so a set that deleted it in spite of refusing would
    // break the test.
    CAnimation outsider;
    EXPECT_EQ(set.RemoveAnimation(&outsider), 0);
    EXPECT_EQ(set.RemoveAnimation(nullptr), 0);
    // Removing gives the animation back undeleted, which is why the same pointer can be added
    // again below.
    EXPECT_EQ(set.RemoveAnimation(spin), 1);
    EXPECT_EQ(set.DoesContainAnimations(), 0);
    EXPECT_EQ(set.GetName(), "Twirl"); // removing keeps the names
    set.AddAnimation(spin);

    CAnimation* other = Window(0.5, 1.0, "Other");
    set.AddAnimation(other);
    // After this spin is gone and the pointer must not be used. The names stay because another
    // animation is left.
    EXPECT_EQ(set.DeleteAnimation(spin), 1);
    EXPECT_EQ(set.GetName(), "Twirl");
    EXPECT_EQ(set.DeleteAnimation(&outsider), 0);
    EXPECT_EQ(set.DeleteAnimation(other), 1); // the last one empties the names
    EXPECT_EQ(set.GetName(), "");
    EXPECT_EQ(set.GetDisplayName(), "");
    EXPECT_EQ(set.GetFilename(), (dir / "Twirl.kva").string());
}

TEST(AnimationSet, CopiesMergesAndClearing)
{
    CAnimationSet a;
    a.SetName("A");
    a.SetDisplayName("Alpha");
    a.AddAnimation(Window(0.0, 0.5, "one"));
    CTransform preview;
    preview.SetTranslation(CVector(1, 2, 3));
    a.SetPreviewCameraTransform(preview);

    // The copy holds its own animations, so renaming its head to "two" leaves "one" in the source.
    CAnimationSet b(a);
    EXPECT_EQ(b.GetName(), "A");
    EXPECT_EQ(Names(b), "one;");
    EXPECT_NE(b.GetAnimationList()->GetHead(), a.GetAnimationList()->GetHead());
    EXPECT_EQ(b.GetPreviewCameraTransform()->GetTranslation().z, 3.0);
    b.SetName("B");
    b.SetDisplayName("Beta");
    b.GetAnimationList()->GetHead()->SetName("two");

    // Appends copies of the other set's animations and joins both kinds of name with " + ".
    a.AddAnimationSet(b);
    EXPECT_EQ(a.GetName(), "A + B");
    EXPECT_EQ(a.GetDisplayName(), "Alpha + Beta");
    EXPECT_EQ(Names(a), "one;two;");
    // The source grows during the merge, so the walk has to end at the two animations that were
    // there at the start.
    a.AddAnimationSet(a); // merging a set into itself doubles it once
    EXPECT_EQ(Names(a), "one;two;one;two;");
    EXPECT_EQ(a.GetName(), "A + B + A + B");

    // Neither call may empty the target before reading the source, as they are the same object.
    a = a;
    a.Copy(a);
    EXPECT_EQ(Names(a), "one;two;one;two;");
    b.Copy(a); // animations and preview, not the names
    EXPECT_EQ(Names(b), "one;two;one;two;");
    EXPECT_EQ(b.GetName(), "B");

    const std::unique_ptr<CAnimationSet> duplicate(a.Duplicate());
    EXPECT_EQ(duplicate->GetName(), a.GetName());
    EXPECT_EQ(Names(*duplicate), Names(a));

    // Clearing drops animations and names but keeps the preview camera.
    a.Clear();
    EXPECT_EQ(Names(a), "");
    EXPECT_EQ(a.GetName(), "");
    EXPECT_EQ(a.GetPreviewCameraTransform()->GetTranslation().x, 1.0);
}

TEST(AnimationSet, DrawStopsAtTheFirstRefusalAndInterpolateReachesAll)
{
    std::vector<std::string> log;
    CAnimationSet set;
    // Recorder b answers 0, which ends the drawing before c and becomes the result of the set. The
    // recorders ignore their arguments, so null will do.
    set.AddAnimation(new RecordingAnimation(&log, "a"));
    set.AddAnimation(new RecordingAnimation(&log, "b", 0));
    set.AddAnimation(new RecordingAnimation(&log, "c"));
    EXPECT_EQ(set.Draw(nullptr, nullptr), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"draw a", "draw b"}));
    log.clear();
    EXPECT_EQ(set.Interpolate(0.25, nullptr), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"interpolate a 0.250000", "interpolate b 0.250000",
                                             "interpolate c 0.250000"}));
}

TEST(AnimationSetStorage, SetWithClassTaggedAnimations)
{
    CAnimationSet set;
    set.SetName("Wobble");
    set.AddAnimation(Window(0.0, 0.5, "first"));
    set.AddAnimation(Window(0.5, 1.0, "second"));
    CTransform preview;
    preview.SetTranslation(CVector(0, 0, 10));
    set.SetPreviewCameraTransform(preview);

    const Bytes stored = test::Store([&](CArchive& ar) { set.Serialize(ar); });
    ByteWriter expected;
    // The 16-bit count of 2 precedes the list. The class name is written with the first animation;
    // the second refers back to it by a tag.
    expected.u32(1).u32(1).str("").str("Wobble").u16(2).newClass("CAnimation", 1);
    AnimationForm(expected, "first", 0.0, 0.5).u16(0x8001); // class index 1
    AnimationForm(expected, "second", 0.5, 1.0).i32(0);
    // The transform writes its own bytes, so this test fixes its place in the form and not its
    // layout.
    expected.append(test::Store([&](CArchive& ar) { preview.Serialize(ar); }));
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CAnimationSet back;
    // Loading must replace what the set held, not append to it.
    back.AddAnimation(Window(0.0, 1.0, "replaced"));
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetName(), "Wobble");
    EXPECT_EQ(Names(back), "first;second;");
    EXPECT_EQ(back.GetAnimationList()->GetTail()->GetStartTime(), 0.5);
    EXPECT_EQ(back.GetPreviewCameraTransform()->GetTranslation().z, 10.0);
}

TEST(AnimationSetStorage, ListsHoldOnlyAnimationsEachOnce)
{
    // The caller has to keep the count in step with the entries. No preview transform follows,
    // since the bad list must stop the load before that.
    const auto setWith = [](const ByteWriter& entries, std::uint16_t count) {
        ByteWriter w;
        w.u32(1).u32(1).str("").str("S").u16(count).append(entries.bytes()).i32(0);
        return w;
    };
    ByteWriter notAnAnimation;
    // CNamedObject is a class the archive can name, but it is not an animation, so the list must
    // turn it down.
    notAnAnimation.newClass("CNamedObject", 1).u32(1).str("").str("x");
    ByteWriter twice;
    // The archive numbers classes and objects together: the class gets 1 and the animation 2, so
    // tag 2 means the same animation again.
    AnimationForm(twice.newClass("CAnimation", 1), "a", 0.0, 1.0).u16(2); // back-reference to object 2
    CAnimationSet set;
    EXPECT_EQ(LoadCause(setWith(notAnAnimation, 1), set), CArchiveException::badClass);
    EXPECT_EQ(LoadCause(setWith(twice, 2), set), CArchiveException::badIndex);
    EXPECT_EQ(LoadCause(ByteWriter().u32(2), set), CArchiveException::badSchema);
}

TEST(AnimationSetStorage, LibraryItemFileKeepsTheSet)
{
    CAnimationSet set;
    set.SetName("Orbit");
    set.AddAnimation(Window(0.1, 0.9, "turn"));
    const test::TempDir dir;
    const std::string path = (dir / "Orbit.kva").string();
    ASSERT_EQ(set.SaveAs(path.c_str()), 1);
    // Load returns the base type and the file decides the class, so the kind is checked before the
    // cast below.
    const std::unique_ptr<CNamedObject> loaded(CNamedObject::Load(path.c_str()));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->IsKindOf(KV_RUNTIME_CLASS(CAnimationSet)));
    const auto& back = static_cast<const CAnimationSet&>(*loaded);
    EXPECT_EQ(back.GetName(), "Orbit");
    EXPECT_EQ(Names(back), "turn;");
    EXPECT_EQ(back.GetAnimationList()->GetHead()->GetStartTime(), 0.1);
}

TEST(AnimationSetCategories, FindingAndDeleting)
{
    int deaths = 0;
    auto* spins = new CAnimationSetList;
    spins->SetName("Spins");
    auto* paths = new CAnimationSetList;
    paths->SetName("Paths");
    auto* slow = new CountedSet(&deaths);
    slow->SetName("Slow");
    auto* fast = new CountedSet(&deaths);
    fast->SetName("Fast");
    auto* slowPath = new CountedSet(&deaths);
    slowPath->SetName("Slow");
    spins->InsertAlphabetically(slow);
    // Added second, yet it becomes the head, since "Fast" sorts before "Slow".
    spins->InsertAlphabetically(fast);
    paths->AddTail(slowPath);
    EXPECT_EQ(spins->GetHead(), fast);

    {
        // The inner scope ends this list while the categories live on, so they can be put into a
        // second one below.
        CAnimationSetCategoryList library;
        library.AddTail(spins);
        library.AddTail(paths);
        // Both categories hold a set named "Slow"; the one in the first category wins. Case
        // matters, as the next check shows.
        EXPECT_EQ(library.FindAnimationSet("Slow"), slow); // category order first
        EXPECT_EQ(library.FindAnimationSet("slow"), nullptr);
        EXPECT_EQ(library.FindAnimationSetCategory("Fast"), spins);
        EXPECT_EQ(library.FindAnimationSetCategory("None"), nullptr);
        EXPECT_EQ(library.FindAnimationSetCategory(slowPath), paths);
        // The cast selects the overload that takes a set rather than a name.
        EXPECT_EQ(library.FindAnimationSetCategory(static_cast<CAnimationSet*>(nullptr)), nullptr);
        EXPECT_EQ(library.WhichIndex(paths), 1);
    } // the list's destructor deletes nothing
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(spins->GetCount(), 2);

    CAnimationSetCategoryList library;
    library.AddTail(spins);
    library.AddTail(paths);
    // Goes down through both categories to their sets, two in spins and one in paths, hence three
    // deaths. None of the earlier pointers may be used afterwards.
    library.RemoveAndDeleteAll();
    EXPECT_EQ(deaths, 3);
    EXPECT_TRUE(library.IsEmpty());
}

TEST(AnimationList, DuplicateAppendsCopies)
{
    CAnimationSet source;
    source.AddAnimation(Window(0.0, 0.5, "x"));
    CAnimationSet target;
    target.AddAnimation(Window(0.0, 0.5, "kept"));
    target.GetAnimationList()->Duplicate(*source.GetAnimationList());
    EXPECT_EQ(Names(target), "kept;x;");
    // Different addresses show that the appended animation is a copy, so both sets can manage
    // their own.
    EXPECT_NE(target.GetAnimationList()->GetTail(), source.GetAnimationList()->GetHead());
}
