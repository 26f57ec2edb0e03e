// The two colour drag payloads byte for byte: "Korvane Color" as the archive lays out a
// named colour (161 bytes with an empty name, the three length forms of its name), and
// "Korvane Palette Color" as one 32-bit word; damaged payloads are refused.
#include "colors/ColorDragData.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

using test::ByteWriter;
using test::Bytes;

// Appends one colour as nine 32-bit words, 36 bytes: four integers, the three components, a zero
// and the second transparency term. That term is 1 minus alpha, so the sample's diffuse alpha of
// 0.75 is written as 0.25.
ByteWriter& ColorRecord(ByteWriter& w, float r, float g, float b, float second)
{
    return w.u32(2).u32(1).u32(1).u32(0).f32(r).f32(g).f32(b).f32(0.0f).f32(second);
}

// The four colours differ from one another, so a payload that stored them in the wrong order would
// not match. Only the diffuse colour is not opaque, which shows that its transparency goes with
// the right record.
CNamedColor SampleColor(const std::string& name)
{
    CNamedColor color;
    CColor c;
    c.SetColor(0.1f, 0.2f, 0.3f, 1.0f);
    color.SetAmbientColor(c);
    c.SetColor(0.4f, 0.5f, 0.6f, 0.75f);
    color.SetDiffuseColor(c);
    c.SetColor(0.0f, 0.0f, 1.0f, 1.0f);
    color.SetEmissionColor(c);
    c.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    color.SetSpecularColor(c);
    color.SetShininess(96.0f);
    color.SetColorGroup(1000);
    color.SetName(name);
    return color;
}

// Builds the expected bytes by hand, without the code under test. The order is ambient, diffuse,
// emission, specular. The size before the name is 8 + 4 * 36 + 8 = 160 bytes, so the name's length
// starts at offset 160.
Bytes ExpectedColor(const std::string& name)
{
    ByteWriter w;
    w.u32(1).u32(2);
    ColorRecord(w, 0.1f, 0.2f, 0.3f, 0.0f);
    ColorRecord(w, 0.4f, 0.5f, 0.6f, 0.25f);
    ColorRecord(w, 0.0f, 0.0f, 1.0f, 0.0f);
    ColorRecord(w, 1.0f, 1.0f, 1.0f, 0.0f);
    w.f32(96.0f).i32(1000);
    return w.str(name);
}

TEST(ColorPayload, EmptyNameIs161BytesInTheArchiveLayout)
{
    const Bytes bytes = StoreColorPayload(SampleColor(""));
    ASSERT_EQ(bytes.size(), 161u);
    EXPECT_EQ(bytes, ExpectedColor("")) << test::Hex(bytes);

    CNamedColor read;
    ASSERT_TRUE(LoadColorPayload(bytes.data(), bytes.size(), &read));
    // Storing the read colour again compares every stored field at once, without a getter for
    // each.
    EXPECT_EQ(StoreColorPayload(read), bytes) << "a read payload stores the same bytes";
}

TEST(ColorPayload, NameLengthsTakeTheirLengthForms)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The lengths sit on both sides of the two limits. 254 still fits in one byte; 255 needs the
    // mark FF and a 16-bit length. 65533 is the last to use 16 bits; 65534 takes FF, FF FF and
    // then a 32-bit length.
    const Case cases[] = {
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string name(c.length, 'n');
        const Bytes bytes = StoreColorPayload(SampleColor(name));
        // For 254 characters this is 160 + 1 + 254 = 415 bytes.
        ASSERT_EQ(bytes.size(), 160u + c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin() + 160)) << c.length;
        EXPECT_EQ(bytes, ExpectedColor(name)) << c.length;
        CNamedColor read;
        ASSERT_TRUE(LoadColorPayload(bytes.data(), bytes.size(), &read)) << c.length;
        EXPECT_EQ(read.GetName(), name);
    }
}

TEST(ColorPayload, PaletteColorIsOneLittleEndianWord)
{
    EXPECT_EQ(StorePaletteColorPayload(0x00CCBBAAu), (Bytes{0xAA, 0xBB, 0xCC, 0x00}));
    // Starts at zero so that the value checked below can only come from the payload.
    COLORREF read = 0;
    const Bytes bytes{0x11, 0x22, 0x33, 0x00};
    ASSERT_TRUE(LoadPaletteColorPayload(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(read, 0x00332211u);
}

TEST(ColorPayload, DamagedPayloadsAreRefusedWithoutAChange)
{
    const Bytes whole = StoreColorPayload(SampleColor("Sea"));
    // Byte 0 is the low byte of the named colour's version (1), and byte 8, after the two leading
    // words, is the low byte of the first colour's version (2).
    Bytes wrongNamedVersion = whole;
    wrongNamedVersion[0] = 2;
    Bytes wrongColorVersion = whole;
    wrongColorVersion[8] = 3;
    Bytes hugeName = StoreColorPayload(SampleColor(""));
    // The last byte of an empty name's payload is its one-byte length, 0. Turned into FF and
    // followed by FF FF and FF FF FF 7F, it claims a name of 0x7FFFFFFF characters with no byte
    // behind it.
    hugeName.back() = 0xFF;
    for (std::uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})
        hugeName.push_back(b);
    // The cut at 100 bytes falls inside the third colour, which covers bytes 80 to 115. The cut in
    // the name takes one byte off the three letters of "Sea".
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut in the colours", Bytes(whole.begin(), whole.begin() + 100)},
        {"cut in the name", Bytes(whole.begin(), whole.end() - 1)},
        {"named colour version 2", wrongNamedVersion},
        {"colour version 3", wrongColorVersion},
        {"name longer than the payload", hugeName},
    };
    for (const auto& c : cases) {
        // The target holds a name beforehand, so a refused load that had already written the name
        // would show.
        CNamedColor read = SampleColor("kept");
        EXPECT_FALSE(LoadColorPayload(c.bytes.data(), c.bytes.size(), &read)) << c.what;
        EXPECT_EQ(read.GetName(), "kept") << c.what;
    }
    // Seven is neither zero nor a value from the three bytes, so either kind of overwrite would
    // show in the last check.
    COLORREF color = 7;
    const Bytes three{1, 2, 3};
    EXPECT_FALSE(LoadPaletteColorPayload(three.data(), three.size(), &color));
    EXPECT_FALSE(LoadPaletteColorPayload(nullptr, 0, &color));
    EXPECT_EQ(color, 7u);
}

} // namespace
