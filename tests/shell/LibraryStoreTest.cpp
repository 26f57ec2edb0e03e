// The library store on library folders made by each test: which files become library
// items, in which order, and what a damaged or doubled file leaves out; and the
// materials that documents of the older program version bring along.
#include "ShellWindows.h"
#include "document/CKorvaneDoc.h"
#include "animation/CAnimationSetCategoryList.h"
#include "scene/CRotationAnimation.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "scene/C3DObject.h"
#include "path/CPath.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "support/BezierPaths.h"
#include "support/ProfileInTempDir.h"

#include "font/FontList.h"
#include "fonts/PrivateFonts.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders first, since an output stream makes none, then replaces the
// file's whole content. The stream is a temporary that closes at the end of its statement, so a
// ReadBytes that follows sees the finished file.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Saves a material whose inner name may differ from its file name. The tests use this: files saved
// with the name "x" appear in the library as Bright or Dull, so the file name decides for
// materials. ASSERT_EQ leaves just this helper, so a calling test runs on after a failed save.
void WriteMaterial(const fs::path& path, const std::string& name)
{
    fs::create_directories(path.parent_path());
    CMaterial material;
    material.SetName(name);
    ASSERT_EQ(material.SaveAs(path.c_str()), 1) << path;
}

// The shared saving step for items that are not materials. It writes to whatever extension the
// path carries, which lets a test store one kind of item under another kind's extension.
void WriteItem(const fs::path& path, CNamedObject& item)
{
    fs::create_directories(path.parent_path());
    ASSERT_EQ(item.SaveAs(path.c_str()), 1) << path;
}

void WriteAnimationSet(const fs::path& path, const std::string& name)
{
    CAnimationSet set;
    set.SetName(name);
    set.AddAnimation(new CRotationAnimation);
    WriteItem(path, set);
}

// The name stored inside counts for paths as well: Arc.kvp saved as "arc" is listed as arc, and
// sorts by that spelling.
void WritePath(const fs::path& path, const std::string& name)
{
    auto bezier = test::BezierPathThrough({{0, 0}, {1, 2}, {3, 1}});
    bezier->SetName(name);
    WriteItem(path, *bezier);
}

// A file that claims to be a compound file and breaks off after its header.
void WriteTruncated(const fs::path& path)
{
    // A whole material is saved first so that the start of the cut file is genuine. The saved file
    // has to be longer than 700 bytes, because substr returns a shorter string unchanged and
    // nothing would be broken off.
    WriteMaterial(path, "whole");
    const std::string bytes = ReadBytes(path);
    WriteBytes(path, bytes.substr(0, 700));
}

// The categories and their items as "Category{item,item} ...".
template <typename Categories>
std::string Dump(const Categories& categories)
{
    std::string text;
    // GetNext returns the item at pos and moves pos on; it becomes null after the last one, which
    // ends the loop. A category without items still prints, as "bronze{}".
    for (POSITION pos = categories.GetHeadPosition(); pos;) {
        const auto* category = categories.GetNext(pos);
        text += (text.empty() ? "" : " ") + category->GetName() + "{";
        bool first = true;
        // The flag is cleared in the loop's step, after the first item has been written, so commas
        // stand between items and none before the first.
        for (POSITION item = category->GetHeadPosition(); item; first = false)
            text += (first ? "" : ",") + category->GetNext(item)->GetName();
        text += "}";
    }
    return text;
}

// Paths have no categories, so this gives one flat list such as "Loop,Zigzag,arc", and an empty
// string for an empty library.
std::string DumpPaths()
{
    std::string text;
    for (POSITION pos = g_pathLibrary.GetHeadPosition(); pos;)
        text += (text.empty() ? "" : ",") + g_pathLibrary.GetNext(pos)->GetName();
    return text;
}

// The libraries and folder names are globals that outlive a single test. Whatever a test loads is
// therefore freed in TearDown, before the base class takes its profile down.
class LibraryStore : public test::ProfileInTempDir {
protected:
    void SetUp() override
    {
        test::ProfileInTempDir::SetUp();
        theApp.InitializeFolders();
    }
    void TearDown() override
    {
        theApp.FreeMaterials();
        theApp.FreeAnimationSets();
        theApp.FreePaths();
        test::ProfileInTempDir::TearDown();
    }
    // The library folders as a new start finds them, after `make` filled them.
    void Refill(const std::function<void()>& make)
    {
        // The order matters. A library that still holds items refuses to load again, so the three
        // are freed first. InitializeFolders then rebuilds the tree that remove_all deleted,
        // including Materials/Compatibility, and `make` comes last so that a case can also delete
        // a folder again.
        theApp.FreeMaterials();
        theApp.FreeAnimationSets();
        theApp.FreePaths();
        fs::remove_all(g_libraryRoot);
        theApp.InitializeFolders();
        make();
    }
    // These three read the folder globals at the moment of the call. Being static, they can be
    // used from lambdas that capture nothing, as the case tables do.
    static fs::path Materials(const std::string& name) { return fs::path(g_materialsFolder) / name; }
    static fs::path Animations(const std::string& name) { return fs::path(g_animationsFolder) / name; }
    static fs::path Paths(const std::string& name) { return fs::path(g_pathsFolder) / name; }
};

} // namespace

// Runs each case twice, with and without reading ahead, and compares the dumped library with the
// expected text. The checks after the loop build on the files that the last case left behind.
TEST_F(LibraryStore, MaterialFoldersBecomeCategories)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* expected;
    };
    // Just the folders directly below Materials become categories: Wood/Dark/Oak.kvm is listed
    // under Wood, and Dark does not appear. Compatibility with the default material is there in
    // each result, even if no file provides it.
    const Case cases[] = {
        {"a nested folder belongs to its category",
         [] { WriteMaterial(Materials("Wood/Dark/Oak.kvm"), "Oak"); },
         "Compatibility{KV Default Material} Wood{Oak}"},
        {"categories and materials sort byte by byte",
         [] {
             // Capitals have lower byte values than small letters, so Zinc (Z is 0x5A) comes
             // before bronze (b is 0x62), and Dull before pale. An order that ignores case would
             // put bronze first.
             fs::create_directories(Materials("bronze"));
             fs::create_directories(Materials("Zinc"));
             WriteMaterial(Materials("Zinc/pale.kvm"), "x");
             WriteMaterial(Materials("Zinc/Dull.kvm"), "x");
             WriteMaterial(Materials("Zinc/Bright.kvm"), "x");
         },
         "Compatibility{KV Default Material} Zinc{Bright,Dull,pale} bronze{}"},
        {"the extension in any case, never a name without a dot",
         [] {
             // The text after the last dot decides. "kvm" has no dot at all and "b.kvm.bak" ends
             // in another extension, so a and c remain.
             WriteMaterial(Materials("Wood/a.KVM"), "x");
             WriteMaterial(Materials("Wood/kvm"), "x");
             WriteMaterial(Materials("Wood/b.kvm.bak"), "x");
             WriteMaterial(Materials("Wood/c.Kvm"), "x");
         },
         "Compatibility{KV Default Material} Wood{a,c}"},
        {"no material files",
         [] {
             // Folders without files still give empty categories, while the nested Old adds
             // nothing to the result.
             fs::create_directories(Materials("Stone"));
             fs::create_directories(Materials("Metal/Old"));
         },
         "Compatibility{KV Default Material} Metal{} Stone{}"},
        {"a name already loaded is skipped, wherever its file lies",
         [] {
             // All three files come down to the name Oak within Wood, so one item remains of them.
             WriteMaterial(Materials("Wood/Oak.kvm"), "x");
             WriteMaterial(Materials("Wood/Dark/Oak.kvm"), "x");
             WriteMaterial(Materials("Wood/Light/Oak.kvm"), "x");
         },
         "Compatibility{KV Default Material} Wood{Oak}"},
        {"damaged files are left out, the rest loads",
         [] {
             // Four ways to fail: arbitrary text, zero bytes, a file cut short, and a properly
             // saved file that holds an animation set instead of a material. Good and Granite show
             // that a failure ends neither its category nor the whole load.
             WriteBytes(Materials("Wood/Garbage.kvm"), "this is no material file at all");
             WriteBytes(Materials("Wood/Empty.kvm"), "");
             WriteTruncated(Materials("Wood/Truncated.kvm"));
             WriteAnimationSet(Materials("Wood/Other Kind.kvm"), "spin");
             WriteMaterial(Materials("Wood/Good.kvm"), "x");
             WriteMaterial(Materials("Stone/Granite.kvm"), "x");
         },
         "Compatibility{KV Default Material} Stone{Granite} Wood{Good}"},
        {"no Materials folder", [] { fs::remove_all(g_materialsFolder); }, "Compatibility{KV Default Material}"},
        {"the default material's own file",
         [] {
             // The file takes the place of the built-in default material, so the name is listed
             // once. Keep this case last, because the checks after the loop expect the default
             // material to have come from this file.
             WriteMaterial(Materials("Compatibility/KV Default Material.kvm"), "x");
             WriteMaterial(Materials("Compatibility/Old Brass.kvm"), "x");
         },
         "Compatibility{KV Default Material,Old Brass}"},
    };
    // Start-up reads the files ahead on a worker thread; the library is the same.
    for (const bool readAhead : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (readAhead ? ", read ahead" : ""));
            Refill(c.make);
            // Reading ahead starts after Refill, so that it finds this case's files and not those
            // of the case before.
            if (readAhead)
                theApp.StartReadingMaterials();
            EXPECT_EQ(theApp.LoadMaterials(), 1);
            EXPECT_EQ(g_materialCategories, GetMaterialCategoryList());
            EXPECT_EQ(Dump(*g_materialCategories), c.expected);
            // Reading ahead once more with the library already loaded must not make the next
            // LoadMaterials add anything.
            if (readAhead)
                theApp.StartReadingMaterials();
            EXPECT_EQ(theApp.LoadMaterials(), 0) << "a loaded library is not loaded again";
            EXPECT_EQ(Dump(*g_materialCategories), c.expected);
        }
    // The default material has a file only when the library has one.
    const CMaterial* saved = g_materialCategories->FindMaterial("KV Default Material");
    // Still the library of the last case, read ahead, so the material carries the path of its
    // file.
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(fs::path(saved->GetFilename()), Materials("Compatibility/KV Default Material.kvm"));
    // With no file to read, the default material is made in memory, which shows in its empty file
    // name.
    Refill([] {});
    theApp.LoadMaterials();
    const CMaterial* made = g_materialCategories->FindMaterial("KV Default Material");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetFilename(), "");
    EXPECT_EQ(theApp.LoadMaterialCategory("Compatibility"), nullptr) << "a category holding materials loads nothing";
    EXPECT_EQ(theApp.LoadMaterialCategory("Missing"), nullptr);
    // Freeing empties the category list but leaves the list object in place, so the pointer may
    // still be used on the next line.
    EXPECT_EQ(theApp.FreeMaterials(), 1);
    EXPECT_TRUE(g_materialCategories->IsEmpty());
}

// Covers the two libraries that go by the name stored inside the file, and the results of loading
// and freeing: 1 when the call did its work, 0 when the library was already loaded or already
// empty.
TEST_F(LibraryStore, AnimationSetsAndPaths)
{
    Refill([] {
        WriteAnimationSet(Animations("Spins/Fast.kva"), "Fast");
        WriteAnimationSet(Animations("Spins/deep/slow.kva"), "slow");
        // Holds the same inner name as Fast.kva. Again.KVA is listed first, as A sorts before F,
        // so the set in the library comes from this file.
        WriteAnimationSet(Animations("Spins/Again.KVA"), "Fast");
        WriteBytes(Animations("Spins/Broken.kva"), "broken");
        // A path saved under the extension of animation sets; it is left out like the broken file.
        // The last line of this setup does the reverse with a set among the paths.
        WritePath(Animations("Spins/A Path.kva"), "Not a set");
        fs::create_directories(Animations("Empty"));
        WriteAnimationSet(Animations("Bounces/Hop.kva"), "Hop");
        WritePath(Paths("Loop.kvp"), "Loop");
        WritePath(Paths("More/Zigzag.kvp"), "Zigzag");
        WritePath(Paths("More/Arc.kvp"), "arc");
        WritePath(Paths("Twice.kvp"), "Loop");
        WriteBytes(Paths("Broken.kvp"), "broken");
        WriteAnimationSet(Paths("A Set.kvp"), "Not a path");
    });
    EXPECT_EQ(theApp.LoadAnimationSets(), 1);
    // The set from Spins/deep counts as part of Spins, and the folder Empty stays as a category
    // without items.
    EXPECT_EQ(Dump(g_animationCategories), "Bounces{Hop} Empty{} Spins{Fast,slow}");
    EXPECT_EQ(theApp.LoadAnimationSets(), 0);
    const CAnimationSet* fast = g_animationCategories.FindAnimationSet("Fast");
    ASSERT_NE(fast, nullptr);
    // Of two files with one name, the first listed wins.
    EXPECT_EQ(fs::path(fast->GetFilename()).filename(), "Again.KVA");

    EXPECT_EQ(theApp.LoadPaths(), 1);
    // Files in More join the same flat list. Sorting goes by inner name and bytes, so "arc"
    // follows Zigzag although its file is Arc.kvp. The second "Loop", from Twice.kvp, is dropped.
    EXPECT_EQ(DumpPaths(), "Loop,Zigzag,arc");
    EXPECT_EQ(theApp.LoadPaths(), 0) << "paths load once";
    EXPECT_EQ(DumpPaths(), "Loop,Zigzag,arc");

    EXPECT_EQ(theApp.FreePaths(), 1);
    EXPECT_EQ(theApp.FreePaths(), 0);
    EXPECT_EQ(theApp.FreeAnimationSets(), 1);
    EXPECT_EQ(theApp.FreeAnimationSets(), 0);

    // An empty Paths folder leaves the list empty, so the next use scans again.
    Refill([] {});
    // The result is 1 even though nothing was found.
    EXPECT_EQ(theApp.LoadPaths(), 1);
    EXPECT_TRUE(g_pathLibrary.IsEmpty());
    WritePath(Paths("Late.kvp"), "Late");
    EXPECT_EQ(theApp.LoadPaths(), 1);
    EXPECT_EQ(DumpPaths(), "Late");
}

// Checks that plain files are passed over, and how the last argument switches from direct
// subfolders to the whole tree.
TEST_F(LibraryStore, ListsSubfolders)
{
    Refill([] {
        fs::create_directories(Materials("b/inner/deepest"));
        fs::create_directories(Materials("a"));
        WriteBytes(Materials("file"), "x");
    });
    std::vector<std::string> flat;
    // Compatibility was created by InitializeFolders, a and b by this test. The return value is
    // the number of names added.
    EXPECT_EQ(theApp.ListSubfolders(g_materialsFolder, "", flat, 0), 3);
    EXPECT_EQ(flat, (std::vector<std::string>{"Compatibility", "a", "b"}));
    std::vector<std::string> deep;
    theApp.ListSubfolders(g_materialsFolder, "", deep, 1);
    // With 1, inner folders come before the folder that holds them: b/inner/deepest gives deepest,
    // inner, b. The names carry no parent path.
    EXPECT_EQ(deep, (std::vector<std::string>{"Compatibility", "a", "deepest", "inner", "b"}));
    std::vector<std::string> none;
    EXPECT_EQ(theApp.ListSubfolders(g_materialsFolder + "/missing", "", none, 1), 0);
}

namespace {

// Materials of older documents need a display for the message and the shapes font for
// their previews.
class OlderDocumentMaterials : public shelltest::ShellWindows {
protected:
    void SetUp() override
    {
        shelltest::ShellWindows::SetUp();
        // A skip inside the base SetUp returns from that function alone, so it has to be asked for
        // here before anything needs the display.
        if (IsSkipped())
            return;
        // A static initializer runs once per process, so the font is added a single time and later
        // tests check the remembered result. It comes before CreateFontList so that the font is
        // there when the list is made.
        static const bool added = platform::AddFontResource(KORVANE_SHAPES_FONT) > 0;
        ASSERT_TRUE(added);
        CreateFontList(0, nullptr);
        theApp.InitializeFolders();
        theApp.LoadMaterials();
    }
    void TearDown() override
    {
        theApp.FreeMaterials();
        shelltest::ShellWindows::TearDown();
    }
    // The caller decides who owns the material: some tests insert it into the library category,
    // another keeps it in a unique_ptr.
    static CMaterial* Temporary(const std::string& name)
    {
        auto* material = new CMaterial;
        material->SetName(name);
        material->SetTemporary();
        return material;
    }
    static fs::path Compatibility(const std::string& file) { return fs::path(g_compatibilityFolder) / file; }
    // Needs a loaded library, since the found position is used without a check. SetUp's
    // LoadMaterials provides the Compatibility category.
    static CMaterialList& CompatibilityCategory()
    {
        return *g_materialCategories->GetAt(g_materialCategories->FindName("Compatibility"));
    }
};

} // namespace

TEST_F(OlderDocumentMaterials, AreSavedIntoCompatibilityAndDroppedAgain)
{
    CMaterialList list;
    CMaterial* one = Temporary("Temp One");
    CMaterial* two = Temporary("Temp/Two.5");
    auto* kept = new CMaterial;
    kept->SetName("Kept");
    for (CMaterial* material : {one, kept, two}) {
        list.AddTail(material);
        CompatibilityCategory().InsertAlphabetically(material);
    }
    // The 3 matches the length of the list, not the two files that get written.
    EXPECT_EQ(theApp.AddDocumentMaterialsToLibrary(&list), 3);
    for (const CMaterial* material : {one, two}) {
        EXPECT_FALSE(material->IsTemporary()) << material->GetName();
        EXPECT_TRUE(material->IsDefined()) << material->GetName();
    }
    EXPECT_FALSE(fs::exists(Compatibility("Kept.kvm"))) << "only temporary materials are saved";
    // The slash and the dot of "Temp/Two.5" become spaces in the file name, while the material
    // keeps its own name, as the dump further down shows.
    for (const char* file : {"Temp One.kvm", "Temp Two 5.kvm"}) {
        CMaterial reread;
        ASSERT_EQ(reread.Load(Compatibility(file).c_str()), 1) << file;
        EXPECT_NE(reread.GetPreview(), nullptr) << file << " has its preview";
    }
    EXPECT_EQ(fs::path(one->GetFilename()), Compatibility("Temp One.kvm"));

    // Dropping takes only the temporary ones out of the library (and the list).
    CMaterial* three = Temporary("Temp Three");
    CompatibilityCategory().InsertAlphabetically(three);
    CMaterialList closing;
    closing.AddTail(three);
    closing.AddTail(one);
    // "Temp One" lost its temporary mark when it was saved above, so it stays in both the library
    // and the closing list; "Temp Three" was never saved and leaves both.
    EXPECT_EQ(theApp.RemoveDocumentMaterialsFromLibrary(&closing), 1);
    EXPECT_EQ(Dump(*g_materialCategories), "Compatibility{KV Default Material,Kept,Temp One,Temp/Two.5}");
    ASSERT_EQ(closing.GetCount(), 1);
    EXPECT_EQ(closing.GetHead(), one);
    CMaterialList empty;
    EXPECT_EQ(theApp.RemoveDocumentMaterialsFromLibrary(&empty), 0);
    EXPECT_EQ(theApp.AddDocumentMaterialsToLibrary(&empty), 0);
    list.RemoveAll();
}

TEST_F(OlderDocumentMaterials, AFailedSaveIsReportedAndStops)
{
    // The storage layer refuses a file without write bits even to root, which folder
    // permissions would not stop.
    WriteMaterial(Compatibility("Blocked.kvm"), "old");
    // Taken before the attempt, to prove afterwards that the refused save left the old file byte
    // for byte as it was.
    const std::string before = ReadBytes(Compatibility("Blocked.kvm"));
    fs::permissions(Compatibility("Blocked.kvm"), fs::perms::owner_read);
    CMaterialList list;
    std::unique_ptr<CMaterial> blocked(Temporary("Blocked"));
    std::unique_ptr<CMaterial> after(Temporary("After"));
    list.AddTail(blocked.get());
    list.AddTail(after.get());
    // Has to exist before the call, because it records the error message that the failed save
    // brings up.
    shelltest::ModalCatcher catcher;
    EXPECT_EQ(theApp.AddDocumentMaterialsToLibrary(&list), 0);
    ASSERT_EQ(catcher.caught.size(), 1u);
    EXPECT_EQ(catcher.caught[0].message, "Error: Adding Material.\n\nKorvane could not write the file\n" +
                                             Compatibility("Blocked.kvm").string() + "\n\nThe file is read-only.");
    EXPECT_FALSE(fs::exists(Compatibility("After.kvm"))) << "the walk stops at the failure";
    EXPECT_TRUE(after->IsTemporary());
    EXPECT_EQ(ReadBytes(Compatibility("Blocked.kvm")), before);
    fs::permissions(Compatibility("Blocked.kvm"), fs::perms::owner_all);
    // RemoveAll just unlinks; the unique_ptrs still own both materials. They are declared after
    // the list and so destroyed before it, and emptying the list here keeps it from holding
    // pointers to deleted materials.
    list.RemoveAll();
}

TEST_F(OlderDocumentMaterials, AreDroppedWhenTheirDocumentClosesUnsaved)
{
    const std::string before = Dump(*g_materialCategories);
    CMaterial* library = g_materialCategories->FindMaterial("KV Default Material");
    ASSERT_NE(library, nullptr);
    // Two documents whose scenes name a temporary material the reading of an older file
    // put into the library, beside a library material; one of them was saved since.
    struct Case {
        std::uint32_t fileVersion;
        const char* temporaryName;
        const char* libraryAfterClose;
    };
    // The document's file version decides, as both materials are marked temporary. The order of
    // the cases matters: the second material stays in the library, so running it first would add
    // it to the first case's result.
    const Case cases[] = {
        {0x10000, "Copy 0 of Old - Face", "Compatibility{KV Default Material}"},
        {CKorvaneDoc::kCurrentFileVersion, "Copy 0 of Saved - Face", "Compatibility{Copy 0 of Saved - Face,KV Default Material}"},
    };
    for (const Case& c : cases) {
        CMaterial* temporary = Temporary(c.temporaryName);
        CompatibilityCategory().InsertAlphabetically(temporary);
        {
            // The inner block destroys the document before the library is compared, so the result
            // also holds once the scene and its surface materials are gone.
            CKorvaneDoc doc;
            doc.SetFileVersion(c.fileVersion);
            auto* object = new C3DObject;
            object->GetSurfaceMaterials().Add(new CSurfaceMaterial("Face", temporary));
            object->GetSurfaceMaterials().Add(new CSurfaceMaterial("Side", library));
            doc.GetScene()->AddChild(object);
            EXPECT_TRUE(doc.OnCloseDocument());
        }
        EXPECT_EQ(Dump(*g_materialCategories), c.libraryAfterClose) << c.temporaryName;
        // The same object must still be there, not a new one of equal name, although a closed
        // scene used it next to the temporary material.
        EXPECT_EQ(g_materialCategories->FindMaterial("KV Default Material"), library);
    }
    EXPECT_EQ(before, "Compatibility{KV Default Material}");
}
