#include "image/CImage.h"

#include "afx/Exceptions.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "support/ArchiveBytes.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>

using imagetest::ImageOf;
using imagetest::Near;
using imagetest::Quarters;

namespace {

platform::Bitmap Solid(int width, int height)
{
    platform::Bitmap b;
    b.Create(width, height, 24);
    return b;
}

} // namespace

TEST(CImage, DefaultsAndCopies)
{
    const CImage empty;
    EXPECT_EQ(empty.IsValid(), 0);
    EXPECT_EQ(empty.GetBitsPerPixel(), 0);
    EXPECT_EQ(empty.GetWidth(), 0.0f);
    EXPECT_EQ(empty.GetGradient().x, 1.0);
    EXPECT_EQ(empty.GetGradient().y, -1.0);
    EXPECT_EQ(empty.GetModeWord(), 1u);

    CImage image = ImageOf(Quarters(8, 6));
    image.SetRepeat(1);
    image.SetMappingShape(CImage::torus);
    CImage copy(image);
    // The copy owns its pixels: changing the original leaves the copy as it was.
    image.GetBitmap().GetBitmap().RowFromTop(0)[2] = 0;
    EXPECT_EQ(copy.GetWidth(), 8.0f);
    EXPECT_EQ(copy.GetHeight(), 6.0f);
    EXPECT_EQ(copy.GetBitsPerPixel(), 24);
    EXPECT_EQ(copy.GetRepeat(), 1u);
    EXPECT_EQ(copy.GetMappingShape(), CImage::torus);
    EXPECT_EQ(copy.GetBitmap().GetBitmap().PixelColor(0, 0), platform::MakeColorRef(255, 0, 0));

    copy.Free();
    EXPECT_EQ(copy.IsValid(), 0);
    EXPECT_EQ(copy.GetWidth(), 0.0f);
    EXPECT_EQ(copy.Resize(4, 4), 0);
    EXPECT_EQ(copy.GLResize(1024), 0);
}

TEST(CImage, GLResizeRoundsEachSideToANearPowerOfTwo)
{
    struct Case {
        int width, height, limit, expectedWidth, expectedHeight;
    };
    for (const Case& c : {Case{300, 200, 1024, 256, 256}, Case{2000, 100, 1024, 1024, 128},
                          Case{181, 182, 1024, 128, 256}, Case{3, 1, 1024, 4, 1}, Case{600, 40, 256, 256, 32}}) {
        CImage image = ImageOf(Solid(c.width, c.height));
        ASSERT_EQ(image.GLResize(c.limit), 1);
        EXPECT_EQ(image.GetWidth(), float(c.expectedWidth)) << c.width << " x " << c.height;
        EXPECT_EQ(image.GetHeight(), float(c.expectedHeight)) << c.width << " x " << c.height;
        EXPECT_EQ(image.GetBitmap().GetBitmap().Width(), c.expectedWidth);
    }
}

TEST(CImage, SavesPngAtEightBitsAndJpegOtherwiseAndLoadsThemBack)
{
    CImage colour = ImageOf(Quarters(40, 30));
    platform::GlobalHandle jpeg;
    unsigned long jpegSize = 0;
    ASSERT_EQ(colour.SaveToMemory(&jpeg, &jpegSize), 1);
    ASSERT_EQ(jpegSize, jpeg->Size());
    EXPECT_EQ(platform::DetectPictureFormat(jpeg->Bytes().data(), jpegSize), platform::PictureFormat::Jpeg);

    CImage grey;
    ASSERT_EQ(colour.GLDither(&grey), 1);
    platform::GlobalHandle png;
    unsigned long pngSize = 0;
    ASSERT_EQ(grey.SaveToMemory(&png, &pngSize), 1);
    EXPECT_EQ(platform::DetectPictureFormat(png->Bytes().data(), pngSize), platform::PictureFormat::Png);

    CImage loaded;
    ASSERT_EQ(loaded.LoadFromMemory(jpeg.get(), jpegSize, 0), 1);
    EXPECT_EQ(loaded.GetWidth(), 40.0f);
    EXPECT_EQ(loaded.GetHeight(), 30.0f);
    EXPECT_EQ(loaded.GetBitsPerPixel(), 24);
    EXPECT_TRUE(Near(loaded.GetBitmap().GetBitmap().PixelColor(5, 5), platform::MakeColorRef(255, 0, 0), 8));
    EXPECT_TRUE(Near(loaded.GetBitmap().GetBitmap().PixelColor(25, 35), platform::MakeColorRef(255, 255, 255), 8));

    ASSERT_EQ(loaded.LoadFromMemory(png.get(), pngSize, 8), 1);
    EXPECT_EQ(loaded.GetBitsPerPixel(), 8);
    EXPECT_EQ(loaded.GetBitmap().GetBitmap().PixelColor(5, 5), platform::MakeColorRef(255, 0, 0));
}

TEST(CImage, DithersToTheFixedPalette)
{
    const auto palette = CImage::DitherPalette();
    ASSERT_EQ(palette.size(), 256u);
    // Entry 0x4F: first byte 7 x 255 / 7, second 1 x 255 / 7, third 1 x 85.
    EXPECT_EQ(palette[0x4F], (platform::RgbQuad{255, 36, 85, 0}));

    CImage source = ImageOf(Quarters(16, 16));
    CImage dithered;
    ASSERT_EQ(source.GLDither(&dithered), 1);
    const platform::Bitmap& b = dithered.GetBitmap().GetBitmap();
    EXPECT_EQ(dithered.GetBitsPerPixel(), 8);
    EXPECT_EQ(dithered.GetWidth(), 16.0f);
    EXPECT_TRUE(std::equal(b.Palette().begin(), b.Palette().end(), palette.begin()));
    // Pure red and white are palette colours and stay exact.
    EXPECT_EQ(b.PixelColor(0, 0), platform::MakeColorRef(255, 0, 0));
    EXPECT_EQ(b.PixelColor(15, 15), platform::MakeColorRef(255, 255, 255));

    CImage empty;
    EXPECT_EQ(empty.GLDither(&dithered), 0);
}

TEST(CImage, HandsItselfOutAsAPackedDibAndLoadsDibs)
{
    const platform::Bitmap picture = Quarters(10, 6);
    const CImage image = ImageOf(picture);
    const platform::GlobalHandle dib = image.RetrieveDIB();
    ASSERT_TRUE(dib);
    platform::DibHeader header;
    ASSERT_TRUE(platform::ReadDibHeader(dib->Bytes(), header));
    EXPECT_EQ(header.width, 10);
    EXPECT_EQ(header.height, 6);
    EXPECT_EQ(header.bitCount, 24);
    ASSERT_EQ(dib->Size(), 40u + 6 * 32);

    CImage again;
    ASSERT_EQ(again.LoadFromDIB(dib->Bytes().data(), dib->Bytes().data() + 40), 1);
    for (int row : {0, 5})
        for (int column : {0, 9})
            EXPECT_EQ(again.GetBitmap().GetBitmap().PixelColor(row, column), picture.PixelColor(row, column));
    EXPECT_FALSE(CImage().RetrieveDIB());
    EXPECT_EQ(again.LoadFromDIB(static_cast<const void*>(nullptr), dib->Bytes().data()), 0);
}

TEST(CImage, StoresSettingsAndALosslessPicture)
{
    CImage image = ImageOf(Quarters(12, 8));
    image.SetInterpolation(CImage::bilinear);
    image.SetMappingShape(CImage::spherical);
    image.SetRepeat(1);
    image.SetModeWord(7);
    image.SetGradient(CVector(0.5, 0, -1));
    const test::Bytes stored = test::Store([&](CArchive& ar) { image.Serialize(ar); });

    const test::Bytes head = test::ByteWriter()
                                 .u32(1)
                                 .i32(24)
                                 .u32(1)
                                 .f64(0.5)
                                 .f64(0)
                                 .f64(-1)
                                 .f32(8.0f)
                                 .u32(2)
                                 .u32(1)
                                 .u32(1)
                                 .u32(7)
                                 .f32(12.0f);
    ASSERT_GT(stored.size(), head.size() + 4);
    EXPECT_EQ(test::Bytes(stored.begin(), stored.begin() + std::ptrdiff_t(head.size())), head);
    const std::size_t count = stored[head.size()] | (stored[head.size() + 1] << 8) | (stored[head.size() + 2] << 16) |
                              (std::size_t(stored[head.size() + 3]) << 24);
    EXPECT_EQ(stored.size(), head.size() + 4 + count);

    CImage loaded;
    EXPECT_EQ(test::Load(stored, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.GetInterpolation(), CImage::bilinear);
    EXPECT_EQ(loaded.GetMappingShape(), CImage::spherical);
    EXPECT_EQ(loaded.GetModeWord(), 7u);
    EXPECT_EQ(loaded.GetGradient().x, 0.5);
    EXPECT_EQ(loaded.GetWidth(), 12.0f);
    const platform::Bitmap& a = image.GetBitmap().GetBitmap();
    const platform::Bitmap& b = loaded.GetBitmap().GetBitmap();
    ASSERT_EQ(b.ImageSize(), a.ImageSize());
    EXPECT_TRUE(std::equal(a.Bits(), a.Bits() + a.ImageSize(), b.Bits()));

    // An empty image stores no picture and loads empty.
    CImage empty;
    const test::Bytes nothing = test::Store([&](CArchive& ar) { empty.Serialize(ar); });
    EXPECT_EQ(nothing.size(), 4 + 4 + 28 + 4 * 6 + 4u);
    EXPECT_EQ(test::Load(nothing, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
    EXPECT_EQ(loaded.IsValid(), 0);

    test::Bytes wrongVersion = stored;
    wrongVersion[0] = 2;
    EXPECT_EQ(test::LoadCause(wrongVersion, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException::badSchema);
    // A picture cut short ends the archive early instead of loading half a picture.
    const test::Bytes cut(stored.begin(), stored.end() - 10);
    EXPECT_EQ(test::LoadCause(cut, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException::endOfFile);
}

TEST(CImage, RefusesWhatIsNotAPicture)
{
    test::TempDir dir;
    const auto text = dir / "notes.png";
    std::ofstream(text) << "this is not a picture at all";

    CImage image = ImageOf(Quarters(4, 4));
    EXPECT_EQ(image.LoadFile(text.c_str(), 24), 0);
    EXPECT_EQ(image.IsValid(), 0);
    EXPECT_EQ(image.LoadFile((dir / "missing.png").c_str(), 24), 0);
    EXPECT_EQ(image.LoadFile(nullptr, 24), 0);

    // A picture file cut in half.
    CImage source = ImageOf(Quarters(32, 32));
    platform::GlobalHandle file;
    unsigned long size = 0;
    ASSERT_EQ(source.SaveToMemory(&file, &size), 1);
    EXPECT_EQ(image.LoadFromMemory(file->Bytes().data(), size / 2, 24), 0);
    EXPECT_EQ(image.LoadFromMemory(static_cast<const unsigned char*>(nullptr), size, 24), 0);
    EXPECT_EQ(image.LoadFromMemory(static_cast<platform::GlobalBlock*>(nullptr), size, 24), 0);
    // A size beyond the block is cut to the block.
    EXPECT_EQ(image.LoadFromMemory(file.get(), size + 100000, 24), 1);
    EXPECT_EQ(file->LockCount(), 0);
}

TEST(CImage, WrapsOnePeriodAndMapsPlanarPoints)
{
    CImage image = ImageOf(Solid(100, 50));
    EXPECT_EQ(image.WrapXCoordinate(-1), 99);
    EXPECT_EQ(image.WrapXCoordinate(250), 150);
    EXPECT_EQ(image.WrapYCoordinate(50), 0);

    CVector2D uv;
    EXPECT_EQ(image.MapPlanarCoordinates(CVector(1.5, 0.5, 0), &uv), 0);
    image.SetRepeat(1);
    ASSERT_EQ(image.MapPlanarCoordinates(CVector(1.5, 0.25, 0), &uv), 1);
    EXPECT_DOUBLE_EQ(uv.x, std::fmod(1.5 * 100, 100));
    EXPECT_DOUBLE_EQ(uv.y, 12.5);
    // The full mapping nudges and flips v so that y runs up the picture.
    ASSERT_EQ(image.MapCoordinates(CVector(0.25, 0.25, 0), &uv), 1);
    EXPECT_NEAR(uv.x, 25.001, 1e-9);
    EXPECT_NEAR(uv.y, 50 - 12.501, 1e-9);
}

TEST(CImage, MapsOntoSphereCylinderAndTorus)
{
    CImage image = ImageOf(Solid(360, 180));
    image.SetRepeat(1);
    CVector2D uv;
    image.SetMappingShape(CImage::spherical);
    ASSERT_EQ(image.MapShapeCoordinates(CVector(0, 0, 2), &uv), 1);
    EXPECT_NEAR(uv.x, 90, 1e-9);
    EXPECT_NEAR(uv.y, 90, 1e-9);
    ASSERT_EQ(image.MapShapeCoordinates(CVector(0, 1, 0), &uv), 1);
    EXPECT_NEAR(uv.y, 180, 1e-9);
    EXPECT_EQ(image.MapShapeCoordinates(CVector(0, 0, 0), &uv), 0);

    image.SetMappingShape(CImage::cylindrical);
    ASSERT_EQ(image.MapShapeCoordinates(CVector(-1, 0, 0), &uv), 1);
    EXPECT_NEAR(uv.x, 180, 1e-9);
    ASSERT_EQ(image.MapShapeCoordinates(CVector(0, 0, -1), &uv), 1);
    EXPECT_NEAR(uv.x, 270, 1e-9);
    EXPECT_EQ(image.MapShapeCoordinates(CVector(0, 1, 0), &uv), 0);

    image.SetMappingShape(CImage::torus);
    image.SetGradient(CVector(2, 0, 0));
    // The outer equator of the tube: phi = 0; its top: phi = pi / 2 on the upper side.
    ASSERT_EQ(image.MapShapeCoordinates(CVector(3, 0, 0), &uv), 1);
    EXPECT_NEAR(uv.x, 0, 1e-9);
    EXPECT_NEAR(uv.y, 180 * std::acos(-1.0) / (2 * std::acos(-1.0)), 1e-9);
    ASSERT_EQ(image.MapShapeCoordinates(CVector(2, 1, 0), &uv), 1);
    EXPECT_NEAR(uv.y, 180 * 0.75, 1e-9);
    // The tube's centre circle has no angle around the tube.
    EXPECT_EQ(image.MapShapeCoordinates(CVector(2, 0, 0), &uv), 0);
}

TEST(CImage, LooksUpAndInterpolatesColours)
{
    const CImage image = ImageOf(Quarters(4, 4));
    const CColor topLeft = image.GetColorAt(0.5f, 0.5f);
    EXPECT_EQ(topLeft.GetRed(), 1.0f);
    EXPECT_EQ(topLeft.GetBlue(), 0.0f);
    EXPECT_EQ(topLeft.GetFirstTransparencyTerm(), 1.0f);
    EXPECT_EQ(image.GetColorAt(-0.5f, 3.5f).GetRed(), 1.0f); // (3.5, 3.5): white
    EXPECT_EQ(image.GetColorAt(-0.5f, 3.5f).GetBlue(), 1.0f);

    const CColor c[4] = {CColor(1, 0, 0, 0, 0), CColor(0, 1, 0, 0, 0), CColor(0, 0, 1, 0, 0), CColor(0, 0, 0, 1, 1)};
    const CColor exact = CImage::InterpolateBilinearColor(c, CVector2D(3, 2));
    EXPECT_EQ(exact.GetRed(), 1.0f);
    EXPECT_EQ(exact.GetGreen(), 0.0f);
    const CColor middle = CImage::InterpolateBilinearColor(c, CVector2D(3.5, 2.5));
    EXPECT_FLOAT_EQ(middle.GetRed(), 0.25f);
    EXPECT_FLOAT_EQ(middle.GetSecondTransparencyTerm(), 0.25f);
    // Normalised distance weights a corner by how near it is: p = 0.9, q = 0 is near c1.
    const CColor nearC1 = CImage::InterpolateNormalizedDistanceColor(c, CVector2D(0.9, 0));
    EXPECT_GT(nearC1.GetGreen(), 0.9f);

    CColor pigment;
    CImage planar = image;
    EXPECT_EQ(planar.PigmentMap(CVector(2, 0, 0), &pigment), 0);
    EXPECT_EQ(pigment.GetSecondTransparencyTerm(), 1.0f);
    EXPECT_EQ(planar.PigmentMap(CVector(0.1, 0.1, 0), &pigment), 1); // bottom left: blue
    EXPECT_EQ(pigment.GetBlue(), 1.0f);
    EXPECT_EQ(pigment.GetRed(), 0.0f);
}

TEST(CImage, NormalMapTiltsTheNormalOnlyWhereTheBrightnessChanges)
{
    CImage flat = ImageOf(Solid(8, 8));
    CVector normal(0, 0, 1);
    flat.NormalMap(CVector(0.5, 0.5, 0), 1.0f, &normal);
    // A flat picture leaves the normal's direction (n = (0, 0, -1) in the normal's frame).
    EXPECT_NEAR(normal.x, 0, 1e-9);
    EXPECT_NEAR(std::fabs(normal.z), 1, 1e-9);

    CVector unmapped(0, 0, 1);
    flat.NormalMap(CVector(5, 5, 0), 1.0f, &unmapped);
    EXPECT_EQ(unmapped.z, 1.0);

    const CImage quarters = ImageOf(Quarters(8, 8));
    CVector tilted(0, 0, 1);
    quarters.NormalMap(CVector(0.5, 0.5, 0), 1.0f, &tilted); // at the colour edge
    EXPECT_NEAR(tilted.Length(), 1.0, 1e-9);
    EXPECT_GT(std::fabs(tilted.y) + std::fabs(tilted.x), 0.01);
}
