// The clipboard under the X display, checked also through a second program (xclip): what
// Copy offers with and without a selection (the object and its picture, or the scene's
// picture), Paste and its undo, one animation format at a time, the menu texts of the
// clipboard commands, and payloads of other programs that do not read.
#include "EditFixture.h"
#include "SecondProcess.h"

#include "document/CKorvaneServerItem.h"
#include "document/DocumentCommands.h"

#include "scene/CCameraObject.h"
#include "scene/CRotationAnimation.h"
#include "scene/CTranslationAnimation.h"
#include "text/CStringObject.h"

#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>

using edittest::ClipboardBytes;
using edittest::ClipboardOwner;
using edittest::ClipboardTargets;
using Strings = std::vector<std::string>;

namespace {

// Fixture for the tests below. They drive the document through the inherited Update and Command,
// as the menu would, and compare the result with what ClipboardTargets and ClipboardBytes read
// back. The two helpers here add a wait for the clipboard's change to arrive and the bytes
// expected for an object.
class Clipboard : public edittest::WindowEditFixture {
protected:
    // A command's state once it shows `enabled`: the states follow what the clipboard
    // offered at its last change, which the toolkit reports through the event loop.
    edittest::MenuState UpdateOnceChanged(int id, bool enabled)
    {
        // Declared outside the lambda so that the last state polled is what the caller gets. The
        // result of the wait itself is not looked at, so a caller has to check the returned state.
        edittest::MenuState state;
        test::PumpUntil([&] {
            state = Update(id);
            return state.enabled == enabled;
        });
        return state;
    }
    std::string Payload(const C3DObject* object)
    {
        // Built from the iterator range, so zero bytes inside the payload are kept. The string can
        // then be compared with ClipboardBytes or handed to a ClipboardOwner.
        const auto bytes = CKorvaneServerItem::ObjectPayload(object);
        return std::string(bytes.begin(), bytes.end());
    }
};

bool HasImageTarget(const Strings& targets)
{
    // A search with rfind from position 0 can match at the very start only, so this is a prefix
    // test: "image/png" counts, a name with "image/" further in does not.
    return std::any_of(targets.begin(), targets.end(), [](const std::string& t) { return t.rfind("image/", 0) == 0; });
}

} // namespace

namespace {

// The picture another program reads off the clipboard, as PNG.
wxImage ClipboardPicture()
{
    const auto png = ClipboardBytes("image/png");
    // Without a PNG on the clipboard the result is an empty image, so callers assert IsOk before
    // they read pixels.
    if (!png)
        return wxImage();
    // The stream reads from the bytes of `png` without copying them, so `png` has to live until
    // the image is decoded in the return statement.
    wxMemoryInputStream stream(png->data(), png->size());
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

// Pixels of a column range of a picture that are not the (blue) background.
int NotBackground(const wxImage& image, int fromX, int toX)
{
    // A pixel counts as background when blue is exactly 255 and red exactly 0; green is not looked
    // at. The exact comparison works because PNG is lossless. The range excludes toX, so 0 to 100
    // covers columns 0 to 99.
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = fromX; x < toX; ++x)
            count += image.GetBlue(x, y) != 255 || image.GetRed(x, y) != 0;
    return count;
}

} // namespace

SERIAL_TEST_F(Clipboard, CopyWithASelectionOffersTheObjectAndItsPictureOnTheClipboard)
{
    // NotBackground compares against pure blue, so the scene gets that background before any
    // picture is made.
    m_doc->GetScene()->SetBackgroundColor(CColor(0.0f, 0.0f, 1.0f, 0.0f, 0.0f));
    m_doc->SelectObject(m_texts[0]);
    EXPECT_EQ(Update(ID_EDIT_COPY).text, "&Copy Selected Only\tCtrl+C");
    EXPECT_TRUE(Update(ID_EDIT_COPY).enabled);
    Command(ID_EDIT_COPY);
    const Strings targets = ClipboardTargets();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "Korvane Image"), 1);
    EXPECT_TRUE(HasImageTarget(targets)) << ::testing::PrintToString(targets);
    // The payload is the object written as one archive object, read back whole.
    EXPECT_EQ(ClipboardBytes("Korvane Image"), Payload(m_texts[0]));
    // The state of Paste follows the clipboard's change event, so it is waited for rather than
    // read once.
    EXPECT_TRUE(UpdateOnceChanged(ID_EDIT_PASTE, true).enabled);

    // The picture shows the copied text (the left one) and not the other (no shadows,
    // which would fall to the right).
    m_doc->GetCamera()->ClearShowShadows();
    // Copied a second time because the picture on the clipboard was made before the shadows were
    // switched off.
    Command(ID_EDIT_COPY);
    const wxImage image = ClipboardPicture();
    ASSERT_TRUE(image.IsOk());
    // The size depends on the screen's resolution, so it is asked of a server item for the same
    // object instead of being written as a number.
    EXPECT_EQ(image.GetSize(), CKorvaneServerItem(m_doc, m_texts[0]).GetDrawingSize(wxScreenDC().GetPPI()));
    // With a width of 300 the thirds are columns 0 to 99 for the copied text and 200 to 299 for
    // the place of the other one. The middle third is left unchecked, since either text may reach
    // into it.
    const int third = image.GetWidth() / 3;
    EXPECT_GT(NotBackground(image, 0, third), 100) << "the copied text is drawn";
    EXPECT_EQ(NotBackground(image, image.GetWidth() - third, image.GetWidth()), 0) << "the other text is not";
    EXPECT_TRUE(m_texts[0]->IsSelected());
    EXPECT_FALSE(m_texts[1]->IsSelected());
}

SERIAL_TEST_F(Clipboard, PasteAddsSelectsAndUndoesOnTheClipboard)
{
    m_doc->SelectObject(m_texts[1]);
    Command(ID_EDIT_CUT);
    // Cut marks the object deleted and leaves it in the scene, which is why m_texts[1] can still
    // be read and compared below.
    EXPECT_TRUE(m_texts[1]->IsDeleted());
    // Cleared after the cut, so that the later IsModified check can be met by the paste alone.
    m_doc->Modify(false);
    Command(ID_EDIT_PASTE);
    const std::vector<C3DObject*> children = Children();
    // Three children: the two original texts, one of them marked deleted by the cut, and the
    // pasted object at the end.
    ASSERT_EQ(children.size(), 3u);
    auto* pasted = dynamic_cast<CStringObject*>(children.back());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetName(), "3D");
    EXPECT_EQ(pasted->GetChildCount(), m_texts[1]->GetChildCount());
    EXPECT_EQ(m_doc->GetSelection(), pasted);
    EXPECT_TRUE(pasted->IsSelected());
    // The pasted object has to use the document's own undo stack, or its later changes would not
    // be undone with the document's.
    EXPECT_EQ(pasted->GetExternalUndoStack(), m_doc->GetUndoStack());
    EXPECT_TRUE(m_doc->IsModified());
    // The last step is undone first: this takes back the paste, the next one the cut. The pasted
    // object is only marked deleted, so its pointer may still be read.
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(pasted->IsDeleted());
    EXPECT_EQ(m_doc->GetSelection(), nullptr);
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(m_texts[1]->IsDeleted()); // the cut taken back
}

SERIAL_TEST_F(Clipboard, PastingIntoAnEmptySceneZoomsToThePastedObjectOnTheClipboard)
{
    // Taken first, because the text it is made from is destroyed before the paste.
    const std::string payload = Payload(m_texts[0]);
    m_doc->SelectObject(m_texts[0]);
    Command(ID_EDIT_DELETE);
    m_doc->SelectObject(m_texts[1]);
    Command(ID_EDIT_DELETE);
    // The Delete command only marks the texts, so they are taken out and freed to leave the scene
    // with no children at all. The pointers in m_texts must not be used after this loop; the
    // checks go through Children().
    for (C3DObject* text : m_texts) {
        m_doc->GetScene()->RemoveChild(text);
        delete text;
    }
    // Far off to the side and back, so that a paste without a zoom would fail both camera checks:
    // z would stay at -400, well short of -100.
    m_doc->GetCamera()->SetTranslation(CVector(40.0, 0.0, -400.0));
    // Has to stay in scope until the paste is done, as it is what offers the payload.
    ClipboardOwner other("Korvane Image", payload);
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(Children().size(), 1u);
    // Zoomed: the camera stands in front of the text again.
    EXPECT_NEAR(m_doc->GetCamera()->GetTranslation().x, Children()[0]->GetBoundsCenter().x * -1.0, 0.5);
    EXPECT_GT(m_doc->GetCamera()->GetTranslation().z, -100.0);
}

SERIAL_TEST_F(Clipboard, CopyWithNothingSelectedOffersThePictureOnTheClipboard)
{
    m_doc->GetScene()->SetBackgroundColor(CColor(0.0f, 0.0f, 1.0f, 0.0f, 0.0f));
    m_doc->ClearSelection();
    EXPECT_EQ(Update(ID_EDIT_COPY).text, "&Copy Entire Scene\tCtrl+C");
    EXPECT_TRUE(Update(ID_EDIT_COPY).enabled);
    Command(ID_EDIT_COPY);
    const Strings targets = ClipboardTargets();
    EXPECT_TRUE(HasImageTarget(targets)) << ::testing::PrintToString(targets);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "Korvane Image"), 0);
    // Waits for Paste to become disabled, since the fixture may still show the state of an earlier
    // clipboard.
    EXPECT_FALSE(UpdateOnceChanged(ID_EDIT_PASTE, false).enabled);
    // Sent although the menu shows it disabled: the command itself must add nothing, so the two
    // texts stay the only children.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Children().size(), 2u);

    // The picture another program reads is the rendered scene: blue around the texts.
    const wxImage image = ClipboardPicture();
    ASSERT_TRUE(image.IsOk());
    CKorvaneServerItem item(m_doc, nullptr);
    EXPECT_EQ(image.GetSize(), item.GetDrawingSize(wxScreenDC().GetPPI()));
    EXPECT_EQ(image.GetRed(1, 1), 0);
    EXPECT_EQ(image.GetBlue(1, 1), 255);
    // Samples the middle row, where the texts are expected. For a picture 300 wide more than 30
    // pixels have to differ from the background, so a few stray ones do not pass.
    int notBackground = 0;
    for (int x = 0; x < image.GetWidth(); ++x)
        notBackground += image.GetBlue(x, image.GetHeight() / 2) != 255 || image.GetRed(x, image.GetHeight() / 2) != 0;
    EXPECT_GT(notBackground, image.GetWidth() / 10);
}

SERIAL_TEST_F(Clipboard, OneAnimationFormatAtATimeOnTheClipboard)
{
    CAnimationSet& set = m_texts[0]->GetAnimationSet();
    auto* turn = new CRotationAnimation;
    set.AddAnimation(turn);
    set.AddAnimation(new CTranslationAnimation);
    m_doc->SelectObject(m_texts[0]);

    // The selected row alone.
    m_doc->row = turn;
    Command(ID_ANIMATION_COPY);
    // The whole target list is compared, so any second format offered beside this one fails the
    // test.
    EXPECT_EQ(ClipboardTargets(), Strings{"Korvane Animation"});
    m_doc->row = nullptr;
    m_doc->SelectObject(m_texts[1]);
    EXPECT_TRUE(UpdateOnceChanged(ID_ANIMATION_PASTE, true).enabled);
    EXPECT_EQ(Update(ID_ANIMATION_PASTE).text, "&Paste Single Animation\tCtrl+V");
    Command(ID_ANIMATION_PASTE);
    const CAnimationList* pasted = m_texts[1]->GetAnimationSet().GetAnimationList();
    ASSERT_EQ(pasted->GetCount(), 1);
    EXPECT_TRUE(pasted->GetHead()->IsKindOf(KV_RUNTIME_CLASS(CRotationAnimation)));
    // Paste must create a new animation, not put the copied one into a second set.
    EXPECT_NE(pasted->GetHead(), turn);

    // Without a row: the whole list.
    m_doc->SelectObject(m_texts[0]);
    Command(ID_ANIMATION_COPY);
    EXPECT_EQ(ClipboardTargets(), Strings{"Korvane Animation List"});
    m_doc->SelectObject(m_texts[1]);
    // Waits for the text and not for the enabled state: Paste was already enabled for the single
    // animation, so UpdateOnceChanged could return before the new format is noticed.
    test::PumpUntil([&] { return Update(ID_ANIMATION_PASTE).text == "&Paste Multiple Animations\tCtrl+V"; });
    EXPECT_EQ(Update(ID_ANIMATION_PASTE).text, "&Paste Multiple Animations\tCtrl+V");
    Command(ID_ANIMATION_PASTE);
    // The list pointer from the first paste is read again. Pasting adds to the set: the one
    // rotation from before plus the two copied animations make three.
    EXPECT_EQ(pasted->GetCount(), 3);
    EXPECT_TRUE(m_doc->IsSettingsChanged());

    // Nothing selected: Paste is offered but not enabled.
    m_doc->ClearSelection();
    EXPECT_FALSE(Update(ID_ANIMATION_PASTE).enabled);
    m_doc->SelectObject(m_texts[0]);
    Command(ID_EDIT_COPY);
    test::PumpUntil([&] { return Update(ID_ANIMATION_PASTE).text == "&Paste\tCtrl+V"; });
    EXPECT_EQ(Update(ID_ANIMATION_PASTE).text, "&Paste\tCtrl+V");
    // An object is selected this time, so Paste is disabled because the clipboard holds no
    // animation format.
    EXPECT_FALSE(Update(ID_ANIMATION_PASTE).enabled);
}

SERIAL_TEST_F(Clipboard, AnimationCommandTextsFollowTheRowAndTheSetOnTheClipboard)
{
    struct Case {
        const char* what;
        bool row;
        bool animations;
        bool selection;
        Strings texts; // Delete, Copy, Cut, each with its key
        bool enabled;
    };
    const Case cases[] = {
        {"a selected row", true, true, true,
         {"&Delete Selected Animation\tDel", "&Copy Selected Animation\tCtrl+C", "Cu&t Selected Animation\tCtrl+X"}, true},
        {"a set of animations", false, true, true,
         {"&Delete Entire Animation Set\tDel", "&Copy All Animations\tCtrl+C", "Cu&t All Animations\tCtrl+X"}, true},
        {"an empty set", false, false, true, {"&Delete\tDel", "&Copy\tCtrl+C", "Cu&t\tCtrl+X"}, false},
        {"no selection", false, true, false, {"&Delete\tDel", "&Copy\tCtrl+C", "Cu&t\tCtrl+X"}, false},
    };
    auto* turn = new CRotationAnimation;
    m_texts[0]->GetAnimationSet().AddAnimation(turn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc->row = c.row ? turn : nullptr;
        // The first text has the animation and the second has none, which gives the empty set. In
        // the case without a selection the `animations` value is not used.
        m_doc->SelectObject(c.selection ? (c.animations ? m_texts[0] : m_texts[1]) : nullptr);
        Strings texts;
        // The ids run in the order of Case::texts, so the collected texts can be compared as one
        // list.
        for (int id : {ID_ANIMATION_DELETE, ID_ANIMATION_COPY, ID_ANIMATION_CUT}) {
            const edittest::MenuState state = Update(id);
            texts.push_back(state.text);
            EXPECT_EQ(state.enabled, c.enabled) << id;
        }
        EXPECT_EQ(texts, c.texts);
    }
    // The row would otherwise still point to the animation when the fixture is taken down.
    m_doc->row = nullptr;
}

SERIAL_TEST_F(Clipboard, PayloadsOfOtherProgramsThatDoNotReadAreRefusedOnTheClipboard)
{
    const std::string good = Payload(m_texts[0]);
    CCameraObject camera;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The second payload gives its length, as its zero byte would end a plain string literal
    // early. The camera is a complete payload of a real object, so it has to be refused for its
    // class and not for damaged bytes.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"no class record", std::string("\x01\x00\xff\xff", 4)},
        {"garbage", std::string("not an archive at all")},
        {"a camera", Payload(&camera)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            ClipboardOwner other("Korvane Image", c.bytes);
            // Paste is enabled by the name of the format alone; the bytes are judged when the
            // command runs.
            EXPECT_TRUE(UpdateOnceChanged(ID_EDIT_PASTE, true).enabled);
            Command(ID_EDIT_PASTE);
        }
        // Compares pointers, so the scene must hold the same two objects in the same order. A
        // refused paste also leaves no selection and no undo step.
        EXPECT_EQ(Children(), (std::vector<C3DObject*>{m_texts[0], m_texts[1]}));
        EXPECT_EQ(m_doc->GetSelection(), nullptr);
        EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
    }
    // Animation payloads that do not read add nothing either.
    m_doc->SelectObject(m_texts[1]);
    for (const char* format : {"Korvane Animation", "Korvane Animation List"}) {
        // A complete object payload under an animation format's name: readable as an archive, but
        // it holds no animation.
        ClipboardOwner other(format, good);
        Command(ID_ANIMATION_PASTE);
        EXPECT_FALSE(m_texts[1]->GetAnimationSet().DoesContainAnimations()) << format;
    }
}
