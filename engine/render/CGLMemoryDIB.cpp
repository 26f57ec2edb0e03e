/*
 * Renders an OpenGL picture off screen into a bitmap, in bands when it is too large for one. Both
 * Create overloads and Resize store the size in m_projection and end in CreateCommon, which sizes
 * the band, makes the bitmaps, sets a pixel format and makes the context, in that order. The
 * picture then lives in both the context and m_renderingDIB, and m_drawn tells that the context
 * may be ahead. Methods that read or edit rendering pixels therefore sync first, and the editing
 * ones load the result back into the context.
 */
#include "render/CGLMemoryDIB.h"

#include "color/CColor.h"
#include "render/CDrawingParameters.h"
#include "render/DIBColourTable.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {
// The display is a true-colour X screen.
constexpr int kScreenBitsPerPixel = 32;

// The component must lie between 0 and 1, as nothing is clamped here. The fraction is cut off, not
// rounded: 0.5 gives 127.
std::uint8_t ToByte(float component)
{
    return static_cast<std::uint8_t>(component * 255.0f);
}
} // namespace

CGLMemoryDIB::CGLMemoryDIB() : m_renderingDC(std::make_unique<platform::MemoryDC>())
{
}

// Detaches the context while it still exists, and leaves alone a current context that belongs to
// another object.
CGLMemoryDIB::~CGLMemoryDIB()
{
    if (m_context && m_context->IsCurrent())
        platform::OffscreenContext::MakeNoneCurrent();
}

// Works on a copy of the projection, so the view size and offset that banding sets do not reach
// the caller's object. It returns 0 after Release, which drops the rendering DC; Resize makes a
// new one.
int CGLMemoryDIB::Create(const CProjection& projection, int bitsPerPixel, int noBanding)
{
    if (!m_renderingDC)
        return 0;
    m_projection = projection;
    m_requestedBits = bitsPerPixel;
    m_noBanding = noBanding;
    return CreateCommon();
}

int CGLMemoryDIB::Create(int width, int height, int bitsPerPixel)
{
    if (!m_renderingDC)
        return 0;
    m_noBanding = 1;
    m_projection.SetViewOffset(0, 0);
    m_projection.SetViewSize(width, height);
    // The scale is set before the scaled size, because SetScaledSize divides by it to get the
    // unscaled size; at 1 the two sizes are equal.
    m_projection.SetScale(1.0, 1.0);
    m_projection.SetScaledSize(width, height);
    m_requestedBits = bitsPerPixel;
    return CreateCommon();
}

// Takes no depth: m_requestedBits and m_noBanding survive Release and are used again as the last
// creation left them.
int CGLMemoryDIB::Resize(int width, int height)
{
    Release();
    m_renderingDC = std::make_unique<platform::MemoryDC>();
    m_projection.SetViewOffset(0, 0);
    m_projection.SetViewSize(width, height);
    m_projection.SetScale(1.0, 1.0);
    m_projection.SetScaledSize(width, height);
    return CreateCommon();
}

int CGLMemoryDIB::Release()
{
    // The context is detached, then destroyed, and the DC it was created from goes after it.
    platform::OffscreenContext::MakeNoneCurrent();
    m_context.reset();
    m_renderingDC.reset();
    m_renderingDIB.Free();
    m_hasRenderingDIB = false;
    m_hasRenderingInfo = false;
    m_drawn = false;
    return 1;
}

// The order matters: the band size decides the bitmap size, the bitmap is selected before the
// pixel format is set, and the context is created from a DC that has both. A failure after the
// bitmap step returns 0 but leaves the bitmap in place, which is why the pixel methods test
// m_context separately.
int CGLMemoryDIB::CreateCommon()
{
    m_context.reset();
    // A picture without a whole pixel each way has no bands to cut (and the band
    // arithmetic would divide by its empty rows): nothing is made.
    if (!(m_projection.GetWidth() >= 1.0 && m_projection.GetHeight() >= 1.0))
        return 0;
    // A request for 32 bits renders at 24 and keeps m_requestedBits at 32, and that difference
    // later calls for an output bitmap.
    m_renderingBits = m_requestedBits > 24 ? 24 : m_requestedBits;
    CalculateDIBInfo();
    if (!CreateDIBRectangleSection())
        return 0;
    m_pixelFormatIndex = ChooseMemoryPixelFormat(m_renderingBits, &m_chosenFormat);
    // A refused SetPixelFormat is accepted when the DC already has the wanted format, as can
    // happen when Create runs again on the same DC.
    if (!m_renderingDC->SetPixelFormat(m_pixelFormatIndex) && m_renderingDC->GetPixelFormat() != m_pixelFormatIndex)
        return 0;
    platform::DescribeOffscreenPixelFormat(m_pixelFormatIndex, &m_describedFormat);
    m_context = platform::OffscreenContext::Create(*m_renderingDC);
    if (!m_context)
        return 0;
    if (!m_context->MakeCurrent())
        return 0;
    LoadBandMatrices();
    // These settings belong to the context, so they still hold when it is made current again for a
    // band.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    platform::OffscreenContext::MakeNoneCurrent();
    return 1;
}

// Settles a depth of 0: it becomes 32 as on the screen, then the next test lowers both depths to
// 24, so no output bitmap is made. Other requests arrive here already capped at 24 by
// CreateCommon.
void CGLMemoryDIB::GenerateDIBInfo()
{
    if (m_renderingBits == 0)
        m_requestedBits = m_renderingBits = kScreenBitsPerPixel;
    if (m_renderingBits > 24)
        m_requestedBits = m_renderingBits = 24;
    m_hasRenderingInfo = true;
}

void CGLMemoryDIB::CalculateDIBInfo()
{
    // Has to come first: with a depth still at 0 the stride below would be 0, and the row count
    // divides by it.
    GenerateDIBInfo();
    const double width = m_projection.GetWidth();
    const double height = m_projection.GetHeight();
    double bandWidth;
    double bandHeight;
    // One band is granted up to 2048 pixels each way. The byte limit is not applied to it, unlike
    // the bands cut below.
    if (m_noBanding && !(width <= m_maximumBandWidth && height <= m_maximumBandHeight))
        m_noBanding = 0;
    if (m_noBanding) {
        m_bandingRows = m_bandingColumns = 1.0;
        bandWidth = width;
        bandHeight = height;
    } else {
        bandWidth = width <= m_maximumBandWidth ? width : m_maximumBandWidth;
        // The counts may be fractions. A width of 3000 gives 3000 / 2048 = 1.46 columns, and a
        // loop that runs while column < 1.46 visits columns 0 and 1, the second reaching past the
        // picture's edge.
        m_bandingColumns = width / bandWidth;
        // Bytes in a row, rounded up to a multiple of 4. At 24 bits and 2048 pixels this is 6144,
        // so 1048576 / 6144 leaves 170 whole rows in a band.
        const long stride = ((long(m_renderingBits) * long(bandWidth) + 31) / 32) * 4;
        const long rowsThatFit = maximumBandBytes / stride;
        bandHeight = double(rowsThatFit) < height ? double(rowsThatFit) : height;
        // Narrow bands reach this limit before the byte limit: at 8 bits and 400 pixels, 2621 rows
        // would fit, and 2048 are used.
        if (long(bandHeight) > m_maximumBandHeight)
            bandHeight = m_maximumBandHeight;
        m_bandingRows = height / bandHeight;
    }
    // From here on the view is one band, while the projection's width and height stay those of the
    // whole picture.
    m_projection.SetViewSize(bandWidth, bandHeight);
    m_projection.SetViewOffset(0, 0);
}

// Makes the band-sized bitmaps. Each old bitmap is deselected from its DC before it is replaced or
// freed, and the flags follow the result, so the other methods can rely on them.
int CGLMemoryDIB::CreateDIBRectangleSection()
{
    if (!m_renderingDC)
        return 0;
    if (!m_hasRenderingInfo)
        GenerateDIBInfo();
    const int width = static_cast<int>(m_projection.GetViewWidth());
    const int height = static_cast<int>(m_projection.GetViewHeight());
    m_renderingDC->SelectBitmap(nullptr);
    m_hasRenderingDIB = m_renderingDIB.Create(width, height, m_renderingBits, DIBColourTable(m_renderingBits));
    if (!m_hasRenderingDIB)
        return 0;
    m_renderingDC->SelectBitmap(&m_renderingDIB);
    m_drawn = false;

    m_outputDC.SelectBitmap(nullptr);
    m_outputDIB.Free();
    m_hasOutputDIB = false;
    if (m_renderingBits == m_requestedBits)
        return 1;
    m_hasOutputDIB = m_outputDIB.Create(width, height, m_requestedBits);
    if (!m_hasOutputDIB)
        return 0;
    m_outputDC.SelectBitmap(&m_outputDIB);
    return 1;
}

// Ranks drawing to a bitmap first and a generic format second: 10000 for both, 5000 for bitmap
// alone, 0 for generic alone, -5000 for neither. A wrong colour depth costs 4000, so a generic
// bitmap format with that one flaw scores 6000 and still beats a perfect non-generic one at 5000.
int CGLMemoryDIB::ScorePixelFormat(const platform::PixelFormatDescriptor& format, int colorBits)
{
    using Pfd = platform::PixelFormatDescriptor;
    const bool bitmap = format.Has(Pfd::drawToBitmap);
    const bool generic = format.Has(Pfd::genericFormat);
    int score = bitmap ? (generic ? 10000 : 5000) : (generic ? 0 : -5000);
    if (format.colorBits != colorBits)
        score -= 4000;
    if (format.pixelType != Pfd::rgba)
        score -= 4000;
    if (format.accumBits < 32)
        score -= 1000;
    if (format.depthBits < 32)
        score -= 1000;
    return score;
}

int CGLMemoryDIB::ChooseMemoryPixelFormat(int colorBits, platform::PixelFormatDescriptor* chosen)
{
    using Pfd = platform::PixelFormatDescriptor;
    Pfd request;
    request.flags = Pfd::drawToBitmap | Pfd::supportOpenGL;
    request.pixelType = Pfd::rgba;
    request.colorBits = static_cast<std::uint8_t>(colorBits);
    request.accumBits = 32;
    request.depthBits = 32;
    // The platform's own choice is the starting point. If it finds nothing, 0 is returned and the
    // caller's descriptor is left untouched.
    int best = platform::ChooseOffscreenPixelFormat(request);
    if (!best)
        return 0;
    Pfd bestFormat;
    platform::DescribeOffscreenPixelFormat(best, &bestFormat);
    int bestScore = ScorePixelFormat(bestFormat, colorBits);
    const int count = static_cast<int>(platform::OffscreenPixelFormats().size());
    // Format indices start at 1, which leaves 0 free to mean none. The strict comparison keeps the
    // earlier choice on a tie.
    for (int index = 1; index <= count; ++index) {
        Pfd format;
        platform::DescribeOffscreenPixelFormat(index, &format);
        const int score = ScorePixelFormat(format, colorBits);
        if (score > bestScore) {
            best = index;
            bestScore = score;
            bestFormat = format;
        }
    }
    if (chosen)
        *chosen = bestFormat;
    return best;
}

// Needs the context to be current. The viewport covers the band's bitmap from its origin; the part
// of the picture shown in it comes from the projection's view offset. The identity is loaded first
// because ApplyToProjectionMatrix multiplies the current matrix.
void CGLMemoryDIB::LoadBandMatrices()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    m_projection.ApplyToProjectionMatrix();
    glViewport(0, 0, static_cast<GLsizei>(m_projection.GetViewWidth()), static_cast<GLsizei>(m_projection.GetViewHeight()));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

int CGLMemoryDIB::MakeCurrent()
{
    if (!m_context || !m_context->MakeCurrent())
        return 0;
    // Set before anything is drawn, since the drawing itself cannot be observed. Code that draws
    // again after a sync must pass through here again, or the bitmap keeps the older picture.
    m_drawn = true;
    return 1;
}

// Static, so it detaches whichever context is current, not just one made by this object.
int CGLMemoryDIB::MakeNotCurrent()
{
    platform::OffscreenContext::MakeNoneCurrent();
    return 1;
}

void CGLMemoryDIB::PrepareNextBand(double row, double column, CDrawingParameters* parameters)
{
    if (!m_renderingDC)
        return;
    // The offset is counted from the picture's top left corner: row 2 with bands 170 high starts
    // at 340. It must be set before LoadBandMatrices reads it.
    m_projection.SetViewOffset(m_projection.GetViewWidth() * column, m_projection.GetViewHeight() * row);
    if (parameters) {
        parameters->SetProjection(&m_projection);
        parameters->SetHandOverBackground(true);
    }
    if (!MakeCurrent())
        return;
    LoadBandMatrices();
}

// Clearing the mark keeps a later read from resolving the context again over pixels edited since.
void CGLMemoryDIB::SyncRenderingBits()
{
    if (m_drawn && m_context && m_hasRenderingDIB) {
        m_context->ResolveInto(m_renderingDIB);
        m_drawn = false;
    }
}

// Writes through the returned pointer reach the bitmap but not the context.
std::uint8_t* CGLMemoryDIB::GetRenderingDIBBits()
{
    if (!m_hasRenderingDIB)
        return nullptr;
    SyncRenderingBits();
    return m_renderingDIB.Bits();
}

int CGLMemoryDIB::CopyBand(platform::MemoryDC* target, int x, int y, double row, double column)
{
    if (!target || !m_hasRenderingDIB)
        return 0;
    SyncRenderingBits();
    const double w = m_projection.GetViewWidth();
    const double h = m_projection.GetViewHeight();
    const int destinationX = static_cast<int>(x + column * w);
    const int destinationY = static_cast<int>(y + row * h);
    int lines;
    if (m_requestedBits <= 24) {
        lines = target->DrawBitmap(m_renderingDIB, destinationX, destinationY);
    } else {
        if (!m_hasOutputDIB)
            return 0;
        // Copies the colours into the 32-bit bitmap first, so that the loop can then put the alpha
        // in byte 3 of each pixel. An empty stencil leaves that byte as this copy made it.
        m_outputDC.DrawBitmap(m_renderingDIB, 0, 0);
        // The stencil buffer holds each pixel's alpha, bottom row first like the bitmap.
        const std::vector<std::uint8_t> stencil = m_context ? m_context->ReadStencil() : std::vector<std::uint8_t>();
        const int width = m_outputDIB.Width();
        for (int r = 0; r < m_outputDIB.Height() && !stencil.empty(); ++r) {
            std::uint8_t* line = m_outputDIB.Bits() + m_outputDIB.Stride() * static_cast<std::size_t>(r);
            for (int c = 0; c < width; ++c)
                line[c * 4 + 3] = stencil[static_cast<std::size_t>(r) * width + c];
        }
        lines = target->DrawBitmap(m_outputDIB, destinationX, destinationY);
    }
    // Success means that DrawBitmap reported as many lines as the band has whole rows.
    return lines == static_cast<int>(h) ? 1 : 0;
}

// Fills the rendering bitmap through its DC and loads it into the context, so later drawing starts
// from this colour.
int CGLMemoryDIB::Clear(COLORREF color)
{
    if (!m_hasRenderingInfo || !m_hasRenderingDIB)
        return 0;
    SyncRenderingBits();
    m_renderingDC->FillSolid(color);
    if (m_context)
        m_context->LoadFrom(m_renderingDIB);
    if (m_hasOutputDIB)
        m_outputDC.FillSolid(color);
    return 1;
}

// Belongs between drawing a band and CopyBand. Four passes can be averaged with GL_LOAD at 0.25,
// three times GL_ACCUM at 0.25, then GL_RETURN at 1.
int CGLMemoryDIB::AccumulateBand(unsigned operation, float value)
{
    return m_context && m_context->Accumulate(operation, value) ? 1 : 0;
}

// Also guards the output bitmap, which is created with the same width and height.
bool CGLMemoryDIB::PixelInBand(int row, int column) const
{
    return row >= 0 && column >= 0 && row < m_renderingDIB.Height() && column < m_renderingDIB.Width();
}

COLORREF CGLMemoryDIB::GetRenderingPixel(int row, int column)
{
    if (!m_hasRenderingDIB || !PixelInBand(row, column))
        return 0;
    SyncRenderingBits();
    return m_renderingDIB.PixelColor(row, column);
}

int CGLMemoryDIB::SetRenderingPixel(int row, int column, COLORREF color)
{
    if (!m_hasRenderingDIB || !PixelInBand(row, column))
        return 0;
    // Without this sync the edit would land in an outdated bitmap, and loading that back would
    // wipe out what the context had drawn.
    SyncRenderingBits();
    platform::PutPixelColor(m_renderingDIB, row, column, color);
    if (m_context)
        m_context->LoadFrom(m_renderingDIB);
    return 1;
}

int CGLMemoryDIB::SetRenderingPixel(int row, int column, const CColor& color)
{
    return SetRenderingPixel(row, column, color.GetRGBColorRef());
}

// Reads the rendering bitmap at 24 bits and the output bitmap at 32; the latter shows a drawn band
// after CopyBand has filled it. Other depths and positions outside the band give 0, the same value
// as black.
COLORREF CGLMemoryDIB::GetPixel(int row, int column)
{
    if (m_requestedBits == 24)
        return GetRenderingPixel(row, column);
    if (m_requestedBits == 32 && m_hasOutputDIB && PixelInBand(row, column))
        return m_outputDIB.PixelColor(row, column);
    return 0;
}

int CGLMemoryDIB::GetPixel(int row, int column, CColor* color)
{
    if (!color)
        return 0;
    if (m_requestedBits == 24 && m_hasRenderingDIB && PixelInBand(row, column)) {
        const COLORREF c = GetRenderingPixel(row, column);
        color->SetColor(platform::RedOf(c) / 255.0f, platform::GreenOf(c) / 255.0f, platform::BlueOf(c) / 255.0f, 0.0f,
                        0.0f);
        return 1;
    }
    if (m_requestedBits == 32 && m_hasOutputDIB && PixelInBand(row, column)) {
        const std::uint8_t* p = m_outputDIB.RowFromTop(row) + column * 4;
        // Bytes are stored blue, green, red, alpha. Alpha is opacity and the last argument its
        // complement: a byte of 51 gives 1 - 0.2 = 0.8.
        color->SetColor(p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, 0.0f, 1.0f - p[3] / 255.0f);
        return 1;
    }
    color->SetColor(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    return 0;
}

// At 32 bits both bitmaps are written, so the colour survives the next CopyBand, which redraws the
// output from the rendering bitmap. The alpha is in the output bitmap alone: a transparency term
// of 0.25 is stored as 191.
int CGLMemoryDIB::SetPixel(int row, int column, const CColor& color)
{
    const int result = SetRenderingPixel(row, column, color);
    if (m_requestedBits == 32 && m_hasOutputDIB && PixelInBand(row, column)) {
        std::uint8_t* p = m_outputDIB.RowFromTop(row) + column * 4;
        p[0] = ToByte(color.GetBlue());
        p[1] = ToByte(color.GetGreen());
        p[2] = ToByte(color.GetRed());
        p[3] = ToByte(1.0f - color.GetSecondTransparencyTerm());
        return 1;
    }
    return result;
}

// A result of 0 can mean the first entry or a failure; on failure the colour is left unchanged.
int CGLMemoryDIB::FindNearestColor(CColor* color)
{
    const std::span<const platform::RgbQuad> table = m_renderingDIB.Palette();
    if (!color || !m_hasRenderingDIB || table.empty())
        return 0;
    const int index = platform::NearestPaletteIndex(table, color->GetRGBColorRef());
    const platform::RgbQuad& entry = table[static_cast<std::size_t>(index)];
    color->SetRGBColor(entry.red / 255.0f, entry.green / 255.0f, entry.blue / 255.0f);
    return index;
}

COLORREF CGLMemoryDIB::LookupBackgroundColor()
{
    if (m_renderingBits != 8 || !m_hasRenderingDIB)
        return 0;
    SyncRenderingBits();
    const platform::RgbQuad& entry = m_renderingDIB.Palette()[m_renderingDIB.Bits()[0]];
    return platform::MakeColorRef(entry.red, entry.green, entry.blue);
}

int CGLMemoryDIB::CleanRenderingDIBBackground(const CColor* color, double tolerance)
{
    if (!m_hasRenderingDIB || !color)
        return 0;
    SyncRenderingBits();
    if (m_renderingBits != 24)
        return 1;
    const COLORREF background = color->GetRGBColorRef();
    const int red = platform::RedOf(background), green = platform::GreenOf(background),
              blue = platform::BlueOf(background);
    // The squared distance over three channels is compared with this. A tolerance of 10 gives 300:
    // a pixel off by 10 in each channel is snapped, as is one off by 17 in a single channel (289),
    // but not one off by 18 (324).
    const double limit = 3.0 * tolerance * tolerance;
    bool changed = false;
    for (int row = 0; row < m_renderingDIB.Height(); ++row) {
        std::uint8_t* p = m_renderingDIB.RowFromTop(row);
        for (int column = 0; column < m_renderingDIB.Width(); ++column, p += 3) {
            const int db = p[0] - blue, dg = p[1] - green, dr = p[2] - red;
            if (double(dr * dr + dg * dg + db * db) <= limit) {
                p[0] = std::uint8_t(blue);
                p[1] = std::uint8_t(green);
                p[2] = std::uint8_t(red);
                changed = true;
            }
        }
    }
    if (changed && m_context)
        m_context->LoadFrom(m_renderingDIB);
    return 1;
}

int CGLMemoryDIB::CopyRenderingBits(CGLMemoryDIB& other)
{
    // Equal byte counts keep the copy inside both buffers. The other object may have been asked
    // for 32 bits, since its rendering bitmap has 24 as well.
    if (m_requestedBits != 24 || !m_hasRenderingDIB || !other.m_hasRenderingDIB ||
        m_renderingDIB.ImageSize() != other.m_renderingDIB.ImageSize())
        return 0;
    other.SyncRenderingBits();
    SyncRenderingBits();
    std::copy_n(other.m_renderingDIB.Bits(), m_renderingDIB.ImageSize(), m_renderingDIB.Bits());
    if (m_context)
        m_context->LoadFrom(m_renderingDIB);
    return 1;
}

int CGLMemoryDIB::CopyBits(CGLMemoryDIB& other)
{
    if (m_requestedBits == 24)
        return CopyRenderingBits(other);
    if (m_requestedBits == 32) {
        if (!m_hasOutputDIB || !other.m_hasOutputDIB || m_outputDIB.ImageSize() != other.m_outputDIB.ImageSize())
            return 0;
        // Copies colours and alpha of the output bitmap; the rendering bitmap and the context keep
        // their own picture.
        std::copy_n(other.m_outputDIB.Bits(), m_outputDIB.ImageSize(), m_outputDIB.Bits());
        return 1;
    }
    return 0;
}
