/*
 * Takes named objects through their life on disk: SaveAs writes a compound file and makes its path
 * the object's file name, and the static Load turns a file back into an object of the stored
 * class, or into null when it can't. The bytes in kStoredObject tie several tests together, since
 * they are compared with WriteObject's output and with the Contents stream of a saved file, and
 * are also loaded as a bare archive. Save and MakeNameFromFilename work from the file name, so
 * SaveAs has to come first. Load's caller owns the result, which is why it goes into a unique_ptr.
 */
#include "object/CNamedObject.h"

#include "afx/CObList.h"
#include "animation/CAnimationSet.h"
#include "import/ThreeDStudioObject.h"
#include "material/CMaterial.h"
#include "scene/CLightObject.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"
#include "storage/CompoundFile.h"
#include "storage/StreamFile.h"
#include "support/ArchiveBytes.h"
#include "support/BezierPaths.h"
#include "support/OleStreams.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

using test::ByteWriter;
using test::Bytes;
namespace fs = std::filesystem;

namespace {

CNamedObject Named(const std::string& display, const std::string& name)
{
    CNamedObject object(name);
    object.SetDisplayName(display);
    return object;
}

Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The empty braces become the end-of-stream iterator. A file that can't be opened gives empty
    // bytes, not an error.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const Bytes& bytes)
{
    // Opening for output truncates, so a short file written over a longer one keeps none of the
    // old tail.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The class record has a number of its own, separate from the version word that follows it; the
// display name is stored before the name.
const Bytes kStoredObject = ByteWriter().newClass("CNamedObject", 1).u32(1).str("Display").str("Gold");

// An element that counts how many of its kind are alive, to see what a reader leaks.
class CCountedElement : public CObject {
    KV_DECLARE_SERIAL(CCountedElement)
public:
    CCountedElement() { ++s_alive; }
    ~CCountedElement() override { --s_alive; }
    // Stores nothing, so an element in an archive consists only of what the archive itself writes
    // for an object.
    void Serialize(CArchive&) override {}
    static inline int s_alive = 0;
};
// Lets an archive create elements by their stored class, through the default constructor that
// raises the count.
KV_IMPLEMENT_SERIAL(CCountedElement, CObject, 1)

} // namespace

TEST(CNamedObject, StoresVersionDisplayNameAndName)
{
    const CNamedObject object = Named("Display", "Gold");
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&object); }), kStoredObject);

    std::unique_ptr<CObject> back;
    test::Load(kStoredObject, [&](CArchive& ar) { back.reset(ar.ReadObject(KV_RUNTIME_CLASS(CNamedObject))); });
    const auto* named = static_cast<CNamedObject*>(back.get());
    EXPECT_EQ(named->GetDisplayName(), "Display");
    EXPECT_EQ(named->GetName(), "Gold");
}

TEST(CNamedObject, UnknownVersionIsABadSchema)
{
    // Only the version word differs in kind from kStoredObject; the class record still says 1, so
    // the refusal has to come from the object's own version check.
    const Bytes stored = ByteWriter().newClass("CNamedObject", 1).u32(2).str("").str("Gold");
    try {
        // The temporary unique_ptr deletes the object should the read succeed after all. The try
        // block is there because the cause must be examined, not just the exception's type.
        test::Load(stored, [](CArchive& ar) { std::unique_ptr<CObject>(ar.ReadObject(nullptr)); });
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
}

TEST(CNamedObject, CopiesNamesButNeverTheFileName)
{
    test::TempDir dir;
    CNamedObject original = Named("Shown", "Key");
    // Gives the original a file name first; without one, the empty file names checked below would
    // prove nothing.
    ASSERT_EQ(original.SaveAs((dir / "Key.kva").c_str()), 1);
    CNamedObject copy(original);
    CNamedObject assigned;
    assigned = original;
    std::unique_ptr<CNamedObject> duplicate(original.Duplicate());
    for (const CNamedObject* other : {&copy, &assigned, duplicate.get()}) {
        EXPECT_EQ(other->GetName(), "Key");
        EXPECT_EQ(other->GetDisplayName(), "Shown");
        EXPECT_EQ(other->GetFilename(), "");
    }
    EXPECT_TRUE(copy == &original);
    // The order goes by name, not by display name: the empty display name would sort before
    // "Shown", yet "Zebra" is not less than "Key" because Z follows K.
    EXPECT_FALSE(Named("", "Zebra") < &original);
    EXPECT_TRUE(Named("", "apple") > &original); // byte order: lower case after capitals
}

TEST(CNamedObject, ValidFilenameReplacesEveryReservedCharacter)
{
    EXPECT_EQ(Named("", "A.B/C:D").ValidFilenameFromName('_'), "A_B_C_D");
    // Replacement is one for one, with no merging of neighbours: 16 reserved characters give 16
    // dashes.
    EXPECT_EQ(Named("", ".\\\"/[]:;|=,?*+<>ok").ValidFilenameFromName('-'), "----------------ok");
    CNamedObject object("x.y");
    // Returns the converted name and also stores it as the object's name.
    EXPECT_EQ(object.ConvertNameToValidFilename('_'), "x_y");
    EXPECT_EQ(object.GetName(), "x_y");
}

TEST(CNamedObject, NameFromFileNameDropsFolderAndExtension)
{
    test::TempDir dir;
    fs::create_directories(dir / "a.b");
    struct Case {
        fs::path file;
        int result;
        std::string name;
    };
    // Only the last extension goes, so Old.tar.gz gives Old.tar, and the dot in folder a.b is not
    // taken for the start of one. With .dat nothing is left in front of the dot, so the result is
    // 0 and the name stays.
    const Case cases[] = {
        {dir / "Gold.dat", 1, "Gold"},
        {dir / "Gold", 1, "Gold"},
        {dir / "a.b" / "Silver", 1, "Silver"},
        {dir / "Old.tar.gz", 1, "Old.tar"},
        {dir / ".dat", 0, "Kept"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that "Kept" can only be seen if the call left the name
        // alone.
        CNamedObject object("Kept");
        ASSERT_EQ(object.SaveAs(c.file.c_str()), 1) << c.file;
        EXPECT_EQ(object.MakeNameFromFilename(), c.result) << c.file;
        EXPECT_EQ(object.GetName(), c.name) << c.file;
    }
}

TEST(CNamedObject, LibraryItemRoundTripInAStreamNamedContents)
{
    test::TempDir dir;
    const fs::path path = dir / "Item.kva";
    CNamedObject object = Named("Display", "Gold");
    EXPECT_EQ(object.Save(), 0); // no file name yet
    ASSERT_EQ(object.SaveAs(path.c_str()), 1);
    EXPECT_EQ(object.GetFilename(), path.string());

    // The names match those in kStoredObject on purpose: the stream must hold the plain archive
    // bytes, with nothing before or after them.
    EXPECT_EQ(test::OleStreamHex(path, "Contents"), test::PlainHex(kStoredObject));

    std::unique_ptr<CNamedObject> loaded(CNamedObject::Load(path.c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetRuntimeClass(), KV_RUNTIME_CLASS(CNamedObject));
    EXPECT_EQ(loaded->GetName(), "Gold"); // not derived from the file name
    EXPECT_EQ(loaded->GetDisplayName(), "Display");
    EXPECT_EQ(loaded->GetFilename(), path.string());
    EXPECT_EQ(loaded->IsEditable(), 1);
    // The member is static and outlives each call, so it must be null again once saving and
    // loading are over.
    EXPECT_EQ(CNamedObject::RootStorage, nullptr);
}

TEST(CNamedObject, FlatArchiveFileLoadsAndStaysUnchanged)
{
    test::TempDir dir;
    const fs::path path = dir / "flat.kva";
    // Puts the archive bytes straight into the file with no compound container around them; Load
    // has to accept this form as well.
    WriteFile(path, kStoredObject);
    // Equal bytes alone would not show that Load had written the same content back; the time of
    // the last write does.
    const auto before = fs::last_write_time(path);
    std::unique_ptr<CNamedObject> loaded(CNamedObject::Load(path.c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Gold");
    EXPECT_EQ(ReadFile(path), kStoredObject);
    EXPECT_EQ(fs::last_write_time(path), before);
}

TEST(CNamedObject, ReadOnlyFileLoadsAndIsNotEditable)
{
    test::TempDir dir;
    const fs::path path = dir / "Locked.kva";
    CNamedObject object("Locked");
    ASSERT_EQ(object.SaveAs(path.c_str()), 1);
    EXPECT_EQ(object.IsEditable(), 1);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The same object answered 1 a moment ago, so the answer follows the file's present
    // permissions and not a state kept from saving.
    EXPECT_EQ(object.IsEditable(), 0);
    std::unique_ptr<CNamedObject> loaded(CNamedObject::Load(path.c_str()));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Locked");
    EXPECT_EQ(loaded->IsEditable(), 0);
}

TEST(CNamedObject, FailedSaveAsKeepsTheOldFileName)
{
    test::TempDir dir;
    CNamedObject object("Gold");
    ASSERT_EQ(object.SaveAs((dir / "Gold.kva").c_str()), 1);
    // The folder does not exist and is not created; the failure is reported as 0, and the path
    // that failed must not replace the one that worked.
    EXPECT_EQ(object.SaveAs((dir / "missing-folder" / "Gold.kva").c_str()), 0);
    EXPECT_EQ(object.GetFilename(), (dir / "Gold.kva").string());
}

TEST(CNamedObject, BadFilesLoadAsNothing)
{
    test::TempDir dir;
    const fs::path good = dir / "good.kva";
    ASSERT_EQ(Named("Display", "Gold").SaveAs(good.c_str()), 1);
    const Bytes compound = ReadFile(good);

    // A compound file whose "Contents" stream is empty, and one without it.
    for (const bool withStream : {true, false}) {
        const fs::path path = dir / (withStream ? "empty.kva" : "nostream.kva");
        auto file = platform::CompoundFile::Create(path.string());
        if (withStream)
            file->Root().CreateStream("Contents");
        // Present in both files, so the second is a proper compound file that merely lacks the
        // stream Load looks for.
        file->Root().CreateStream("Other");
        file->Commit();
        EXPECT_EQ(std::unique_ptr<CNamedObject>(CNamedObject::Load(path.c_str())), nullptr) << path;
    }

    // An archive can store a list like other objects, but it is not a CNamedObject, so this case
    // is well-formed data of the wrong class.
    CObList notNamed;
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cases fail at different depths: no data, a broken container, bytes that are neither
    // form, an archive cut two bytes short, a refused version and finally a wrong class.
    const Case cases[] = {
        {"empty file", {}},
        {"truncated compound file", Bytes(compound.begin(), compound.begin() + static_cast<long>(compound.size() / 2))},
        {"compound header then garbage", [&] {
             // Keeps the 512 bytes of the compound file header, so the file still starts like a
             // real one, while everything the header points to is filler up to 4096 bytes.
             Bytes b(compound.begin(), compound.begin() + 512);
             b.resize(4096, 0xA5);
             return b;
         }()},
        {"garbage", Bytes(3000, 0x5A)},
        {"truncated archive", Bytes(kStoredObject.begin(), kStoredObject.end() - 2)},
        {"version 2", ByteWriter().newClass("CNamedObject", 1).u32(2).str("").str("Gold")},
        {"not a named object", test::Store([&](CArchive& ar) { ar.WriteObject(&notNamed); })},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / "bad.kva";
        WriteFile(path, c.bytes);
        EXPECT_EQ(std::unique_ptr<CNamedObject>(CNamedObject::Load(path.c_str())), nullptr) << c.name;
    }
    EXPECT_EQ(CNamedObject::Load((dir / "missing.kva").c_str()), nullptr);
    EXPECT_EQ(CNamedObject::Load(""), nullptr);

    // A list with elements in a library item's place is refused without leaving any
    // element behind.
    {
        CObList list;
        for (int i = 0; i < 3; ++i)
            list.AddTail(new CCountedElement);
        const fs::path path = dir / "list.kva";
        // The stream is filled by hand because a list has no SaveAs; the result has the same
        // layout as a saved library item.
        auto file = platform::CompoundFile::Create(path.string());
        const auto stream = file->Root().CreateStream("Contents");
        const Bytes bytes = test::Store([&](CArchive& ar) { ar.WriteObject(&list); });
        stream->Write(bytes.data(), bytes.size());
        file->Commit();
        // The list does not delete its elements, so the test does. The count must be back at 0
        // before Load, or elements left over here would look like a leak there.
        while (!list.IsEmpty())
            delete list.RemoveHead();
        ASSERT_EQ(CCountedElement::s_alive, 0);
        EXPECT_EQ(std::unique_ptr<CNamedObject>(CNamedObject::Load(path.c_str())), nullptr);
        // Reading the list creates elements before its class can be refused, so each of them has
        // to be deleted again on the way out.
        EXPECT_EQ(CCountedElement::s_alive, 0) << "elements of the refused list leaked";
    }
    EXPECT_EQ(CNamedObject::RootStorage, nullptr);
}

// Library items of every kind: named objects proper and scene nodes, whose class records
// name CObject as their base. Each loads as the class it was saved as and saves again to
// the same bytes.
TEST(CNamedObject, LibraryItemOfEachKindSavesAndLoads)
{
    test::TempDir dir;
    struct Kind {
        const char* file;
        // Builds the item only when its turn comes and hands it over as a base pointer, so one
        // loop can treat the different classes alike.
        std::function<std::unique_ptr<CNamedObject>()> make;
    };
    const Kind kinds[] = {
        {"material.kvm", [] { return std::make_unique<CMaterial>(); }},
        {"animation.kva", [] { return std::make_unique<CAnimationSet>(); }},
        {"path.kvp", [] { return std::unique_ptr<CNamedObject>(test::BezierPathThrough({{0, 0}, {1, 2}, {3, 1}})); }},
        {"scene.kvt", [] { return std::make_unique<CSceneObject>(); }},
        {"text.kvt", [] { return std::make_unique<CStringObject>(); }},
        {"mesh.kvt", [] { return std::make_unique<ThreeDStudioObject>(); }},
        {"light.kvt", [] { return std::make_unique<CLightObject>(); }},
    };
    for (const Kind& kind : kinds) {
        const fs::path path = dir / kind.file;
        const std::unique_ptr<CNamedObject> item = kind.make();
        // The file name makes each item's name different, so a loaded item can't pass with the
        // name of another kind.
        item->SetName(std::string("Item ") + kind.file);
        ASSERT_EQ(item->SaveAs(path.c_str()), 1) << kind.file;
        std::unique_ptr<CNamedObject> loaded(CNamedObject::Load(path.c_str()));
        ASSERT_NE(loaded, nullptr) << kind.file;
        // Compares the run-time classes, since the static type is CNamedObject for both and would
        // hide an item that came back as its base.
        EXPECT_EQ(loaded->GetRuntimeClass(), item->GetRuntimeClass()) << kind.file;
        EXPECT_EQ(loaded->GetName(), item->GetName()) << kind.file;
        // The second save goes to a file of its own, which leaves the first one in place for the
        // comparison.
        const fs::path again = dir / (std::string("again-") + kind.file);
        ASSERT_EQ(loaded->SaveAs(again.c_str()), 1) << kind.file;
        // Compares the Contents streams and not the whole files, so only the stored object counts
        // and not how the container is laid out. A member lost or changed in loading shows up here
        // if it is stored.
        EXPECT_EQ(test::OleStreamHex(again, "Contents"), test::OleStreamHex(path, "Contents")) << kind.file;
    }
}
