#pragma once
// An off-screen OpenGL rendering surface that renders pictures of any size in bands.
//
// A picture is cut into bands of at most 2048 x 2048 pixels and 1,048,576 bytes of
// rendering bits; the caller draws the scene once per band and copies each band into
// the whole picture:
//
//     dib.Create(projection, bits, noBanding);
//     for (double row = 0; row < dib.GetBandingRows(); ++row)
//         for (double column = 0; column < dib.GetBandingColumns(); ++column) {
//             dib.PrepareNextBand(row, column, &parameters);
//             ...draw the scene...
//             dib.CopyBand(&target, 0, 0, row, column);
//         }
//
// The rendering bitmap has at most 24 bits a pixel. When 32 bits are asked for, an
// output bitmap of the band's size receives the rendered colours plus an alpha byte read
// from the stencil buffer. Bitmaps are bottom-up with rows padded to 4 bytes; pixel
// coordinates (row, column) count rows from the top of the band.
#include "afx/CSize.h"
#include "gl/MemoryDC.h"
#include "gl/OffscreenContext.h"
#include "gl/PixelFormat.h"
#include "imaging/Bitmap.h"
#include "render/CProjection.h"

#include <memory>

class CColor;
class CDrawingParameters;
using COLORREF = std::uint32_t;


class CGLMemoryDIB {
public:
    static constexpr int maximumBandWidth = 2048;
    static constexpr int maximumBandHeight = 2048;
    static constexpr int maximumBandBytes = 1048576;

    CGLMemoryDIB();
    CGLMemoryDIB(const CGLMemoryDIB&) = delete;
    CGLMemoryDIB& operator=(const CGLMemoryDIB&) = delete;
    virtual ~CGLMemoryDIB();

    // A picture of the projection's scaled size; bits 0 (as the screen), 4, 8, 16, 24 or
    // 32. `noBanding` asks for one band, granted up to the maximum band size.
    virtual int Create(const CProjection& projection, int bitsPerPixel, int noBanding);
    // One band of exactly this size.
    virtual int Create(int width, int height, int bitsPerPixel);
    int Resize(int width, int height);
    int Release();

    int MakeCurrent();
    static int MakeNotCurrent();
    // Positions the projection on a band and makes the context current for drawing it.
    void PrepareNextBand(double row, double column, CDrawingParameters* parameters);
    // Copies the band just drawn into the target surface at its place in the picture.
    int CopyBand(platform::MemoryDC* target, int x, int y, double row, double column);
    int Clear(COLORREF color);
    // Accumulates the band just drawn in an accumulation buffer kept in memory, with the
    // operations and values of glAccum (GL_LOAD, GL_ACCUM, GL_MULT, GL_ADD, GL_RETURN);
    // after GL_RETURN the band's picture is the returned sum. Anti-aliasing passes and
    // motion blur cost a read-back each instead of Mesa's mapping of the buffers.
    int AccumulateBand(unsigned operation, float value);

    double GetBandingRows() const { return m_bandingRows; }
    double GetBandingColumns() const { return m_bandingColumns; }
    double GetDIBWidth() const { return m_projection.GetViewWidth(); }
    double GetDIBHeight() const { return m_projection.GetViewHeight(); }
    CSize GetMaximumViewportExtents() const { return {m_maximumBandWidth, m_maximumBandHeight}; }
    CProjection GetProjection() const { return m_projection; }
    platform::MemoryDC* GetRenderingMemoryDC() const { return m_renderingDC.get(); }
    int GetRenderingBitsPerPixel() const { return m_renderingBits; }
    int GetRequestedBitsPerPixel() const { return m_requestedBits; }
    // The rendering pixels, bottom row first; nullptr before Create.
    std::uint8_t* GetRenderingDIBBits();
    // The rendering bitmap (header values and colour table); nullptr before Create.
    const platform::Bitmap* GetRenderingDIBInfo() const { return m_hasRenderingInfo ? &m_renderingDIB : nullptr; }
    // The 32-bit output bitmap; nullptr unless 32 bits were asked for.
    const platform::Bitmap* GetOutputDIB() const { return m_hasOutputDIB ? &m_outputDIB : nullptr; }
    const platform::PixelFormatDescriptor& GetChosenPixelFormat() const { return m_chosenFormat; }
    const platform::PixelFormatDescriptor& GetDescribedPixelFormat() const { return m_describedFormat; }

    COLORREF GetRenderingPixel(int row, int column);
    int SetRenderingPixel(int row, int column, COLORREF color);
    int SetRenderingPixel(int row, int column, const CColor& color);
    COLORREF GetPixel(int row, int column);
    int GetPixel(int row, int column, CColor* color);
    int SetPixel(int row, int column, const CColor& color);

    // The index of the rendering colour-table entry nearest to the colour, whose red,
    // green and blue become that entry's.
    int FindNearestColor(CColor* color);
    // The colour of the bottom-left pixel of an 8-bit rendering bitmap; 0 otherwise.
    COLORREF LookupBackgroundColor();
    // Snaps pixels within the tolerance of the background colour to exactly that colour.
    int CleanRenderingDIBBackground(const CColor* color, double tolerance);
    int CopyRenderingBits(CGLMemoryDIB& other);
    int CopyBits(CGLMemoryDIB& other);

    // The score of a pixel format for off-screen rendering at `colorBits`.
    static int ScorePixelFormat(const platform::PixelFormatDescriptor& format, int colorBits);
    // The best-scoring offered format for the rendering depth; 0 when none.
    static int ChooseMemoryPixelFormat(int colorBits, platform::PixelFormatDescriptor* chosen);

private:
    int CreateCommon();
    void GenerateDIBInfo();
    void CalculateDIBInfo();
    int CreateDIBRectangleSection();
    void LoadBandMatrices();
    // Brings the rendering bitmap up to date with what the context drew.
    void SyncRenderingBits();
    bool PixelInBand(int row, int column) const;

    platform::PixelFormatDescriptor m_describedFormat;
    platform::PixelFormatDescriptor m_chosenFormat;
    int m_pixelFormatIndex = 0;
    double m_bandingRows = 1.0;
    double m_bandingColumns = 1.0;
    int m_requestedBits = 0;
    CProjection m_projection;
    std::unique_ptr<platform::OffscreenContext> m_context;
    platform::MemoryDC m_outputDC;
    platform::Bitmap m_outputDIB;
    bool m_hasOutputDIB = false;
    int m_noBanding = 0;
    int m_maximumBandWidth = maximumBandWidth;
    int m_maximumBandHeight = maximumBandHeight;
    int m_renderingBits = 0;
    platform::Bitmap m_renderingDIB;
    bool m_hasRenderingInfo = false;
    bool m_hasRenderingDIB = false;
    std::unique_ptr<platform::MemoryDC> m_renderingDC;
    // Set when the context may have drawn since the rendering bitmap was last brought up
    // to date.
    bool m_drawn = false;
};
