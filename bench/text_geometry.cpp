// Building the extruded geometry of a 20-character string in DejaVu Sans, square and
// bevelled, beside FTGL's extruded font building the same glyphs in an OSMesa context.
// FTGL's glyphs are compiled into a display list (its form of built geometry) with one
// new font per iteration, so that every glyph is made again; ours are built into mesh
// arrays from the font list's face, as the text's characters build them. FTGL's
// "bevel" is its outset, which grows the faces outwards without a bevel band.
#include "font/FontList.h"
#include "glyph/CGlyph.h"
#include "text/CStringObject.h"
#include "text/CharacterGeometry.h"

#include <FTGL/ftgl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const char kText[] = "Korvane 3D Text 2026";
constexpr float kDepth = 0.2f;       // object units per EM
constexpr float kCornerDepth = 0.03f;
constexpr unsigned kFtglSize = 100;  // FTGL works in pixels: an EM of 100

const CFontData* DejaVuSans()
{
    CreateFontList(0, nullptr);
    const POSITION position = GetFontDataList()->FindName("DejaVu Sans");
    return position ? GetFontDataList()->GetAt(position) : nullptr;
}

struct Outline {
    std::vector<unsigned char> buffer;
    platform::GLYPHMETRICS metrics{};
};

Outline ReadOutline(const platform::Font& font, char c)
{
    Outline outline;
    const DWORD size = font.GetGlyphOutline(char32_t(c), &outline.metrics, 0, nullptr);
    outline.buffer.resize(size);
    if (size)
        font.GetGlyphOutline(char32_t(c), &outline.metrics, size, outline.buffer.data());
    return outline;
}

// Parses, flattens, tessellates and extrudes one character into a mesh of its own.
std::size_t BuildCharacter(const Outline& outline, int cornerStyle, int smoothness, const ExtrusionData& data, float em)
{
    TTGlyph parsed;
    parsed.FromGlyphOutline(outline.buffer.data(), static_cast<unsigned long>(outline.buffer.size()),
                            static_cast<unsigned char>(smoothness));
    CGlyph glyph(std::uint32_t(outline.buffer.size()), outline.metrics);
    glyph.ConstructGlyph(parsed, em);
    CSVectorArray vertices, normals;
    CMeshTriangleArray mesh;
    vertices.CreateHashTable();
    normals.CreateHashTable();
    CharacterGeometry geometry(vertices, normals, mesh, cornerStyle, CharacterGeometry::BothFaces, em);
    geometry.Construct(&glyph, data);
    benchmark::DoNotOptimize(mesh.GetData());
    return std::size_t(mesh.GetSize());
}

// The whole road of every character of the text: its outline read through a new
// construction font of the face, then parsed, flattened, tessellated and extruded. With
// prepared outlines the outlines are read once, before the timing.
void KorvaneString(benchmark::State& state, int cornerStyle, int smoothness, bool preparedOutlines)
{
    const CFontData* face = DejaVuSans();
    if (!face) {
        state.SkipWithError("DejaVu Sans not installed");
        return;
    }
    const float em = float(face->GetEMSquare());
    ExtrusionData data;
    data.SetSize(CSVector(1.0f, 1.0f, kDepth));
    data.SetCornerDepth(cornerStyle == CharacterGeometry::Square ? 0.0f : kCornerDepth);
    data.CalculateHeights();
    std::vector<Outline> outlines;
    if (preparedOutlines) {
        const auto font = face->CreateConstructionFont();
        for (const char* c = kText; *c; ++c)
            outlines.push_back(ReadOutline(*font, *c));
    }
    std::size_t triangles = 0;
    for (auto _ : state) {
        if (preparedOutlines) {
            for (const Outline& outline : outlines)
                triangles += BuildCharacter(outline, cornerStyle, smoothness, data, em);
            continue;
        }
        const auto font = face->CreateConstructionFont();
        for (const char* c = kText; *c; ++c)
            triangles += BuildCharacter(ReadOutline(*font, *c), cornerStyle, smoothness, data, em);
    }
    state.counters["triangles/string"] = double(triangles) / double(state.iterations());
}

// The string node laid out from scratch: one character node per character, each built
// from its glyph, placed and justified.
void KorvaneStringObject(benchmark::State& state, int cornerStyle)
{
    const CFontData* face = DejaVuSans();
    if (!face) {
        state.SkipWithError("DejaVu Sans not installed");
        return;
    }
    for (auto _ : state) {
        CStringObject text;
        text.SetFontData(const_cast<CFontData*>(face));
        text.SetCornerStyle(cornerStyle);
        text.SetCornerDepth(kCornerDepth);
        text.SetCurveSmoothness(5);
        text.SetSize(CVector(1.0, 1.0, kDepth));
        text.SetName(kText);
        text.ConstructObjectGeometry(nullptr);
        benchmark::DoNotOptimize(text.GetHeadChild());
    }
}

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

void FtglString(benchmark::State& state, bool bevelled)
{
    const CFontData* face = DejaVuSans();
    const auto font = face ? face->CreateConstructionFont() : nullptr;
    OsMesaContext context;
    if (!font || !context) {
        state.SkipWithError("no DejaVu Sans or no OSMesa context");
        return;
    }
    const std::string file = font->FaceFile();
    const GLuint list = glGenLists(1);
    const auto setUp = [&](FTExtrudeFont& ftgl) {
        ftgl.FaceSize(kFtglSize);
        ftgl.Depth(kDepth * kFtglSize);
        if (bevelled)
            ftgl.Outset(kCornerDepth * kFtglSize, kCornerDepth * kFtglSize);
        ftgl.UseDisplayList(false);
    };
    for (auto _ : state) {
        FTExtrudeFont ftgl(file.c_str());
        setUp(ftgl);
        glNewList(list, GL_COMPILE);
        ftgl.Render(kText);
        glEndList();
    }
    glDeleteLists(list, 1);
    FTExtrudeFont counted(file.c_str());
    setUp(counted);
    state.counters["triangles/string"] = double(FeedbackTriangles(counted));
}

} // namespace

// Smoothness 5 gives the same number of triangles as FTGL draws for the square text.
BENCHMARK_CAPTURE(KorvaneString, Square, CharacterGeometry::Square, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneString, Bevel, CharacterGeometry::Bevel, 5, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneString, SquarePreparedOutlines, CharacterGeometry::Square, 5, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneString, BevelPreparedOutlines, CharacterGeometry::Bevel, 5, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneString, SquareSmoothness3, CharacterGeometry::Square, 3, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneStringObject, Square, CharacterGeometry::Square)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KorvaneStringObject, Bevel, CharacterGeometry::Bevel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FtglString, Square, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FtglString, Bevel, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
