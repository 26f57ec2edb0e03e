/*
 * Tests the containers of CMaterial pointers: named lists, a list of such lists, and an array. The
 * helpers build materials and categories with known names or shininess, and the tests check
 * lookups, ordering, copying and deletion. Results are compared by address, so two materials of
 * one name can be told apart. Containers hold plain pointers and leave the materials alive when
 * destroyed; RemoveAndDeleteAll is the call that frees them. Hence a test keeps its materials on
 * the stack, or deletes them explicitly after use.
 */
#include "material/CMaterialArray.h"
#include "material/CMaterialCategoryList.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Counts live materials, to see who deletes what.
class CountedMaterial : public CMaterial {
public:
    // Only this constructor counts up, while the destructor counts down for copies too, so these
    // objects must not be copied.
    explicit CountedMaterial(const std::string& name)
    {
        SetName(name);
        ++alive;
    }
    // CMaterial's destructor has to be virtual for this to run when a list deletes through a
    // CMaterial pointer.
    ~CountedMaterial() override { --alive; }
    static inline int alive = 0;
};

CMaterial Named(const std::string& name)
{
    CMaterial m;
    m.SetName(name);
    return m;
}

// Returns a heap list the caller must delete; it keeps the order of the vector and does not own
// the materials.
CMaterialList* Category(const std::string& name, const std::vector<CMaterial*>& materials)
{
    auto* category = new CMaterialList;
    category->SetName(name);
    for (CMaterial* m : materials)
        category->AddTail(m);
    return category;
}

std::vector<std::string> Names(const CMaterialList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(list.GetNext(pos)->GetName());
    return names;
}

CMaterial Shiny(const std::string& name, float shininess)
{
    CMaterial m;
    m.SetName(name);
    CGLColor color;
    color.SetShininess(shininess);
    m.SetGLColor(color);
    return m;
}

} // namespace

TEST(CMaterialCategoryList, FindsMaterialsAndCategoriesInListOrder)
{
    CMaterial red1 = Named("Red"), red2 = Named("Red"), blue = Named("Blue");
    CMaterialCategoryList categories;
    // red1 stands second here and red2 first in the next category, so finding red1 shows that the
    // order of categories goes before the place within one.
    std::unique_ptr<CMaterialList> metals(Category("Metals", {&blue, &red1}));
    std::unique_ptr<CMaterialList> paints(Category("Paints", {&red2}));
    categories.AddTail(metals.get());
    categories.AddTail(paints.get());

    EXPECT_EQ(categories.FindMaterial("Red"), &red1);
    EXPECT_EQ(categories.FindMaterial("red"), nullptr);
    EXPECT_EQ(categories.FindMaterial("Green"), nullptr);
    EXPECT_EQ(categories.FindMaterialCategory(&red2), paints.get());
    EXPECT_EQ(categories.FindMaterialCategory(&blue), metals.get());
    const CMaterial stranger = Named("Red");
    EXPECT_EQ(categories.FindMaterialCategory(&stranger), nullptr);
    EXPECT_EQ(categories.GetHead()->GetName(), "Metals");
    EXPECT_EQ(categories.GetTail()->GetHead(), &red2);
}

TEST(CMaterialList, InsertAlphabeticallyRefusesANameTwice)
{
    CMaterial b = Named("Brass"), a = Named("Amber"), b2 = Named("Brass"), c = Named("copper");
    CMaterialList list;
    list.InsertAlphabetically(&b);
    list.InsertAlphabetically(&c);
    list.InsertAlphabetically(&a);
    EXPECT_EQ(list.InsertAlphabetically(&b2), nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Amber", "Brass", "copper"}));
    // Indexes count from 0: Amber 0, Brass 1, copper 2. b2 gives -1 despite its equal name, since
    // the search goes by address.
    EXPECT_EQ(list.WhichIndex(&b), 1);
    EXPECT_EQ(list.WhichIndex(&b2), -1);

    list.SetName("Metals");
    list.SetDisplayName("Shown");
    const CMaterialList copy(list);
    std::unique_ptr<CMaterialList> duplicate(list.Duplicate());
    // The cast gives both entries one type, without which the braced list has no deducible element
    // type.
    for (const CMaterialList* other : {&copy, static_cast<const CMaterialList*>(duplicate.get())}) {
        EXPECT_EQ(other->GetName(), "Metals");
        EXPECT_EQ(other->GetDisplayName(), "Shown");
        EXPECT_EQ(other->GetAt(other->FindIndex(1)), &b); // the same materials
        EXPECT_EQ(other->GetCount(), 3);
    }
}

TEST(CMaterialCategoryList, OnlyRemoveAndDeleteAllDeletes)
{
    CountedMaterial::alive = 0;
    {
        CMaterialCategoryList categories;
        categories.AddTail(Category("A", {new CountedMaterial("x"), new CountedMaterial("y")}));
        categories.AddTail(Category("B", {new CountedMaterial("z")}));
        CMaterialCategoryList copy(categories);
        EXPECT_EQ(copy.GetCount(), 2);
        // The copy holds the same category pointers, so this frees both categories and takes the
        // count from 3 to 0.
        copy.RemoveAndDeleteAll();
        EXPECT_EQ(copy.GetCount(), 0);
        EXPECT_EQ(CountedMaterial::alive, 0);
        categories.RemoveAll(); // its entries were deleted through the copy
    }

    CMaterialList* kept = Category("Kept", {new CountedMaterial("w")});
    {
        CMaterialCategoryList categories;
        categories.AddTail(kept);
    }
    EXPECT_EQ(CountedMaterial::alive, 1); // destroyed list, everything alive
    EXPECT_EQ(kept->GetName(), "Kept");
    // Deleting a category leaves its materials alive, so w has to be deleted first or nothing
    // would reach it any more.
    kept->RemoveAndDeleteAll();
    delete kept;
    EXPECT_EQ(CountedMaterial::alive, 0);
}

TEST(CMaterialCategoryList, TheEngineKeepsOneList)
{
    CMaterialCategoryList* list = GetMaterialCategoryList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetMaterialCategoryList(), list);
    EXPECT_TRUE(list->IsEmpty());
}

TEST(CMaterialCategoryList, EquivalenceSearchLoadsOnlyUpToTheFirstMatch)
{
    test::TempDir dir;
    CMaterial dull = Shiny("Dull", 10.0f), match1 = Shiny("Match1", 20.0f), match2 = Shiny("Match2", 20.0f);
    ASSERT_EQ(dull.SaveAs((dir / "Dull.kvm").c_str()), 1);
    ASSERT_EQ(match1.SaveAs((dir / "Match1.kvm").c_str()), 1);
    ASSERT_EQ(match2.SaveAs((dir / "Match2.kvm").c_str()), 1);

    CMaterial first, second, third;
    first.Preload((dir / "Dull.kvm").c_str());
    second.Preload((dir / "Match1.kvm").c_str());
    third.Preload((dir / "Match2.kvm").c_str());
    CMaterialCategoryList categories;
    std::unique_ptr<CMaterialList> a(Category("A", {&first}));
    std::unique_ptr<CMaterialList> b(Category("B", {&second, &third}));
    categories.AddTail(a.get());
    categories.AddTail(b.get());

    const CMaterial wanted = Shiny("Anything", 20.0f);
    // The search loads first (10, no match), then second (20, match) and returns, so third stays
    // unread.
    EXPECT_EQ(categories.FindGLEquivalentMaterial(wanted), &second);
    EXPECT_EQ(first.IsLoaded(), 1);
    EXPECT_EQ(second.IsLoaded(), 1);
    EXPECT_EQ(third.IsLoaded(), 0);
    EXPECT_EQ(categories.FindGLEquivalentMaterial(Shiny("None", 5.0f)), nullptr);

    CGLTexture texture;
    texture.SetName("Marble");
    EXPECT_EQ(categories.FindGLEquivalentTexture(texture), nullptr);
    CGLTexture unnamed; // every material here has a texture without a name
    EXPECT_EQ(categories.FindGLEquivalentTexture(unnamed), &first);
}

TEST(CMaterialArray, HoldsPointersOnly)
{
    CMaterial a = Named("A"), b = Named("B");
    CMaterialArray array;
    EXPECT_EQ(array.Add(&a), 0);
    EXPECT_EQ(array.Add(&b), 1);
    // Two entries of &b go in front of a and b, giving b, b, a, b.
    array.InsertAt(0, &b, 2);
    CMaterialArray copy;
    copy = array;
    EXPECT_EQ(copy.GetSize(), 4);
    EXPECT_EQ(copy.GetAt(0), &b);
    EXPECT_EQ(copy[2], &a);
    // Index 5 is beyond the size of 4: the array grows to 6 and the skipped index 4 is filled with
    // null.
    copy.SetAtGrow(5, &a);
    EXPECT_EQ(copy.GetElement(4), nullptr);
    EXPECT_EQ(copy.GetAt(5), &a);
}
