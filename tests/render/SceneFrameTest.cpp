// A whole frame drawn off-screen through the camera: a bevelled text in a scene with two
// lights, a checkered background and the text's shadow on the shadow plane.
#include "font/FontList.h"
#include "imaging/PictureFile.h"
#include "material/CMaterial.h"
#include "scene/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "render/CDrawingParameters.h"
#include "mesh/CMeshObject.h"
#include "scene/CSceneObject.h"
#include "support/TestPaths.h"
#include "text/CStringObject.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

struct Frame {
    std::vector<COLORREF> pixels; // row 0 at the top
    COLORREF At(int row, int column) const { return pixels[std::size_t(row) * kWidth + std::size_t(column)]; }
};

int Brightness(COLORREF c)
{
    return platform::RedOf(c) + platform::GreenOf(c) + platform::BlueOf(c);
}

// The scene: the text at the centre, in a gold material (or, when asked, with surfaces that bind no
// material), casting half-black shadows, lit by the scene's two default lights; the camera 5 units back.
struct SceneUnderCamera {
    CMaterial gold; // outlives the scene that binds it
    CSceneObject scene;
    CCameraObject camera;
    CStringObject* text = new CStringObject;
    bool fast = false; // fast rendering instead of rendering
    bool handOver = true; // the background handed to the renderer before the rest is sent

    bool Build(bool goldText = true)
    {
        CreateFontList(0, nullptr);
        const POSITION face = GetFontDataList()->FindName("Liberation Serif");
        if (!face)
            return false;
        text->SetFontData(GetFontDataList()->GetAt(face));
        text->SetName("Korvane");
        text->SetSize(CVector(1.0, 1.0, 0.3));
        text->SetCornerDepth(0.04f);
        text->SetShadowObject();
        if (text->ConstructObjectGeometry(nullptr) != 1)
            return false;
        CGLColor colours;
        colours.SetAmbientColor(CColor(0.3f, 0.2f, 0.05f, 0.0f, 0.0f));
        colours.SetDiffuseColor(CColor(0.8f, 0.6f, 0.15f, 0.0f, 0.0f));
        colours.SetSpecularColor(CColor(0.9f, 0.9f, 0.8f, 0.0f, 0.0f));
        gold.SetName("Gold");
        gold.SetGLColor(colours);
        if (goldText)
            for (int surface = 0; surface < 3; ++surface) // faces, corners, walls
                text->SetSurfaceIndexMaterial(surface, &gold);
        scene.AddChild(text);
        scene.SetCheckeredBackground();
        // Shadows half-black: the default shadow grey equals the lighter cells of the
        // checkered board, so it would only show on the black ones, as a lighter shape.
        CColor shadow = scene.GetShadowColor();
        shadow.SetColor(0.0f, 0.0f, 0.0f, shadow.GetAlpha());
        scene.SetShadowColor(shadow);
        camera.AttachScene(&scene);
        camera.SetScaledSize(kWidth, kHeight);
        return true;
    }

    // One frame through a memory surface of the picture's size; saved when `png` names a file.
    Frame Render(bool shadows, bool withText, const char* png = nullptr)
    {
        text->ClearDeleted();
        if (!withText)
            text->SetDeleted();
        CGLMemoryDIB dib;
        Frame frame;
        if (!dib.Create(camera.GetProjection(), 24, 1))
            return frame;
        CDrawingParameters parameters;
        std::uint32_t flags = camera.GetStandardDrawingFlags();
        if (!shadows)
            flags &= ~std::uint32_t(CDrawingParameters::ShowShadows);
        if (fast)
            flags = (flags & ~std::uint32_t(CDrawingParameters::ModeMask)) | CDrawingParameters::FastRender;
        parameters.SetFlags(flags);
        parameters.SetColorResolution(24);
        dib.PrepareNextBand(0, 0, &parameters);
        parameters.SetHandOverBackground(handOver);
        if (camera.Draw(&parameters) != 1)
            return frame;
        dib.GetRenderingDIBBits();
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column)
                frame.pixels.push_back(dib.GetRenderingPixel(row, column));
        if (png)
            platform::SavePicture(test::OutputPath(png), *dib.GetRenderingDIBInfo(), platform::PictureFormat::Png, 0,
                platform::kDefaultQuality);
        return frame;
    }

    // One frame drawn once per view offset (in pixels), each pass accumulated with its
    // weight (equal weights when none are given) and the sum returned into the picture:
    // through OpenGL's accumulation buffer, or the surface's own kept in memory. A weight
    // list of more than one entry per pass multiplies the sum by the first before
    // adding the pass with the second, as motion blur does.
    enum class Accumulation { OpenGL, InMemory };
    Frame RenderAccumulated(const std::vector<std::pair<double, double>>& offsets,
                            Accumulation way = Accumulation::OpenGL, float decay = 0.0f)
    {
        text->ClearDeleted();
        CGLMemoryDIB dib;
        Frame frame;
        if (!dib.Create(camera.GetProjection(), 24, 1))
            return frame;
        const auto accumulate = [&](GLenum operation, float value) {
            if (way == Accumulation::OpenGL)
                glAccum(operation, value);
            else
                EXPECT_EQ(dib.AccumulateBand(operation, value), 1);
        };
        const float weight = 1.0f / float(offsets.size());
        for (std::size_t pass = 0; pass < offsets.size(); ++pass) {
            CDrawingParameters parameters;
            parameters.SetFlags(camera.GetStandardDrawingFlags());
            parameters.SetColorResolution(24);
            dib.PrepareNextBand(0, 0, &parameters);
            parameters.SetHandOverBackground(handOver);
            CProjection jittered = dib.GetProjection();
            jittered.SetViewOffset(offsets[pass].first, offsets[pass].second);
            parameters.SetProjection(&jittered);
            if (camera.Draw(&parameters) != 1)
                return frame;
            // A caller may flush where it likes; the returned sum must still be read back.
            glFlush();
            if (decay > 0.0f) {
                if (pass == 0)
                    accumulate(GL_LOAD, 1.0f);
                accumulate(GL_MULT, 1.0f - decay);
                accumulate(GL_ACCUM, decay);
            } else {
                accumulate(pass == 0 ? GL_LOAD : GL_ACCUM, weight);
            }
        }
        accumulate(GL_RETURN, 1.0f);
        for (int row = 0; row < kHeight; ++row)
            for (int column = 0; column < kWidth; ++column)
                frame.pixels.push_back(dib.GetRenderingPixel(row, column));
        return frame;
    }
};

} // namespace

TEST(SceneFrame, LitTextOverACheckeredBackgroundWithItsShadow)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build());
    const Frame full = view.Render(true, true, "scene-frame.png");
    const Frame unshadowed = view.Render(false, true);
    const Frame background = view.Render(false, false);
    ASSERT_EQ(full.pixels.size(), std::size_t(kWidth * kHeight));
    ASSERT_EQ(unshadowed.pixels.size(), full.pixels.size());
    ASSERT_EQ(background.pixels.size(), full.pixels.size());

    // The background alone is the checkered pattern: a 2 x 2 board of two colours over
    // the whole picture, each quarter one colour, neighbours different, diagonals equal.
    std::vector<COLORREF> colours;
    for (COLORREF c : background.pixels)
        if (std::find(colours.begin(), colours.end(), c) == colours.end())
            colours.push_back(c);
    ASSERT_EQ(colours.size(), 2u);
    COLORREF quarterColour[4];
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int row0 = (quarter / 2) * kHeight / 2;
        const int column0 = (quarter % 2) * kWidth / 2;
        quarterColour[quarter] = background.At(row0, column0);
        int others = 0;
        for (int row = row0; row < row0 + kHeight / 2; ++row)
            for (int column = column0; column < column0 + kWidth / 2; ++column)
                others += background.At(row, column) != quarterColour[quarter];
        EXPECT_EQ(others, 0) << quarter;
    }
    EXPECT_NE(quarterColour[0], quarterColour[1]);
    EXPECT_EQ(quarterColour[0], quarterColour[3]);
    EXPECT_EQ(quarterColour[1], quarterColour[2]);

    // Text pixels: where the text changes the background. They are lit in many shades
    // (faces, bevels and walls turn differently to the two lights) and are neither of
    // the background's colours, but for the odd shade that meets one by chance.
    int textPixels = 0;
    int matchingBackground = 0;
    int lowest = 765, highest = 0;
    for (std::size_t i = 0; i < full.pixels.size(); ++i) {
        if (unshadowed.pixels[i] == background.pixels[i])
            continue;
        ++textPixels;
        const COLORREF c = unshadowed.pixels[i];
        matchingBackground += c == colours[0] || c == colours[1];
        lowest = std::min(lowest, Brightness(c));
        highest = std::max(highest, Brightness(c));
    }
    EXPECT_GT(textPixels, kWidth * kHeight / 30);
    // A lit shade can meet one of the two flat background colours by chance, but only rarely.
    EXPECT_LT(matchingBackground, textPixels / 20);
    EXPECT_GT(highest - lowest, 90);

    // Shadow pixels: the background where only the shadow changes it. Each is darker
    // than the same spot of the plane unshadowed, and the shadow covers a fair area.
    int shadowPixels = 0;
    for (std::size_t i = 0; i < full.pixels.size(); ++i) {
        if (unshadowed.pixels[i] != background.pixels[i] || full.pixels[i] == unshadowed.pixels[i])
            continue;
        ++shadowPixels;
        EXPECT_LT(Brightness(full.pixels[i]), Brightness(background.pixels[i])) << i;
    }
    EXPECT_GT(shadowPixels, kWidth * kHeight / 60);
}

// A text whose surfaces bind no material draws in the material colours current when it
// is drawn. The shadow pass before it paints in the shadow colour and must leave those
// colours as it found them: the text looks the same with and without shadows.
TEST(SceneFrame, TextWithoutMaterialLooksTheSameWithShadowsAsWithout)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build(false));
    const Frame full = view.Render(true, true, "scene-frame-no-material.png");
    const Frame unshadowed = view.Render(false, true);
    const Frame background = view.Render(false, false);
    ASSERT_EQ(full.pixels.size(), std::size_t(kWidth * kHeight));
    ASSERT_EQ(unshadowed.pixels.size(), full.pixels.size());
    ASSERT_EQ(background.pixels.size(), full.pixels.size());

    int textPixels = 0;
    int changedByShadows = 0;
    int shadowPixels = 0;
    int lowest = 765, highest = 0;
    for (std::size_t i = 0; i < full.pixels.size(); ++i) {
        if (unshadowed.pixels[i] == background.pixels[i]) {
            shadowPixels += full.pixels[i] != unshadowed.pixels[i];
            continue;
        }
        ++textPixels;
        changedByShadows += full.pixels[i] != unshadowed.pixels[i];
        lowest = std::min(lowest, Brightness(unshadowed.pixels[i]));
        highest = std::max(highest, Brightness(unshadowed.pixels[i]));
    }
    EXPECT_GT(textPixels, kWidth * kHeight / 30);
    EXPECT_EQ(changedByShadows, 0);
    // The text is lit (many shades, not the flat black of the shadow colour) and its
    // shadow is still cast.
    EXPECT_GT(highest - lowest, 90);
    EXPECT_GT(shadowPixels, kWidth * kHeight / 60);
}

// Every mesh under the node sent from vertex arrays or one call per corner.
void SetDrawFromArrays(C3DObject* node, bool arrays)
{
    if (auto* mesh = dynamic_cast<CMeshObject*>(node))
        mesh->SetDrawFromArrays(arrays);
    for (POSITION p = node->GetChildren().GetHeadPosition(); p;)
        SetDrawFromArrays(node->GetChildren().GetNext(p), arrays);
}

// Rendering sends each mesh from arrays recorded once per change of the mesh, from its
// second frame on (the first after a change sends it a call per corner): the frame is
// the one the same meshes draw sent one call per corner, byte for byte, rendered and
// fast, with the shadow pass and without, the text turned so that its walls and bevels
// show.
TEST(SceneFrame, MeshesSentFromArraysDrawTheSamePixelsAsOneCallPerCorner)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build());
    view.text->Rotate(35.0, CVector(0.3, 1.0, 0.0));
    const Frame background = view.Render(false, false);
    for (const bool fast : {false, true})
        for (const bool shadows : {false, true}) {
            view.fast = fast;
            SetDrawFromArrays(view.text, false);
            const Frame corners = view.Render(shadows, true);
            SetDrawFromArrays(view.text, true);
            const Frame first = view.Render(shadows, true);
            const Frame arrays = view.Render(shadows, true);
            EXPECT_TRUE(first.pixels == corners.pixels) << "the first frame, a call per corner";
            ASSERT_EQ(corners.pixels.size(), std::size_t(kWidth * kHeight));
            ASSERT_EQ(arrays.pixels.size(), corners.pixels.size());
            ASSERT_EQ(background.pixels.size(), corners.pixels.size());
            int differ = 0, drawn = 0;
            for (std::size_t i = 0; i < corners.pixels.size(); ++i) {
                differ += corners.pixels[i] != arrays.pixels[i];
                drawn += corners.pixels[i] != background.pixels[i];
            }
            EXPECT_GT(drawn, kWidth * kHeight / 20) << "the text and its shadow cover the frame";
            EXPECT_EQ(differ, 0) << (fast ? "fast" : "rendered") << (shadows ? ", shadows" : "");
        }

    // A text built again after it was drawn is drawn as it is now, not as it was.
    view.fast = false;
    const Frame before = view.Render(true, true);
    view.text->SetName("Vane");
    ASSERT_EQ(view.text->ConstructObjectGeometry(nullptr), 1);
    view.Render(true, true);
    const Frame after = view.Render(true, true);
    SetDrawFromArrays(view.text, false);
    const Frame afterByCorners = view.Render(true, true);
    EXPECT_TRUE(after.pixels == afterByCorners.pixels);
    EXPECT_FALSE(after.pixels == before.pixels);
}

// Anti-aliasing draws the frame twice with the view moved by a quarter pixel each way and
// averages the two passes in an accumulation buffer. The picture read back must be the
// per-pixel average of the two passes drawn on their own (within the rounding of 8-bit
// channels), not the last pass alone, whether OpenGL's buffer or the surface's own in
// memory sums them; and the two sums agree byte for byte.
TEST(SceneFrame, AntialiasedFrameIsTheAverageOfItsPasses)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build());
    const std::pair<double, double> first{-0.25, -0.25}, second{0.25, 0.25};
    const Frame a = view.RenderAccumulated({first});
    const Frame b = view.RenderAccumulated({second});
    ASSERT_EQ(a.pixels.size(), std::size_t(kWidth * kHeight));
    ASSERT_EQ(b.pixels.size(), a.pixels.size());
    using Way = SceneUnderCamera::Accumulation;
    const Frame inOpenGL = view.RenderAccumulated({first, second}, Way::OpenGL);
    const Frame inMemory = view.RenderAccumulated({first, second}, Way::InMemory);
    for (const Frame* both : {&inOpenGL, &inMemory}) {
        ASSERT_EQ(both->pixels.size(), a.pixels.size());
        int passesDiffer = 0, offAverage = 0, worst = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i) {
            if (a.pixels[i] == b.pixels[i])
                continue;
            ++passesDiffer;
            const COLORREF pa = a.pixels[i], pb = b.pixels[i], p = both->pixels[i];
            const int channels[3][3] = {{platform::RedOf(pa), platform::RedOf(pb), platform::RedOf(p)},
                {platform::GreenOf(pa), platform::GreenOf(pb), platform::GreenOf(p)},
                {platform::BlueOf(pa), platform::BlueOf(pb), platform::BlueOf(p)}};
            int miss = 0;
            for (const auto& c : channels)
                miss = std::max(miss, std::abs(2 * c[2] - (c[0] + c[1])));
            worst = std::max(worst, miss);
            offAverage += miss > 2; // more than one step of 8 bits from the average
        }
        // The quarter-pixel moves change the edges of the text and its shadow.
        EXPECT_GT(passesDiffer, 500);
        EXPECT_EQ(offAverage, 0) << "worst twice-difference " << worst << " of " << passesDiffer << " edge pixels";
    }
    EXPECT_TRUE(inMemory.pixels == inOpenGL.pixels);
}

// Motion blur keeps a decaying sum: load the first frame, then for each frame multiply
// the sum by 1 - k and add the frame times k. The sum kept in memory returns the same
// bytes as OpenGL's accumulation buffer.
TEST(SceneFrame, MotionBlurSumInMemoryEqualsOpenGLs)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build());
    using Way = SceneUnderCamera::Accumulation;
    const std::vector<std::pair<double, double>> frames{{0.0, 0.0}, {3.0, 1.0}, {6.0, 2.0}};
    for (const float decay : {0.5f, 0.3f, 0.0104f}) {
        const Frame inOpenGL = view.RenderAccumulated(frames, Way::OpenGL, decay);
        const Frame inMemory = view.RenderAccumulated(frames, Way::InMemory, decay);
        ASSERT_EQ(inOpenGL.pixels.size(), std::size_t(kWidth * kHeight));
        int differ = 0;
        for (std::size_t i = 0; i < inOpenGL.pixels.size(); ++i)
            differ += inOpenGL.pixels[i] != inMemory.pixels[i];
        EXPECT_EQ(differ, 0) << decay;
    }
}

// An off-screen frame hands its background to the renderer as soon as it is drawn, so
// that the renderer fills it while the shadows and the text are sent. The frame is the
// one sent whole before the renderer starts on it, byte for byte: one pass rendered and
// fast, with the shadow pass and without, and anti-aliased from two passes.
TEST(SceneFrame, BackgroundHandedOverEarlyDrawsTheFrameSentWhole)
{
    SceneUnderCamera view;
    ASSERT_TRUE(view.Build());
    view.text->Rotate(35.0, CVector(0.3, 1.0, 0.0));
    {
        // The off-screen contexts can hand drawing over at all, and doing so leaves no
        // error behind for whoever asks OpenGL next.
        CGLMemoryDIB dib;
        ASSERT_TRUE(dib.Create(view.camera.GetProjection(), 24, 1));
        dib.PrepareNextBand(0, 0, nullptr);
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
        EXPECT_TRUE(platform::OffscreenContext::HandOverDrawing());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    const Frame background = view.Render(false, false);
    const auto both = [&](auto render) {
        view.handOver = false;
        const Frame whole = render();
        view.handOver = true;
        return std::make_pair(whole, render());
    };
    const auto expectSame = [&](const std::pair<Frame, Frame>& frames, const char* what) {
        ASSERT_EQ(frames.first.pixels.size(), std::size_t(kWidth * kHeight)) << what;
        ASSERT_EQ(frames.second.pixels.size(), frames.first.pixels.size()) << what;
        int differ = 0, drawn = 0;
        for (std::size_t i = 0; i < frames.first.pixels.size(); ++i) {
            differ += frames.first.pixels[i] != frames.second.pixels[i];
            drawn += frames.first.pixels[i] != background.pixels[i];
        }
        EXPECT_GT(drawn, kWidth * kHeight / 20) << what << ": the text covers the frame";
        EXPECT_EQ(differ, 0) << what;
    };
    for (const bool fast : {false, true})
        for (const bool shadows : {false, true}) {
            view.fast = fast;
            expectSame(both([&] { return view.Render(shadows, true); }),
                       fast ? (shadows ? "fast, shadows" : "fast") : (shadows ? "rendered, shadows" : "rendered"));
        }
    view.fast = false;
    using Way = SceneUnderCamera::Accumulation;
    expectSame(both([&] { return view.RenderAccumulated({{-0.25, -0.25}, {0.25, 0.25}}, Way::InMemory); }),
               "anti-aliased");
}
