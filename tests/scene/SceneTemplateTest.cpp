/*
 * Checks the ordered list of scene templates and the template entry itself: copying, comparison,
 * the archive form and the profile form. Entries come from the heap and pass to the list when an
 * insert succeeds, while a refused insert leaves them with the caller. A preview picture passes to
 * the entry it is set on and stays with that object: copies, assignments and the archive leave it
 * out.
 */
#include "scene/SceneTemplateList.h"

#include "image/CMipmapImage.h"
#include "support/ArchiveBytes.h"
#include "support/ProfileInTempDir.h"

#include <gtest/gtest.h>

#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

SceneTemplate* Named(const std::string& name)
{
    auto* entry = new SceneTemplate("/templates/" + name + ".kvt");
    entry->SetName(name);
    return entry;
}

CMipmapImage* Picture()
{
    return new CMipmapImage(2, 2, 3, std::vector<std::uint8_t>{1, 2, 3});
}

using TemplateProfile = test::ProfileInTempDir;

std::vector<std::string> Names(const SceneTemplateList& list)
{
    std::vector<std::string> names;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        names.push_back(list.GetNext(pos)->GetName());
    return names;
}

} // namespace

TEST(SceneTemplateList, InsertsInByteOrderAndRefusesASecondName)
{
    SceneTemplateList list;
    // Byte order puts uppercase before lowercase: A is 65, B is 66 and a is 97, so "alpha" ends up
    // last although it goes in second.
    for (const char* name : {"Beta", "alpha", "Alpha"})
        ASSERT_NE(list.InsertAlphabetically(Named(name)), nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Beta", "alpha"}));

    // A refused entry is not taken over, so the unique_ptr has to free it. Had the insert
    // succeeded, both the list and this pointer would delete it.
    const std::unique_ptr<SceneTemplate> second(Named("Beta"));
    EXPECT_EQ(list.InsertAlphabetically(second.get()), nullptr);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "Beta", "alpha"}));

    const POSITION beta = list.FindName("Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(list.GetAt(beta)->GetFilename(), "/templates/Beta.kvt");
    EXPECT_EQ(list.FindName("beta"), nullptr);
    EXPECT_EQ(list.WhichIndex(list.GetAt(beta)), 1);
    // Moving down swaps the entry with its successor, here from index 1 to 2, and does not keep
    // the alphabetical order.
    list.MoveDown(beta);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Alpha", "alpha", "Beta"}));

    // The list owns its entries: emptying it deletes them (the leak checker watches).
    list.GetHead()->SetPreview(Picture());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

TEST(SceneTemplate, CopiesHaveNoPreview)
{
    SceneTemplate entry("/templates/Sky.kvt");
    entry.SetTemplateWord(7);
    EXPECT_EQ(entry.IsDefined(), 0); // no name, no preview
    entry.SetName("Sky");
    EXPECT_EQ(entry.IsDefined(), 0);
    entry.SetPreview(Picture());
    entry.SetPreview(Picture()); // the first is deleted
    EXPECT_EQ(entry.IsDefined(), 1);

    const SceneTemplate copy(entry);
    EXPECT_EQ(copy.GetFilename(), "/templates/Sky.kvt");
    EXPECT_EQ(copy.GetName(), "Sky");
    EXPECT_EQ(copy.GetTemplateWord(), 7u);
    EXPECT_EQ(copy.GetPreview(), nullptr);
    EXPECT_EQ(copy.IsDefined(), 0);

    SceneTemplate assigned;
    assigned.SetPreview(Picture());
    assigned = entry;
    EXPECT_EQ(assigned.GetPreview(), nullptr);
    EXPECT_EQ(assigned.GetName(), "Sky");
    // Assigning from another entry drops the preview, but self-assignment must leave it alone, or
    // the entry would lose its own picture.
    entry = entry;
    EXPECT_EQ(entry.IsDefined(), 1);

    // The two compare equal although only one has a preview, so the picture takes no part in the
    // comparison.
    EXPECT_TRUE(copy == entry);
    EXPECT_TRUE(SceneTemplate() < &entry);
    EXPECT_TRUE(entry >= copy);
    EXPECT_FALSE(entry > &copy);
}

TEST(SceneTemplate, StoredFormAndBothVersions)
{
    SceneTemplate entry("/templates/Sky.kvt");
    entry.SetName("Sky");
    entry.SetTemplateWord(0x01020304);
    entry.SetPreview(Picture());
    // The order is version, file name, template word, name. The preview set above adds no bytes.
    const Bytes expected = ByteWriter().u32(2).str("/templates/Sky.kvt").u32(0x01020304).str("Sky");
    EXPECT_EQ(test::Store([&](CArchive& ar) { entry.Serialize(ar); }), expected);

    // Versions 1 and 2 share one layout, so the same bytes load under either number; 3 is refused
    // below.
    for (std::uint32_t version : {1u, 2u}) {
        SceneTemplate back;
        const Bytes stored = ByteWriter().u32(version).str("/t/Old.kvt").u32(9).str("Old");
        EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
        EXPECT_EQ(back.GetFilename(), "/t/Old.kvt");
        EXPECT_EQ(back.GetTemplateWord(), 9u);
        EXPECT_EQ(back.GetName(), "Old");
    }
    SceneTemplate bad;
    EXPECT_THROW(test::Load(ByteWriter().u32(3).str("x").u32(0).str("y"), [&](CArchive& ar) { bad.Serialize(ar); }),
                 CArchiveException);
}

TEST_F(TemplateProfile, SaveWritesTheFileUnderTheTemplatesName)
{
    SceneTemplate entry;
    EXPECT_EQ(entry.Load("/templates/Sky Blue.kvt"), 1);
    entry.SetName("Sky Blue");
    EXPECT_EQ(entry.Save("Templates"), 1);
    // The section is the one passed to Save, a backslash and the entry's name.
    EXPECT_EQ(Reread().GetProfileString("Templates\\Sky Blue", "Filename"), "/templates/Sky Blue.kvt");
}
