/*
 * Tests TextureMap, which holds the settings of a surface texture and the picture decoded from its
 * BMP file, together with its list and array containers. A map is loaded by path, checked by
 * ValidateFile, decoded into RGB rows and drawn through EnableTextureMap, PrepareTextureMap and
 * GenerateTextureMaps. The defined flag runs through all of this: it is set when the file is found
 * and cleared when checking or decoding fails. The BMP files and archive records are built byte by
 * byte here, so the expected results do not depend on the code under test.
 */
#include "texture/TextureMap.h"
#include "texture/TextureMapArray.h"
#include "texture/TextureMapList.h"

#include "render/CGLMemoryDIB.h"
#include "support/ArchiveBytes.h"
#include "support/OffscreenGL.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>

using test::ByteWriter;
using test::Bytes;

namespace {

void WriteFile(const std::filesystem::path& path, const Bytes& bytes)
{
    // Binary mode keeps bytes that look like line ends as they are. The stream closes on return,
    // so the file is complete when the caller loads it.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 24-bit BMP with a 40-byte header; `rows` from the bottom row up, pixels as RGB.
Bytes Bmp24(int width, const std::vector<std::vector<std::array<std::uint8_t, 3>>>& rows)
{
    const int height = int(rows.size());
    // BMP rows are padded to a multiple of four bytes: width 2 gives 6 bytes rounded up to 8,
    // width 3 gives 9 rounded up to 12.
    const int stride = (width * 3 + 3) & ~3;
    ByteWriter w;
    // The file header takes 14 bytes and the info header 40, so the pixels start at offset 54.
    w.raw("BM").u32(14 + 40 + stride * height).u16(0).u16(0).u32(54);
    // A positive height means that the bottom row comes first, which is the order `rows` is given
    // in.
    w.u32(40).i32(width).i32(height).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    for (const auto& row : rows) {
        // BMP stores blue first, so the three bytes are written in reverse.
        for (const auto& rgb : row)
            w.u8(rgb[2]).u8(rgb[1]).u8(rgb[0]);
        for (int pad = width * 3; pad < stride; ++pad)
            w.u8(0);
    }
    return w;
}

constexpr std::array<std::uint8_t, 3> kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

// Within a few steps of the colour (half a pixel off a texel centre blends a little).
bool Near(const test::Rgba& pixel, const std::array<std::uint8_t, 3>& rgb)
{
    auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(pixel.r, rgb[0]) && close(pixel.g, rgb[1]) && close(pixel.b, rgb[2]);
}

// Bottom row red, green; top row blue, white.
Bytes Quadrants()
{
    return Bmp24(2, {{kRed, kGreen}, {kBlue, kWhite}});
}

// Each value set here differs from the default of a new map, so a field lost in storing or loading
// shows up. The defined flag is not set; enabled and scale-with-object together make the 0x6
// expected in the archive.
TextureMap Settings()
{
    TextureMap map;
    map.SetApplication(0);
    map.SetFilename("C:/old/Wood.bmp");
    map.SetName("Wood");
    map.SetEnabled();
    map.SetScaleWithObject();
    map.SetQuality(2);
    map.SetRepeatRate(2.5);
    map.SetFillStyle(3);
    map.SetHorizontalLocation(0.25);
    map.SetVerticalLocation(-4.0);
    return map;
}

ByteWriter Version1Fields()
{
    // Both versions begin with these fields: application, file name, flags, name, quality, repeat
    // rate. They must match Settings(), because the version 2 test compares against its stored
    // bytes.
    ByteWriter w;
    w.u32(0).str("C:/old/Wood.bmp").u32(0x6).str("Wood").u32(2).f64(2.5);
    return w;
}

} // namespace

TEST(TextureMapTest, DefaultsAndFlags)
{
    TextureMap map;
    EXPECT_EQ(map.GetApplication(), 1u);
    EXPECT_EQ(map.GetFillStyle(), 1u);
    EXPECT_EQ(map.GetFlags(), 0u);
    EXPECT_EQ(map.GetQuality(), 0u);
    EXPECT_EQ(map.GetRepeatRate(), 1.0);
    EXPECT_EQ(map.GetImage(), nullptr);
    map.SetDefined();
    // Texturing needs both flags, so a map that is defined but not enabled is not drawn.
    EXPECT_EQ(map.ShouldTexture(), 0);
    map.SetEnabled();
    EXPECT_EQ(map.ShouldTexture(), 1);
    map.Reset();
    EXPECT_EQ(map.GetFlags(), 0u);
}

TEST(TextureMapTest, StoresVersion2ByteForByte)
{
    TextureMap map = Settings();
    // Version 2 is version 1 with the fill style and the horizontal and vertical locations added
    // at the end, which lets old files be read by stopping earlier.
    const Bytes expected = ByteWriter()
                               .u32(2)
                               .append(Version1Fields())
                               .u32(3)
                               .f64(0.25)
                               .f64(-4.0);
    EXPECT_EQ(test::Store([&](CArchive& ar) { map.Serialize(ar); }), expected);

    TextureMap back;
    EXPECT_EQ(test::Load(expected, [&](CArchive& ar) { back.Serialize(ar); }), 0u);
    EXPECT_EQ(back.GetFilename(), "C:/old/Wood.bmp");
    EXPECT_EQ(back.GetName(), "Wood");
    EXPECT_EQ(back.GetFlags(), 0x6u);
    EXPECT_EQ(back.GetApplication(), 0u);
    EXPECT_EQ(back.GetQuality(), 2u);
    EXPECT_EQ(back.GetRepeatRate(), 2.5);
    EXPECT_EQ(back.GetFillStyle(), 3u);
    EXPECT_EQ(back.GetHorizontalLocation(), 0.25);
    EXPECT_EQ(back.GetVerticalLocation(), -4.0);

    // As an owned object: the class record carries schema 2.
    const Bytes tagged = test::Store([&](CArchive& ar) { ar.WriteObject(&map); });
    EXPECT_EQ(tagged, Bytes(ByteWriter().newClass("TextureMap", 2).append(expected)));
}

TEST(TextureMapTest, ReadsVersion1WithPlacementDefaults)
{
    TextureMap map = Settings(); // fill style and locations that loading must replace
    const Bytes v1 = ByteWriter().u32(1).append(Version1Fields());
    EXPECT_EQ(test::Load(v1, [&](CArchive& ar) { map.Serialize(ar); }), 0u);
    EXPECT_EQ(map.GetName(), "Wood");
    EXPECT_EQ(map.GetRepeatRate(), 2.5);
    EXPECT_EQ(map.GetFillStyle(), 1u);
    EXPECT_EQ(map.GetHorizontalLocation(), 0.0);
    EXPECT_EQ(map.GetVerticalLocation(), 0.0);

    // The values just below and above the known range 1 to 2. Both must raise an exception, as the
    // layout of the fields that follow would be unknown.
    for (std::uint32_t bad : {0u, 3u}) {
        TextureMap other;
        EXPECT_EQ(test::LoadCause(ByteWriter().u32(bad).append(Version1Fields()),
                      [&](CArchive& ar) { other.Serialize(ar); }),
            CArchiveException::badSchema)
            << bad;
    }
}

TEST(TextureMapTest, LoadNamesAndValidatesTheFile)
{
    test::TempDir dir;
    WriteFile(dir / "Wood.Grain.bmp", Quadrants());
    WriteFile(dir / "notes.txt", ByteWriter().raw("hello"));
    // One byte is shorter than the "BM" signature, so the check has to cope with a file that ends
    // inside it.
    WriteFile(dir / "one", ByteWriter().raw("B"));

    struct Case {
        std::string file;
        std::string name;
        int valid;
        int defined;
    };
    // Load returns 1 in all four cases, even for the missing file; defined says that the file was
    // found, and valid that it looks like a bitmap. The name loses its last extension only, so
    // "Wood.Grain.bmp" becomes "Wood.Grain".
    for (const Case& c : {Case{"Wood.Grain.bmp", "Wood.Grain", 1, 1}, Case{"notes.txt", "notes", 0, 1},
             Case{"one", "one", 0, 1}, Case{"missing.bmp", "missing", 0, 0}}) {
        TextureMap map;
        EXPECT_EQ(map.Load((dir / c.file).string()), 1);
        EXPECT_EQ(map.GetName(), c.name);
        EXPECT_EQ(map.GetFilename(), (dir / c.file).string());
        // Read before ValidateFile, which can clear the flag.
        EXPECT_EQ(map.IsDefined(), c.defined) << c.file;
        EXPECT_EQ(map.ValidateFile(), c.valid) << c.file;
    }
    TextureMap empty;
    // Sets the flag by hand on a map without a file name, to show that ValidateFile takes it back.
    empty.SetDefined();
    EXPECT_EQ(empty.ValidateFile(), 0);
    EXPECT_EQ(empty.IsDefined(), 0);
}

TEST(TextureMapTest, DecodesBmpFilesIntoRgbRows)
{
    test::TempDir dir;
    // Three pixels a row: the rows carry 3 bytes of padding that must be skipped.
    WriteFile(dir / "wide.bmp", Bmp24(3, {{kRed, kGreen, kBlue}, {kWhite, kBlue, kRed}}));
    auto image = TextureMap::DIBImageLoad((dir / "wide.bmp").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 3);
    // The decoded rows keep the file's order, bottom row first, with red first and no padding: 3
    // by 2 pixels make 18 bytes.
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels,
        (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 255, 255, 0, 0}));

    // An 8-bit picture with a core header and 3-byte palette entries, as a bare packed
    // DIB (no file header): indices 1, 0 on one row.
    const Bytes core = ByteWriter()
                           .u32(12)
                           .u16(2)
                           .u16(1)
                           .u16(1)
                           .u16(8)
                           .append(Bytes(3 * 256, 0))
                           .u8(1)
                           .u8(0)
                           .u16(0);
    // The palette follows the 12-byte header with three bytes an entry, so entry 1 starts at
    // offset 15. Index 1 must come out as 0x10, 0x20, 0x30 and index 0 as black. The two pixel
    // bytes are padded to four.
    Bytes palette = core;
    palette[12 + 3] = 0x30; // entry 1: blue 0x30, green 0x20, red 0x10
    palette[12 + 4] = 0x20;
    palette[12 + 5] = 0x10;
    WriteFile(dir / "core.dib", palette);
    image = TextureMap::DIBImageLoad((dir / "core.dib").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixels, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0, 0, 0}));

    // Failures: no file, a cut file, a header of unknown size.
    Bytes cut = Quadrants();
    // Quadrants() has 16 bytes of pixels, two rows of 8, so 11 remain and the top row is
    // incomplete.
    cut.resize(cut.size() - 5);
    WriteFile(dir / "cut.bmp", cut);
    Bytes odd = Quadrants();
    // Offset 14 is the low byte of the info header's size, the first field after the file header.
    // It turns 40 into 20, which is neither of the two header sizes used above.
    odd[14] = 20;
    WriteFile(dir / "odd.bmp", odd);
    for (const char* name : {"missing.bmp", "cut.bmp", "odd.bmp"})
        EXPECT_EQ(TextureMap::DIBImageLoad((dir / name).c_str()), nullptr) << name;
}

TEST(TextureMapTest, AssignmentKeepsThePictureOnlyWhileItStillFits)
{
    test::TempDir dir;
    WriteFile(dir / "q.bmp", Quadrants());
    TextureMap source((dir / "q.bmp").string());
    TextureMap map((dir / "q.bmp").string());
    ASSERT_NE(map.GetImage(), nullptr);
    const RGBImageRecord* picture = map.GetImage();

    // The repeat rate does not affect the decoded pixels, so assignment keeps the very same
    // picture object. A change of quality does drop it.
    source.SetRepeatRate(4.0);
    map = source;
    EXPECT_EQ(map.GetImage(), picture);
    EXPECT_EQ(map.GetRepeatRate(), 4.0);

    source.SetQuality(1);
    map = source;
    EXPECT_EQ(map.GetQuality(), 1u);
    ASSERT_NE(map.GetImage(), nullptr); // decoded afresh
    // Two by two pixels of three bytes. The address is not compared with the old one, since a new
    // allocation may land in the same place.
    EXPECT_EQ(map.GetImage()->pixels.size(), 12u);

    TextureMap copy(map);
    EXPECT_EQ(copy.GetName(), "q");
    EXPECT_EQ(copy.GetQuality(), 1u);
}

TEST(TextureMapTest, TexturesAQuadWithTheBmpColours)
{
    test::TempDir dir;
    WriteFile(dir / "q.bmp", Quadrants());
    // The signature is right and the header size, 99, is not. The file therefore passes as defined
    // and fails when it is decoded.
    WriteFile(dir / "broken.bmp", ByteWriter().raw("BM").u32(0).u32(0).u32(54).u32(99));

    for (std::uint32_t quality : {0u, 1u, 2u}) {
        // A new context for each quality keeps state from leaking between rounds. Two texels over
        // 64 pixels are 32 pixels each, with their centres at 16 and 48, where the colours are
        // read below.
        test::OffscreenGL gl(64, 64);
        TextureMap map((dir / "q.bmp").string());
        map.SetEnabled();
        map.SetQuality(quality);
        map.SetApplication(0); // decal: the picture's colours as they are
        ASSERT_EQ(map.EnableTextureMap(), 1);
        ASSERT_EQ(map.PrepareTextureMap(), 1);
        ASSERT_EQ(map.GenerateTextureMaps(), 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // Grey would darken the picture if the texture were multiplied by it, so the full colours
        // read back show that decal mode is in force.
        glColor3f(0.5f, 0.5f, 0.5f);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        EXPECT_EQ(map.DisableTextureMap(), 1);
        glFinish();
        // At the texel centres, where linear filtering adds nothing of the neighbours.
        EXPECT_TRUE(Near(gl.Pixel(16, 16), kRed)) << quality;
        EXPECT_TRUE(Near(gl.Pixel(48, 16), kGreen)) << quality;
        EXPECT_TRUE(Near(gl.Pixel(16, 48), kBlue)) << quality;
        EXPECT_TRUE(Near(gl.Pixel(48, 48), kWhite)) << quality;
        if (quality == 0)
            gl.SavePng(test::OutputPath("texture_map_quad.png").c_str());
    }

    test::OffscreenGL gl(16, 16);
    TextureMap missing((dir / "missing.bmp").string());
    missing.SetEnabled();
    // Without a file, enabling fails and must leave GL texturing off, or later drawing would be
    // affected.
    EXPECT_EQ(missing.EnableTextureMap(), 0);
    EXPECT_EQ(missing.PrepareTextureMap(), 0);
    EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
    EXPECT_EQ(missing.GenerateTextureMaps(), 0);

    TextureMap broken((dir / "broken.bmp").string());
    broken.SetEnabled();
    EXPECT_EQ(broken.IsDefined(), 1);
    EXPECT_EQ(broken.GenerateTextureMaps(), 0);
    // The failed decode clears the flag, so ShouldTexture no longer asks for this map.
    EXPECT_EQ(broken.IsDefined(), 0);
    EXPECT_EQ(broken.GetImage(), nullptr);
}

TEST(TextureMapTest, DitheredCopyIsAnEightBitPictureOfTheColours)
{
    test::TempDir dir;
    WriteFile(dir / "q.bmp", Quadrants());
    test::OffscreenGL gl(8, 8);
    // Serves as a marker for this context. A new context clears to black, so green 1 read back at
    // the end shows that the drawing done for the copy did not leave another context current.
    glClearColor(0, 1, 1, 1);
    TextureMap map((dir / "q.bmp").string());
    CGLMemoryDIB* dib = map.GetDitheredImage();
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->GetRenderingBitsPerPixel(), 8);
    // Rows count from the top: the top row is blue, white.
    EXPECT_EQ(dib->GetRenderingPixel(1, 0), platform::MakeColorRef(255, 0, 0));
    // The row comes before the column: (1, 1) is bottom right, green. The four colours are
    // compared exactly, so dithering must leave them pure.
    EXPECT_EQ(dib->GetRenderingPixel(1, 1), platform::MakeColorRef(0, 255, 0));
    EXPECT_EQ(dib->GetRenderingPixel(0, 0), platform::MakeColorRef(0, 0, 255));
    EXPECT_EQ(dib->GetRenderingPixel(0, 1), platform::MakeColorRef(255, 255, 255));
    // The caller's context is current again: its clear colour is still there.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_EQ(clear[1], 1.0f);
    EXPECT_EQ(clear[0], 0.0f);

    TextureMap missing((dir / "missing.bmp").string());
    EXPECT_EQ(missing.GetDitheredImage(), nullptr);
}

TEST(TextureMapTest, ArrayAndListFindAndOrderByName)
{
    TextureMapList list;
    auto* b = new TextureMap;
    b->SetName("Brick");
    auto* m = new TextureMap;
    m->SetName("Marble");
    auto* a = new TextureMap;
    a->SetName("Ash");
    // Inserted as Marble, Brick, Ash so that the order checked below, Ash, Brick, Marble, can come
    // only from sorting.
    EXPECT_EQ(list.InsertAlphabetically(m), m);
    EXPECT_EQ(list.InsertAlphabetically(b), b);
    EXPECT_EQ(list.InsertAlphabetically(a), a);
    TextureMap duplicate;
    duplicate.SetName("Brick");
    // The name is taken, so nothing is added and nullptr is returned. This matters here because
    // the list deletes its maps and this one is on the stack.
    EXPECT_EQ(list.InsertAlphabetically(&duplicate), nullptr);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetHead(), a);
    EXPECT_EQ(list.WhichIndex(b), 1);
    EXPECT_EQ(list.GetTail(), m);
    EXPECT_EQ(list.GetAt(list.FindName("Marble")), m);
    // The lookup is case-sensitive.
    EXPECT_EQ(list.FindName("marble"), nullptr);
    EXPECT_TRUE(*a < *b);
    EXPECT_TRUE(*b == duplicate);

    TextureMapArray array;
    array.Add(b);
    // AddNew stores a new map copied from its argument and returns its index; the name matches,
    // the address does not.
    const int copy = array.AddNew(*m);
    EXPECT_EQ(copy, 1);
    EXPECT_NE(array.GetAt(copy), m);
    EXPECT_EQ(array.FindName("Marble"), 1);
    EXPECT_EQ(array.FindName("Oak"), -1);
    // The array does not free this copy, so the test does. Brick is left alone because it belongs
    // to the list.
    delete array.GetAt(copy);
    // The list deletes its three maps.
}
