/*
 * Pins down the byte format of CArchive by storing values into a byte vector, comparing that with
 * bytes put together by hand, and loading them back. Numbers, strings and counts come first, then
 * objects, whose tags rest on an index that the archive builds up as it goes, so the order of
 * writes and reads matters. Damaged input is fed in as handmade bytes, and the cause carried by
 * the thrown exception is compared. Objects that were read belong to the test, which puts each
 * distinct one into a single unique_ptr.
 */
#include "afx/CArchive.h"
#include "afx/CObArray.h"
#include "afx/CObList.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

class CTestItem : public CObject {
    KV_DECLARE_SERIAL(CTestItem)
public:
    CTestItem() = default;
    explicit CTestItem(std::int32_t v) : value(v) {}
    // Serves both directions. The two branches must move the same four bytes, or the tag that
    // follows the object would be read from the wrong place.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << value;
        else
            ar >> value;
    }
    std::int32_t value = 0;
};
// The high bit of the schema marks the class as versionable and is not stored: the class record
// holds just 2, and a record with another number, such as 9, is still read.
KV_IMPLEMENT_SERIAL(CTestItem, CObject, 0x80000002)

class CTestDerived : public CTestItem {
    KV_DECLARE_SERIAL(CTestDerived)
};
// Has its own name and schema but inherits Serialize, so its data is the same four bytes as that
// of its base.
KV_IMPLEMENT_SERIAL(CTestDerived, CTestItem, 0x80000001)

// A class with a fixed, non-versionable schema.
class CTestPlain : public CObject {
    KV_DECLARE_SERIAL(CTestPlain)
};
// Without the high bit the schema must match exactly: a record of this class with schema 2 fails
// as badSchema.
KV_IMPLEMENT_SERIAL(CTestPlain, CObject, 1)

template <typename T>
T RoundTrip(const T& value, Bytes* stored = nullptr)
{
    const Bytes bytes = test::Store([&](CArchive& ar) { ar << value; });
    if (stored)
        *stored = bytes;
    T back{};
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { ar >> back; }), 0u);
    return back;
}

// Runs a read that should fail and gives back the cause of its CArchiveException, or -1 when
// nothing was thrown. Exceptions of other types pass through and fail the test.
int ArchiveCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    try {
        test::Load(bytes, read);
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace

TEST(Archive, NumbersAreLittleEndian)
{
    const Bytes bytes = test::Store([](CArchive& ar) {
        ar << std::uint8_t(0x12) << std::int16_t(-2) << std::uint32_t(0xA1B2C3D4) << std::int32_t(-1) << 1.5f << 0.25;
    });
    // Signed values appear as their two's complement, so -2 in 16 bits is 0xFFFE and is stored as
    // FE FF.
    EXPECT_EQ(bytes, ByteWriter().u8(0x12).u16(0xFFFE).u32(0xA1B2C3D4).u32(0xFFFFFFFF).f32(1.5f).f64(0.25).bytes());
}

TEST(Archive, StringLengthPrefixAtEachBoundary)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // A length below 255 takes one byte. 0xFF announces a 16-bit length, and 0xFFFF in that place
    // announces a 32-bit one: 70000 is 0x11170, stored as FF, FF FF, 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        // 0xFFFE as a 16-bit length would read as the wide-string marker.
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'k');
        Bytes stored;
        EXPECT_EQ(RoundTrip(text, &stored), text);
        // Must stop the test on a mismatch, since the next line steps over the prefix and would
        // run past the end of a shorter vector.
        ASSERT_EQ(stored.size(), c.prefix.size() + c.length);
        EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<long>(c.prefix.size())), c.prefix);
    }
}

TEST(Archive, StringsReadAsUtf8OrWindows1252OrWideText)
{
    struct Case {
        Bytes stored;
        std::string expected;
    };
    // Bytes that are not valid UTF-8 are taken as Windows-1252, so 0x93 becomes U+201C. The last
    // case has the wide marker FF FE FF, a count of 3 and three 16-bit units, the last being
    // 0x20AC. The literals are split before "e" because it is a hex digit and would otherwise
    // extend the \x9F escape.
    const Case cases[] = {
        {ByteWriter().str("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e"},       // UTF-8 kept
        {ByteWriter().str("\x93hi\x94 caf\xE9"), "\xE2\x80\x9Chi\xE2\x80\x9D caf\xC3\xA9"}, // Windows-1252
        {ByteWriter().raw({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 0xE9, 0, 0xAC, 0x20}), "a\xC3\xA9\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        std::string back;
        EXPECT_EQ(test::Load(c.stored, [&](CArchive& ar) { ar >> back; }), 0u);
        EXPECT_EQ(back, c.expected);
    }
}

TEST(Archive, CountsAtTheSixteenBitBoundary)
{
    struct Case {
        DWORD count;
        Bytes bytes;
    };
    // Unlike a string length, a count has no wide-text marker to avoid, so 0xFFFE still fits in 16
    // bits. Only 0xFFFF and above need the escape FF FF and 32 bits: 0x12345 ends in 45 23 01 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        DWORD back = 0;
        test::Load(c.bytes, [&](CArchive& ar) { back = ar.ReadCount(); });
        EXPECT_EQ(back, c.count);
    }
}

TEST(Archive, ObjectTagsClassRecordsAndBackReferences)
{
    CTestItem a(7), b(8);
    CTestDerived d;
    d.value = 9;
    // Classes and objects draw their indexes from one shared counter that starts at 1. The null
    // pointer takes no index.
    const Bytes bytes = test::Store([&](CArchive& ar) {
        ar.WriteObject(nullptr);
        ar.WriteObject(&a); // class index 1, object 2
        ar.WriteObject(&b); // object 3
        ar.WriteObject(&a); // back-reference
        ar.WriteObject(&d); // class index 4, object 5
        ar.WriteObject(&d);
    });
    // A tag with the high bit set means a new object of a class already recorded, so 0x8001 is one
    // of class 1. Without that bit the tag names an earlier object: 0x0002 is a, 0x0005 is d.
    const Bytes expected = ByteWriter()
                               .u16(0x0000)
                               .newClass("CTestItem", 2).i32(7)
                               .u16(0x8001).i32(8)
                               .u16(0x0002)
                               .newClass("CTestDerived", 1).i32(9)
                               .u16(0x0005);
    EXPECT_EQ(bytes, expected) << test::Hex(bytes);

    CObject* read[6] = {};
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) {
                  for (CObject*& object : read)
                      object = ar.ReadObject(KV_RUNTIME_CLASS(CTestItem));
              }),
              0u);
    // Six reads give only three distinct objects. read[3] and read[5] repeat earlier pointers, so
    // owning them as well would delete those objects twice.
    std::unique_ptr<CObject> first(read[1]), second(read[2]), third(read[4]);
    EXPECT_EQ(read[0], nullptr);
    EXPECT_EQ(static_cast<CTestItem*>(read[1])->value, 7);
    EXPECT_EQ(static_cast<CTestItem*>(read[2])->value, 8);
    EXPECT_EQ(read[3], read[1]);
    EXPECT_TRUE(read[4]->IsKindOf(KV_RUNTIME_CLASS(CTestDerived)));
    EXPECT_EQ(static_cast<CTestItem*>(read[4])->value, 9);
    EXPECT_EQ(read[5], read[4]);
}

// A reader that owns what it reads takes the null tag and new objects, but a reference
// back to an object read before (in the 16-bit or the wide tag) would give that object a
// second owner: it fails as a bad index, where the plain read hands the object out again.
TEST(Archive, OwnedReadsRefuseReferencesBackToObjectsAlreadyRead)
{
    const ByteWriter head = ByteWriter().u16(0x0000).newClass("CTestItem", 2).i32(7); // object 2
    const struct {
        const char* what;
        Bytes reference;
    } cases[] = {
        {"16-bit tag", ByteWriter().u16(0x0002)},
        {"wide tag", ByteWriter().u16(0x7FFF).u32(2)},
    };
    for (const auto& c : cases) {
        const Bytes bytes = ByteWriter().append(head).append(c.reference);
        std::unique_ptr<CObject> first;
        CObject* again = nullptr;
        EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) {
                      // The null tag also comes back as nullptr, so this read has to come first to
                      // reach the object behind it.
                      EXPECT_EQ(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CTestItem)), nullptr);
                      first.reset(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CTestItem)));
                      again = ar.ReadObject(KV_RUNTIME_CLASS(CTestItem));
                  }),
                  0u) << c.what;
        ASSERT_NE(first, nullptr) << c.what;
        EXPECT_EQ(static_cast<CTestItem*>(first.get())->value, 7) << c.what;
        EXPECT_EQ(again, first.get()) << c.what;

        std::unique_ptr<CObject> owned;
        // The same bytes again, now with an owned read for the reference too. The requested class
        // is null, which accepts any class, so the failure cannot come from a class check.
        EXPECT_EQ(ArchiveCause(bytes,
                               [&](CArchive& ar) {
                                   ar.ReadOwnedObject(nullptr);
                                   owned.reset(ar.ReadOwnedObject(nullptr));
                                   ar.ReadOwnedObject(nullptr);
                               }),
                  CArchiveException::badIndex)
            << c.what;
        // Shows that the second read succeeded and the exception came from the third, the
        // reference back.
        EXPECT_NE(owned, nullptr) << c.what;
    }
}

TEST(Archive, IndexesFrom0x7FFFUseTheWideTag)
{
    // Class 1 and objects 2..0x7FFF fill the 16-bit index space.
    std::vector<CTestItem> items(0x7FFE);
    CTestDerived late;
    const Bytes bytes = test::Store([&](CArchive& ar) {
        // The items all hold 0, yet each is stored as a new object: sharing goes by the object
        // itself, not by its content.
        for (CTestItem& item : items)
            ar.WriteObject(&item);
        // 0x7FFF is the value that announces a wide tag, so it cannot serve as a 16-bit index and
        // this reference already needs the 32-bit form.
        ar.WriteObject(&items.back()); // object 0x7FFF
        ar.WriteObject(&late);         // class 0x8000, object 0x8001
        CTestDerived another;
        ar.WriteObject(&another);      // class 0x8000 again
    });
    // The first item takes 19 bytes: tag, schema and name length of 2 each, 9 for the name and 4
    // for the value. The other 0x7FFD items take 6 each, a 2-byte tag and the value, which makes
    // 196609 bytes to skip.
    const std::size_t head = 2 + 2 + 2 + 9 + 4 + (0x7FFE - 1) * 6;
    const Bytes tail(bytes.begin() + static_cast<long>(head), bytes.end());
    // A new class record carries no index, so it keeps its usual form even here. In the wide tag
    // the class bit moves to the top of the 32 bits: 0x80000000 with class index 0x8000 gives
    // 0x80008000.
    const Bytes expected = ByteWriter()
                               .u16(0x7FFF).u32(0x7FFF)
                               .newClass("CTestDerived", 1).i32(0)
                               .u16(0x7FFF).u32(0x80008000).i32(0);
    EXPECT_EQ(tail, expected) << test::Hex(tail);

    std::vector<std::unique_ptr<CObject>> owned;
    test::Load(bytes, [&](CArchive& ar) {
        for (std::size_t i = 0; i < items.size(); ++i)
            owned.emplace_back(ar.ReadObject(nullptr));
        // The reference yields the last item again, so it is only compared and not added to the
        // owners.
        EXPECT_EQ(ar.ReadObject(nullptr), owned.back().get());
        owned.emplace_back(ar.ReadObject(nullptr));
        owned.emplace_back(ar.ReadObject(nullptr));
        EXPECT_TRUE(owned.back()->IsKindOf(KV_RUNTIME_CLASS(CTestDerived)));
    });
}

TEST(Archive, DamagedObjectDataFailsWithItsCause)
{
    // The inner lambda copies the requested class because it outlives this call's parameter. The
    // temporary unique_ptr deletes at once whatever a read does return.
    const auto readOne = [](const CRuntimeClass* requested) {
        return [requested](CArchive& ar) { std::unique_ptr<CObject>(ar.ReadObject(requested)); };
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const CRuntimeClass* requested;
        int cause;
    };
    // Each entry breaks one thing. Index 3 and class index 5 are named before anything was read,
    // the truncated object has 2 of its 4 value bytes, and the truncated record has 5 of the 9
    // characters it announces.
    const Case cases[] = {
        {"fixed schema differs", ByteWriter().newClass("CTestPlain", 2), nullptr, CArchiveException::badSchema},
        {"unknown class", ByteWriter().newClass("CNoSuchClass", 1), nullptr, CArchiveException::badClass},
        {"class name too long", ByteWriter().newClass(std::string(80, 'C'), 1), nullptr, CArchiveException::badClass},
        {"class not creatable", ByteWriter().newClass("CObject", 0xFFFF), nullptr, CArchiveException::badClass},
        {"back-reference to nothing", ByteWriter().u16(0x0003), nullptr, CArchiveException::badIndex},
        {"class index unknown", ByteWriter().u16(0x8005).i32(1), nullptr, CArchiveException::badIndex},
        {"wrong class requested", ByteWriter().newClass("CTestPlain", 1), KV_RUNTIME_CLASS(CTestItem),
         CArchiveException::badClass},
        {"truncated object", ByteWriter().newClass("CTestItem", 2).u16(7), nullptr, CArchiveException::endOfFile},
        {"truncated record", ByteWriter().u16(0xFFFF).u16(2).u16(9).raw("CTest"), nullptr,
         CArchiveException::endOfFile},
        {"empty", Bytes{}, nullptr, CArchiveException::endOfFile},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveCause(c.bytes, readOne(c.requested)), c.cause) << c.what;
}

TEST(Archive, AnyClassRecordSchemaOfAVersionableClassReads)
{
    const Bytes bytes = ByteWriter().newClass("CTestItem", 9).i32(5);
    test::Load(bytes, [](CArchive& ar) {
        std::unique_ptr<CObject> item(ar.ReadObject(nullptr));
        EXPECT_EQ(static_cast<CTestItem*>(item.get())->value, 5);
    });
}

TEST(Archive, DamagedStringLengthFailsWithoutHugeAllocation)
{
    std::string text;
    // The length claims almost 4 GiB while three bytes follow. A failed allocation would throw
    // another type, which ArchiveCause does not catch, so the read must end as endOfFile.
    EXPECT_EQ(ArchiveCause(ByteWriter().u8(0xFF).u16(0xFFFF).u32(0xFFFFFFF0).raw("abc"),
                           [&](CArchive& ar) { ar >> text; }),
              CArchiveException::endOfFile);
}

TEST(Archive, ALoadingArchiveTellsHowFarThroughItsFileItHasRead)
{
    const Bytes bytes = test::Store([](CArchive& ar) {
        for (std::int32_t i = 0; i < 5000; ++i)
            ar << i;
    });
    std::vector<double> fractions;
    std::int32_t last = -1;
    test::Load(bytes, [&](CArchive& ar) {
        ar.SetReadProgress([&](double fraction) { fractions.push_back(fraction); });
        for (std::int32_t i = 0; i < 5000; ++i)
            ar >> last;
    });
    EXPECT_EQ(last, 4999);
    // Has to be an ASSERT: front and back below are undefined on an empty vector.
    ASSERT_GE(fractions.size(), 4u) << "20000 bytes read through a buffer of a few kilobytes";
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_LT(fractions.front(), 0.5);
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
    // Completion must not be reported early: halfway through the reports the fraction is still
    // below 1.
    EXPECT_LT(fractions[fractions.size() / 2], 1.0);
    for (std::size_t i = 1; i < fractions.size(); ++i)
        EXPECT_GE(fractions[i], fractions[i - 1]) << i;
}

TEST(Archive, ModeMismatchThrows)
{
    // v can stay unset because the extraction must throw before anything uses it.
    EXPECT_THROW(test::Store([](CArchive& ar) {
                     std::int32_t v;
                     ar >> v;
                 }),
                 CArchiveException);
    EXPECT_THROW(test::Load({}, [](CArchive& ar) { ar << std::int32_t(1); }), CArchiveException);
}

TEST(ObjectCollections, ListsAndArraysStoreACountAndTaggedObjects)
{
    CTestItem a(1), b(2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    CObArray array;
    array.Add(&b);
    const Bytes bytes = test::Store([&](CArchive& ar) {
        list.Serialize(ar);
        array.Serialize(ar);
    });
    // List and array share one archive and so one set of indexes. The list stores b as object 3,
    // and the array therefore needs only its count and the reference 0x0003.
    EXPECT_EQ(bytes, ByteWriter()
                         .u16(3).newClass("CTestItem", 2).i32(1).u16(0x8001).i32(2).u16(0x0002)
                         .u16(1).u16(0x0003)
                         .bytes());

    CObList listBack;
    CObArray arrayBack;
    test::Load(bytes, [&](CArchive& ar) {
        listBack.Serialize(ar);
        arrayBack.Serialize(ar);
    });
    ASSERT_EQ(listBack.GetCount(), 3);
    ASSERT_EQ(arrayBack.GetSize(), 1);
    // The collections hold plain pointers and do not delete them. The list's head and the array's
    // only element are the two distinct objects, so each gets one owner here.
    std::unique_ptr<CObject> first(listBack.GetHead()), second(arrayBack[0]);
    EXPECT_EQ(listBack.GetTail(), first.get());
    EXPECT_EQ(static_cast<CTestItem*>(second.get())->value, 2);
    // The list's second element and the array's element are one object, so sharing survives across
    // separate collections.
    EXPECT_EQ(listBack.GetAt(listBack.FindIndex(1)), second.get());
}
