// The document's edit commands on a scene of two texts: every undoable edit taken back by
// Undo, drawing order and the menu states of the commands, and 3D Studio import of a good
// and of damaged files.
#include "EditFixture.h"

#include "document/CKorvaneServerItem.h"
#include "document/DocumentCommands.h"
#include "resources/AppStrings.h"

#include "import/ThreeDStudioObject.h"
#include "scene/CRotationAnimation.h"
#include "text/CStringObject.h"
#include "TestBuildPaths.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;
using edittest::EditFixture;

namespace {

const fs::path kWedge = fs::path(KORVANE_FIXTURES) / "3ds" / "wedge.3ds";

// A 3D Studio chunk as the file lays it out: id, whole length (little-endian), data.
std::string Chunk(std::uint16_t id, const std::string& data)
{
    // The length counts the chunk's own header, 2 bytes of id and 4 of length. An empty chunk
    // therefore has length 6, and one that holds only an empty chunk has length 12.
    const std::uint32_t length = std::uint32_t(data.size() + 6);
    std::string bytes{char(id & 0xFF), char(id >> 8)};
    // Appends the lowest byte first: a length of 12 becomes 0C 00 00 00. The shift binds tighter
    // than the mask, so each pass picks out one byte.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char(length >> shift & 0xFF);
    return bytes + data;
}

// Adds to the shared fixture the one step several tests need, picking both texts together.
class EditCommands : public EditFixture {
public:
    bool SaveEnabled()
    {
        wxUpdateUIEvent event(wxID_SAVE);
        m_doc->OnUpdateFileSave(event);
        return event.GetEnabled();
    }
    // Both texts picked, the second with the add-to-selection modifier: a temporary group.
    C3DObject* SelectBoth()
    {
        // The first call replaces the selection and the second adds to it, so the order decides
        // that both texts end up picked. The returned group lasts only while it is selected,
        // unless it is made permanent.
        m_doc->SelectObject(m_texts[0]);
        m_doc->ToggleObjectInSelection(m_texts[1]);
        return m_doc->GetSelection();
    }
};

} // namespace

TEST_F(EditCommands, EveryUndoableEditIsTakenBackByUndo)
{
    // Each case edits the fixture's scene and returns the object it made or changed;
    // after one Undo `undone` holds, the undo stack is as it was before the edit, and an
    // older edit is still in place.
    struct Case {
        const char* what;
        std::function<void(EditCommands&)> prepare; // picks, which take snapshots of their own
        std::function<C3DObject*(EditCommands&)> edit;
        std::function<void(EditCommands&, C3DObject*)> undone;
    };
    // Shared by the cases that add an object. The object is checked through its pointer after the
    // Undo, so an undone creation must mark the object deleted and not free it.
    auto isDeletedAndUnselected = [](EditCommands& t, C3DObject* made) {
        EXPECT_TRUE(made->IsDeleted());
        EXPECT_FALSE(made->IsSelected());
        EXPECT_EQ(t.m_doc->GetSelection(), nullptr);
    };
    // Filled by the prepare step of the case that pastes two objects and read by its edit step, so
    // both capture it by reference.
    std::vector<std::uint8_t> pair;
    auto none = [](EditCommands&) {};
    const Case cases[] = {
        {"Create Text", none,
         [](EditCommands& t) {
             t.Command(ID_EDIT_CREATE_TEXT);
             return t.m_doc->GetSelection();
         },
         isDeletedAndUnselected},
        {"Paste", none,
         [](EditCommands& t) {
             EXPECT_EQ(t.m_doc->PasteObject(CKorvaneServerItem::ObjectPayload(t.m_texts[1])), 1);
             return t.m_doc->GetSelection();
         },
         isDeletedAndUnselected},
        {"Import", none,
         [](EditCommands& t) {
             EXPECT_EQ(t.m_doc->Import3DStudioFile(kWedge.string()), 1);
             return t.m_doc->GetSelection();
         },
         isDeletedAndUnselected},
        {"Paste of two objects picked together",
         [&](EditCommands& t) {
             // The copy is taken in the prepare step, so the undo count noted afterwards already
             // includes what the picking itself recorded.
             pair = CKorvaneServerItem::ObjectPayload(t.SelectBoth());
             // Clearing the selection dissolves the temporary group, so the texts are back in the
             // scene on their own before the pair is pasted.
             t.m_doc->ClearSelection();
         },
         [&](EditCommands& t) {
             EXPECT_EQ(t.m_doc->PasteObject(pair), 1);
             return t.m_doc->GetSelection();
         },
         [](EditCommands& t, C3DObject* made) {
             // The pasted pair goes as a whole; the texts it was copied from stay.
             EXPECT_TRUE(made->IsDeleted());
             EXPECT_EQ(made->GetChildCount(), 2);
             EXPECT_EQ(t.m_doc->GetSelection(), nullptr);
             EXPECT_FALSE(t.m_texts[0]->IsDeleted());
             EXPECT_FALSE(t.m_texts[1]->IsDeleted());
         }},
        {"Delete", none,
         [](EditCommands& t) {
             t.m_doc->SelectObject(t.m_texts[0]);
             t.Command(ID_EDIT_DELETE);
             EXPECT_TRUE(t.m_texts[0]->IsDeleted());
             EXPECT_EQ(t.m_doc->GetSelection(), nullptr);
             return t.m_texts[0];
         },
         [](EditCommands& t, C3DObject* text) {
             // Back at its place in the tree.
             EXPECT_FALSE(text->IsDeleted());
             EXPECT_EQ(t.m_doc->GetScene()->FindChildIndex(text), 0);
         }},
        {"Group", [](EditCommands& t) { t.SelectBoth(); },
         [](EditCommands& t) {
             // The pointer is taken before the command, so the check after the Undo looks at this
             // very group.
             C3DObject* group = t.m_doc->GetSelection();
             t.Command(ID_EDIT_GROUP);
             EXPECT_TRUE(group->IsGrouped());
             return group;
         },
         [](EditCommands& t, C3DObject* group) {
             EXPECT_FALSE(group->IsGrouped());
             EXPECT_EQ(t.m_doc->GetSelection(), nullptr);
             // The Undo takes back only the permanence of the group. The group still holds the
             // text, although it is no longer selected.
             EXPECT_EQ(t.m_texts[0]->GetParent(), group);
         }},
        {"Clear Selected Rotation", none,
         [](EditCommands& t) {
             // The turn is not part of what is undone. The single Undo must take back only the
             // clearing, so the 30 degrees have to return.
             t.m_texts[1]->Rotate(30.0, CVector(0.0, 0.0, 1.0));
             t.m_doc->SelectObject(t.m_texts[1]);
             t.Command(ID_EDIT_CLEAR_SELECTED_ROTATION);
             EXPECT_NEAR(t.m_texts[1]->GetRotationMatrix()[1], 0.0, 1e-12);
             return t.m_texts[1];
         },
         [](EditCommands&, C3DObject* text) {
             EXPECT_NEAR(text->GetRotationMatrix()[1], 0.5, 1e-9); // sin 30 degrees
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework sets the fixture up once for the whole test, so each case rebuilds it
        // by hand. The last case is left for the framework to tear down.
        TearDown();
        SetUp();
        // An older edit below this one, which the Undo must leave alone.
        m_texts[0]->SaveToUndo();
        // The snapshot before this line holds the old name. An Undo that went one step too far
        // would bring that name back, which the last check of the round would notice.
        m_texts[0]->SetName("renamed");
        c.prepare(*this);
        // Counted after the prepare step, so only what the edit itself pushes has to be gone after
        // the Undo.
        const int before = m_doc->GetUndoStack()->GetCount();
        C3DObject* made = c.edit(*this);
        // Asserted because the checks after the Undo read through this pointer.
        ASSERT_NE(made, nullptr);
        EXPECT_GT(m_doc->GetUndoStack()->GetCount(), before);
        EXPECT_TRUE(Update(ID_EDIT_UNDO).enabled);
        Command(ID_EDIT_UNDO);
        c.undone(*this, made);
        EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), before);
        EXPECT_EQ(m_texts[0]->GetName(), "renamed");
    }
}

TEST_F(EditCommands, GroupAndUngroupToggleWithTheirMenuStates)
{
    SelectBoth();
    EXPECT_TRUE(Update(ID_EDIT_GROUP).enabled);
    EXPECT_FALSE(Update(ID_EDIT_UNGROUP).enabled);
    // Clears the modified mark that picking or setting up may have left, so the mark found below
    // comes from the Group command.
    m_doc->Modify(false);
    Command(ID_EDIT_GROUP);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(Update(ID_EDIT_GROUP).enabled);
    EXPECT_TRUE(Update(ID_EDIT_UNGROUP).enabled);
    // A permanent group survives deselection; an ungrouped one dissolves again.
    C3DObject* group = m_doc->GetSelection();
    m_doc->ClearSelection();
    // The permanent group is now the scene's only child, as both texts have moved into it.
    EXPECT_EQ(Children(), std::vector<C3DObject*>{group});
    m_doc->SelectObject(group);
    Command(ID_EDIT_UNGROUP);
    EXPECT_FALSE(group->IsGrouped());
    // Ungroup does not take the group apart at once; it only makes it temporary again. Clearing
    // the selection then dissolves it, and the texts return to the scene in their old order.
    EXPECT_EQ(m_doc->ClearSelection(), 1);
    EXPECT_EQ(Children(), (std::vector<C3DObject*>{m_texts[0], m_texts[1]}));
}

TEST_F(EditCommands, GroupNeedsTheTemporaryGroupOfSeveralObjects)
{
    // A single text has characters as children, but is no group of picked objects.
    m_doc->SelectObject(m_texts[0]);
    // Makes sure the text has several children, so that Group being disabled shows that the number
    // of children alone does not enable it.
    ASSERT_GE(m_texts[0]->GetChildCount(), 2);
    EXPECT_FALSE(Update(ID_EDIT_GROUP).enabled);
    m_doc->ClearSelection();
    // With nothing selected, the commands that work on a selection are disabled. Undo is disabled
    // as well, because nothing was edited, while Create Text needs neither.
    EXPECT_FALSE(Update(ID_EDIT_GROUP).enabled);
    EXPECT_FALSE(Update(ID_EDIT_DELETE).enabled);
    EXPECT_FALSE(Update(ID_EDIT_CUT).enabled);
    EXPECT_FALSE(Update(ID_EDIT_CLEAR_SELECTED_ROTATION).enabled);
    EXPECT_FALSE(Update(ID_EDIT_ALIGN_WITH_SELECTED).enabled);
    EXPECT_FALSE(Update(ID_EDIT_UNDO).enabled);
    EXPECT_TRUE(Update(ID_EDIT_CREATE_TEXT).enabled);
}

TEST_F(EditCommands, DrawOrderMovesTheSelectionAmongItsSiblings)
{
    // A text of one letter, so that it has a single character as its child; the last check of this
    // test needs an object without siblings.
    C3DObject* third = MakeText("T");
    m_doc->GetScene()->AddChild(third);
    C3DObject* a = m_texts[0];
    C3DObject* b = m_texts[1];
    // Each step: the command, then the order and which of First/Sooner and Last/Later
    // the selection (b) still allows.
    struct Step {
        int command;
        std::vector<C3DObject*> order;
        bool towardsFront;
        bool towardsEnd;
    };
    // Each step starts from the order the step before it left. From a, b, third, Sooner moves b
    // one place to the front, Last sends it behind third, First brings it back to the front, and
    // Later moves it one place to the middle, where both directions are open.
    const Step steps[] = {
        {ID_EDIT_DRAW_SOONER, {b, a, third}, false, true},
        {ID_EDIT_DRAW_LAST, {a, third, b}, true, false},
        {ID_EDIT_DRAW_FIRST, {b, a, third}, false, true},
        {ID_EDIT_DRAW_LATER, {a, b, third}, true, true},
    };
    m_doc->SelectObject(b);
    for (const Step& step : steps) {
        // Reset in each step, so that every command has to set the modified mark by itself.
        m_doc->Modify(false);
        Command(step.command);
        EXPECT_EQ(Children(), step.order) << step.command;
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(Update(ID_EDIT_DRAW_FIRST).enabled, step.towardsFront);
        EXPECT_EQ(Update(ID_EDIT_DRAW_SOONER).enabled, step.towardsFront);
        EXPECT_EQ(Update(ID_EDIT_DRAW_LAST).enabled, step.towardsEnd);
        EXPECT_EQ(Update(ID_EDIT_DRAW_LATER).enabled, step.towardsEnd);
    }
    // An only child can move nowhere.
    ASSERT_EQ(third->GetChildCount(), 1);
    // The one character is first and last among its siblings at once, so neither direction may be
    // offered.
    m_doc->SelectObject(third->GetChildByIndex(0));
    EXPECT_FALSE(Update(ID_EDIT_DRAW_FIRST).enabled || Update(ID_EDIT_DRAW_LAST).enabled);
}

TEST_F(EditCommands, CreateTextInAnEmptySceneAwaitsItsFirstApply)
{
    for (C3DObject* text : m_texts) {
        // Each text leaves the scene before it is deleted, so the scene keeps no pointer to freed
        // memory. From here on the fixture's own list of texts must not be followed.
        m_doc->GetScene()->RemoveChild(text);
        delete text;
    }
    Command(ID_EDIT_CREATE_TEXT);
    auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
    ASSERT_NE(text, nullptr);
    // In an empty scene the new text is marked as the first object, still waiting for its first
    // apply.
    EXPECT_EQ(m_doc->IsFirstObjectPending(), 1);
    EXPECT_EQ(Children(), std::vector<C3DObject*>{text});
    EXPECT_TRUE(text->ShouldShowScalingBox());
    // The new text records its edits on the document's undo stack, so the document's Undo reaches
    // them.
    EXPECT_EQ(text->GetExternalUndoStack(), m_doc->GetUndoStack());
}

TEST_F(EditCommands, ImportAddsTheMeshesSelectedAndModified)
{
    ASSERT_EQ(m_doc->Import3DStudioFile(kWedge.string()), 1);
    // The cast gives null for any other type, so the assertion below checks both that something is
    // selected and that it is an imported object.
    auto* imported = dynamic_cast<ThreeDStudioObject*>(m_doc->GetSelection());
    ASSERT_NE(imported, nullptr);
    // Imported objects go behind those already in the scene, so the new one is the last child.
    EXPECT_EQ(Children().back(), imported);
    EXPECT_EQ(imported->GetChildCount(), 2); // the wedge's two triangle objects
    EXPECT_TRUE(imported->IsDefined());
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(EditCommands, DamagedImportShowsTheImportErrorAndChangesNothing)
{
    std::ifstream in(kWedge, std::ios::binary);
    // The extra parentheses keep the line from being read as a function declaration; the empty
    // braces stand for the end of the stream.
    const std::string wedge((std::istreambuf_iterator<char>(in)), {});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut short in its meshes", wedge.substr(0, wedge.size() / 2)},
        {"not a 3D Studio file", std::string("KVMM not a mesh at all")},
        {"empty", std::string()},
    };
    // The import error names the file below its caption.
    const std::string caption = "Error Importing File:\n\n";
    const std::string text = LoadAppString(506);
    // A search that may only match at position 0 tests for a prefix. The helper below cuts the
    // caption off by its length, so the resource text has to begin with it.
    ASSERT_EQ(text.rfind(caption, 0), 0u);
    // Puts the file's path between the caption and the rest of the resource text, which is how the
    // document is expected to show error 506.
    const auto expected = [&](const fs::path& path) {
        return caption + "The file\n" + path.string() + "\n\n" + text.substr(caption.size());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_home / "damaged.3ds";
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the import reads it. Opening it also empties the file, which leaves
        // the last case with no bytes at all.
        std::ofstream(path, std::ios::binary) << c.bytes;
        m_messages.clear();
        EXPECT_EQ(m_doc->Import3DStudioFile(path.string()), 0);
        EXPECT_EQ(m_messages, std::vector<std::string>{expected(path)});
        EXPECT_EQ(Children(), (std::vector<C3DObject*>{m_texts[0], m_texts[1]}));
        // A failed import must not leave an undo step behind, or the next Undo would take back
        // something the user never saw.
        EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
        EXPECT_EQ(m_doc->GetSelection(), nullptr);
        EXPECT_FALSE(m_doc->IsModified());
    }
    m_messages.clear();
    // A missing file gets the same wording as a damaged one.
    EXPECT_EQ(m_doc->Import3DStudioFile((m_home / "missing.3ds").string()), 0);
    EXPECT_EQ(m_messages, std::vector<std::string>{expected(m_home / "missing.3ds")});
}

TEST_F(EditCommands, ImportLeavesOutFacesPointingPastTheirVerticesAndSaysHowMany)
{
    // Two of the fixture's four faces name corners their meshes do not have.
    const fs::path strays = fs::path(KORVANE_FIXTURES) / "3ds" / "stray-faces.3ds";
    ASSERT_EQ(m_doc->Import3DStudioFile(strays.string()), 1);
    // A partial import succeeds and still shows one message, which gives the number of faces
    // dropped.
    EXPECT_EQ(m_messages, std::vector<std::string>{"Faces Left Out:\n\nThe file\n" + strays.string() +
                                                   "\nholds 2 faces that name corners their mesh does not have.\n"
                                                   "They were left out; the rest of the file was imported."});
    auto* imported = dynamic_cast<ThreeDStudioObject*>(m_doc->GetSelection());
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(Children().back(), imported);
    EXPECT_TRUE(m_doc->IsModified());

    // A file of only such a face imports nothing, and says why.
    std::ifstream in(strays, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The fixture's second object, the last chunk of the file, alone in a file of its own.
    const std::size_t stray = bytes.find("Stray");
    ASSERT_NE(stray, std::string::npos);
    // In the file an object's name comes right after the six header bytes of its chunk, so the
    // chunk starts six bytes before the name. It is the last one in the file, so taking the rest
    // takes exactly this chunk.
    const std::string object = bytes.substr(stray - 6);
    const fs::path lone = m_home / "lone-stray.3ds";
    // The two outer chunks are built anew, so their lengths fit the single object they now hold.
    std::ofstream(lone, std::ios::binary) << Chunk(0x4D4D, Chunk(0x3D3D, object));
    m_messages.clear();
    EXPECT_EQ(m_doc->Import3DStudioFile(lone.string()), 0);
    // With one face the message uses the singular, "1 face that names", where the file above had
    // "2 faces that name".
    EXPECT_EQ(m_messages, std::vector<std::string>{"Error Importing File:\n\nThe file\n" + lone.string() +
                                                   "\nholds no faces Korvane can import, only 1 face that names a "
                                                   "corner its mesh does not have.\n\nNothing was imported."});
    EXPECT_EQ(Children().back(), imported) << "nothing added";
}

TEST_F(EditCommands, ImportOfAFileWithNoObjectsSaysSoAndChangesNothing)
{
    const std::string noFaces = std::string(2, '\0'); // a count of 0
    // The rows go one level deeper each time, from an empty file body to a mesh with no faces. The
    // object names are given with a length one above their letters, 5 for "Lamp" and 4 for "Box",
    // so that the closing zero byte becomes part of the chunk; a plain string would lose it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an empty main chunk", Chunk(0x4D4D, "")},
        {"an empty editor chunk", Chunk(0x4D4D, Chunk(0x3D3D, ""))},
        {"a named object that is a light", Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, std::string("Lamp", 5) +
                                                                              Chunk(0x4600, std::string(12, '\0')))))},
        {"a mesh without faces",
         Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, std::string("Box", 4) +
                                                      Chunk(0x4100, Chunk(0x4110, noFaces) + Chunk(0x4120, noFaces)))))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = m_home / "nothing.3ds";
        std::ofstream(path, std::ios::binary) << c.bytes;
        m_messages.clear();
        EXPECT_EQ(m_doc->Import3DStudioFile(path.string()), 0);
        // Asserted before element 0 is read, and it also rules out a second message.
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], "Error Importing File:\n\nThe file\n" + path.string() +
                                     "\nholds no objects.  Korvane imports the triangle meshes of a\n3D Studio "
                                     "file, and this file has none.\n\nNothing was imported.");
        EXPECT_EQ(Children(), (std::vector<C3DObject*>{m_texts[0], m_texts[1]}));
        EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
        EXPECT_EQ(m_doc->GetSelection(), nullptr);
        EXPECT_FALSE(m_doc->IsModified());
    }
}

TEST_F(EditCommands, AnimationCommandsWorkOnTheSelectedRowElseTheWholeSet)
{
    CAnimationSet& set = m_texts[0]->GetAnimationSet();
    auto* first = new CRotationAnimation;
    auto* second = new CRotationAnimation;
    set.AddAnimation(first);
    set.AddAnimation(second);
    m_doc->SelectObject(m_texts[0]);
    EXPECT_TRUE(Update(ID_ANIMATION_DELETE_ALL).enabled);

    // Stands for the row picked in the animation list: with it set, Delete removes that animation
    // alone and leaves the second in the set.
    m_doc->row = first;
    Command(ID_ANIMATION_DELETE);
    // Cleared because the animation it points to has just been deleted, and because the next
    // Delete has to run with no row picked.
    m_doc->row = nullptr;
    ASSERT_EQ(set.GetAnimationList()->GetCount(), 1);
    EXPECT_EQ(set.GetAnimationList()->GetHead(), second);
    EXPECT_TRUE(m_doc->IsSettingsChanged());
    // With no row picked the same command empties the whole set of the selected object.
    Command(ID_ANIMATION_DELETE);
    EXPECT_FALSE(set.DoesContainAnimations());

    // Delete All Animations asks first; No keeps everything.
    m_texts[1]->GetAnimationSet().AddAnimation(new CRotationAnimation);
    // The animation was added to the second text while the first is selected, so Delete All is
    // shown to reach beyond the selection. The first run is answered with No and must leave it in
    // place.
    m_answer = wxNO;
    Command(ID_ANIMATION_DELETE_ALL);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0], LoadAppString(3048));
    EXPECT_TRUE(m_texts[1]->GetAnimationSet().DoesContainAnimations());
    m_answer = wxYES;
    // The same command again with Yes, so the answer is the only difference between the two runs.
    Command(ID_ANIMATION_DELETE_ALL);
    EXPECT_FALSE(m_doc->GetScene()->DoesContainAnimations(1));
    EXPECT_FALSE(Update(ID_ANIMATION_DELETE_ALL).enabled);
}

TEST_F(EditCommands, WorkingFrameCommands)
{
    // A total time of 4.0 leaves room for the times used below. 0.25 and 0.75 are exact in binary,
    // so they can be compared without a tolerance.
    m_doc->GetAnimationParameters()->SetTotalTime(4.0);
    m_doc->SetCurrentAnimationTime(0.25);
    EXPECT_TRUE(Update(ID_ANIMATION_SET_WORKING_FRAME).enabled);
    Command(ID_ANIMATION_SET_WORKING_FRAME);
    EXPECT_EQ(m_doc->GetWorkingTime(), 0.25);
    // The current time equals the working time at this point, so there is nothing to go to and the
    // command is disabled.
    EXPECT_FALSE(Update(ID_ANIMATION_DISPLAY_WORKING_FRAME).enabled);
    // Moves away from the working time first, so that the return to 0.25 can only come from the
    // command.
    m_doc->SetCurrentAnimationTime(0.75);
    Command(ID_ANIMATION_DISPLAY_WORKING_FRAME);
    EXPECT_EQ(m_doc->GetCurrentAnimationTime(), 0.25);
}
