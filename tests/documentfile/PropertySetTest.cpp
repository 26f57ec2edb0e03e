// Property sets: stored layouts byte for byte, reading back, and bad input refused.
#include "documentfile/CPropertyStore.h"

#include "afx/CMemFile.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>

using test::ByteWriter;
using test::Bytes;

namespace {

const FormatId sectionId = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                            0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
const FormatId classId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

Bytes Written(CPropertyItem& item)
{
    CMemFile file;
    EXPECT_EQ(item.WriteToStream(file), 1);
    return file.Data();
}

Bytes Written(CPropertyStore& store)
{
    CMemFile file;
    EXPECT_EQ(store.WriteToStream(file), 1);
    return file.Data();
}

int Read(const Bytes& bytes, CPropertyStore& store)
{
    CMemFile file(bytes);
    return store.ReadFromStream(file);
}

Bytes Raw(std::initializer_list<std::uint8_t> bytes)
{
    return ByteWriter().raw(bytes);
}

// A set with a class id, one section holding a 16-bit integer, a string and one name.
CPropertyStore SampleSet()
{
    CPropertyStore store;
    store.SetClassID(classId);
    CPropertyGroup* section = store.AddSection(sectionId);
    // Low byte first, this is 0x1234; the types 2 and 30 passed below are the 16-bit integer and
    // the counted byte string.
    const unsigned char number[2] = {0x34, 0x12};
    EXPECT_EQ(section->SetProperty(2, number, 2), 1);
    EXPECT_EQ(section->SetProperty(5, "abc", 30), 1);
    EXPECT_EQ(section->AddName(5, "Alpha"), 1);
    return store;
}

Bytes SampleSetBytes()
{
    ByteWriter w;
    w.u16(0xFFFE).u16(0).u32(0x00020004);
    w.append(Bytes(classId.begin(), classId.end())).u32(1);
    w.append(Bytes(sectionId.begin(), sectionId.end())).u32(48);
    // Section at 48: size, count, table, values, dictionary last and unpadded.
    w.u32(79).u32(3);
    // Each table entry is an id and an offset counted from the start of the section. Size, count
    // and three entries take 8 + 3 x 8 = 32 bytes; the integer fills 8 up to 40, the string 12 up
    // to 52, and the dictionary 27 up to 79.
    w.u32(2).u32(32).u32(5).u32(40).u32(0).u32(52);
    w.u32(2).u16(0x1234).u16(0);
    w.u32(30).u32(4).raw("abc").u8(0);
    // The dictionary, property 0, starts with its entry count where another value has its type.
    // Its first entry, under id 0, is the section name, here empty and so just a terminator; the
    // name for property 5 follows in lower case.
    w.u32(2).u32(0).u32(1).u8(0).u32(5).u32(6).raw("alpha").u8(0);
    return w;
}

} // namespace

TEST(PropertyItem, StoredFormsOfEachKindOfValue)
{
    const unsigned char i2[2] = {0x34, 0x12};
    const unsigned char i4[4] = {1, 2, 3, 4};
    const unsigned char filetime[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const unsigned char blob[7] = {3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    // A vector of two strings, given in its stored form.
    const unsigned char strings[] = {2, 0, 0, 0, 2, 0, 0, 0, 'x', 0, 3, 0, 0, 0, 'y', 'z', 0};
    const char16_t wide[] = u"ab";
    struct Case {
        const char* what;
        const void* value;
        std::uint32_t type;
        Bytes stored;
    };
    // 0x101E is the string type 0x1E with the vector flag 0x1000. The sample holds a count of 2,
    // then "x" and "yz", each with its own count: 4 + 4 + 2 + 4 + 3 = 17 bytes, filled up to 20
    // with three zeros.
    const Case cases[] = {
        {"string: count, characters, terminator, no padding", "abc", 30, ByteWriter().u32(30).u32(4).raw("abc").u8(0)},
        {"16-bit integer padded to 4", i2, 2, ByteWriter().u32(2).u16(0x1234).u16(0)},
        {"32-bit integer", i4, 3, ByteWriter().u32(3).raw({1, 2, 3, 4})},
        {"FILETIME", filetime, 64, ByteWriter().u32(64).raw({1, 2, 3, 4, 5, 6, 7, 8})},
        {"empty string", "", 30, ByteWriter().u32(30).u32(1).u8(0).u8(0).u16(0)},
        {"wide string: count in characters", wide, 31, ByteWriter().u32(31).u32(3).u16('a').u16('b').u16(0).u16(0)},
        {"blob kept as given", blob, 65, ByteWriter().u32(65).raw({3, 0, 0, 0, 0xAA, 0xBB, 0xCC}).u8(0)},
        {"vector measured by its counts", strings, 0x101E,
         ByteWriter().u32(0x101E).raw({2, 0, 0, 0, 2, 0, 0, 0, 'x', 0, 3, 0, 0, 0, 'y', 'z', 0}).raw({0, 0, 0})},
        {"no value", nullptr, 0, ByteWriter().u32(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPropertyItem item;
        // Set is given no length: it has to find the end of the value from the terminator, the
        // size of the type or the counts inside the data.
        ASSERT_EQ(item.Set(7, c.value, c.type), 1);
        EXPECT_EQ(Written(item), c.stored);

        // Reading the stored form back gives the same value.
        CMemFile file(c.stored);
        CPropertyItem back(7, nullptr, 0);
        ASSERT_EQ(back.ReadFromStream(file), 1);
        EXPECT_EQ(back.GetType(), c.type);
        EXPECT_EQ(back.Value(), item.Value());
    }
}

TEST(PropertyItem, GetPointsPastOrAtTheCountByType)
{
    CPropertyItem text(2, "abc", 30);
    std::size_t size = 0;
    // Strings are handed over past their count, while the size still includes the terminator: 4
    // bytes for "abc" and 3 x 2 = 6 for the wide "ab".
    EXPECT_EQ(std::string(static_cast<const char*>(text.Get(&size))), "abc");
    EXPECT_EQ(size, 4u);

    const char16_t wide[] = u"ab";
    CPropertyItem unicode(2, wide, 31);
    EXPECT_EQ(static_cast<const unsigned char*>(unicode.Get(&size))[0], 'a');
    EXPECT_EQ(size, 6u);

    const unsigned char blob[7] = {3, 0, 0, 0, 0xAA, 0xBB, 0xCC};
    CPropertyItem bytes(2, blob, 65);
    EXPECT_EQ(bytes.Get(&size), bytes.Value().data()) << "a blob is handed over at its count";
    // The pointer stands at the count, yet the size is the count's value, 3, and leaves out the 4
    // bytes of the count itself.
    EXPECT_EQ(size, 3u);

    const unsigned char i4[4] = {1, 2, 3, 4};
    CPropertyItem number(2, i4, 3);
    EXPECT_EQ(number.Get(&size), number.Value().data());
    EXPECT_EQ(size, 4u);
}

TEST(PropertyItem, TypesOutsideTheSizeTableAreRefused)
{
    const unsigned char value[16] = {};
    // 0x100C is a vector of type 12: the flag does not make a refused element type acceptable.
    for (std::uint32_t type : {1u, 12u, 13u, 0x100Cu, 9999u}) {
        SCOPED_TRACE(type);
        CPropertyItem item(3, "kept", 30);
        EXPECT_EQ(item.Set(3, value, type), 0);
        EXPECT_EQ(item.GetType(), 30u) << "a refused value leaves the item as it was";
        // Twelve bytes follow the type, so that a plain lack of data is not the reason for the 0.
        CMemFile file(ByteWriter().u32(type).u32(0).u32(0).u32(0));
        EXPECT_EQ(CPropertyItem(3, nullptr, 0).ReadFromStream(file), 0);
    }
}

TEST(PropertySet, WrittenByteForByte)
{
    CPropertyStore store = SampleSet();
    EXPECT_EQ(Written(store), SampleSetBytes()) << test::Hex(Written(store));
    EXPECT_EQ(store.GetSection(sectionId)->GetSize(), 79u);
}

TEST(PropertySet, ASectionWithoutNamesStillCarriesADictionary)
{
    CPropertyStore store;
    store.AddSection(sectionId);
    ByteWriter w;
    w.u16(0xFFFE).u16(0).u32(0x00020004).append(Bytes(16, 0)).u32(1);
    w.append(Bytes(sectionId.begin(), sectionId.end())).u32(48);
    // 8 bytes for size and count, 8 for the single table entry and 13 for the dictionary, which
    // starts at 16. The dictionary is counted as a property although none was set.
    w.u32(8 + 8 + 13).u32(1).u32(0).u32(16);
    w.u32(1).u32(0).u32(1).u8(0);
    EXPECT_EQ(Written(store), w.bytes());
}

TEST(PropertySet, DictionaryNamesAreLowerCaseUniqueAndCutAt255Bytes)
{
    CPropertyStore store;
    CPropertyGroup* section = store.AddSection(sectionId);
    section->SetSectionName("Main");
    EXPECT_EQ(section->AddName(2, "Zeta"), 1);
    EXPECT_EQ(section->AddName(3, "zETA"), 0) << "names differing only in case are one name";
    EXPECT_EQ(section->AddName(4, std::string(300, 'N')), 1);
    const Bytes bytes = Written(store);

    ByteWriter dictionary;
    // The section name comes first, then the names in alphabetical order and not as they were
    // added: the row of n comes before zeta. The section name keeps its capital letter.
    dictionary.u32(3).u32(0).u32(5).raw("Main").u8(0);
    // The 300 characters are cut to 255, and since no zero follows a name of that size, a reader
    // has to go by the length.
    dictionary.u32(4).u32(255).raw(std::string(255, 'n')); // no terminator
    dictionary.u32(2).u32(5).raw("zeta").u8(0);
    const Bytes& expected = dictionary.bytes();
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.end() - expected.size(), bytes.end()), expected);

    CPropertyStore back;
    ASSERT_EQ(Read(bytes, back), 1);
    const CPropertyGroup* read = back.GetSection(sectionId);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetSectionName(), "Main");
    EXPECT_EQ(read->Names(), (std::map<std::string, std::uint32_t>{{std::string(255, 'n'), 4}, {"zeta", 2}}));
}

TEST(PropertySet, ReadsBackTheSamePropertiesInTheSameOrder)
{
    CPropertyStore store = SampleSet();
    CPropertyGroup* second = store.AddSection(classId);
    const unsigned char time[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    // 64 is added before 9, so a set that sorted its properties by id would fail the comparison
    // further down.
    second->SetProperty(64, time, 64);
    second->SetProperty(9, "second", 30);
    const Bytes bytes = Written(store);

    CPropertyStore back;
    ASSERT_EQ(Read(bytes, back), 1);
    EXPECT_EQ(back.GetClassID(), classId);
    EXPECT_EQ(back.GetOSVersion(), 0x00020004u);
    ASSERT_EQ(back.GetCount(), 2u);
    for (std::size_t s = 0; s < 2; ++s) {
        const CPropertyGroup& written = *store.Sections()[s];
        const CPropertyGroup& read = *back.Sections()[s];
        EXPECT_EQ(read.GetFormatID(), written.GetFormatID());
        // Both sizes include the dictionary, though after reading it is no longer in the list of
        // properties.
        EXPECT_EQ(read.GetSize(), written.GetSize());
        // Property 0 was written last as the dictionary; it comes back as names only.
        ASSERT_EQ(written.Properties().back()->GetPropertyID(), 0u);
        ASSERT_EQ(read.GetCount() + 1, written.GetCount());
        for (std::size_t p = 0; p < read.GetCount(); ++p) {
            EXPECT_EQ(read.Properties()[p]->GetPropertyID(), written.Properties()[p]->GetPropertyID());
            EXPECT_EQ(read.Properties()[p]->GetType(), written.Properties()[p]->GetType());
            EXPECT_EQ(read.Properties()[p]->Value(), written.Properties()[p]->Value());
        }
    }
    EXPECT_EQ(back.GetSection(sectionId)->Names().at("alpha"), 5u);
    // Written again, the set has the same bytes.
    EXPECT_EQ(Written(back), bytes);
}

TEST(PropertySet, EveryTruncationFailsCleanly)
{
    const Bytes whole = SampleSetBytes();
    // The sample is 48 + 79 = 127 bytes long, so the last cut takes just the final terminator of
    // the dictionary; even that has to be noticed.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        CPropertyStore store;
        EXPECT_EQ(Read(Bytes(whole.begin(), whole.begin() + cut), store), 0);
    }
}

TEST(PropertySet, DamagedSetsFailCleanly)
{
    struct Case {
        const char* what;
        std::size_t at;
        Bytes bytes;
    };
    // Offsets into the sample set: 0 byte order, 24 section count, 44 section offset,
    // 48 section size, 52 property count, 60 offset of property 2, 76 offset of the
    // dictionary, 80 type of property 2, 92 string count, 100 dictionary entries, 108
    // length of the section name.
    const Case cases[] = {
        {"big-endian byte order", 0, Raw({0xFF, 0xFE})},
        {"section count past the list", 24, Raw({0xFF, 0xFF, 0xFF, 0xFF})},
        {"section offset past the end", 44, Raw({0x00, 0x10, 0x00, 0x00})},
        {"section offset near 4 GB", 44, Raw({0xF0, 0xFF, 0xFF, 0xFF})},
        {"section size past the end", 48, Raw({0xFF, 0xFF, 0xFF, 0x7F})},
        {"property count past the table", 52, Raw({0xFF, 0xFF, 0xFF, 0xFF})},
        {"property offset past the end", 60, Raw({0x00, 0x01, 0x00, 0x00})},
        {"dictionary offset past the end", 76, Raw({0xF0, 0xFF, 0xFF, 0xFF})},
        {"string length past the end", 92, Raw({0xF0, 0xFF, 0xFF, 0xFF})},
        {"unknown type", 80, Raw({0x01, 0x00, 0x00, 0x00})},
        {"vector of huge element count", 80, Raw({0x03, 0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"vector of strings past the end", 80, Raw({0x1E, 0x10, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"dictionary entries past the end", 100, Raw({0xFF, 0xFF, 0x00, 0x00})},
        {"dictionary name length past the end", 108, Raw({0xF0, 0xFF, 0xFF, 0xFF})},
    };
    // The largest values test the arithmetic as well as the limit: in 32 bits 0xFFFFFFF0 + 48
    // wraps round to 0x20, which would look like a place inside the set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = SampleSetBytes();
        ASSERT_LE(c.at + c.bytes.size(), bytes.size());
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + c.at);
        CPropertyStore store;
        EXPECT_EQ(Read(bytes, store), 0);
    }
}

TEST(PropertySet, TablesNamingTheSameBytesOverAndOverAreRefused)
{
    // One section whose 2000 table entries all point at the same 1000-byte string, and
    // a set whose 2000 list entries all point at that one section: read as they stand
    // they would take megabytes for a few kilobytes of stream.
    ByteWriter section;
    const std::uint32_t count = 2000;
    // 8 bytes of size and count and 2000 entries of 8 bytes put the string at 16008. With its type
    // and count it takes 1008 bytes, so the section is 17016 bytes, while 2000 copies would hold
    // about 2 million.
    const std::uint32_t valueAt = 8 + 8 * count;
    section.u32(valueAt + 1008).u32(count);
    for (std::uint32_t i = 0; i < count; ++i)
        section.u32(2).u32(valueAt);
    section.u32(30).u32(1000).raw(std::string(999, 's')).u8(0);

    ByteWriter oneSection;
    oneSection.u16(0xFFFE).u16(0).u32(0x00020004).append(Bytes(16, 0)).u32(1);
    oneSection.append(Bytes(sectionId.begin(), sectionId.end())).u32(48).append(section);
    CPropertyStore store;
    EXPECT_EQ(Read(oneSection, store), 0);

    ByteWriter sameSection;
    sameSection.u16(0xFFFE).u16(0).u32(0x00020004).append(Bytes(16, 0)).u32(count);
    // The header is 28 bytes and each list entry 20, an id and an offset, which puts the shared
    // section at 28 + 20 x 2000 = 40028.
    const std::uint32_t sectionAt = 28 + 20 * count;
    for (std::uint32_t i = 0; i < count; ++i)
        sameSection.append(Bytes(sectionId.begin(), sectionId.end())).u32(sectionAt);
    ByteWriter small;
    // A complete section of 28 bytes: size and count, one table entry, and a string value at
    // offset 16.
    small.u32(8 + 8 + 12).u32(1).u32(2).u32(16).u32(30).u32(4).raw("abc").u8(0);
    sameSection.append(small);
    EXPECT_EQ(Read(sameSection, store), 0);
    // A refused read may leave some sections behind, but not more than the stream could hold apart
    // from each other: 40056 / 28 = 1430, plus 2, well below the 2000 listed.
    EXPECT_LE(store.GetCount(), 2u + sameSection.bytes().size() / small.bytes().size());
}
