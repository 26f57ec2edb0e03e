// Picture settings: defaults, comparison, and the stored forms of versions 1 to 3 byte
// for byte, with the older picture type numbering and the screen depth stand-in.
#include "picturedata/CBitmapData.h"

#include "afx/Exceptions.h"
#include "support/ArchiveBytes.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <functional>
#include <vector>

namespace {

using test::ByteWriter;

// Settings with a distinct value in every member, so that a member stored out of place
// shows up in the bytes.
CBitmapData DistinctSettings()
{
    CBitmapData d;
    d.m_colorDepth = 24;
    d.m_fileName = "frame";
    d.m_folder = "/tmp/out";
    // Stored as 5 in version 3, the number the byte comparison below expects.
    d.m_pictureType = CBitmapData::typePng;
    d.m_progressive = 1;
    d.m_solidBackground = 0;
    d.m_transparent = 1;
    d.m_dither = CBitmapData::ditherOrdered;
    d.m_palette = CBitmapData::paletteBrowser;
    d.m_predefinedResolution = 150;
    d.m_customResolution = 333;
    d.m_antiAliasing = 3;
    d.m_jpegQuality = 77;
    d.m_grayScale = 1;
    d.m_selectColorIndex = 1;
    d.m_colorIndex = 200;
    d.m_backgroundPicture = "/pictures/sky.gif";
    d.m_individualFrameFiles = 1;
    return d;
}

// The members of version 2 after the depth and the strings: type onwards.
ByteWriter& Version2Tail(ByteWriter& w, std::int32_t type)
{
    // The type is a parameter because its numbering depends on the version. The twelve values
    // after it are those of DistinctSettings, from m_progressive to m_colorIndex in stored order,
    // so change both together. The writer is returned so that version 3 records can append their
    // last string and flag.
    return w.i32(type).i32(1).i32(0).i32(1).i32(2).i32(2).i32(150).i32(333).i32(3).i32(77).i32(1).i32(1).i32(200);
}

CBitmapData LoadFrom(const test::Bytes& bytes)
{
    // Starts from the defaults, so a member that the record's version does not store shows up with
    // its default value.
    CBitmapData d;
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { d.Serialize(ar); }), 0u);
    return d;
}

TEST(BitmapData, DefaultsAreTheDocumentedOnes)
{
    const CBitmapData d;
    EXPECT_EQ(d.m_colorDepth, 8);
    EXPECT_EQ(d.m_pictureType, CBitmapData::typeGif);
    EXPECT_EQ(d.m_solidBackground, 1);
    EXPECT_EQ(d.m_dither, CBitmapData::ditherErrorDiffusion);
    EXPECT_EQ(d.m_palette, CBitmapData::paletteOptimized);
    EXPECT_EQ(d.m_jpegQuality, 2);
    // The remaining numbers all start at 0.
    for (int v : {d.m_progressive, d.m_transparent, d.m_predefinedResolution, d.m_customResolution,
                  d.m_antiAliasing, d.m_grayScale, d.m_selectColorIndex, d.m_colorIndex, d.m_individualFrameFiles})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(d.m_fileName.empty() && d.m_folder.empty() && d.m_backgroundPicture.empty());
}

TEST(BitmapData, StoresVersion3WithEveryMemberInOrder)
{
    const CBitmapData d = DistinctSettings();
    ByteWriter expected;
    expected.u32(3).i32(24).str("frame").str("/tmp/out");
    Version2Tail(expected, 5).str("/pictures/sky.gif").i32(1);
    // Serialize serves both loading and storing and is therefore not const, so storing from const
    // settings needs the cast.
    const test::Bytes stored = test::Store([&](CArchive& ar) { const_cast<CBitmapData&>(d).Serialize(ar); });
    EXPECT_EQ(stored, expected.bytes()) << test::Hex(stored);

    // The bytes prove the stored form; reading them back proves that loading takes the members in
    // the same order.
    const CBitmapData back = LoadFrom(stored);
    EXPECT_FALSE(back != d);
}

TEST(BitmapData, Version2LoadsWithOlderTypeNumbersAndStoresAsVersion3)
{
    ByteWriter v2;
    v2.u32(2).i32(24).str("frame").str("/tmp/out");
    Version2Tail(v2, 3); // TIFF in the older numbering
    CBitmapData d = LoadFrom(v2);
    EXPECT_EQ(d.m_pictureType, CBitmapData::typeTiff);
    EXPECT_EQ(d.m_customResolution, 333);
    EXPECT_EQ(d.m_colorIndex, 200);
    // A version 2 record ends at the colour index, so the background picture and the frame file
    // flag keep their defaults.
    EXPECT_TRUE(d.m_backgroundPicture.empty());
    EXPECT_EQ(d.m_individualFrameFiles, 0);

    // Storing writes version 3 whatever version was read: the older TIFF number 3 goes out as 8,
    // followed by the empty picture name and a 0 flag.
    ByteWriter v3;
    v3.u32(3).i32(24).str("frame").str("/tmp/out");
    Version2Tail(v3, 8).str("").i32(0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { d.Serialize(ar); }), v3.bytes());
}

TEST(BitmapData, OlderPictureTypesConvertButVersion3TypesStay)
{
    // Each pair is the stored number and the one expected after loading from version 1 or 2. For
    // example 2 becomes 3 (JPEG), 3 becomes 8 (TIFF) and 7 becomes 5 (PNG). The numbers 5 and 9 to
    // 11 turn into 1, while 12, 100 and -1 pass through unchanged.
    const std::vector<std::pair<std::int32_t, std::int32_t>> older = {
        {0, 1}, {1, 2}, {2, 3}, {3, 8}, {4, 4}, {5, 1}, {6, 6}, {7, 5}, {8, 7},
        {9, 1}, {10, 1}, {11, 1}, {100, 100}, {12, 12}, {-1, -1}};
    for (const auto& [stored, loaded] : older) {
        ByteWriter v1;
        // A version 1 record is short: depth, two strings, the type and three flags.
        v1.u32(1).i32(3).str("a").str("b").i32(stored).i32(0).i32(1).i32(0);
        EXPECT_EQ(LoadFrom(v1).m_pictureType, loaded) << "version 1, type " << stored;
        ByteWriter v2;
        v2.u32(2).i32(8).str("a").str("b");
        Version2Tail(v2, stored);
        EXPECT_EQ(LoadFrom(v2).m_pictureType, loaded) << "version 2, type " << stored;
        // The same number in a version 3 record must come back as it is. Converting it again would
        // turn a stored 3 into 8.
        ByteWriter v3;
        v3.u32(3).i32(8).str("a").str("b");
        Version2Tail(v3, stored).str("").i32(0);
        EXPECT_EQ(LoadFrom(v3).m_pictureType, stored) << "version 3, type " << stored;
    }
}

TEST(BitmapData, Version1ReadsBytesPerPixelAndKeepsTheRestAtDefaults)
{
    ByteWriter v1;
    // Version 1 stores the depth in bytes per pixel: 3 times 8 gives the 24 expected below.
    v1.u32(1).i32(3).str("name").str("dir").i32(2).i32(1).i32(0).i32(1);
    // Loads over settings that are not at their defaults. The old 333, 77 and ordered dither must
    // be gone afterwards, which shows that loading resets the members version 1 lacks instead of
    // leaving them alone.
    CBitmapData target = DistinctSettings();
    EXPECT_EQ(test::Load(v1, [&](CArchive& ar) { target.Serialize(ar); }), 0u);
    EXPECT_EQ(target.m_colorDepth, 24);
    EXPECT_EQ(target.m_fileName, "name");
    EXPECT_EQ(target.m_folder, "dir");
    EXPECT_EQ(target.m_pictureType, CBitmapData::typeJpeg);
    EXPECT_EQ(target.m_progressive, 1);
    EXPECT_EQ(target.m_solidBackground, 0);
    EXPECT_EQ(target.m_transparent, 1);
    EXPECT_EQ(target.m_dither, CBitmapData::ditherErrorDiffusion);
    EXPECT_EQ(target.m_customResolution, 0);
    EXPECT_EQ(target.m_jpegQuality, 2);
    EXPECT_TRUE(target.m_backgroundPicture.empty());
}

TEST(BitmapData, BadVersionAndShortRecordLeaveTheSettingsAsTheyWere)
{
    const CBitmapData original = DistinctSettings();
    // 0 and 4 are the neighbours of the valid versions 1 to 3. 0x80000003 is negative when taken
    // as signed and has 3 in its low bits, so a signed or masked comparison would let it through.
    for (std::uint32_t version : {0u, 4u, 0x80000003u}) {
        CBitmapData d = original;
        ByteWriter bytes;
        bytes.u32(version).i32(8).str("x").str("y");
        EXPECT_EQ(test::LoadCause(bytes, [&](CArchive& ar) { d.Serialize(ar); }), CArchiveException::badSchema);
        EXPECT_FALSE(d != original);
    }
    ByteWriter cut;
    // Ends right after the type. The depth, both strings and the type can still be read, so
    // unchanged settings mean that nothing is taken over until the whole record has been read.
    cut.u32(3).i32(8).str("x").str("y").i32(2);
    CBitmapData d = original;
    EXPECT_EQ(test::LoadCause(cut, [&](CArchive& ar) { d.Serialize(ar); }), CArchiveException::endOfFile);
    EXPECT_FALSE(d != original);
}

TEST(BitmapData, InequalityCountsEveryMemberButPictureChangesOnlyTheRenderingOnes)
{
    // One change to one member, and whether PictureSettingsDiffer must notice it. A new member
    // needs a line in the table below.
    struct Case {
        const char* member;
        std::function<void(CBitmapData&)> change;
        bool changesPicture;
    };
    const std::vector<Case> cases = {
        {"depth", [](CBitmapData& d) { d.m_colorDepth = 24; }, true},
        {"file name", [](CBitmapData& d) { d.m_fileName = "Frame"; }, false},
        {"file name case", [](CBitmapData& d) { d.m_fileName = "FRAME"; }, false},
        {"folder", [](CBitmapData& d) { d.m_folder = "/other"; }, false},
        {"type", [](CBitmapData& d) { d.m_pictureType = CBitmapData::typeBmp; }, false},
        {"progressive", [](CBitmapData& d) { d.m_progressive = 1; }, false},
        {"solid background", [](CBitmapData& d) { d.m_solidBackground = 0; }, true},
        {"transparent", [](CBitmapData& d) { d.m_transparent = 1; }, true},
        {"dither", [](CBitmapData& d) { d.m_dither = 0; }, true},
        {"palette", [](CBitmapData& d) { d.m_palette = 1; }, true},
        {"predefined resolution", [](CBitmapData& d) { d.m_predefinedResolution = 72; }, true},
        {"custom resolution", [](CBitmapData& d) { d.m_customResolution = 99; }, true},
        {"anti-aliasing", [](CBitmapData& d) { d.m_antiAliasing = 1; }, true},
        {"JPEG quality", [](CBitmapData& d) { d.m_jpegQuality = 50; }, false},
        {"gray scale", [](CBitmapData& d) { d.m_grayScale = 1; }, true},
        {"select colour index", [](CBitmapData& d) { d.m_selectColorIndex = 1; }, true},
        {"colour index", [](CBitmapData& d) { d.m_colorIndex = 9; }, true},
        {"background picture", [](CBitmapData& d) { d.m_backgroundPicture = "b.gif"; }, false},
        {"individual frame files", [](CBitmapData& d) { d.m_individualFrameFiles = 1; }, false},
    };
    CBitmapData base;
    // Gives the two file name cases something to differ from in letter case alone, so the
    // inequality must be case-sensitive.
    base.m_fileName = "frame";
    for (const Case& c : cases) {
        // A fresh copy for each case, so the changes do not add up and a failure points to one
        // member.
        CBitmapData other = base;
        EXPECT_FALSE(other != base);
        c.change(other);
        EXPECT_TRUE(other != base) << c.member;
        EXPECT_EQ(other.PictureSettingsDiffer(base) != 0, c.changesPicture) << c.member;
        other = other; // assigning to itself changes nothing
        // Assigns over default settings, so a member that the assignment operator left out would
        // still hold its default and show up as a difference.
        CBitmapData copy;
        copy = other;
        EXPECT_FALSE(copy != other) << c.member;
    }
}

// The screen's values, measured through the toolkit.
class BitmapDataOnTheScreen : public test::WxSuiteTest {};

TEST_F(BitmapDataOnTheScreen, ScreenValuesAreMeasuredOnlyOnceAMainWindowExists)
{
    CBitmapData beforeAnyWindow;
    // The screen values are static and -1 means not yet measured. They are shared by the whole
    // process, so this test needs to run before any other settings are created while a main window
    // exists.
    EXPECT_EQ(CBitmapData::s_screenBitsPerPixel, -1);
    EXPECT_EQ(CBitmapData::s_screenResolution, -1);
    // Without a measured screen a stored depth of 0 still gives a real depth.
    ByteWriter zeroDepth;
    // A version 1 record with 0 bytes per pixel. With no measured screen, 24 takes the place of
    // the useless 0.
    zeroDepth.u32(1).i32(0).str("").str("").i32(1).i32(0).i32(1).i32(0);
    EXPECT_EQ(LoadFrom(zeroDepth).m_colorDepth, 24);

    CBitmapData withoutMainWindow;
    EXPECT_EQ(CBitmapData::s_screenResolution, -1);
    // The main window is measured as soon as it exists, shown or not yet.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "main");
    // Makes the frame the application's main window, which must happen before the next settings
    // are created.
    wxTheApp->SetTopWindow(frame);
    // Constructing settings does the measuring; the object itself is not used further.
    CBitmapData measuring;
    const int depth = CBitmapData::s_screenBitsPerPixel;
    EXPECT_GT(CBitmapData::s_screenResolution, 0);
    EXPECT_TRUE(depth == 24 || depth == 32 || depth == 16) << depth;
    // The same bytes that gave 24 before now give the depth of the screen.
    EXPECT_EQ(LoadFrom(zeroDepth).m_colorDepth, depth);
    // wxWidgets deletes a top-level window later, from the event loop, so this waits until the
    // frame is really gone.
    DestroyAndWait(frame);
}

} // namespace
