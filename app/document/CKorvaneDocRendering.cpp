// Off-screen rendering of the document's scene into pictures of the output size: at the
// picture resolution, enlarged by the anti-aliasing factor, band by band through an
// off-screen OpenGL target into one full-size picture, optionally blurred over
// successive frames in the accumulation buffer; then shrunk back, reduced to a palette
// and given its transparent colour.
#include "document/CKorvaneDoc.h"

#include "picturedata/CBitmapData.h"
#include "picturedata/PictureLimits.h"
#include "program/WaitCursor.h"

#include "image/CMemoryMappedDIB.h"
#include "imaging/ColorReduction.h"
#include "imaging/Dib.h"
#include "imaging/Transform.h"
#include "render/CGLMemoryDIB.h"
#include "render/DIBColourTable.h"
#include "ui/CProgressTextWindow.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>

namespace {

// Works as a sequence of calls on state kept in the document. PrepareRendering settles size,
// depth, background and motion blur, and leaves a target and an output picture behind;
// RenderPicture may then run once per frame, and FreeRendering gives both up.
// ApplyPictureColorSettings finishes a bitmap that RenderPicture filled, using the background
// colour and transparent index that PrepareRendering stored. Progress and stop requests go through
// the document's progress window, and a stopped rendering leaves the caller's bitmap freed.
constexpr unsigned kGeneratingImage = 559;
constexpr unsigned kAllocatingBitmaps = 563;
constexpr unsigned kAntialiasingImage = 565;
constexpr unsigned kConvertingTo8Bits = 566;
constexpr unsigned kConvertingToGray = 567;
// The resolution taken when the screen's could not be measured.
constexpr int kFallbackResolution = 96;

// Clamps before scaling, since a component outside 0 to 1 would wrap in the cast to a byte. Rounds
// to nearest: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float component)
{
    return std::uint8_t(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

} // namespace

std::vector<platform::RgbQuad> CKorvaneDoc::GetProductPalette()
{
    // red + 8 x green + 64 x blue: the palette 8-bit OpenGL targets render in.
    return DIBColourTable(8);
}

// Zero means "not set" for both stored values, and the custom one wins: custom 300 with predefined
// 150 gives 300, while two zeros fall through to the screen's.
int CKorvaneDoc::GetPictureResolution() const
{
    if (m_bitmapData.m_customResolution)
        return m_bitmapData.m_customResolution;
    if (m_bitmapData.m_predefinedResolution)
        return m_bitmapData.m_predefinedResolution;
    return CBitmapData::s_screenResolution > 0 ? CBitmapData::s_screenResolution : kFallbackResolution;
}

CSize CKorvaneDoc::GetPictureSizeInPixels() const
{
    // The pixel extents are worked out on a copy, so asking for the picture's size leaves the
    // document's own extents and their device resolution alone.
    ExtentObject extents = m_extents;
    const int resolution = GetPictureResolution();
    extents.SetDeviceResolution(CSize(resolution, resolution));
    extents.CalculatePixelExtents();
    return extents.GetPixelExtents();
}

// Returns 1 with the target and output picture both owned by the document, or 0 with neither:
// members are set only after everything has succeeded, and a failure on the way lets the local
// owners delete what was made.
int CKorvaneDoc::PrepareRendering()
{
    const auto cursor = WaitCursor();
    // Comes before the size check, so that the previous rendering's memory is already given back
    // when the memory at hand is judged, and a second call leaks nothing.
    FreeRendering();
    const CSize base = GetPictureSizeInPixels();
    // A picture without pixels, too large, or larger than the memory at hand is refused
    // before anything is made for it (the picture view tells why).
    if (!picture::PictureSizeProblem(base.cx, base.cy, m_bitmapData).empty())
        return 0;
    BeginProgress(false, nullptr);
    SetProgressTextId(kAllocatingBitmaps);

    const int resolution = GetPictureResolution();
    // The setting counts the extra samples per side, not the factor: a setting of 2 enlarges 3
    // times, so 800 x 600 is rendered as 2400 x 1800. RenderPicture divides by the same setting
    // plus one and must stay in step.
    const int enlargement = m_bitmapData.m_antiAliasing ? m_bitmapData.m_antiAliasing + 1 : 1;
    m_outputWidth = base.cx * enlargement;
    m_outputHeight = base.cy * enlargement;

    int bitsPerPixel = m_bitmapData.m_colorDepth;
    // With any other dither the scene is rendered in 24 bits and brought down to 8 afterwards.
    // ApplyPictureColorSettings tests the same pair of settings, so a change here needs the same
    // change there.
    if (bitsPerPixel == 8 && m_bitmapData.m_dither != CBitmapData::ditherKorvane)
        bitsPerPixel = 24;

    m_renderProjection = m_camera.GetProjection();
    ResetRenderFlags();
    // The parameters are handed the address of the member, so the scale and size set on it further
    // down are meant for the drawing too.
    m_renderParameters.SetProjection(&m_renderProjection);
    // -1 stands for no transparent index chosen.
    m_transparentIndex = -1;

    m_renderBackground = m_scene.GetBackgroundColor();
    // With a palette known beforehand the background is moved onto one of its entries before
    // drawing, which fixes its index now. An optimized palette does not exist until the colours
    // are reduced, so its index is looked up in ApplyPictureColorSettings.
    if (m_bitmapData.m_solidBackground && m_bitmapData.m_palette != CBitmapData::paletteOptimized) {
        m_renderParameters.SetForceSolidBackground();
        m_transparentIndex = SnapToPaletteColor(&m_renderBackground);
        m_renderParameters.SetSolidBackgroundColor(m_renderBackground);
    }
    // Comes after the snapping, so that an index picked explicitly replaces the one found for the
    // background.
    if (m_bitmapData.m_selectColorIndex)
        m_transparentIndex = m_bitmapData.m_colorIndex;

    if (base.cx > 0 && base.cy > 0) {
        // The scale is the enlargement seen from the base size: 2400 / 800 = 3.0. The test above
        // keeps a zero size out of the division.
        m_renderProjection.SetScale(double(m_outputWidth) / base.cx, double(m_outputHeight) / base.cy);
        m_renderProjection.SetScaledSize(m_outputWidth, m_outputHeight);
    }

    auto target = std::make_unique<CGLMemoryDIB>();
    int motionBlur = 0;
    if (m_animationParameters.ShouldDoMotionBlur()) {
        const CSize band = target->GetMaximumViewportExtents();
        // Blurring carries a sum from frame to frame, so it is used only when the enlarged picture
        // fits the largest viewport and needs no second band. A higher anti-aliasing setting can
        // therefore switch the blur off.
        if (m_outputWidth <= band.cx && m_outputHeight <= band.cy) {
            motionBlur = 1;
            m_renderParameters.SetFrameDecayFactor(m_animationParameters.GetMotionBlurDecayFactor());
            m_renderParameters.SetAccumulate();
        } else {
            // A decay factor of 1.0 gives the current frame the full weight and earlier frames
            // none.
            m_renderParameters.SetFrameDecayFactor(1.0);
            m_renderParameters.ClearAccumulate();
        }
    }
    if (!target->Create(m_renderProjection, bitsPerPixel, motionBlur)) {
        EndProgress();
        return 0;
    }
    // A depth of 0 leaves the choice to the target, which can answer only once created; the output
    // picture below needs the real number.
    if (bitsPerPixel == 0)
        bitsPerPixel = target->GetRenderingBitsPerPixel();
    m_renderParameters.SetColorResolution(bitsPerPixel);

    auto output = std::make_unique<CMemoryMappedDIB>();
    if (!output->Create(m_outputWidth, m_outputHeight, resolution, resolution, bitsPerPixel, std::string())) {
        EndProgress();
        return 0;
    }
    // Ownership passes to the raw members here, with no failing step left; FreeRendering deletes
    // them.
    m_renderTarget = target.release();
    m_outputPicture = output.release();
    EndProgress();
    m_renderState |= kRenderingPrepared;
    return 1;
}

// Either source is enough to stop, and a missing callback or progress window simply counts as no
// request. RenderPicture polls this before each band and during the shrink.
bool CKorvaneDoc::IsStopRequested() const
{
    if (m_renderInterrupt && m_renderInterrupt())
        return true;
    const CProgressTextWindow* progress = GetProgressWindow();
    return progress && progress->IsCancelRequested();
}

int CKorvaneDoc::ResetRenderFlags()
{
    // Textures and shadows follow the camera's own flags; the other flags below are set whatever
    // the camera says.
    const std::uint32_t fromCamera =
        m_camera.GetCameraFlags() & (CDrawingParameters::ShowTextures | CDrawingParameters::ShowShadows);
    m_renderParameters.SetFlags(fromCamera | CDrawingParameters::Render | CDrawingParameters::ShowBackgroundTexture |
                                CDrawingParameters::ShowObject | CDrawingParameters::ShowChildren);
    return 1;
}

// Returns 0 when nothing is prepared or the user stopped, 1 when done, and throws std::bad_alloc
// when the bitmap cannot be made or shrunk. Without a bitmap the bands stay in the document's
// output picture at the enlarged size, as the shrink applies only to a bitmap passed in. A nonzero
// firstFrame starts the blur afresh.
int CKorvaneDoc::RenderPicture(double time, platform::Bitmap* bitmap, int firstFrame)
{
    if (!m_renderTarget || !m_outputPicture)
        return 0;
    if (firstFrame)
        m_renderParameters.SetFirstFrame();
    else
        m_renderParameters.ClearFirstFrame();
    m_renderParameters.SetCurrentAnimationTime(time);

    const double rows = m_renderTarget->GetBandingRows();
    const double columns = m_renderTarget->GetBandingColumns();
    SetProgressSecondaryTextId(kGeneratingImage);
    // Each band is worth 100 steps, so 2 rows of 3 columns give a range of 600. When accumulating,
    // a band's steps are split into 50 for drawing and 50 for blending.
    SetProgressRange(0, int(rows * columns * 100.0));
    int position = 0;
    SetProgressPosition(position);

    const bool accumulate = m_renderParameters.ShouldAccumulate() != 0;
    const double decay = m_renderParameters.GetFrameDecayFactor();
    // Frees the caller's bitmap along with reporting the stop, so that a partly filled picture is
    // never handed back.
    const auto stopped = [&] {
        if (!IsStopRequested())
            return false;
        if (bitmap)
            bitmap->Free();
        return true;
    };
    // A picture asked for receives the bands itself, so that the picture is held once:
    // the document's own picture is filled only when none is asked for. The picture
    // given up first makes room for the new one.
    platform::MemoryDC pictureDC;
    platform::MemoryDC* bands = m_outputPicture->GetMemoryDC();
    if (bitmap) {
        bitmap->Free();
        // The bitmap is modelled on the output picture's header, so that bands can be copied to
        // the same places in either.
        const std::span<const std::uint8_t> info(m_outputPicture->GetDIBInfo(), m_outputPicture->GetInfoSize());
        if (!platform::BitmapLikeDib(info, *bitmap))
            throw std::bad_alloc();
        pictureDC.SelectBitmap(bitmap);
        bands = &pictureDC;
    }
    for (double row = 0; row < rows; ++row) {
        for (double column = 0; column < columns; ++column) {
            if (stopped())
                return 0;
            m_renderTarget->PrepareNextBand(row, column, &m_renderParameters);
            m_camera.Draw(&m_renderParameters);
            if (accumulate) {
                SetProgressPosition(position += 50);
                glDisable(GL_DITHER);
                // The surface keeps the sum in memory, with OpenGL's arithmetic.
                if (m_renderParameters.IsFirstFrame()) {
                    // The flag is cleared once the sum has been loaded, so that later frames blend
                    // with it instead of replacing it.
                    m_renderParameters.ClearFirstFrame();
                    m_renderTarget->AccumulateBand(GL_LOAD, 1.0f);
                }
                // The new sum is old x (1 - decay) + frame x decay. With decay 0.25 an old value
                // of 100 and a new one of 200 give 75 + 50 = 125. On the first frame the sum was
                // just loaded with the frame itself, so the two parts add up to that frame
                // unchanged.
                m_renderTarget->AccumulateBand(GL_MULT, GLfloat(1.0 - decay));
                m_renderTarget->AccumulateBand(GL_ACCUM, GLfloat(decay));
                m_renderTarget->AccumulateBand(GL_RETURN, 1.0f);
                if (m_bitmapData.m_solidBackground)
                    m_renderTarget->CleanRenderingDIBBackground(&m_renderBackground, 1.0);
            }
            m_renderTarget->CopyBand(bands, 0, 0, row, column);
            SetProgressPosition(position += accumulate ? 50 : 100);
        }
    }

    if (bitmap) {
        // The loop asks only before a band, so a stop requested during the last one is caught
        // here.
        if (stopped())
            return 0;
        SetProgressRange(0, 100);
        if (stopped())
            return 0;
        if (const int n = m_bitmapData.m_antiAliasing) {
            SetProgressSecondaryTextId(kAntialiasingImage);
            SetProgressPosition(0);
            // The shrink shows its progress and stops when asked.
            bool interrupted = false;
            // Undoes the enlargement of PrepareRendering: with a setting of 2, 2400 x 1800 becomes
            // 800 x 600.
            const bool resized = platform::Resize(*bitmap, m_outputWidth / (n + 1), m_outputHeight / (n + 1),
                                                  [&](int percent) {
                                                      SetProgressPosition(percent);
                                                      interrupted = IsStopRequested();
                                                      return !interrupted;
                                                  });
            // Tested before the result of the resize, so that a stop by the user ends quietly with
            // 0 and is not reported as a lack of memory.
            if (interrupted) {
                bitmap->Free();
                return 0;
            }
            if (!resized)
                throw std::bad_alloc();
            SetProgressPosition(0);
        }
    }
    return 1;
}

// Expects the settings PrepareRendering worked with, and reads the background and transparent
// index it left, which FreeRendering does not reset. A null bitmap counts as success with nothing
// to do.
int CKorvaneDoc::ApplyPictureColorSettings(platform::Bitmap* bitmap)
{
    if (!bitmap)
        return 1;
    const CBitmapData& settings = m_bitmapData;
    if (settings.m_colorDepth == 8 && settings.m_dither != CBitmapData::ditherKorvane) {
        SetProgressPosition(0);
        if (settings.m_grayScale) {
            SetProgressSecondaryTextId(kConvertingToGray);
            platform::ConvertToGrey(*bitmap);
        } else {
            SetProgressSecondaryTextId(kConvertingTo8Bits);
            platform::PaletteChoice choice = platform::PaletteChoice::Optimized;
            std::vector<platform::RgbQuad> palette;
            switch (settings.m_palette) {
            case CBitmapData::paletteFixed:
                choice = platform::PaletteChoice::Fixed;
                break;
            case CBitmapData::paletteBrowser:
                choice = platform::PaletteChoice::Browser;
                break;
            case CBitmapData::paletteKorvane:
                choice = platform::PaletteChoice::Given;
                palette = GetProductPalette();
                break;
            // Any other setting keeps the optimized choice, with the given palette left empty.
            default:
                break;
            }
            platform::DitherMethod dither = platform::DitherMethod::None;
            if (settings.m_dither == CBitmapData::ditherErrorDiffusion)
                dither = platform::DitherMethod::ErrorDiffusion;
            else if (settings.m_dither == CBitmapData::ditherOrdered)
                dither = platform::DitherMethod::Ordered;
            platform::ReduceColors(*bitmap, *bitmap, 8, choice, dither, palette);
        }
        SetProgressPosition(0);
    }
    if (settings.m_pictureType == CBitmapData::typeGif && settings.m_transparent) {
        // The optimized palette exists only after the reduction above, so the background's entry
        // is searched in the finished bitmap; for other palettes the index stored by
        // PrepareRendering holds.
        const int index = settings.m_palette == CBitmapData::paletteOptimized
                              ? FindNearestPaletteIndex(platform::MakeColorRef(ToByte(m_renderBackground.GetRed()),
                                                                               ToByte(m_renderBackground.GetGreen()),
                                                                               ToByte(m_renderBackground.GetBlue())),
                                                        bitmap)
                              : m_transparentIndex;
        bitmap->transparent = true;
        // The transparent colour is kept as a palette position, not as red, green and blue: index
        // 5 is stored as the marker value plus 5.
        bitmap->transparentColor = platform::kPaletteIndexColor + platform::ColorRef(index);
    } else {
        bitmap->transparent = false;
    }
    return 1;
}

// Replaces the colour by its nearest palette entry and returns that entry's index. For a palette
// not known beforehand it returns -1 and leaves the colour untouched, so callers must allow for
// -1.
int CKorvaneDoc::SnapToPaletteColor(CColor* color) const
{
    std::vector<platform::RgbQuad> palette;
    switch (m_bitmapData.m_palette) {
    case CBitmapData::paletteFixed:
        palette = platform::FixedPalette();
        break;
    case CBitmapData::paletteBrowser:
        palette = platform::BrowserPalette();
        break;
    case CBitmapData::paletteKorvane:
        palette = GetProductPalette();
        break;
    default:
        return -1;
    }
    const int index = platform::NearestPaletteIndex(palette, ToByte(color->GetRed()), ToByte(color->GetGreen()),
                                                    ToByte(color->GetBlue()));
    const platform::RgbQuad& entry = palette[std::size_t(index)];
    // Dividing by 255 is the inverse of ToByte: an entry of 153 becomes 0.6, which converts back
    // to 153, so the drawn background matches its entry.
    color->SetRed(entry.red / 255.0f);
    color->SetGreen(entry.green / 255.0f);
    color->SetBlue(entry.blue / 255.0f);
    return index;
}

// Gives -1 for no bitmap or for one deeper than 8 bits, which has no palette to search.
int CKorvaneDoc::FindNearestPaletteIndex(std::uint32_t color, const platform::Bitmap* bitmap)
{
    if (!bitmap || bitmap->BitsPerPixel() > 8)
        return -1;
    return platform::NearestPaletteIndex(bitmap->Palette(), platform::RedOf(color), platform::GreenOf(color),
                                         platform::BlueOf(color));
}

// May be called at any time, even twice or with nothing prepared: deleting null does nothing, and
// the cleared pointers make RenderPicture refuse until the next PrepareRendering.
int CKorvaneDoc::FreeRendering()
{
    delete m_renderTarget;
    m_renderTarget = nullptr;
    delete m_outputPicture;
    m_outputPicture = nullptr;
    m_renderState &= ~kRenderingPrepared;
    return 1;
}
