// The font face record of the font list: construction, copies, order and its stored form.
#include "afx/Exceptions.h"
#include "font/CFontData.h"
#include "font/FontList.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

using platform::ENUMLOGFONTA;
using platform::NEWTEXTMETRICA;

namespace {

// The full name is the part callers vary, since the name tests and the order tests tell faces
// apart by it. It must fit elfFullName with its terminator, because strcpy does not check the
// length.
ENUMLOGFONTA FaceRecord(const char* fullName)
{
    ENUMLOGFONTA elf;
    // Clearing the whole record first matters because strcpy leaves the bytes behind each
    // terminator alone, and the tests compare and store those bytes too.
    std::memset(&elf, 0, sizeof elf);
    elf.elfLogFont.lfHeight = 16;
    elf.elfLogFont.lfWidth = 7;
    elf.elfLogFont.lfWeight = 700;
    elf.elfLogFont.lfPitchAndFamily = 0x22;
    std::strcpy(elf.elfLogFont.lfFaceName, "Face");
    std::strcpy(elf.elfFullName, fullName);
    std::strcpy(elf.elfStyle, "Bold");
    return elf;
}

// The em size is the one value callers choose, so it shows which metrics record a CFontData holds
// after a copy or a load.
NEWTEXTMETRICA Metrics(UINT em)
{
    NEWTEXTMETRICA ntm;
    std::memset(&ntm, 0, sizeof ntm);
    ntm.tmHeight = 16;
    ntm.tmAscent = 13;
    ntm.tmCharSet = 0;
    ntm.tmPitchAndFamily = 0x27;
    ntm.ntmFlags = 0x20;
    ntm.ntmSizeEM = em;
    ntm.ntmCellHeight = 2384;
    ntm.ntmAvgWidth = 1038;
    return ntm;
}

// Copies the record's memory as it lies, including the bytes behind string terminators and the
// reserved ones, so a comparison is stricter than one by members. T must be trivially copyable.
template <typename T>
test::Bytes Raw(const T& record)
{
    test::Bytes bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

} // namespace

TEST(CFontData, MadeFromRecordsOrFromNothing)
{
    const ENUMLOGFONTA elf = FaceRecord("Face Bold");
    const NEWTEXTMETRICA ntm = Metrics(2048);
    CFontData font(&elf, &ntm);
    EXPECT_EQ(font.GetName(), "Face Bold");
    EXPECT_EQ(font.GetDisplayName(), "");
    EXPECT_EQ(font.GetEMSquare(), 2048u);
    EXPECT_EQ(font.GetType(), 0u);
    EXPECT_EQ(Raw(*font.GetEnumLogFont()), Raw(elf));
    EXPECT_EQ(Raw(*font.GetTextMetricsA()), Raw(ntm));

    // With either pointer null the face comes out empty: even the record that was supplied is not
    // taken over. The expected sizes, 156 and 72 bytes, are those of the two full records.
    for (const auto& [e, n] : {std::pair{&elf, static_cast<const NEWTEXTMETRICA*>(nullptr)},
                               std::pair{static_cast<const ENUMLOGFONTA*>(nullptr), &ntm}}) {
        CFontData empty(e, n);
        EXPECT_EQ(empty.GetName(), "");
        EXPECT_EQ(Raw(*empty.GetEnumLogFont()), test::Bytes(156, 0));
        EXPECT_EQ(Raw(*empty.GetTextMetricsA()), test::Bytes(72, 0));
    }
}

TEST(CFontData, CopiesAndOrder)
{
    const ENUMLOGFONTA a = FaceRecord("Alpha"), b = FaceRecord("Beta");
    const NEWTEXTMETRICA ma = Metrics(1000), mb = Metrics(2048);
    CFontData alpha(&a, &ma), beta(&b, &mb);

    CFontData copy(alpha);
    EXPECT_EQ(copy.GetName(), "Alpha");
    EXPECT_EQ(Raw(*copy.GetEnumLogFont()), Raw(a));
    copy = beta;
    EXPECT_EQ(copy.GetName(), "Beta");
    EXPECT_EQ(copy.GetEMSquare(), 2048u);
    copy.Copy(alpha);  // records only, not the name
    EXPECT_EQ(copy.GetName(), "Beta");
    EXPECT_EQ(copy.GetEMSquare(), 1000u);

    // The duplicate belongs to the caller and arrives as its base type. The runtime class is
    // therefore asserted before the static_cast relies on it.
    std::unique_ptr<CNamedObject> duplicate(alpha.Duplicate());
    ASSERT_TRUE(duplicate->IsKindOf(KV_RUNTIME_CLASS(CFontData)));
    EXPECT_EQ(static_cast<CFontData*>(duplicate.get())->GetEMSquare(), 1000u);

    EXPECT_TRUE(alpha < beta && alpha <= beta && beta > alpha && beta >= alpha && alpha != beta);
    // Comparing with a temporary copy at another address shows that equality goes by value. The
    // operators are also tried with a pointer on the right-hand side.
    EXPECT_TRUE(alpha == CFontData(alpha) && alpha <= &alpha && alpha >= &alpha);
    EXPECT_FALSE(alpha == &beta || alpha > &beta);
    // 'A' is 0x41 and 'a' is 0x61, so "Alpha" must come before "alpha". Both faces share the same
    // metrics, which leaves the name as the difference.
    const ENUMLOGFONTA lower = FaceRecord("alpha");
    EXPECT_TRUE(CFontData(&a, &ma) < CFontData(&lower, &ma)) << "byte order: upper case first";
}

TEST(CFontData, StoredFormByteForByte)
{
    ENUMLOGFONTA elf = FaceRecord("Face Bold");
    NEWTEXTMETRICA ntm = Metrics(2048);
    std::memset(ntm.tmReserved, 0xEE, sizeof ntm.tmReserved);  // kept as held
    CFontData font(&elf, &ntm);
    font.SetDisplayName("Shown");

    test::ByteWriter expected;
    // Each string is stored as one length byte and its text without a terminator, the display name
    // before the name: 1 + 5 bytes, then 1 + 9.
    expected.u32(1).u32(1).str("Shown").str("Face Bold");
    // Five longs make 20 bytes, then come eight single-byte fields, of which the last is the pitch
    // and family.
    expected.i32(16).i32(7).i32(0).i32(0).i32(700).raw({0, 0, 0, 0, 0, 0, 0, 0x22}).raw("Face");
    // Zeros fill each name up to its fixed array: 4 + 28 = 32 for the face name, 9 + 55 = 64 for
    // the full name, 4 + 28 = 32 for the style. With the 28 bytes before them that gives 156.
    expected.append(test::Bytes(28, 0)).raw("Face Bold").append(test::Bytes(55, 0)).raw("Bold").append(test::Bytes(28, 0));
    expected.u32(0);
    // Two set longs and nine zero ones make 44 bytes. The twelve after them end with the three
    // reserved bytes, which must come through as 0xEE, so the four closing values start at offset
    // 56.
    expected.i32(16).i32(13).append(test::Bytes(36, 0)).raw({0, 0, 0, 0, 0, 0, 0, 0x27, 0, 0xEE, 0xEE, 0xEE});
    expected.u32(0x20).u32(2048).u32(2384).u32(1038);
    const test::Bytes stored = test::Store([&](CArchive& ar) { font.Serialize(ar); });
    ASSERT_EQ(stored.size(), 4 + 4 + 1 + 5 + 1 + 9 + 156 + 4 + 72u);
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    CFontData loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetName(), "Face Bold");
    EXPECT_EQ(loaded.GetDisplayName(), "Shown");
    EXPECT_EQ(Raw(*loaded.GetEnumLogFont()), Raw(elf));
    EXPECT_EQ(Raw(*loaded.GetTextMetricsA()), Raw(ntm));

    // As an owned object: the class record names CFontData with schema 1.
    const test::Bytes tagged = test::Store([&](CArchive& ar) { ar.WriteObject(&font); });
    // The object's own bytes after the class record must equal those of a direct Serialize call.
    EXPECT_EQ(tagged, test::ByteWriter().newClass("CFontData", 1).append(stored).bytes());
}

TEST(CFontData, LoadingRefusesOtherVersionsAndShortRecords)
{
    const ENUMLOGFONTA elf = FaceRecord("Face Bold");
    const NEWTEXTMETRICA ntm = Metrics(2048);
    CFontData font(&elf, &ntm);
    test::Bytes stored = test::Store([&](CArchive& ar) { font.Serialize(ar); });

    test::Bytes version2 = stored;
    // The version comes first with its low byte in front, so changing byte 0 turns 1 into 2.
    version2[0] = 2;
    // Dropping one byte cuts into the last field of the metrics, after everything else could
    // already be read.
    test::Bytes cut(stored.begin(), stored.end() - 1);
    const struct {
        const test::Bytes* bytes;
        int cause;
    } cases[] = {{&version2, CArchiveException::badSchema}, {&cut, CArchiveException::endOfFile}};
    for (const auto& c : cases) {
        CFontData loaded;
        try {
            test::Load(*c.bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
            ADD_FAILURE() << "no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
        // In the cut form the em size itself is still present, so a load that filled the members
        // as it read would show 2048 here.
        EXPECT_EQ(loaded.GetEMSquare(), 0u) << "the records stay as they were";
    }
}

// A text build gives its construction font back to be kept for the next build; a face
// record changed by a copy or a load drops it, so no build reads the old face.
TEST(CFontData, KeptConstructionFontFollowsTheFaceRecord)
{
    CreateFontList(0, nullptr);
    const POSITION sans = GetFontDataList()->FindName("DejaVu Sans");
    const POSITION serif = GetFontDataList()->FindName("Liberation Serif");
    if (!sans || !serif)
        GTEST_SKIP() << "DejaVu Sans or Liberation Serif not installed";
    // Works on a copy, so the kept font and the changes of face below do not touch the list's own
    // entry.
    CFontData face(*GetFontDataList()->GetAt(sans));
    std::unique_ptr<platform::Font> font = face.TakeConstructionFont();
    ASSERT_TRUE(font);
    const std::string sansFile = font->FaceFile();
    // Remembers the address only to compare identity after ownership has moved on. It is not
    // dereferenced.
    const platform::Font* lent = font.get();
    face.KeepConstructionFont(std::move(font));
    font = face.TakeConstructionFont();
    EXPECT_EQ(font.get(), lent) << "the kept font is lent again";
    // The font is handed back so that the assignment below has a kept one to drop. Otherwise the
    // check of the new file would prove nothing.
    face.KeepConstructionFont(std::move(font));

    face = *GetFontDataList()->GetAt(serif);
    font = face.TakeConstructionFont();
    ASSERT_TRUE(font);
    EXPECT_NE(font->FaceFile(), sansFile);
    // A font made afresh from the list's serif entry gives the file to expect.
    EXPECT_EQ(font->FaceFile(), GetFontDataList()->GetAt(serif)->CreateConstructionFont()->FaceFile());
    face.KeepConstructionFont(std::move(font));

    // Loading the stored form of the first face takes the face record back.
    CFontData* const sansData = GetFontDataList()->GetAt(sans);
    const test::Bytes stored = test::Store([&](CArchive& ar) { sansData->Serialize(ar); });
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { face.Serialize(ar); }), 0u);
    font = face.TakeConstructionFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->FaceFile(), sansFile);
}
