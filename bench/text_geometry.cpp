// The speed of the main road, each figure a ratio of two kinds of work alternated in one
// process, so that the load of the machine falls on both sides alike:
//
//   CoreRoad            "Korvane 3D Text 2026" in DejaVu Sans, square corners, smoothness 5:
//                       outline read from the open face, flattened, tessellated and extruded
//                       into a hashed mesh, against FTGL's FTExtrudeFont building the same
//                       glyphs with every OpenGL call dropped; time per triangle.
//   StringFirstBuild    the same text through CStringObject::ConstructObjectGeometry on one
//   StringRebuild       thread, with no glyph kept before (first build) or with the glyphs of
//                       the last build kept (rebuild), against the same FTGL build.
//   Smoothness          the core road at smoothness 24 against smoothness 5: the time ratio
//                       beside the triangle ratio.
//   UnionCheck          the core road over a pangram in DejaVu Sans (no glyph of it has
//                       overlapping contours), square and bevelled, with the union of
//                       overlapping contours that characters make against the same without.
//   UnionOfOverlaps     the same for glyphs of the variable Inter whose contours overlap.
//   Frame               one 1920 x 1080 off-screen frame of a bevelled 20-character text with
//                       shadows, anti-aliased with two passes averaged in the surface's
//                       accumulation buffer, and one frame of one pass, against an empty
//                       frame (clear and read-back) of the same surface: medians of the wall
//                       clock, and sums of the process's processor clock (its renderer
//                       threads included), with the load; the renderer draws on one
//                       thread (LP_NUM_THREADS=1 unless the caller sets it).
//   FrameShares         the one-pass frame's parts (our solid background with nothing on
//                       it, the checkered background's grey cells, the lit text, its
//                       shadows), each as a share of the empty frame, at full size and at a
//                       tenth of it, where what remains of a part is its geometry's work;
//                       and each part's processor time on the calling thread (calls,
//                       geometry, read-back) and on the renderer's thread (tiles, pixels).
//   BackgroundHandOver  the one-pass and the anti-aliased frame, whose background the
//                       renderer fills while the shadows and the text are sent, against
//                       the same frames sent whole before the renderer starts on them, with
//                       the renderer thread's processor time of each.
//   BandedPictureMemory the peak resident memory of a process that renders a 16000 x 16000
//                       24-bit picture in bands, measured with /usr/bin/time -v, less the
//                       picture's own bytes.
//
// FTGL's glyphs keep their geometry in vectorisers and draw it through OpenGL at each
// Render; the OpenGL entry points FTGL calls are defined here and, while FTGL builds,
// return at once (a display list compile is no geometry), else pass on to Mesa.
#include "Alternation.h"
#include "font/FontList.h"
#include "glyph/CGlyph.h"
#include "glyph/GlyphCache.h"
#include "scene/CCameraObject.h"
#include "render/CGLMemoryDIB.h"
#include "render/CDrawingParameters.h"
#include "scene/CSceneObject.h"
#include "text/CStringObject.h"
#include "text/CharacterGeometry.h"

#include <FTGL/ftgl.h>
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

bool g_dropGl = false;

// The next definition of an OpenGL entry point after this program's own.
template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The OpenGL calls FTGL's extruded glyphs make.
#define KV_PASS_ON(name, parameters, arguments)                                                  \
    extern "C" void name parameters                                                             \
    {                                                                                           \
        if (g_dropGl)                                                                           \
            return;                                                                             \
        static const auto next = Next<void(*) parameters>(#name);                               \
        next arguments;                                                                         \
    }
KV_PASS_ON(glBegin, (GLenum mode), (mode))
KV_PASS_ON(glEnd, (), ())
KV_PASS_ON(glVertex3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
KV_PASS_ON(glVertex2f, (GLfloat x, GLfloat y), (x, y))
KV_PASS_ON(glNormal3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
KV_PASS_ON(glNormal3dv, (const GLdouble* v), (v))
KV_PASS_ON(glNormal3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
KV_PASS_ON(glTexCoord2f, (GLfloat s, GLfloat t), (s, t))
KV_PASS_ON(glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
KV_PASS_ON(glPushAttrib, (GLbitfield mask), (mask))
KV_PASS_ON(glPopAttrib, (), ())
#undef KV_PASS_ON

namespace {

using alternation::Alternate;
using alternation::Clock;
using alternation::Pair;
using alternation::Report;
using alternation::Seconds;
using alternation::ProcessSeconds;
using alternation::ThreadSeconds;

const char kText[] = "Korvane 3D Text 2026";
const char kPangram[] = "Korvane 3D Text 2026 The quick brown fox jumps over the lazy dog";
constexpr float kDepth = 0.2f;       // object units per EM
constexpr float kCornerDepth = 0.03f;
constexpr unsigned kFtglSize = 100;  // FTGL works in pixels: an EM of 100


const CFontData* DejaVuSans()
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName("DejaVu Sans");
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

// Our road for a run of characters: every character's outline read from the open face,
// parsed, flattened, tessellated, its overlapping contours united when `unite` (as
// characters do) and extruded into a mesh of its own; the triangles made.
std::size_t BuildGlyphs(const platform::Font& font, float em, const std::u32string& codes, int cornerStyle,
                        int smoothness, bool unite)
{
    ExtrusionData data;
    data.SetSize(CSVector(1.0f, 1.0f, kDepth));
    data.SetCornerDepth(cornerStyle == CharacterGeometry::Square ? 0.0f : kCornerDepth);
    data.CalculateHeights();
    std::size_t triangles = 0;
    std::vector<unsigned char> buffer;
    for (const char32_t code : codes) {
        platform::GLYPHMETRICS metrics{};
        const DWORD size = font.GetGlyphOutline(code, &metrics, 0, nullptr);
        buffer.resize(size);
        if (size)
            font.GetGlyphOutline(code, &metrics, size, buffer.data());
        TTGlyph parsed;
        parsed.FromGlyphOutline(buffer.data(), size, static_cast<unsigned char>(smoothness));
        CGlyph glyph(size, metrics);
        glyph.ConstructGlyph(parsed, em);
        if (unite)
            glyph.UniteOverlappingContours();
        CSVectorArray vertices, normals;
        CMeshTriangleArray mesh;
        vertices.CreateHashTable();
        normals.CreateHashTable();
        CharacterGeometry geometry(vertices, normals, mesh, cornerStyle, CharacterGeometry::BothFaces, em);
        geometry.Construct(&glyph, data);
        benchmark::DoNotOptimize(mesh.GetData());
        triangles += std::size_t(mesh.GetSize());
    }
    return triangles;
}

std::u32string Codes(const char* text)
{
    std::u32string codes;
    for (const char* c = text; *c; ++c)
        codes += char32_t(static_cast<unsigned char>(*c));
    return codes;
}

// The road for the benchmark's text.
std::size_t BuildString(const platform::Font& font, float em, int cornerStyle, int smoothness)
{
    return BuildGlyphs(font, em, Codes(kText), cornerStyle, smoothness, true);
}

// A current OSMesa context for FTGL's triangle count.
class OsMesaContext {
public:
    OsMesaContext() : m_buffer(64 * 64 * 4)
    {
        m_context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
        if (m_context)
            OSMesaMakeCurrent(m_context, m_buffer.data(), GL_UNSIGNED_BYTE, 64, 64);
    }
    ~OsMesaContext()
    {
        if (m_context)
            OSMesaDestroyContext(m_context);
    }
    explicit operator bool() const { return m_context != nullptr; }

private:
    OSMesaContext m_context = nullptr;
    std::vector<unsigned char> m_buffer;
};

// The triangles FTGL draws for the text, counted through OpenGL's feedback mode with a
// view that holds the whole text and no culling.
std::size_t FeedbackTriangles(FTFont& font)
{
    std::vector<GLfloat> buffer(1 << 22);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1000.0, 3000.0, -1000.0, 1000.0, -1000.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    font.Render(kText);
    const GLint size = glRenderMode(GL_RENDER);
    std::size_t triangles = 0;
    for (GLint i = 0; i < size;) {
        const GLint token = GLint(buffer[std::size_t(i++)]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint corners = GLint(buffer[std::size_t(i++)]);
            triangles += std::size_t(corners - 2);
            i += 3 * corners;
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            i += 3;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else {
            break;
        }
    }
    return triangles;
}

// FTGL's extruded font of the face, square; its glyphs are made again at each Build.
class Ftgl {
public:
    explicit Ftgl(const std::string& file) : m_font(file.c_str())
    {
        m_font.FaceSize(kFtglSize);
        m_font.Depth(kDepth * kFtglSize);
        m_font.UseDisplayList(false);
        OsMesaContext context;
        if (context)
            m_triangles = FeedbackTriangles(m_font);
    }
    bool Ready() const { return !m_font.Error() && m_triangles > 0; }
    std::size_t Triangles() const { return m_triangles; }

    // Makes every glyph of the text again (a new face size drops the kept glyphs) and
    // runs FTGL's drawing with OpenGL dropped.
    void Build()
    {
        g_dropGl = true;
        m_font.FaceSize(kFtglSize);
        m_font.Render(kText);
        g_dropGl = false;
    }

private:
    FTExtrudeFont m_font;
    std::size_t m_triangles = 0;
};

// The face of the road and FTGL's font of the same file; false (with the state skipped)
// when either cannot be opened.
struct Faces {
    const CFontData* face = DejaVuSans();
    std::unique_ptr<platform::Font> font = face ? face->CreateConstructionFont() : nullptr;
    std::unique_ptr<Ftgl> ftgl;

    bool Open(benchmark::State& state, bool withFtgl)
    {
        if (!font) {
            state.SkipWithError("DejaVu Sans not installed");
            return false;
        }
        if (withFtgl)
            ftgl = std::make_unique<Ftgl>(font->FaceFile());
        if (withFtgl && !ftgl->Ready()) {
            state.SkipWithError("FTGL cannot open the face");
            return false;
        }
        return true;
    }
    float Em() const { return float(face->GetEMSquare()); }
};

// ---- Text geometry against FTGL ----

void CoreRoad(benchmark::State& state)
{
    Faces faces;
    if (!faces.Open(state, true))
        return;
    const platform::Font& font = *faces.font;
    const float em = faces.Em();
    const std::size_t triangles = BuildString(font, em, CharacterGeometry::Square, 5);
    const Pair seconds = Alternate(
        state, [] {}, [&] { BuildString(font, em, CharacterGeometry::Square, 5); }, [&] { faces.ftgl->Build(); });
    state.counters["ours_triangles"] = double(triangles);
    state.counters["peer_triangles"] = double(faces.ftgl->Triangles());
    // Time per triangle: ours per triangle over FTGL's per triangle.
    Report(state, seconds, double(faces.ftgl->Triangles()) / double(triangles));
}

CStringObject* MakeString(const CFontData* face, int cornerStyle, unsigned smoothness)
{
    auto* text = new CStringObject;
    text->SetConstructionThreads(1);
    text->SetFontData(const_cast<CFontData*>(face));
    text->SetCornerStyle(cornerStyle);
    text->SetCornerDepth(cornerStyle == CTextObject::SquareCorners ? 0.0f : kCornerDepth);
    text->SetCurveSmoothness(smoothness);
    text->SetSize(CVector(1.0, 1.0, kDepth));
    text->SetName(kText);
    return text;
}

std::size_t StringTriangles(CStringObject& text)
{
    std::size_t triangles = 0;
    for (POSITION p = text.GetChildren().GetHeadPosition(); p;)
        triangles += std::size_t(static_cast<CMeshObject*>(text.GetChildren().GetNext(p))->GetTriangles().GetSize());
    return triangles;
}

// The string node built by the program's own call on one thread: with no glyph kept
// (first build) or with the last build's glyphs kept (rebuild).
void StringBuild(benchmark::State& state, bool rebuild)
{
    Faces faces;
    if (!faces.Open(state, true))
        return;
    std::unique_ptr<CStringObject> text(MakeString(faces.face, CTextObject::SquareCorners, 5));
    text->ConstructObjectGeometry(nullptr);
    const std::size_t triangles = StringTriangles(*text);
    const Pair seconds = Alternate(
        state,
        [&] {
            if (!rebuild)
                GetFontDataList()->GetGlyphCache().Clear();
            text->SetGeometryInvalid();
        },
        [&] { text->ConstructObjectGeometry(nullptr); }, [&] { faces.ftgl->Build(); });
    state.counters["ours_triangles"] = double(triangles);
    state.counters["peer_triangles"] = double(faces.ftgl->Triangles());
    Report(state, seconds, double(faces.ftgl->Triangles()) / double(triangles));
}

// The core road at smoothness 24 against smoothness 5: the time ratio and, as
// `triangle_ratio`, how many more triangles it makes.
void Smoothness(benchmark::State& state)
{
    Faces faces;
    if (!faces.Open(state, false))
        return;
    const platform::Font& font = *faces.font;
    const float em = faces.Em();
    const std::size_t fine = BuildString(font, em, CharacterGeometry::Square, 24);
    const std::size_t coarse = BuildString(font, em, CharacterGeometry::Square, 5);
    const Pair seconds = Alternate(
        state, [] {}, [&] { BuildString(font, em, CharacterGeometry::Square, 24); },
        [&] { BuildString(font, em, CharacterGeometry::Square, 5); });
    state.counters["triangle_ratio"] = double(fine) / double(coarse);
    Report(state, seconds, 1.0);
}

// ---- Uniting overlapping contours ----

// The road with the union of overlapping contours against the road without it, in a
// face and corner style; "ratio" is with / without.
void UnionAgainstNone(benchmark::State& state, const char* faceName, const std::u32string& codes, int cornerStyle)
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName(faceName);
    const CFontData* face = position ? GetFontDataList()->GetAt(position) : nullptr;
    const std::unique_ptr<platform::Font> font = face ? face->CreateConstructionFont() : nullptr;
    if (!font) {
        state.SkipWithError("face not installed");
        return;
    }
    const float em = float(face->GetEMSquare());
    const Pair seconds = Alternate(
        state, [] {}, [&] { BuildGlyphs(*font, em, codes, cornerStyle, 5, true); },
        [&] { BuildGlyphs(*font, em, codes, cornerStyle, 5, false); });
    Report(state, seconds, 1.0);
}

// Glyphs without overlapping contours: what the check costs.
void UnionCheck(benchmark::State& state, int cornerStyle)
{
    UnionAgainstNone(state, "DejaVu Sans", Codes(kPangram), cornerStyle);
}

// Glyphs of the variable Inter whose contours overlap: what the union costs where it acts.
void UnionOfOverlaps(benchmark::State& state)
{
    UnionAgainstNone(state, "Inter", U"A#&4ekt\u00BE\u00C6\u00D8\u00E6\u00F0\u0142\u01FD",
                     CharacterGeometry::Bevel);
}

// ---- Frames against the empty frame ----

constexpr int kFrameWidth = 1920;
constexpr int kFrameHeight = 1080;
// A quarter pixel either way along the diagonal: the two samples of 2x anti-aliasing.
constexpr double kJitter[2][2] = {{-0.25, -0.25}, {0.25, 0.25}};

// A bevelled 20-character text casting its shadow, the scene's two default lights and a
// checkered background, framed by the camera at the picture's size.
struct Stage {
    CSceneObject scene;
    CCameraObject camera;

    bool Build(int width, int height)
    {
        const CFontData* face = DejaVuSans();
        if (!face)
            return false;
        CStringObject* text = MakeString(face, CTextObject::BevelCorners, 5);
        text->SetShadowObject();
        if (text->ConstructObjectGeometry(nullptr) != 1) {
            delete text;
            return false;
        }
        scene.AddChild(text);
        scene.SetCheckeredBackground();
        camera.AttachScene(&scene);
        camera.SetScaledSize(width, height);
        camera.ZoomExtents(0.0);
        return true;
    }

    // Drawing flags the frame leaves out of the camera's standard ones.
    std::uint32_t leftOut = 0;
    // False sends the whole frame before the renderer starts on it, as before the
    // background was handed over early.
    bool handOver = true;

    // Draws the band the surface was prepared for, in `passes` jittered passes averaged
    // in the surface's accumulation buffer (one pass draws straight).
    bool DrawBand(CGLMemoryDIB& dib, double row, double column, int passes)
    {
        for (int pass = 0; pass < passes; ++pass) {
            CDrawingParameters parameters;
            parameters.SetFlags((camera.GetStandardDrawingFlags() & ~leftOut) | CDrawingParameters::NoTerminate);
            parameters.SetColorResolution(24);
            dib.PrepareNextBand(row, column, &parameters);
            parameters.SetHandOverBackground(handOver);
            CProjection jittered = dib.GetProjection();
            if (passes > 1) {
                jittered.SetViewOffset(jittered.GetViewXOffset() + kJitter[pass][0],
                                       jittered.GetViewYOffset() + kJitter[pass][1]);
                parameters.SetProjection(&jittered);
            }
            if (camera.Draw(&parameters) != 1)
                return false;
            if (passes > 1 && !dib.AccumulateBand(pass == 0 ? GL_LOAD : GL_ACCUM, 1.0f / float(passes)))
                return false;
        }
        return passes == 1 || dib.AccumulateBand(GL_RETURN, 1.0f);
    }
};

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Each side's times an iteration, on the wall clock and on the process's processor
// clock (the renderer's own threads included, not the time a loaded machine keeps
// them waiting), the latter split into the calling thread's part (the calls, the
// geometry the renderer takes in and sorts into tiles, the read-back) and the
// renderer thread's (the tiles' pixels).
struct FrameSide {
    std::vector<double> wall, cpu, calling;
    template <class Work>
    double Time(Work work)
    {
        const double cpu0 = ProcessSeconds();
        const double calling0 = ThreadSeconds();
        const auto start = Clock::now();
        work();
        const double seconds = Seconds(start);
        wall.push_back(seconds);
        calling.push_back(ThreadSeconds() - calling0);
        cpu.push_back(ProcessSeconds() - cpu0);
        return seconds;
    }
    double Median() const { return MedianOf(wall); }
    double Cpu() const { return std::accumulate(cpu.begin(), cpu.end(), 0.0); }
    double CallingMedian() const { return MedianOf(calling); }
    double RendererMedian() const
    {
        std::vector<double> renderer(cpu.size());
        for (std::size_t i = 0; i < cpu.size(); ++i)
            renderer[i] = cpu[i] - calling[i];
        return MedianOf(renderer);
    }
};

// The floor: the surface cleared and read back, nothing drawn.
void EmptyFrame(CGLMemoryDIB& dib)
{
    dib.PrepareNextBand(0, 0, nullptr);
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
}

void Frame(benchmark::State& state)
{
    Stage stage;
    CGLMemoryDIB dib;
    if (!stage.Build(kFrameWidth, kFrameHeight) || !dib.Create(stage.camera.GetProjection(), 24, 1) ||
        dib.GetBandingRows() != 1.0 || dib.GetBandingColumns() != 1.0) {
        state.SkipWithError("no off-screen surface or scene");
        return;
    }
    // One untimed round first: the renderer compiles its shaders on the first frames.
    if (!stage.DrawBand(dib, 0, 0, 2) || !stage.DrawBand(dib, 0, 0, 1)) {
        state.SkipWithError("the frame was not drawn");
        return;
    }
    FrameSide empty, antialiased, single;
    for (auto _ : state) {
        double seconds = empty.Time([&] { EmptyFrame(dib); });
        seconds += antialiased.Time([&] {
            stage.DrawBand(dib, 0, 0, 2);
            benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
        });
        seconds += single.Time([&] {
            stage.DrawBand(dib, 0, 0, 1);
            benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
        });
        state.SetIterationTime(seconds);
    }
    // Medians of the wall clock, so that a frame held up by the machine's load now and
    // then does not move the ratio; the processor clock as sums.
    state.counters["empty_ms"] = 1e3 * empty.Median();
    state.counters["antialiased_ms"] = 1e3 * antialiased.Median();
    state.counters["one_pass_ms"] = 1e3 * single.Median();
    state.counters["antialiased_ratio"] = antialiased.Median() / empty.Median();
    state.counters["one_pass_ratio"] = single.Median() / empty.Median();
    state.counters["antialiased_cpu_ratio"] = antialiased.Cpu() / empty.Cpu();
    state.counters["one_pass_cpu_ratio"] = single.Cpu() / empty.Cpu();
    state.counters["load"] = alternation::LoadAverage();
}

// The one-pass frame taken apart, each part as a share of the empty frame, alternated in
// one loop: our own path's frame with a solid background and nothing on it, what the
// two grey cells of the checkered background add to it, what the lit text adds, and
// what its shadows add. At a tenth of the size a part's pixel work is a hundredth, so
// what remains of it there is the work of its geometry.
void FrameShares(benchmark::State& state)
{
    const int divisor = int(state.range(0));
    Stage stage;
    CGLMemoryDIB dib;
    if (!stage.Build(kFrameWidth / divisor, kFrameHeight / divisor) ||
        !dib.Create(stage.camera.GetProjection(), 24, 1) || !stage.DrawBand(dib, 0, 0, 1)) {
        state.SkipWithError("no off-screen surface or scene");
        return;
    }
    constexpr std::uint32_t kNoShadows = CDrawingParameters::ShowShadows;
    constexpr std::uint32_t kNothing = CDrawingParameters::ShowShadows | CDrawingParameters::ShowChildren;
    FrameSide empty, frame, background, cells, text, shadows;
    const auto draw = [&](FrameSide& side, bool checkered, std::uint32_t left) {
        if (checkered)
            stage.scene.SetCheckeredBackground();
        else
            stage.scene.ClearCheckeredBackground();
        stage.leftOut = left;
        return side.Time([&] {
            stage.DrawBand(dib, 0, 0, 1);
            benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
        });
    };
    for (auto _ : state) {
        double seconds = empty.Time([&] { EmptyFrame(dib); });
        seconds += draw(frame, true, 0);
        seconds += draw(background, false, kNothing);
        seconds += draw(cells, true, kNothing);
        seconds += draw(text, false, kNoShadows);
        seconds += draw(shadows, false, 0);
        state.SetIterationTime(seconds);
    }
    stage.scene.SetCheckeredBackground();
    stage.leftOut = 0;
    const double floor = empty.Median();
    state.counters["empty_ms"] = 1e3 * floor;
    state.counters["frame"] = frame.Median() / floor;
    state.counters["solid_background"] = background.Median() / floor;
    state.counters["grey_cells"] = (cells.Median() - background.Median()) / floor;
    state.counters["lit_text"] = (text.Median() - background.Median()) / floor;
    state.counters["shadows"] = (shadows.Median() - text.Median()) / floor;
    // Each part's processor time on the calling thread and on the renderer's, in
    // milliseconds: the whole empty and solid frames, the others as what they add.
    const auto split = [&](const char* name, const FrameSide& side, const FrameSide* under) {
        const std::string part = name;
        state.counters[part + "_calling_ms"] =
            1e3 * (side.CallingMedian() - (under ? under->CallingMedian() : 0.0));
        state.counters[part + "_renderer_ms"] =
            1e3 * (side.RendererMedian() - (under ? under->RendererMedian() : 0.0));
    };
    split("empty", empty, nullptr);
    split("solid_background", background, nullptr);
    split("grey_cells", cells, &background);
    split("lit_text", text, &background);
    split("shadows", shadows, &text);
    state.counters["load"] = alternation::LoadAverage();
}

// The frame whose background the renderer fills while the rest is sent, against the same
// frame sent whole before the renderer starts on it, one pass and anti-aliased,
// alternated in one loop; the renderer's processor time of each beside it.
void BackgroundHandOver(benchmark::State& state)
{
    Stage stage;
    CGLMemoryDIB dib;
    if (!stage.Build(kFrameWidth, kFrameHeight) || !dib.Create(stage.camera.GetProjection(), 24, 1) ||
        !stage.DrawBand(dib, 0, 0, 2) || !stage.DrawBand(dib, 0, 0, 1)) {
        state.SkipWithError("no off-screen surface or scene");
        return;
    }
    FrameSide sides[2][2]; // [handed over][anti-aliased]
    for (auto _ : state) {
        double seconds = 0.0;
        for (int antialiased = 0; antialiased < 2; ++antialiased)
            for (int handOver = 1; handOver >= 0; --handOver) {
                stage.handOver = handOver != 0;
                seconds += sides[handOver][antialiased].Time([&] {
                    stage.DrawBand(dib, 0, 0, antialiased ? 2 : 1);
                    benchmark::DoNotOptimize(dib.GetRenderingDIBBits());
                });
            }
        state.SetIterationTime(seconds);
    }
    stage.handOver = true;
    const char* const names[2] = {"one_pass", "antialiased"};
    for (int antialiased = 0; antialiased < 2; ++antialiased) {
        const std::string name = names[antialiased];
        const FrameSide& ours = sides[1][antialiased];
        const FrameSide& whole = sides[0][antialiased];
        state.counters[name + "_ms"] = 1e3 * ours.Median();
        state.counters[name + "_whole_ms"] = 1e3 * whole.Median();
        state.counters[name + "_ratio"] = ours.Median() / whole.Median();
        state.counters[name + "_renderer_ms"] = 1e3 * ours.RendererMedian();
        state.counters[name + "_whole_renderer_ms"] = 1e3 * whole.RendererMedian();
    }
    state.counters["load"] = alternation::LoadAverage();
}

// ---- Peak memory of a banded picture ----

constexpr int kPictureSide = 16000;
std::string g_self;

// Renders the picture in bands, anti-aliased, into a 24-bit picture of its own: what the
// child process measured by /usr/bin/time does.
int RenderBandedPicture(int side)
{
    Stage stage;
    CGLMemoryDIB dib;
    if (side <= 0 || !stage.Build(side, side) || !dib.Create(stage.camera.GetProjection(), 24, 0))
        return 1;
    platform::Bitmap picture;
    if (!picture.Create(side, side, 24))
        return 1;
    std::memset(picture.Bits(), 0, picture.Stride() * std::size_t(side));
    platform::MemoryDC target;
    target.SelectBitmap(&picture);
    for (double row = 0; row < dib.GetBandingRows(); ++row)
        for (double column = 0; column < dib.GetBandingColumns(); ++column)
            if (!stage.DrawBand(dib, row, column, 2) || !dib.CopyBand(&target, 0, 0, row, column))
                return 1;
    return 0;
}

// The peak resident memory of a child process rendering a picture of the side, in MiB;
// negative when it could not be measured.
double PeakMiB(int side)
{
    const std::string command =
        "/usr/bin/time -v '" + g_self + "' --render-banded-picture " + std::to_string(side) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1.0;
    char line[512];
    long kilobytes = -1;
    int status = -1;
    const char* const peakLabel = "Maximum resident set size (kbytes):";
    const char* const statusLabel = "Exit status:";
    while (std::fgets(line, sizeof line, pipe)) {
        if (const char* at = std::strstr(line, peakLabel))
            kilobytes = std::atol(at + std::strlen(peakLabel));
        if (const char* at = std::strstr(line, statusLabel))
            status = std::atoi(at + std::strlen(statusLabel));
    }
    pclose(pipe);
    return kilobytes < 0 || status != 0 ? -1.0 : double(kilobytes) / 1024.0;
}

// The 16000 x 16000 picture beside a picture of 256 x 256, whose peak is what the process
// holds before any picture of size (the libraries, the renderer, the scene).
void BandedPictureMemory(benchmark::State& state)
{
    const double pictureMiB = double(platform::DibStride(kPictureSide, 24)) * kPictureSide / (1 << 20);
    double peak = 0.0, small = 0.0;
    for (auto _ : state) {
        peak = PeakMiB(kPictureSide);
        small = PeakMiB(256);
        if (peak < 0.0 || small < 0.0) {
            state.SkipWithError("the banded picture was not rendered");
            return;
        }
    }
    state.counters["peak_MiB"] = peak;
    state.counters["picture_MiB"] = pictureMiB;
    state.counters["above_picture_MiB"] = peak - pictureMiB;
    state.counters["small_picture_peak_MiB"] = small;
}

} // namespace

BENCHMARK(CoreRoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StringBuild, FirstBuild, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StringBuild, Rebuild, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Smoothness)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UnionCheck, Square, int(CharacterGeometry::Square))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(UnionCheck, Bevel, int(CharacterGeometry::Bevel))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnionOfOverlaps)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FrameShares)->ArgName("size_divisor")->Arg(1)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BackgroundHandOver)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(Frame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BandedPictureMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    g_self = argv[0];
    if (argc > 2 && std::strcmp(argv[1], "--render-banded-picture") == 0)
        return RenderBandedPicture(std::atoi(argv[2]));
    // The frames are measured on one core: the renderer draws on one thread of its own
    // unless the caller asks for more.
    setenv("LP_NUM_THREADS", "1", 0);
    return alternation::RunBenchmarks(argc, argv);
}
