#pragma once
// A decoded picture. The engine goes through it whenever a picture must be decoded,
// converted, resized or encoded again: texture pictures on their way into OpenGL,
// material and document previews. It loads picture files, in-memory picture files and
// DIBs, saves itself as an in-memory picture file, hands itself out as a packed DIB,
// resizes itself (also to the powers of two OpenGL wants) and dithers itself to 8 bits.
//
// It also carries mapping settings (shape, gradient, interpolation, repeat) with which
// a point in space is mapped onto the picture and its colour looked up with wrapping
// and interpolation (PigmentMap, NormalMap).
#include "afx/CObject.h"
#include "color/CColor.h"
#include "image/CLeadBitmap.h"
#include "math/CVector.h"
#include "math/CVector2D.h"
#include "system/GlobalBlock.h"

#include <cstdint>

class CImage : public CObject {
    KV_DECLARE_SERIAL(CImage)
public:
    enum MappingShape : std::uint32_t { planar = 0, spherical = 1, cylindrical = 2, torus = 5 };
    enum Interpolation : std::uint32_t { noInterpolation = 0, bilinear = 2, normalizedDistance = 4 };

    CImage();
    CImage(const CImage& other);
    CImage& operator=(const CImage& other);
    ~CImage() override;

    // Settings, cached size and an independent copy of the other's bitmap.
    void Copy(const CImage& other);
    // Frees the bitmap; the cached size becomes the emptied bitmap's (0 x 0).
    void Free();

    int IsValid() const { return m_bitmap.IsAllocated() ? 1 : 0; }
    CLeadBitmap& GetBitmap() { return m_bitmap; }
    const CLeadBitmap& GetBitmap() const { return m_bitmap; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    void SetBitsPerPixel(int bits) { m_bitsPerPixel = bits; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    const CVector& GetGradient() const { return m_gradient; }
    void SetGradient(const CVector& gradient) { m_gradient = gradient; }
    std::uint32_t GetInterpolation() const { return m_interpolation; }
    void SetInterpolation(std::uint32_t interpolation) { m_interpolation = interpolation; }
    std::uint32_t GetMappingShape() const { return m_mappingShape; }
    void SetMappingShape(std::uint32_t shape) { m_mappingShape = shape; }
    std::uint32_t GetModeWord() const { return m_mode; }
    void SetModeWord(std::uint32_t mode) { m_mode = mode; }
    std::uint32_t GetRepeat() const { return m_repeat; }
    void SetRepeat(std::uint32_t repeat) { m_repeat = repeat; }

    // Loading frees the current bitmap first and returns 1 on success, 0 otherwise (the
    // image is then empty). bitsPerPixel 0 keeps the picture's own depth.
    // A use that takes at most `mostPixels` pixels has a picture whose file states more
    // refused before its pixels are decoded; by default there is no such limit.
    int LoadFile(const char* path, int bitsPerPixel, std::uint64_t mostPixels = ~std::uint64_t(0));
    // A picture file in a memory block; at most the block's own size is read.
    int LoadFromMemory(platform::GlobalBlock* handle, unsigned long size, int bitsPerPixel);
    int LoadFromMemory(const unsigned char* data, unsigned long size, int bitsPerPixel,
                       std::uint64_t mostPixels = ~std::uint64_t(0));
    // A DIB given as its information header (with colour table) and its pixel rows; the
    // caller vouches that both hold what the header describes.
    int LoadFromDIB(const void* info, const unsigned char* bits);
    // A DIB whose header values and colour table are those of a bitmap of the imaging
    // layer, with its pixel rows elsewhere.
    int LoadFromDIB(const platform::Bitmap* info, const unsigned char* bits);

    // The picture as an in-memory picture file: PNG when the depth to save with is 8 bits
    // (or 0 and the bitmap has 8 bits), otherwise JPEG at the best quality. The caller
    // owns the block. 0 when there is nothing to save or the encoder fails.
    int SaveToMemory(platform::GlobalHandle* handle, unsigned long* size);
    // The picture as a packed DIB (header, colour table, pixels); empty when there is none.
    platform::GlobalHandle RetrieveDIB() const;
    // Resamples to width x height. 0 for an empty image or a size the picture cannot take.
    int Resize(int width, int height);
    // Resizes to powers of two, each side limited to `maximumSize` first and then rounded
    // to the nearer power of two on a logarithmic scale (300 -> 256, 181 -> 128, 182 -> 256).
    int GLResize(int maximumSize);
    // Writes an 8-bit version of this picture, dithered to the fixed 256-colour palette,
    // into `destination`. 0 for an empty image.
    int GLDither(CImage* destination) const;
    // The fixed palette GLDither reduces to.
    static std::vector<platform::RgbQuad> DitherPalette();

    // Version 1, the settings, the cached size and the picture as a lossless file.
    void Serialize(CArchive& ar) override;

    // Mapping a point in space onto the picture: uv in pixels, v counted from the top.
    // 0 when the point has no place on the picture under the current settings.
    int MapCoordinates(const CVector& point, CVector2D* uv) const;
    int MapShapeCoordinates(const CVector& point, CVector2D* uv) const;
    int MapPlanarCoordinates(const CVector& point, CVector2D* uv) const;
    int MapSphericalCoordinates(const CVector& point, CVector2D* uv) const;
    int MapCylindricalCoordinates(const CVector& point, CVector2D* uv) const;
    int MapTorusCoordinates(const CVector& point, CVector2D* uv) const;

    // Brings coordinates one period outside the picture back onto it.
    void WrapCoordinates(CVector2D* uv) const;
    double WrapXCoordinate(double x) const;
    double WrapYCoordinate(double y) const;

    // The colour of the pixel under uv (wrapped), both transparency terms 1.
    CColor GetColorAt(const CVector2D& uv) const;
    CColor GetColorAt(float x, float y) const;
    // Interpolated when an interpolation is set, else the pixel under uv.
    CColor ComputeColorAt(const CVector2D& uv) const;
    CColor InterpolateColorAt(const CVector2D& uv) const;
    static CColor InterpolateBilinearColor(const CColor colors[4], const CVector2D& uv);
    static CColor InterpolateNormalizedDistanceColor(const CColor colors[4], const CVector2D& uv);

    // The picture's colour at a point; clear white and 0 when the point is not mapped.
    int PigmentMap(const CVector& point, CColor* color) const;
    // Tilts a normal by the brightness slope of the picture at a point, scaled by
    // `amount`; unchanged when the point is not mapped.
    void NormalMap(const CVector& point, float amount, CVector* normal) const;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    // Takes a freshly loaded bitmap, refreshing the cached size and depth; 1.
    int Adopt(platform::Bitmap&& bitmap);
    void RefreshSize();

    int m_bitsPerPixel = 0;
    CLeadBitmap m_bitmap;
    CVector m_gradient{1.0, -1.0, 0.0};
    float m_height = 0.0f;
    std::uint32_t m_interpolation = 0;
    std::uint32_t m_mappingShape = 0;
    std::uint32_t m_mode = 1;
    std::uint32_t m_repeat = 0;
    float m_width = 0.0f;
};
