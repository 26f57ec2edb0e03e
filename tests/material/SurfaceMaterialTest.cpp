// Surface slots: a material bound by name, stored as its name and bound again by name
// from the engine's material library when loaded.
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "scene/C3DObject.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// Puts one category holding `materials` into the engine's library for the life of the
// scope; the materials stay the caller's.
class LibraryScope {
public:
    // The engine's list receives the address of m_category itself, so the category must stay
    // reachable there for as long as anything loads. SetName and the AddTail calls come first, so
    // the category is complete by the time the library can see it.
    explicit LibraryScope(const std::vector<CMaterial*>& materials)
    {
        m_category.SetName("Test");
        for (CMaterial* m : materials)
            m_category.AddTail(m);
        GetMaterialCategoryList()->AddTail(&m_category);
    }
    ~LibraryScope()
    {
        // The shared list has to drop the pointer before the member is destroyed; otherwise the
        // next test's lookup would walk a dead category. Emptying the category afterwards lets go
        // of the caller's materials.
        GetMaterialCategoryList()->RemoveAllOccurances(&m_category);
        m_category.RemoveAll();
    }

private:
    CMaterialList m_category;
};

CMaterial Named(const std::string& name)
{
    CMaterial m;
    m.SetName(name);
    return m;
}

// Spells out one slot record by hand, so it serves both as the expected output of storing and as
// the input for loading. After the class tag and a word come a second word with an empty string
// and the surface name, then the material's name and the reserved word. The material appears as a
// name alone.
Bytes SlotBytes(const std::string& surface, const std::string& material, std::uint32_t reserved)
{
    return ByteWriter()
        .newClass("CSurfaceMaterial", 1)
        .u32(1)
        .u32(1).str("").str(surface)
        .str(material)
        .u32(reserved);
}

// A failed load is reported by EXPECT_EQ but does not stop the test; the result is then null, so
// callers must check it before use.
std::unique_ptr<CSurfaceMaterial> LoadSlot(const Bytes& bytes)
{
    std::unique_ptr<CObject> loaded;
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(CSurfaceMaterial))); }),
              0u);
    return std::unique_ptr<CSurfaceMaterial>(dynamic_cast<CSurfaceMaterial*>(loaded.release()));
}

} // namespace

TEST(SurfaceMaterial, StoresTheMaterialsNameAndTheReservedWord)
{
    CMaterial gold = Named("Gold");
    CSurfaceMaterial bound("Faces", &gold);
    bound.SetReserved(7);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&bound); }), SlotBytes("Faces", "Gold", 7));

    // A null material is written as an empty name, and a reserved word that was not set is written
    // as 0.
    CSurfaceMaterial unbound("Edges", nullptr);
    EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteObject(&unbound); }), SlotBytes("Edges", "", 0));
}

TEST(SurfaceMaterial, LoadingBindsByNameElseTheDefaultMaterial)
{
    CMaterial gold = Named("Gold");
    CMaterial fallback = Named("KV Default Material");
    // Each row gives the stored name, the library's contents and the pointer expected after
    // loading. In the first row the fallback stands ahead of gold, so a lookup that simply took
    // the first entry would fail.
    struct Case {
        const char* stored;
        std::vector<CMaterial*> library;
        CMaterial* expected;
    } const cases[] = {
        {"Gold", {&fallback, &gold}, &gold},
        {"Gold", {&fallback}, &fallback}, // gone from the library: the default
        {"Gold", {}, nullptr},            // neither: no material
        {"", {&fallback, &gold}, nullptr}, // never bound: stays unbound
    };
    for (const Case& c : cases) {
        // Binding happens while the slot is read, so the library must be filled before LoadSlot.
        // The scope ends with each pass, which keeps one row's materials out of the next.
        LibraryScope library(c.library);
        const std::unique_ptr<CSurfaceMaterial> slot = LoadSlot(SlotBytes("Faces", c.stored, 3));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetName(), "Faces");
        EXPECT_EQ(slot->GetReserved(), 3u);
        EXPECT_EQ(slot->GetMaterial(), c.expected) << "stored \"" << c.stored << "\", " << c.library.size()
                                                   << " in the library";
    }
}

TEST(SurfaceMaterial, ANodesSlotsComeBackBoundToTheLibrarysMaterials)
{
    CMaterial gold = Named("Gold");
    CMaterial silver = Named("Silver");
    C3DObject node;
    node.GetSurfaceMaterials().Add(new CSurfaceMaterial("Faces", &gold));
    node.GetSurfaceMaterials().Add(new CSurfaceMaterial("Edges", &silver));
    const Bytes stored = test::Store([&](CArchive& ar) { ar.WriteObject(&node); });

    // These share names with the stored materials but have other addresses, and the library lists
    // them in the opposite order. The pointer comparisons below therefore pass only if each slot
    // was bound by name, not by position or by its old pointer.
    CMaterial libraryGold = Named("Gold");
    CMaterial librarySilver = Named("Silver");
    LibraryScope library({&librarySilver, &libraryGold});
    std::unique_ptr<CObject> loaded;
    test::Load(stored, [&](CArchive& ar) { loaded.reset(ar.ReadObject(KV_RUNTIME_CLASS(C3DObject))); });
    auto* copy = dynamic_cast<C3DObject*>(loaded.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetSurfaceMaterials().GetSize(), 2);
    EXPECT_EQ(copy->GetSurfaceMaterials().GetAt(0)->GetMaterial(), &libraryGold);
    EXPECT_EQ(copy->GetSurfaceMaterials().GetAt(1)->GetMaterial(), &librarySilver);
    EXPECT_EQ(copy->GetSurfaceMaterials().GetAt(1)->GetName(), "Edges");
}

TEST(SurfaceMaterial, DuplicatesShareTheMaterialAndNeverDeleteIt)
{
    CMaterial gold = Named("Gold");
    auto* slot = new CSurfaceMaterial("Faces", &gold);
    slot->SetReserved(9);
    // Duplicate returns a base pointer that the caller owns; the cast below checks that the copy
    // kept its derived type.
    std::unique_ptr<CNamedObject> copy(slot->Duplicate());
    auto* duplicate = dynamic_cast<CSurfaceMaterial*>(copy.get());
    ASSERT_NE(duplicate, nullptr);
    EXPECT_NE(duplicate, slot);
    EXPECT_EQ(duplicate->GetName(), "Faces");
    EXPECT_EQ(duplicate->GetMaterial(), &gold);
    EXPECT_EQ(duplicate->GetReserved(), 9u);
    delete slot; // the sanitizer build would see the stack material freed here
    EXPECT_EQ(duplicate->GetMaterial()->GetName(), "Gold");

    // Clear resets the name, binding and reserved word of the slot; gold itself lives on the stack
    // and is not the slot's to free.
    duplicate->Clear();
    EXPECT_EQ(duplicate->GetMaterial(), nullptr);
    EXPECT_EQ(duplicate->GetReserved(), 0u);
    EXPECT_EQ(duplicate->GetName(), "");
}
