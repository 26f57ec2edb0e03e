// Print settings: units from the profile, the stored layout byte for byte, and a record
// of another version refused.
#include "picturedata/CPrintData.h"

#include "afx/Exceptions.h"
#include "system/Profile.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

// Saves print settings through an archive, compares the bytes and reads them back, and checks that
// new settings take their units from the profile. The record is four 32-bit values in a fixed
// order: version 1, units, horizontal and vertical position. The profile value is deleted partway
// through, so settings made after that start in inches.
TEST(PrintData, UnitsComeFromTheProfileAndTheLayoutIsStoredByteForByte)
{
    platform::Profile& profile = platform::Profile::Current();
    ASSERT_TRUE(profile.WriteProfileInt("Settings\\Print", "Units", CPrintData::centimeters));
    CPrintData data;
    EXPECT_EQ(data.m_units, CPrintData::centimeters);
    EXPECT_EQ(data.m_horizontalPosition, 0);
    EXPECT_EQ(data.m_verticalPosition, 0);
    profile.DeleteValue("Settings\\Print", "Units");
    EXPECT_EQ(CPrintData().m_units, CPrintData::inches);

    data.m_horizontalPosition = 1000;
    data.m_verticalPosition = -500;
    const test::Bytes stored = test::Store([&](CArchive& ar) { data.Serialize(ar); });
    const test::Bytes expected = test::ByteWriter().u32(1).i32(1).i32(1000).i32(-500);
    EXPECT_EQ(stored, expected) << test::Hex(stored);

    // Starts in inches, so being equal to data shows that the units came from the record too.
    CPrintData back;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_FALSE(back != data);
    back.m_verticalPosition = 0;
    EXPECT_TRUE(back != data);
}

TEST(PrintData, OtherVersionsAndShortRecordsAreRefused)
{
    CPrintData data;
    struct Case {
        test::Bytes bytes;
        int cause;
    };
    for (const Case& k : {Case{test::ByteWriter().u32(2).i32(0).i32(0).i32(0), CArchiveException::badSchema},
                          Case{test::ByteWriter().u32(0).i32(0).i32(0).i32(0), CArchiveException::badSchema},
                          Case{test::ByteWriter().u32(1).i32(1).i32(7), CArchiveException::endOfFile}}) {
        EXPECT_EQ(test::LoadCause(k.bytes, [&](CArchive& ar) { data.Serialize(ar); }), k.cause) << test::Hex(k.bytes);
        // The short record does hold a horizontal position, 7, yet the field keeps its 0: it is
        // not taken over before the record has been read to its end.
        EXPECT_EQ(data.m_horizontalPosition, 0);
    }
}

} // namespace
