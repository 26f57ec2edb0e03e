// The document's contents stream: the header and the items in their stored order for a
// whole document and for a selection, reading them back, and the messages of contents
// that cannot be read.
#include "DocumentFixture.h"

#include "document/CKorvaneServerItem.h"
#include "resources/AppStrings.h"
#include "dialogs/CUserException.h"

#include "afx/CArchive.h"

using test::ByteWriter;
using test::Bytes;

namespace {

// The view-state record of a view that was never zoomed: version 2, fit, 1:1.
void DefaultViewStates(CArchive& ar)
{
    // One record for each of three views. The casts fix the integers at 32 bits, as the stored
    // layout needs.
    for (int i = 0; i < 3; ++i)
        ar << std::uint32_t(2) << std::int32_t(1) << 1.0 << 1.0;
}

// Items 1 to 14 of a document made by MakeDocument, in the stored order, each written
// by its own class.
void SettingsItems(CArchive& ar, CKorvaneDoc& doc, std::uint32_t flags)
{
    // Objects are written through the document's getters, while the plain numbers are the values
    // MakeDocument sets: 0.25 pan increment, 0.5 working time, 7.5 rotation increment. A change
    // there has to be repeated here.
    doc.GetAnimationParameters()->Serialize(ar);
    doc.GetBitmapEffectList()->Serialize(ar);
    CBitmapData().Serialize(ar);
    // Serialize runs on a local copy, so the document's own extents are not touched while the
    // expected bytes are built.
    ExtentObject extents = doc.GetExtents();
    extents.Serialize(ar);
    ar << flags << 0.25 << 0.5;
    doc.GetPrintData()->Serialize(ar);
    ar << 7.5 << std::uint32_t(CDrawingParameters::Outline);
    doc.GetCamera()->Serialize(ar);
    DefaultViewStates(ar);
}

// New, settings changed (by the working time), picture stale.
constexpr std::uint32_t kMadeFlags = 0x8 | 0x10 | 0x80;

} // namespace

TEST(DocumentContents, WholeDocumentIsTheHeaderThenTheItemsInOrder)
{
    auto doc = doctest::MakeDocument();
    const Bytes expected = test::Store([&](CArchive& ar) {
        // The header: document version 9, 0 for a whole document (1 for a selection), and the
        // program version.
        ar << std::uint32_t(9) << std::uint32_t(0) << std::uint32_t(0x20000);
        SettingsItems(ar, *doc, kMadeFlags);
        doc->GetScene()->Serialize(ar);
    });
    // A precondition: the checks that copying leaves the document modified would mean nothing if
    // it were unmodified here.
    ASSERT_TRUE(doc->IsModified());

    // A copy for another program writes the same and leaves the document modified.
    const Bytes contentsOnly = doctest::StoredContents(*doc);
    EXPECT_EQ(contentsOnly, expected) << test::Hex(contentsOnly);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->IsContentsOnly(), 0);
    // The scene's exchange item stores the same copy.
    CKorvaneServerItem sceneItem(doc.get(), nullptr);
    // The null object makes the item stand for the whole scene.
    const Bytes itemBytes = test::Store([&](CArchive& ar) { sceneItem.Serialize(ar); });
    EXPECT_EQ(itemBytes, expected) << test::Hex(itemBytes);
    EXPECT_TRUE(doc->IsModified());

    // A save writes the same and makes the document match its file.
    const Bytes saved = test::Store([&](CArchive& ar) { doc->Serialize(ar); });
    EXPECT_EQ(saved, expected);
    EXPECT_FALSE(doc->IsModified());
    // Guards the iterator range below, which would run past the end of a shorter result.
    ASSERT_GE(saved.size(), 12u);
    // The header is three 32-bit values, 12 bytes. It is spelled out with ByteWriter, so this
    // check does not rest on CArchive, which wrote both sides of the comparison above.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 12), Bytes(ByteWriter().u32(9).u32(0).u32(0x20000)));
}

TEST(DocumentContents, SaveDropsDeletedObjectsAndUndo)
{
    auto doc = doctest::MakeDocument();
    C3DObject* alpha = doctest::FindChild(*doc, "Alpha");
    // Saved before it is marked, so the undo stack holds something for the store to drop.
    alpha->SaveToUndo();
    alpha->SetDeleted();
    ASSERT_FALSE(doc->GetUndoStack()->IsEmpty());
    // Called for its effect on the document, not for the bytes. Alpha leaves the scene here, so
    // its pointer is not used afterwards.
    doctest::StoredContents(*doc);
    EXPECT_TRUE(doc->GetUndoStack()->IsEmpty());
    EXPECT_EQ(doctest::ChildNames(*doc), std::vector<std::string>{"Beta"});
}

TEST(DocumentContents, SelectionIsTheSceneSettingsThenTheObjectAndPastesAsOneChild)
{
    auto doc = doctest::MakeDocument();
    C3DObject* beta = doctest::FindChild(*doc, "Beta");
    const Bytes expected = test::Store([&](CArchive& ar) {
        ar << std::uint32_t(9) << std::uint32_t(1) << std::uint32_t(0x20000);
        SettingsItems(ar, *doc, kMadeFlags);
        // The scene writes its settings through SelectionSerialize, and the one object follows
        // through WriteObject, which records its class so that a reader can create it.
        doc->GetScene()->SelectionSerialize(ar);
        ar.WriteObject(beta);
    });
    const Bytes stored = test::Store([&](CArchive& ar) { doc->SerializeSelection(ar, beta); });
    EXPECT_EQ(stored, expected) << test::Hex(stored);
    EXPECT_EQ(doc->GetSelection(), nullptr) << "the selection is put back";
    EXPECT_EQ(doc->IsSelectionArchive(), 0);
    EXPECT_TRUE(doc->IsModified()) << "a copy is no save";
    EXPECT_EQ(doctest::ChildNames(*doc), (std::vector<std::string>{"Alpha", "Beta"}));

    // An object's exchange item stores the same, with another object selected meanwhile.
    doc->SelectObject(doctest::FindChild(*doc, "Alpha"));
    // The item is given its own object, so Beta is written although Alpha is selected, and that
    // selection has to survive the store.
    CKorvaneServerItem item(doc.get(), beta);
    const Bytes itemBytes = test::Store([&](CArchive& ar) { item.Serialize(ar); });
    EXPECT_EQ(itemBytes, expected) << test::Hex(itemBytes);
    EXPECT_EQ(doc->GetSelection(), doctest::FindChild(*doc, "Alpha"));
    EXPECT_EQ(doc->IsSelectionArchive(), 0);
    EXPECT_TRUE(doc->IsModified());

    CKorvaneDoc target;
    // The target already has a child, to show that reading a selection adds to the scene where a
    // whole document would fill it.
    auto* existing = new C3DObject;
    existing->SetName("Existing");
    target.GetScene()->AddChild(existing);
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { target.Serialize(ar); }), 0u);
    EXPECT_EQ(doctest::ChildNames(target), (std::vector<std::string>{"Existing", "Beta"}));
    EXPECT_EQ(target.IsSelectionArchive(), 0);
    EXPECT_EQ(doctest::FindChild(target, "Beta")->GetParent(), target.GetScene());
}

TEST(DocumentContents, ReadBackGivesAnEqualDocumentAtItsWorkingTime)
{
    auto doc = doctest::MakeDocument();
    const Bytes stored = doctest::StoredContents(*doc);
    CKorvaneDoc loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    // Storing the loaded document again compares everything that is written. The checks after it
    // look at single values, so a failure can be traced to one of them.
    EXPECT_EQ(doctest::StoredContents(loaded), stored);
    EXPECT_EQ(doctest::ChildNames(loaded), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(loaded.GetPanIncrement(), 0.25);
    EXPECT_EQ(loaded.GetRotationIncrement(), 7.5);
    EXPECT_EQ(loaded.GetMotionDrawingMode(), CKorvaneDoc::motionOutline);
    EXPECT_EQ(loaded.GetWorkingTime(), 0.5);
    // The working time read from the contents also becomes the current animation time.
    EXPECT_EQ(loaded.GetCurrentAnimationTime(), 0.5);
    EXPECT_TRUE(loaded.GetFlags() & CKorvaneDoc::kPreviewStale);
}

TEST(DocumentContents, UnreadableContentsShowOneMessageEach)
{
    auto doc = doctest::MakeDocument();
    const Bytes good = doctest::StoredContents(*doc);
    // The contents without their 12-byte header, so that a case can put its own header in front of
    // an otherwise readable body.
    const Bytes body(good.begin() + 12, good.end());
    // The versions are tried just past their limits: 10 and 0 around document version 9, and
    // 0x20001 one above program version 0x20000. The truncated case keeps a good header and ends
    // within the items, and the empty one fails at the first read.
    struct Case {
        const char* what;
        Bytes bytes;
        unsigned message;
    } cases[] = {
        {"newer document version", ByteWriter().u32(10).u32(0).u32(0x20000).append(body), 505},
        {"no document version", ByteWriter().u32(0).u32(0).u32(0x20000).append(body), 505},
        {"newer program version", ByteWriter().u32(9).u32(0).u32(0x20001).append(body), 503},
        {"truncated", Bytes(good.begin(), good.begin() + long(good.size() / 2)), 500},
        {"empty", Bytes(), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new log for each case, so the comparison below accepts exactly one message and none
        // left from the case before.
        doctest::MessageLog log;
        CKorvaneDoc target;
        EXPECT_THROW(test::Load(c.bytes, [&](CArchive& ar) { target.Serialize(ar); }), CUserException);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{LoadAppString(c.message)});
        EXPECT_EQ(target.IsSelectionArchive(), 0);
    }
}
