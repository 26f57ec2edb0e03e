#include "fonts/Font.h"

#include "fonts/FaceFile.h"
#include "fonts/FaceIndex.h"

#include FT_OUTLINE_H
#include FT_TRUETYPE_IDS_H

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

struct Font::FaceHandle {
    FreeTypeLibrary library;
    FT_Face face = nullptr;
    ~FaceHandle()
    {
        if (face)
            FT_Done_Face(face);
    }
};

Font::~Font() = default;

namespace {

bool NameEquals(const char* field, std::size_t size, const LOGFONTA& logFont)
{
    return std::strncmp(field, logFont.lfFaceName, std::min(size, sizeof logFont.lfFaceName)) == 0;
}

// The face answering to the logical font's name nearest to its weight and italic.
const InstalledFace* Nearest(const std::vector<InstalledFace>& faces, const LOGFONTA& logFont)
{
    const InstalledFace* best = nullptr;
    long bestDistance = 0;
    for (const InstalledFace& face : faces) {
        if (!NameEquals(face.elf.elfLogFont.lfFaceName, sizeof face.elf.elfLogFont.lfFaceName, logFont) &&
            !NameEquals(face.elf.elfFullName, sizeof face.elf.elfFullName, logFont))
            continue;
        long distance = std::labs(face.elf.elfLogFont.lfWeight - (logFont.lfWeight ? logFont.lfWeight : 400)) +
                        ((face.elf.elfLogFont.lfItalic != 0) != (logFont.lfItalic != 0) ? 1000 : 0);
        if (!best || distance < bestDistance) {
            best = &face;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

std::unique_ptr<Font> Font::Create(const LOGFONTA& logFont)
{
    auto font = std::unique_ptr<Font>(new Font());
    font->m_face = std::make_unique<FaceHandle>();
    // Fontconfig's family index narrows the search; a name it does not file
    // (a full name, a name cut to the field) takes a look at every face. Both come
    // from the kept face index; a face file gone since it was indexed makes a new index.
    const std::string name(logFont.lfFaceName, strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName));
    std::vector<InstalledFace> faces;
    const InstalledFace* best = nullptr;
    for (int attempt = 0; attempt < 2 && !font->m_face->face; ++attempt) {
        if (attempt > 0)
            ForgetFaceIndex();
        faces = IndexedTrueTypeFaces(name);
        best = Nearest(faces, logFont);
        if (!best) {
            faces = IndexedTrueTypeFaces(std::string());
            best = Nearest(faces, logFont);
        }
        if (!best)
            return nullptr;
        font->m_face->face = OpenFaceFile(font->m_face->library.Get(), best->file, best->index);
    }
    if (!font->m_face->face)
        return nullptr;
    FT_Face face = font->m_face->face;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);

    // Em height in pixels: -lfHeight, or the cell height lfHeight scaled from
    // the face's cell, or the default 16-pixel cell for 0.
    const double em = best->ntm.ntmSizeEM;
    const double cell = best->ntm.ntmCellHeight;
    double pixelsPerEm;
    if (logFont.lfHeight < 0)
        pixelsPerEm = -static_cast<double>(logFont.lfHeight);
    else if (logFont.lfHeight > 0)
        pixelsPerEm = logFont.lfHeight * em / cell;
    else
        pixelsPerEm = 16.0 * em / cell;
    font->m_scale = pixelsPerEm / em;
    font->m_logFont = logFont;
    font->m_faceRecord = best->elf;
    font->m_file = best->file;
    return font;
}

namespace {

FIXED ToFixed(double value)
{
    long fixed = std::lround(value * 65536.0);
    FIXED result;
    result.value = static_cast<std::int16_t>(fixed >> 16);
    result.fract = static_cast<WORD>(fixed & 0xFFFF);
    return result;
}

// Writes the records of one outline: every contour begins with its first
// on-curve point; a run of on-curve points becomes one line record; a run of
// off-curve points becomes one quadratic spline record that ends with the
// on-curve point after the run (the implied midpoints are not written). The
// contour closes on its start point: a closing line is implied, a closing
// curve ends on the start point. A contour of a single point (an anchor of
// some fonts) encloses nothing and is left out.
class OutlineWriter {
public:
    explicit OutlineWriter(double scale) : m_scale(scale) {}

    void Contour(const FT_Vector* points, const char* tags, int count)
    {
        if (count < 2)
            return;
        auto onCurve = [&](int i) { return FT_CURVE_TAG(tags[i]) == FT_CURVE_TAG_ON; };
        int start = -1;
        for (int i = 0; i < count && start < 0; ++i)
            if (onCurve(i))
                start = i;
        // A contour of off-curve points only starts at the midpoint of its
        // last and first points, the on-curve point they imply.
        FT_Vector startPoint;
        if (start >= 0) {
            startPoint = points[start];
        } else {
            startPoint.x = (points[count - 1].x + points[0].x) / 2;
            startPoint.y = (points[count - 1].y + points[0].y) / 2;
        }
        const std::size_t headerAt = m_bytes.size();
        m_bytes.resize(headerAt + sizeof(TTPOLYGONHEADER));
        TTPOLYGONHEADER header{};
        header.dwType = TT_POLYGON_TYPE;
        header.pfxStart = Point(startPoint);

        // The points after the start, round to the start again.
        std::vector<std::pair<FT_Vector, bool>> run;
        const int first = start >= 0 ? start + 1 : 0;
        for (int k = 0; k < count - (start >= 0 ? 1 : 0); ++k) {
            int i = (first + k) % count;
            run.push_back({points[i], onCurve(i)});
        }
        run.push_back({startPoint, true});

        std::size_t i = 0;
        while (i < run.size()) {
            std::vector<FT_Vector> recordPoints;
            WORD type;
            if (run[i].second) {
                type = TT_PRIM_LINE;
                while (i < run.size() && run[i].second)
                    recordPoints.push_back(run[i++].first);
                if (i == run.size())
                    recordPoints.pop_back();  // the closing line is implied
            } else {
                type = TT_PRIM_QSPLINE;
                while (i < run.size() && !run[i].second)
                    recordPoints.push_back(run[i++].first);
                recordPoints.push_back(run[i++].first);  // the run's end on the curve
            }
            if (!recordPoints.empty())
                Record(type, recordPoints);
        }
        header.cb = static_cast<DWORD>(m_bytes.size() - headerAt);
        std::memcpy(m_bytes.data() + headerAt, &header, sizeof header);
    }

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }

private:
    POINTFX Point(const FT_Vector& v) const
    {
        return POINTFX{ToFixed(static_cast<double>(v.x) * m_scale), ToFixed(static_cast<double>(v.y) * m_scale)};
    }

    void Record(WORD type, const std::vector<FT_Vector>& points)
    {
        const std::size_t at = m_bytes.size();
        m_bytes.resize(at + kPolyCurveHeaderSize + points.size() * sizeof(POINTFX));
        const WORD cpfx = static_cast<WORD>(points.size());
        std::memcpy(m_bytes.data() + at, &type, 2);
        std::memcpy(m_bytes.data() + at + 2, &cpfx, 2);
        for (std::size_t k = 0; k < points.size(); ++k) {
            POINTFX p = Point(points[k]);
            std::memcpy(m_bytes.data() + at + kPolyCurveHeaderSize + k * sizeof(POINTFX), &p, sizeof p);
        }
    }

    double m_scale;
    std::vector<unsigned char> m_bytes;
};

} // namespace

const Font::Outline& Font::ReadOutline(char32_t code) const
{
    if (m_last.valid && m_last.code == code)
        return m_last;
    m_last.code = code;
    m_last.valid = true;
    m_last.readable = false;
    m_last.bytes.clear();
    FT_Face face = m_face->face;
    FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0 && face->charmap && face->charmap->encoding == FT_ENCODING_MS_SYMBOL && code < 0x100)
        glyph = FT_Get_Char_Index(face, 0xF000 + code);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return m_last;
    const FT_Outline& outline = face->glyph->outline;
    OutlineWriter writer(m_scale);
    int first = 0;
    for (int c = 0; c < outline.n_contours; ++c) {
        int last = outline.contours[c];
        if (last < first || last >= outline.n_points)
            return m_last;
        writer.Contour(outline.points + first, outline.tags + first, last - first + 1);
        first = last + 1;
    }

    GLYPHMETRICS& metrics = m_last.metrics;
    FT_BBox box{};
    if (outline.n_points > 0)
        FT_Outline_Get_CBox(&outline, &box);
    metrics.gmBlackBoxX = static_cast<UINT>(std::ceil((box.xMax - box.xMin) * m_scale));
    metrics.gmBlackBoxY = static_cast<UINT>(std::ceil((box.yMax - box.yMin) * m_scale));
    metrics.gmptGlyphOrigin.x = static_cast<LONG>(std::floor(box.xMin * m_scale));
    metrics.gmptGlyphOrigin.y = static_cast<LONG>(std::ceil(box.yMax * m_scale));
    metrics.gmCellIncX = static_cast<std::int16_t>(std::lround(face->glyph->metrics.horiAdvance * m_scale));
    metrics.gmCellIncY = 0;
    m_last.bytes = writer.Bytes();
    m_last.readable = true;
    return m_last;
}

DWORD Font::GetGlyphOutline(char32_t code, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer) const
{
    const Outline& outline = ReadOutline(code);
    if (!outline.readable)
        return GDI_ERROR;
    if (metrics)
        *metrics = outline.metrics;
    const std::vector<unsigned char>& bytes = outline.bytes;
    if (bufferSize == 0 || !buffer)
        return static_cast<DWORD>(bytes.size());
    if (bufferSize < bytes.size())
        return GDI_ERROR;
    std::memcpy(buffer, bytes.data(), bytes.size());
    return static_cast<DWORD>(bytes.size());
}

} // namespace platform
