/*
 * Pins down how the four vector classes are stored: a version word of 1, then the coordinates in
 * order as doubles or floats. Serialize both stores and loads, and a load that meets an unknown
 * version or an early end must throw and leave the vector untouched. Two further readers take bare
 * coordinates without the word. The expected bytes are written by hand, so a mistake shared by
 * storing and loading cannot cancel out.
 */
#include "MathTestSupport.h"
#include "afx/CArchive.h"
#include "math/CSVector.h"
#include "math/CSVector2D.h"
#include "math/CVector.h"
#include "math/CVector2D.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>

using test::Bytes;

namespace {

// IEEE little-endian encodings, written out by hand.
const std::initializer_list<std::uint8_t> d1 = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};      // 1.0
const std::initializer_list<std::uint8_t> d2 = {0, 0, 0, 0, 0, 0, 0x00, 0x40};      // 2.0
const std::initializer_list<std::uint8_t> dm05 = {0, 0, 0, 0, 0, 0, 0xE0, 0xBF};    // -0.5
const std::initializer_list<std::uint8_t> f1 = {0, 0, 0x80, 0x3F};                  // 1.0f
const std::initializer_list<std::uint8_t> f2 = {0, 0, 0x00, 0x40};                  // 2.0f
const std::initializer_list<std::uint8_t> fm05 = {0, 0, 0x00, 0xBF};                // -0.5f
const std::initializer_list<std::uint8_t> word1 = {1, 0, 0, 0};

} // namespace

TEST(VectorArchive, StoredLayoutsByteForByte)
{
    CVector v(1, 2, -0.5);
    CVector2D v2(2, -0.5);
    CSVector s(1, 2, -0.5f);
    CSVector2D s2(-0.5f, 1);
    struct Case {
        const char* name;
        Bytes stored;
        Bytes expected;
    };
    const Case cases[] = {
        {"CVector", test::Store([&](CArchive& ar) { v.Serialize(ar); }),
         test::ByteWriter().raw(word1).raw(d1).raw(d2).raw(dm05)},
        {"CVector2D", test::Store([&](CArchive& ar) { v2.Serialize(ar); }),
         test::ByteWriter().raw(word1).raw(d2).raw(dm05)},
        {"CSVector", test::Store([&](CArchive& ar) { s.Serialize(ar); }),
         test::ByteWriter().raw(word1).raw(f1).raw(f2).raw(fm05)},
        {"CSVector2D", test::Store([&](CArchive& ar) { s2.Serialize(ar); }),
         test::ByteWriter().raw(word1).raw(fm05).raw(f1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, c.expected) << c.name << ": " << test::Hex(c.stored);
}

TEST(VectorArchive, RoundTripIsBitExactAndBareReaderSkipsTheWord)
{
    // 0.1 has no exact binary form, -1e300 is beyond the range of float and 5e-324 is the smallest
    // positive double, so a step through float would change all three.
    const CVector original(0.1, -1e300, 5e-324);
    CVector original2 = original;
    const Bytes bytes = test::Store([&](CArchive& ar) { original2.Serialize(ar); });
    CVector back(0, 0, 0);
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    // Comparing bytes is stricter than ==, which takes 0.0 and -0.0 as equal.
    EXPECT_EQ(std::memcmp(&back, &original, sizeof back), 0);

    // Older layouts hold bare coordinates.
    CSVector bare(0, 0, 0);
    // The stream is just 12 bytes; a reader that expected a version word would take 2.0f for it
    // and run out of data.
    EXPECT_EQ(test::Load(test::ByteWriter().raw(f2).raw(fm05).raw(f1), [&](CArchive& ar) { bare.DeserializeAsVector(ar); }), 0u);
    EXPECT_EQ(bare.x, 2.0f);
    EXPECT_EQ(bare.y, -0.5f);
    EXPECT_EQ(bare.z, 1.0f);
    CVector dbare(0, 0, 0);
    EXPECT_EQ(test::Load(test::ByteWriter().raw(d2).raw(dm05).raw(d1), [&](CArchive& ar) { dbare.DeserializeAsDVector(ar); }), 0u);
    EXPECT_EQ(dbare.y, -0.5);
}

TEST(VectorArchive, UnknownVersionThrowsBadSchemaAndKeepsTheVector)
{
    const std::initializer_list<std::uint8_t> word2 = {2, 0, 0, 0};
    const std::initializer_list<std::uint8_t> word0 = {0, 0, 0, 0};
    // Version 1 is the only one accepted, so 0 is refused just as 2 is.
    for (auto word : {word2, word0}) {
        CVector v(7, 8, 9);
        EXPECT_EQ(LoadCause(test::ByteWriter().raw(word).raw(d1).raw(d1).raw(d1), [&](CArchive& ar) { v.Serialize(ar); }),
                  CArchiveException::badSchema);
        EXPECT_EQ(v.x, 7);
        CSVector2D s(3, 4);
        EXPECT_EQ(LoadCause(test::ByteWriter().raw(word).raw(f1).raw(f1), [&](CArchive& ar) { s.Serialize(ar); }),
                  CArchiveException::badSchema);
        EXPECT_EQ(s.y, 4);
    }
    // A stream that ends inside the coordinates leaves the vector as it was.
    CSVector s(5, 6, 7);
    // Two of the three floats are present. All of them must be read before the first is assigned,
    // or x would already be 1.
    EXPECT_EQ(LoadCause(test::ByteWriter().raw(word1).raw(f1).raw(f1), [&](CArchive& ar) { s.Serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_EQ(s.x, 5);
}
