#include "render/CGLMemoryDIB.h"

#include "color/CColor.h"
#include "render/CDrawingParameters.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <Magick++.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

CProjection PictureOf(double width, double height)
{
    CProjection projection;
    projection.SetScaledSize(width, height);
    projection.SetViewSize(width, height);
    return projection;
}

// A scene with shapes that cross band edges: a backdrop quad, a tilted triangle and a
// quad nearer the viewer, in a perspective frustum.
// Flat shading makes every pixel's colour independent of where the band's window lies.
bool smoothShading = false;

void DrawScene()
{
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glShadeModel(smoothShading ? GL_SMOOTH : GL_FLAT);
    glTranslated(0, 0, -5);
    glBegin(GL_TRIANGLES);
    glColor3f(1, 0, 0);
    glVertex3d(-1.5, -1.2, 0);
    glColor3f(0, 1, 0);
    glVertex3d(1.6, -0.3, -1);
    glColor3f(0, 0, 1);
    glVertex3d(-0.2, 1.4, 0.5);
    glEnd();
    glBegin(GL_QUADS);
    glColor3f(1, 1, 0);
    glVertex3d(-0.4, -0.4, 1);
    glVertex3d(0.7, -0.5, 1);
    glVertex3d(0.6, 0.6, 1);
    glVertex3d(-0.5, 0.5, 1);
    glEnd();
}

// Renders the picture band by band into a bitmap of its whole size.
platform::Bitmap RenderInBands(CGLMemoryDIB& dib, int width, int height, int bits, int* bands)
{
    platform::Bitmap picture;
    EXPECT_TRUE(picture.Create(width, height, bits));
    platform::MemoryDC target;
    target.SelectBitmap(&picture);
    CDrawingParameters parameters;
    *bands = 0;
    for (double row = 0; row < dib.GetBandingRows(); ++row)
        for (double column = 0; column < dib.GetBandingColumns(); ++column) {
            dib.PrepareNextBand(row, column, &parameters);
            EXPECT_EQ(parameters.GetProjection()->GetViewYOffset(), row * dib.GetDIBHeight());
            DrawScene();
            EXPECT_EQ(dib.CopyBand(&target, 0, 0, row, column), 1);
            ++*bands;
        }
    CGLMemoryDIB::MakeNotCurrent();
    return picture;
}

void SavePicture(const platform::Bitmap& picture, const char* name)
{
    Magick::InitializeMagick(nullptr);
    std::vector<std::uint8_t> rgb;
    for (int row = 0; row < picture.Height(); ++row)
        for (int column = 0; column < picture.Width(); ++column) {
            const platform::ColorRef c = picture.PixelColor(row, column);
            rgb.insert(rgb.end(), {platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c)});
        }
    Magick::Image image(std::size_t(picture.Width()), std::size_t(picture.Height()), "RGB", Magick::CharPixel,
                        rgb.data());
    image.write(test::OutputPath(name).string());
}

} // namespace

TEST(CGLMemoryDIB, BandingRule)
{
    struct Case {
        double width, height;
        int noBanding;
        double bandWidth, bandHeight, columns, rows;
    };
    const Case cases[] = {
        {1000, 800, 1, 1000, 800, 1, 1},
        {1000, 800, 0, 1000, 349, 1, 800.0 / 349},
        {3000, 2000, 0, 2048, 170, 3000.0 / 2048, 2000.0 / 170},
        {3000, 1000, 1, 2048, 170, 3000.0 / 2048, 1000.0 / 170}, // too wide for one band
        {100, 50, 0, 100, 50, 1, 1},
    };
    for (const Case& c : cases) {
        CGLMemoryDIB dib;
        ASSERT_EQ(dib.Create(PictureOf(c.width, c.height), 24, c.noBanding), 1);
        EXPECT_EQ(dib.GetDIBWidth(), c.bandWidth) << c.width << " x " << c.height;
        EXPECT_EQ(dib.GetDIBHeight(), c.bandHeight) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(dib.GetBandingColumns(), c.columns);
        EXPECT_DOUBLE_EQ(dib.GetBandingRows(), c.rows);
        if (c.rows * c.columns > 1.0) {
            EXPECT_LE(dib.GetRenderingDIBInfo()->ImageSize(), std::size_t(CGLMemoryDIB::maximumBandBytes));
        }
    }
}

TEST(CGLMemoryDIB, DepthsOfTheRenderingAndOutputBitmaps)
{
    struct Case {
        int requested, rendering, requestedAfter;
        bool output;
    };
    const Case cases[] = {{0, 24, 24, false}, {24, 24, 24, false}, {32, 24, 32, true}, {8, 8, 8, false}};
    for (const Case& c : cases) {
        CGLMemoryDIB dib;
        ASSERT_EQ(dib.Create(64, 32, c.requested), 1);
        EXPECT_EQ(dib.GetRenderingBitsPerPixel(), c.rendering) << c.requested;
        EXPECT_EQ(dib.GetRequestedBitsPerPixel(), c.requestedAfter) << c.requested;
        EXPECT_EQ(dib.GetOutputDIB() != nullptr, c.output) << c.requested;
        EXPECT_EQ(dib.GetRenderingDIBInfo()->Stride(), std::size_t(((c.rendering * 64 + 31) / 32) * 4));
    }
}

TEST(CGLMemoryDIB, PixelFormatScoring)
{
    using Pfd = platform::PixelFormatDescriptor;
    const auto format = [](std::uint32_t flags, int colour, int accum, int depth, int type = Pfd::rgba) {
        Pfd f;
        f.flags = flags | Pfd::supportOpenGL;
        f.colorBits = std::uint8_t(colour);
        f.accumBits = std::uint8_t(accum);
        f.depthBits = std::uint8_t(depth);
        f.pixelType = std::uint8_t(type);
        return f;
    };
    struct Case {
        Pfd descriptor;
        int score;
    };
    const Case cases[] = {
        {format(Pfd::drawToBitmap | Pfd::genericFormat, 24, 32, 32), 10000},
        {format(Pfd::drawToBitmap, 24, 32, 32), 5000},
        {format(Pfd::genericFormat, 24, 32, 32), 0},
        {format(Pfd::drawToWindow, 24, 32, 32), -5000},
        {format(Pfd::drawToBitmap | Pfd::genericFormat, 16, 32, 32), 6000},
        {format(Pfd::drawToBitmap | Pfd::genericFormat, 24, 32, 32, Pfd::colorIndex), 6000},
        {format(Pfd::drawToBitmap | Pfd::genericFormat, 24, 16, 16), 8000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGLMemoryDIB::ScorePixelFormat(c.descriptor, 24), c.score);

    // Of the offered formats the generic bitmap one of the wanted depth wins; formats of
    // equal score later in the list never replace it.
    for (const int bits : {24, 8, 4}) {
        Pfd chosen;
        const int index = CGLMemoryDIB::ChooseMemoryPixelFormat(bits, &chosen);
        ASSERT_GT(index, 0);
        EXPECT_EQ(chosen.colorBits, bits);
        EXPECT_TRUE(chosen.Has(Pfd::drawToBitmap | Pfd::genericFormat));
        for (int earlier = 1; earlier < index; ++earlier) {
            Pfd other;
            platform::DescribeOffscreenPixelFormat(earlier, &other);
            EXPECT_LT(CGLMemoryDIB::ScorePixelFormat(other, bits), CGLMemoryDIB::ScorePixelFormat(chosen, bits));
        }
    }
}

TEST(CGLMemoryDIB, PictureInBandsEqualsThePictureInOneBand)
{
    smoothShading = false;
    int bands = 0;
    CGLMemoryDIB single;
    ASSERT_EQ(single.Create(PictureOf(1000, 800), 24, 1), 1);
    const platform::Bitmap whole = RenderInBands(single, 1000, 800, 24, &bands);
    EXPECT_EQ(bands, 1);
    CGLMemoryDIB banded;
    ASSERT_EQ(banded.Create(PictureOf(1000, 800), 24, 0), 1);
    const platform::Bitmap pieces = RenderInBands(banded, 1000, 800, 24, &bands);
    EXPECT_EQ(bands, 3);
    SavePicture(pieces, "banded-picture.png");

    ASSERT_EQ(whole.ImageSize(), pieces.ImageSize());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole.ImageSize(); ++i)
        differing += whole.Bits()[i] != pieces.Bits()[i];
    EXPECT_EQ(differing, 0u);
    // The picture is not blank: the backdrop and the shapes are both there.
    EXPECT_EQ(pieces.PixelColor(5, 5), whole.PixelColor(5, 5));
    EXPECT_NEAR(platform::GreenOf(pieces.PixelColor(5, 5)), 51, 1);
    EXPECT_EQ(pieces.PixelColor(400, 500), platform::MakeColorRef(255, 255, 0));
    EXPECT_EQ(pieces.PixelColor(250, 380), platform::MakeColorRef(0, 0, 255)); // the triangle, flat in its last colour
}

TEST(CGLMemoryDIB, SmoothShadingInBandsDiffersByRoundingAtMost)
{
    // Colours interpolated across a band's own window may round the other way.
    smoothShading = true;
    int bands = 0;
    CGLMemoryDIB single;
    ASSERT_EQ(single.Create(PictureOf(1000, 800), 24, 1), 1);
    const platform::Bitmap whole = RenderInBands(single, 1000, 800, 24, &bands);
    CGLMemoryDIB banded;
    ASSERT_EQ(banded.Create(PictureOf(1000, 800), 24, 0), 1);
    const platform::Bitmap pieces = RenderInBands(banded, 1000, 800, 24, &bands);
    SavePicture(pieces, "banded-smooth-picture.png");
    int largest = 0;
    for (std::size_t i = 0; i < whole.ImageSize(); ++i)
        largest = std::max(largest, std::abs(int(whole.Bits()[i]) - int(pieces.Bits()[i])));
    EXPECT_LE(largest, 1);
    smoothShading = false;
}

TEST(CGLMemoryDIB, ThirtyTwoBitOutputTakesItsAlphaFromTheStencil)
{
    CGLMemoryDIB dib;
    ASSERT_EQ(dib.Create(PictureOf(64, 48), 32, 1), 1);
    dib.PrepareNextBand(0, 0, nullptr);
    glClearStencil(17);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 200, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 48, -1, 1);
    glColor3f(1, 0, 0);
    glRecti(0, 0, 32, 48); // the left half
    platform::Bitmap picture;
    ASSERT_TRUE(picture.Create(64, 48, 32));
    platform::MemoryDC target;
    target.SelectBitmap(&picture);
    ASSERT_EQ(dib.CopyBand(&target, 0, 0, 0, 0), 1);
    CGLMemoryDIB::MakeNotCurrent();

    for (int row = 0; row < 48; ++row)
        for (int column = 0; column < 64; ++column) {
            const std::uint8_t* p = picture.RowFromTop(row) + column * 4;
            ASSERT_EQ(p[3], column < 32 ? 200 : 17) << row << ", " << column;
            ASSERT_EQ(p[2], column < 32 ? 255 : 0);
        }
    CColor colour;
    ASSERT_EQ(dib.GetPixel(0, 0, &colour), 1);
    EXPECT_FLOAT_EQ(colour.GetRed(), 1.0f);
    EXPECT_FLOAT_EQ(colour.GetSecondTransparencyTerm(), 1.0f - 200 / 255.0f);
}

TEST(CGLMemoryDIB, PixelsCountRowsFromTheTopOfTheBand)
{
    CGLMemoryDIB dib;
    ASSERT_EQ(dib.Create(16, 8, 24), 1);
    dib.MakeCurrent();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 16, 0, 8, -1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glRecti(0, 7, 1, 8); // OpenGL's top-left pixel
    EXPECT_EQ(dib.GetPixel(0, 0), platform::MakeColorRef(255, 0, 0));
    EXPECT_EQ(dib.GetPixel(7, 0), 0u);
    EXPECT_EQ(dib.GetRenderingPixel(0, 1), 0u);

    // Writing a pixel and cleaning the background around a colour.
    CColor background;
    background.SetColor(0.2f, 0.4f, 0.6f);
    ASSERT_EQ(dib.Clear(background.GetRGBColorRef()), 1);
    dib.SetRenderingPixel(3, 3, platform::MakeColorRef(52, 101, 153)); // one step off
    dib.SetRenderingPixel(4, 4, platform::MakeColorRef(60, 101, 153)); // far off
    ASSERT_EQ(dib.CleanRenderingDIBBackground(&background, 1.0), 1);
    EXPECT_EQ(dib.GetRenderingPixel(3, 3), background.GetRGBColorRef());
    EXPECT_EQ(dib.GetRenderingPixel(4, 4), platform::MakeColorRef(60, 101, 153));
    CGLMemoryDIB::MakeNotCurrent();
}

TEST(CGLMemoryDIB, EightBitRenderingUsesTheColourCube)
{
    CGLMemoryDIB dib;
    ASSERT_EQ(dib.Create(8, 8, 8), 1);
    ASSERT_EQ(dib.GetRenderingDIBInfo()->Palette().size(), 256u);
    dib.MakeCurrent();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(dib.LookupBackgroundColor(), platform::MakeColorRef(0, 0, 255));
    EXPECT_EQ(dib.GetRenderingDIBBits()[0], 192);
    CGLMemoryDIB::MakeNotCurrent();

    // Red 18 lies halfway between the entries 0 and 36: the first one wins.
    CColor colour;
    colour.SetColor(18 / 255.0f, 0.0f, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(dib.FindNearestColor(&colour), 0);
    EXPECT_EQ(colour.GetRed(), 0.0f);
    EXPECT_EQ(colour.GetSecondTransparencyTerm(), 0.5f);
}

namespace {
// One unit a pixel, no dithering and no depth test: a picture put with glDrawPixels at
// (0, 0) lands in the colour buffer as it is.
void PixelExactView(int width, int height)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DITHER);
    glDisable(GL_DEPTH_TEST);
}
} // namespace

// The accumulation kept in memory returns the bytes of OpenGL's own accumulation buffer
// for every channel value, on surfaces whose channel count is no multiple of the sixteen
// channels summed at a time, whose rows are read back in several strips, and which
// resolve to 8 bits as well as 24. Two pictures run through all 256 values in every
// channel; the sequences are anti-aliasing's equal weights, motion blur's decaying sum,
// a return at less than full strength, a sum shifted up and down, and returned pictures
// accumulated again (picture -1: nothing drawn before the step), before and after the
// sums change.
TEST(CGLMemoryDIB, AccumulationInMemoryReturnsOpenGLsBytesForEveryValue)
{
    struct Surface {
        int width, height, bits;
    };
    // 1,036 channels; 70 rows of 8,192 channels, read back 32 rows at a time.
    const Surface surfaces[] = {{37, 7, 24}, {37, 7, 8}, {2048, 70, 24}};
    struct Step {
        GLenum operation;
        float value;
        int picture; // drawn before the step; -1 for none
    };
    const std::vector<std::vector<Step>> sequences = {
        {{GL_LOAD, 0.5f, 0}, {GL_ACCUM, 0.5f, 1}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 1.0f, 0}, {GL_MULT, 0.7f, -1}, {GL_ACCUM, 0.3f, 1}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 1.0f / 3, 0}, {GL_ACCUM, 1.0f / 3, 1}, {GL_ACCUM, 1.0f / 3, 0}, {GL_RETURN, 0.8f, -1}},
        {{GL_LOAD, 0.5f, 0}, {GL_ADD, 0.25f, -1}, {GL_MULT, 0.9f, -1}, {GL_ADD, -0.1f, -1}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 0.5f, 0}, {GL_ACCUM, 0.25f, 1}, {GL_RETURN, 1.5f, -1}, {GL_ACCUM, 0.5f, -1}, {GL_RETURN, 0.9f, -1}},
        {{GL_LOAD, 1.0f, 1}, {GL_RETURN, 0.6f, -1}, {GL_MULT, 0.5f, -1}, {GL_ACCUM, 1.0f, -1}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 0.5f, 0}, {GL_RETURN, 1.0f, -1}, {GL_LOAD, 0.75f, -1}, {GL_ACCUM, 0.25f, -1}, {GL_RETURN, 1.0f, -1}},
        // Motion blur's frames: each multiplies the sums and adds the next picture.
        {{GL_LOAD, 1.0f, 0}, {GL_MULT, 0.6f, -1}, {GL_ACCUM, 0.4f, 1}, {GL_RETURN, 1.0f, -1},
         {GL_MULT, 0.6f, 0}, {GL_ACCUM, 0.4f, 0}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 1.0f, 0}, {GL_MULT, 0.9f, -1}, {GL_MULT, 0.8f, -1}, {GL_ACCUM, 0.5f, 1}, {GL_RETURN, 1.0f, -1}},
        {{GL_LOAD, 1.0f, 1}, {GL_MULT, 0.6f, -1}, {GL_RETURN, 1.2f, -1}, {GL_MULT, 0.5f, -1}, {GL_LOAD, 0.5f, 0},
         {GL_RETURN, 1.0f, -1}},
    };
    for (const Surface& surface : surfaces) {
        const int width = surface.width, height = surface.height;
        std::vector<std::uint8_t> pictures[2];
        for (std::size_t i = 0; i < std::size_t(width * height * 4); ++i) {
            pictures[0].push_back(std::uint8_t(i * 7));
            pictures[1].push_back(std::uint8_t(255 - (i * 13) % 256));
        }
        for (std::size_t s = 0; s < sequences.size(); ++s) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << surface.bits << " bits, sequence " << s);
            std::vector<std::uint8_t> returned[2];
            for (const bool inMemory : {false, true}) {
                CGLMemoryDIB dib;
                ASSERT_EQ(dib.Create(width, height, surface.bits), 1);
                ASSERT_EQ(dib.MakeCurrent(), 1);
                PixelExactView(width, height);
                for (const Step& step : sequences[s]) {
                    if (step.picture >= 0) {
                        // Drawing after a return starts as a band does, by making the
                        // surface current.
                        ASSERT_EQ(dib.MakeCurrent(), 1);
                        glRasterPos2i(0, 0);
                        glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, pictures[step.picture].data());
                    }
                    if (inMemory)
                        ASSERT_EQ(dib.AccumulateBand(step.operation, step.value), 1);
                    else
                        glAccum(step.operation, step.value);
                }
                const std::uint8_t* bits = dib.GetRenderingDIBBits();
                returned[inMemory].assign(bits, bits + dib.GetRenderingDIBInfo()->ImageSize());
                CGLMemoryDIB::MakeNotCurrent();
            }
            // The pictures were drawn: the sums return dozens of byte values (fewer colour
            // cube entries at 8 bits).
            if (surface.bits == 24) {
                EXPECT_GT(std::set<std::uint8_t>(returned[0].begin(), returned[0].end()).size(), 64u);
            }
            EXPECT_TRUE(returned[0] == returned[1]);
        }
    }
}

// A picture drawn without accumulation reads back whole, row by row, also where the rows
// come back in several strips of which the last is short, at widths whose rows are packed
// into 24 bits partly or wholly pixel by pixel; the padding at the end of each row is
// left as it was.
TEST(CGLMemoryDIB, PictureReadsBackWholeAcrossStripsOfRows)
{
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{2048, 70}, {1, 3}, {5, 2}, {6, 2}, {7, 3}, {37, 5}, {1921, 2}};
    for (const Size& size : sizes) {
        const int width = size.width, height = size.height;
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        std::vector<std::uint8_t> picture;
        for (std::size_t i = 0; i < std::size_t(width * height * 4); ++i)
            picture.push_back(std::uint8_t((i * 7) ^ (i >> 13)));
        CGLMemoryDIB dib;
        ASSERT_EQ(dib.Create(width, height, 24), 1);
        const std::size_t stride = dib.GetRenderingDIBInfo()->Stride();
        const std::size_t rowBytes = std::size_t(width) * 3;
        // The padding of every row marked in the bitmap before the picture is read into it.
        std::uint8_t* bits = dib.GetRenderingDIBBits();
        for (int y = 0; y < height; ++y)
            std::fill(bits + stride * std::size_t(y) + rowBytes, bits + stride * std::size_t(y + 1), 0xA5);
        ASSERT_EQ(dib.MakeCurrent(), 1);
        PixelExactView(width, height);
        glRasterPos2i(0, 0);
        glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        bits = dib.GetRenderingDIBBits();
        int wrong = 0, padding = 0;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = bits + stride * std::size_t(y);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* in = &picture[(std::size_t(y) * width + x) * 4];
                const std::uint8_t* out = row + std::size_t(x) * 3;
                wrong += out[0] != in[2] || out[1] != in[1] || out[2] != in[0];
            }
            padding += int(std::count(row + rowBytes, row + stride, std::uint8_t(0xA5)));
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(padding, int(stride - rowBytes) * height);
        CGLMemoryDIB::MakeNotCurrent();
    }
}
