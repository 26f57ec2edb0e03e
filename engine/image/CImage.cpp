/*
 * Keeps one decoded bitmap with its cached size and depth, and moves it between files, memory
 * blocks, DIBs and archives. The loaders fill a local bitmap and hand it to Adopt, which replaces
 * the held one and refreshes the cached values. Colour lookup runs from a point in space through
 * MapCoordinates, which picks the shape's mapping, flips v and wraps, to ComputeColorAt, which
 * reads or blends pixels. NormalMap uses the same mapping but turns brightness differences into a
 * tilt. The mapping scales by the cached size, so that size has to match the bitmap.
 */
#include "image/CImage.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"
#include "image/ArchiveBlock.h"
#include "imaging/ColorReduction.h"
#include "imaging/Dib.h"
#include "imaging/PictureFile.h"
#include "imaging/Transform.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

KV_IMPLEMENT_SERIAL(CImage, CObject, 1)

namespace {

constexpr std::uint32_t kVersion = 1;
constexpr double kPi = std::numbers::pi;

// A pixel coordinate as the integer it is truncated to; false when it has none.
bool Truncate(double value, int& result)
{
    if (!std::isfinite(value) || value <= -2147483648.0 || value >= 2147483647.0)
        return false;
    result = static_cast<int>(value);
    return true;
}

// The angle of (x, z) about the y axis, from the cosine x and the sign of z.
double AngleAroundY(double cosine, double z)
{
    if (z == 0.0)
        return cosine > 0.0 ? 0.0 : kPi;
    // Rounding in the caller's division can leave the cosine just outside [-1, 1], where acos
    // would return NaN.
    const double theta = std::acos(std::clamp(cosine, -1.0, 1.0));
    return z < 0.0 ? 2.0 * kPi - theta : theta;
}

// The weights must add up to 1, as no division follows; both callers supply such sets.
CColor Weighted(const CColor colors[4], const double weights[4])
{
    double red = 0, green = 0, blue = 0, first = 0, second = 0;
    for (int k = 0; k < 4; ++k) {
        red += colors[k].GetRed() * weights[k];
        green += colors[k].GetGreen() * weights[k];
        blue += colors[k].GetBlue() * weights[k];
        first += colors[k].GetFirstTransparencyTerm() * weights[k];
        second += colors[k].GetSecondTransparencyTerm() * weights[k];
    }
    return CColor(float(red), float(green), float(blue), float(first), float(second));
}

} // namespace

CImage::CImage() = default;

CImage::CImage(const CImage& other) : CObject(other)
{
    Copy(other);
}

CImage& CImage::operator=(const CImage& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

CImage::~CImage() = default;

void CImage::Copy(const CImage& other)
{
    if (this == &other)
        return;
    m_bitsPerPixel = other.m_bitsPerPixel;
    m_gradient = other.m_gradient;
    m_height = other.m_height;
    m_interpolation = other.m_interpolation;
    m_mappingShape = other.m_mappingShape;
    m_mode = other.m_mode;
    m_repeat = other.m_repeat;
    m_width = other.m_width;
    m_bitmap = other.m_bitmap;
}

void CImage::Free()
{
    m_bitmap.GetBitmap().Free();
    RefreshSize();
}

void CImage::RefreshSize()
{
    m_width = float(m_bitmap.GetBitmap().Width());
    m_height = float(m_bitmap.GetBitmap().Height());
}

// The depth becomes the bitmap's real one, so a load requested with 0 bits still ends with a
// concrete depth, which SaveToMemory later goes by.
int CImage::Adopt(platform::Bitmap&& bitmap)
{
    m_bitmap.GetBitmap() = std::move(bitmap);
    RefreshSize();
    m_bitsPerPixel = m_bitmap.GetBitmap().BitsPerPixel();
    return 1;
}

// Free comes before the path check, so a null or empty path also leaves the image empty.
int CImage::LoadFile(const char* path, int bitsPerPixel, std::uint64_t mostPixels)
{
    Free();
    platform::Bitmap loaded;
    if (!path || !*path || !platform::LoadPicture(path, loaded, bitsPerPixel, mostPixels))
        return 0;
    return Adopt(std::move(loaded));
}

// A null handle returns before Free and keeps the current picture. The block is locked only while
// the other overload decodes from it.
int CImage::LoadFromMemory(platform::GlobalBlock* handle, unsigned long size, int bitsPerPixel)
{
    if (!handle)
        return 0;
    Free();
    const unsigned char* data = handle->Lock();
    if (!data)
        return 0;
    const int result = LoadFromMemory(data, std::min<unsigned long>(size, handle->Size()), bitsPerPixel);
    handle->Unlock();
    return result;
}

int CImage::LoadFromMemory(const unsigned char* data, unsigned long size, int bitsPerPixel, std::uint64_t mostPixels)
{
    if (!data)
        return 0;
    Free();
    platform::Bitmap loaded;
    if (!platform::LoadPictureFromMemory(data, size, loaded, bitsPerPixel, platform::PictureFormat::Unknown, mostPixels))
        return 0;
    return Adopt(std::move(loaded));
}

int CImage::LoadFromDIB(const void* info, const unsigned char* bits)
{
    if (!info || !bits)
        return 0;
    Free();
    platform::Bitmap converted;
    if (!platform::BitmapFromDib(info, bits, converted))
        return 0;
    return Adopt(std::move(converted));
}

// `bits` must hold converted.ImageSize() bytes laid out like the bitmap's rows, since they are
// copied as one block. `info` must not be this image's own bitmap, because Free would empty it
// before it is read.
int CImage::LoadFromDIB(const platform::Bitmap* info, const unsigned char* bits)
{
    if (!info || !bits || !info->IsAllocated())
        return 0;
    Free();
    platform::Bitmap converted;
    if (!converted.Create(info->Width(), info->Height(), info->BitsPerPixel(), info->Palette()))
        return 0;
    std::memcpy(converted.Bits(), bits, converted.ImageSize());
    converted.xResolution = info->xResolution;
    converted.yResolution = info->yResolution;
    return Adopt(std::move(converted));
}

int CImage::SaveToMemory(platform::GlobalHandle* handle, unsigned long* size)
{
    if (!handle || !IsValid())
        return 0;
    const platform::Bitmap& bitmap = m_bitmap.GetBitmap();
    const bool palette = m_bitsPerPixel == 8 || (m_bitsPerPixel == 0 && bitmap.BitsPerPixel() == 8);
    std::vector<std::uint8_t> bytes;
    const bool saved = palette
                           ? platform::SavePictureToMemory(bitmap, platform::PictureFormat::Png, 0, 0, bytes)
                           : platform::SavePictureToMemory(bitmap, platform::PictureFormat::Jpeg, m_bitsPerPixel, 2, bytes);
    if (!saved || bytes.empty())
        return 0;
    // Both outputs are written only after encoding succeeded; a failed call leaves them as they
    // were.
    if (size)
        *size = static_cast<unsigned long>(bytes.size());
    *handle = std::make_unique<platform::GlobalBlock>(std::move(bytes));
    return 1;
}

platform::GlobalHandle CImage::RetrieveDIB() const
{
    std::vector<std::uint8_t> packed = platform::BitmapToPackedDib(m_bitmap.GetBitmap());
    if (packed.empty())
        return nullptr;
    return std::make_unique<platform::GlobalBlock>(std::move(packed));
}

int CImage::Resize(int width, int height)
{
    if (m_width == 0.0f && m_height == 0.0f)
        return 0;
    if (!platform::Resize(m_bitmap.GetBitmap(), width, height))
        return 0;
    RefreshSize();
    return 1;
}

int CImage::GLResize(int maximumSize)
{
    if (m_width == 0.0f && m_height == 0.0f)
        return 0;
    // The limit is applied before rounding, so pass a power of two if it must hold: 1000 would
    // round up to 1024, since log2(1000) is 9.97.
    const auto powerOfTwo = [maximumSize](float side) {
        double dimension = side;
        if (maximumSize < static_cast<int>(side))
            dimension = maximumSize;
        if (dimension < 1.0)
            return 1;
        const double e = std::log2(dimension);
        const double whole = std::floor(e);
        const int exponent = static_cast<int>(e - whole >= 0.5 ? whole + 1 : whole);
        return 1 << std::min(exponent, 30);
    };
    return Resize(powerOfTwo(m_width), powerOfTwo(m_height));
}

// The index bits are split 3-3-2 over the first three members, low bits first: entry 79 has the
// parts 7, 1 and 1 and becomes {255, 36, 85, 0}.
std::vector<platform::RgbQuad> CImage::DitherPalette()
{
    std::vector<platform::RgbQuad> palette(256);
    for (int i = 0; i < 256; ++i)
        palette[std::size_t(i)] = {std::uint8_t((i & 7) * 255 / 7), std::uint8_t(((i >> 3) & 7) * 255 / 7),
                                   std::uint8_t(((i >> 6) & 3) * 85), 0};
    return palette;
}

int CImage::GLDither(CImage* destination) const
{
    if (!destination || (m_width == 0.0f && m_height == 0.0f))
        return 0;
    // Reducing into a separate bitmap leaves `destination` untouched on failure and lets it be
    // this image itself.
    platform::Bitmap dithered;
    if (!platform::ReduceColors(m_bitmap.GetBitmap(), dithered, 8, platform::PaletteChoice::Given,
                                platform::DitherMethod::ErrorDiffusion, DitherPalette()))
        return 0;
    destination->Adopt(std::move(dithered));
    return 1;
}

// The order written here is the one DeserializeVersion1 reads back, so neither may change alone.
// Floats travel as their bit patterns and return exactly.
void CImage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << std::int32_t(m_bitsPerPixel);
        m_gradient.Serialize(ar);
        ar << std::bit_cast<std::uint32_t>(m_height) << m_interpolation << m_mappingShape << m_repeat << m_mode
           << std::bit_cast<std::uint32_t>(m_width);
        std::vector<std::uint8_t> bytes;
        // An encoder failure is stored as a zero count, which reads back as settings without a
        // picture.
        if (IsValid() && !platform::SavePictureToMemory(m_bitmap.GetBitmap(), platform::PictureFormat::Stored,
                                                        m_bitsPerPixel, platform::kDefaultQuality, bytes))
            bytes.clear();
        ar << std::uint32_t(bytes.size());
        if (!bytes.empty())
            ar.Write(bytes.data(), bytes.size());
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CImage::DeserializeVersion1(CArchive& ar)
{
    Free();
    std::int32_t bits = 0;
    std::uint32_t height = 0, width = 0, count = 0;
    ar >> bits;
    m_bitsPerPixel = bits;
    m_gradient.Serialize(ar);
    ar >> height >> m_interpolation >> m_mappingShape >> m_repeat >> m_mode >> width >> count;
    m_height = std::bit_cast<float>(height);
    m_width = std::bit_cast<float>(width);
    if (count == 0)
        return;
    // The whole block is consumed before decoding, so undecodable bytes leave the bitmap empty but
    // the archive positioned after them. A block shorter than its count throws instead, with the
    // settings already overwritten.
    const std::vector<unsigned char> bytes = ReadArchiveBlock(ar, count);
    platform::Bitmap loaded;
    // The bitmap is moved in directly because Adopt would replace the archived size and depth.
    if (platform::LoadPictureFromMemory(bytes.data(), bytes.size(), loaded, m_bitsPerPixel))
        m_bitmap.GetBitmap() = std::move(loaded);
}

// Mapping and colour lookup.

int CImage::MapCoordinates(const CVector& point, CVector2D* uv) const
{
    if (!uv || !MapShapeCoordinates(point, uv))
        return 0;
    // The shape mappings count v from the bottom, so it is flipped here. The nudge keeps v = 0
    // inside the picture: with height 100 it becomes 99.999, the last row, where 100 would wrap to
    // row 0.
    uv->x += 0.001;
    uv->y = m_height - (uv->y + 0.001);
    WrapCoordinates(uv);
    return 1;
}

int CImage::MapShapeCoordinates(const CVector& point, CVector2D* uv) const
{
    switch (m_mappingShape) {
    case spherical:
        return MapSphericalCoordinates(point, uv);
    case cylindrical:
        return MapCylindricalCoordinates(point, uv);
    case torus:
        return MapTorusCoordinates(point, uv);
    default:
        return MapPlanarCoordinates(point, uv);
    }
}

// The sign of a gradient component assigns its axis: positive feeds u, negative feeds v, zero is
// ignored. The default (1, -1, 0) takes u from x and v from y. A coordinate that no axis feeds
// keeps the value it came with.
int CImage::MapPlanarCoordinates(const CVector& point, CVector2D* uv) const
{
    const double coordinates[3] = {point.x, point.y, point.z};
    const double gradient[3] = {m_gradient.x, m_gradient.y, m_gradient.z};
    for (int a = 0; a < 3; ++a) {
        if (gradient[a] == 0.0)
            continue;
        const double c = coordinates[a];
        if (m_repeat == 0 && (c < 0.0 || c > 1.0))
            return 0;
        // fmod reduces repeats to within one period but keeps the sign: with width 200, 1.25 gives
        // 50 and -0.25 gives -50, which WrapXCoordinate later brings to about 150.
        if (gradient[a] > 0.0)
            uv->x = std::fmod(c * m_width, double(m_width));
        else
            uv->y = std::fmod(c * m_height, double(m_height));
    }
    return 1;
}

// Longitude becomes u and latitude v: for (0, 0, -1) the angle is 3 pi/2, so u is 0.75 of the
// width, and latitude 0 puts v at half the height. The origin has no direction and is refused.
int CImage::MapSphericalCoordinates(const CVector& point, CVector2D* uv) const
{
    const double r = point.Length();
    if (r == 0.0)
        return 0;
    uv->y = m_height * (0.5 + std::asin(std::clamp(point.y / r, -1.0, 1.0)) / kPi);
    const double x = point.x / r, z = point.z / r;
    const double e = std::sqrt(x * x + z * z);
    const double theta = e == 0.0 ? 0.0 : AngleAroundY(x / e, z);
    uv->x = theta / (2.0 * kPi) * m_width;
    return 1;
}

int CImage::MapCylindricalCoordinates(const CVector& point, CVector2D* uv) const
{
    if (m_repeat == 0 && (point.y < 0.0 || point.y > 1.0))
        return 0;
    const double r = point.Length();
    if (r == 0.0)
        return 0;
    uv->y = std::fmod(m_height * point.y / r, double(m_height));
    CVector n = point / r;
    if (!n.Normalize())
        return 0;
    const double f = std::sqrt(n.x * n.x + n.z * n.z);
    // A point on the y axis has no angle and is refused here, whereas the sphere maps its poles
    // with angle 0.
    if (f == 0.0)
        return 0;
    uv->x = AngleAroundY(n.x / f, n.z) / (2.0 * kPi) * m_width;
    return 1;
}

// The ring circles the y axis with gradient.x as the radius of its centre circle, and d is the
// horizontal distance from that circle, negative inside. v starts at the inner side and reaches
// half the height at the outer one: with gradient.x = 2, the point (3, 0, 0) has d = 1 and phi =
// pi.
int CImage::MapTorusCoordinates(const CVector& point, CVector2D* uv) const
{
    const double e = std::sqrt(point.x * point.x + point.z * point.z);
    if (e == 0.0)
        return 0;
    const double theta = AngleAroundY(point.x / e, point.z);
    const double d = e - m_gradient.x;
    const double tube = std::sqrt(point.y * point.y + d * d);
    // A point on the tube's centre circle has no angle around the tube.
    if (tube == 0.0)
        return 0;
    const double phi = std::acos(std::clamp(-d / tube, -1.0, 1.0));
    uv->x = theta / (2.0 * kPi) * m_width;
    // acos cannot tell above from below, so points with y > 0 take the second half-turn: with
    // gradient.x = 2, (2, 1, 0) gives 3/4 of the height.
    uv->y = (point.y > 0.0 ? 2.0 * kPi - phi : phi) / (2.0 * kPi) * m_height;
    return 1;
}

void CImage::WrapCoordinates(CVector2D* uv) const
{
    if (!uv)
        return;
    uv->x = WrapXCoordinate(uv->x);
    uv->y = WrapYCoordinate(uv->y);
}

// Only one period is corrected: at width 100, 105 becomes 5 and -1 becomes 99, but 250 stays
// outside at 150.
double CImage::WrapXCoordinate(double x) const
{
    if (x >= m_width)
        return x - m_width;
    if (x < 0.0)
        return x + m_width;
    return x;
}

double CImage::WrapYCoordinate(double y) const
{
    if (y >= m_height)
        return y - m_height;
    if (y < 0.0)
        return y + m_height;
    return y;
}

CColor CImage::GetColorAt(const CVector2D& uv) const
{
    CVector2D wrapped = uv;
    WrapCoordinates(&wrapped);
    int row = -1, column = -1;
    platform::ColorRef pixel = 0;
    // Coordinates without an integer value, such as NaN, skip the lookup and give black. The
    // bitmap is addressed row first, so y comes before x.
    if (Truncate(wrapped.y, row) && Truncate(wrapped.x, column))
        pixel = m_bitmap.GetBitmap().PixelColor(row, column);
    return CColor(platform::RedOf(pixel) / 255.0f, platform::GreenOf(pixel) / 255.0f,
                  platform::BlueOf(pixel) / 255.0f, 1.0f, 1.0f);
}

CColor CImage::GetColorAt(float x, float y) const
{
    return GetColorAt(CVector2D(x, y));
}

CColor CImage::ComputeColorAt(const CVector2D& uv) const
{
    return m_interpolation != noInterpolation ? InterpolateColorAt(uv) : GetColorAt(uv);
}

CColor CImage::InterpolateColorAt(const CVector2D& uv) const
{
    int i = 0, j = 0;
    if (!Truncate(uv.x, i) || !Truncate(uv.y, j) || i == 2147483647 || j == -2147483647 - 1)
        return GetColorAt(uv);
    const float u = float(i), v = float(j);
    if (m_interpolation == bilinear) {
        // The order must match the weights in InterpolateBilinearColor and differs from the one
        // for normalizedDistance below. Neighbours past an edge come from the opposite side,
        // because GetColorAt wraps.
        const CColor c[4] = {GetColorAt(u + 1, v), GetColorAt(u, v), GetColorAt(u + 1, v - 1), GetColorAt(u, v - 1)};
        return InterpolateBilinearColor(c, uv);
    }
    if (m_interpolation == normalizedDistance) {
        const CColor c[4] = {GetColorAt(u, v - 1), GetColorAt(u + 1, v - 1), GetColorAt(u, v), GetColorAt(u + 1, v)};
        return InterpolateNormalizedDistanceColor(c, uv);
    }
    return GetColorAt(uv);
}

CColor CImage::InterpolateBilinearColor(const CColor colors[4], const CVector2D& uv)
{
    const double p = uv.x - std::trunc(uv.x);
    const double q = uv.y - std::trunc(uv.y);
    if (p == 0.0 && q == 0.0)
        return colors[0];
    const double weights[4] = {p * q, q * (1 - p), p * (1 - q), (1 - p) * (1 - q)};
    return Weighted(colors, weights);
}

CColor CImage::InterpolateNormalizedDistanceColor(const CColor colors[4], const CVector2D& uv)
{
    const double p = uv.x - std::trunc(uv.x);
    const double q = uv.y - std::trunc(uv.y);
    // Exactly on the first corner its distance is 0 and the reciprocal below would be infinite;
    // the other three cannot be 0, because p and q stay below 1.
    if (p == 0.0 && q == 0.0)
        return colors[0];
    const double distances[4] = {p * p + q * q, (1 - p) * (1 - p) + q * q, p * p + (1 - q) * (1 - q),
                                 (1 - p) * (1 - p) + (1 - q) * (1 - q)};
    double total = 0.0;
    double weights[4];
    for (int k = 0; k < 4; ++k)
        total += 1.0 / distances[k];
    for (int k = 0; k < 4; ++k)
        weights[k] = 1.0 / distances[k] / total;
    return Weighted(colors, weights);
}

int CImage::PigmentMap(const CVector& point, CColor* color) const
{
    CVector2D uv;
    if (!MapCoordinates(point, &uv)) {
        if (color)
            color->SetColor(1.0f, 1.0f, 1.0f, 0.0f, 1.0f);
        return 0;
    }
    if (color)
        *color = ComputeColorAt(uv);
    return 1;
}

// Brightness at the point and at the left and right neighbours in the next row spans two slope
// vectors, whose cross product is the tilt in a local frame. Flat brightness or an amount of 0
// gives (0, 1, 0), which returns the incoming normal. That normal must have unit length, as N
// enters the sum unscaled.
void CImage::NormalMap(const CVector& point, float amount, CVector* normal) const
{
    CVector2D uv;
    if (!normal || !MapCoordinates(point, &uv))
        return;
    CVector2D left(uv.x - 1, uv.y + 1);
    WrapCoordinates(&left);
    CVector2D right(uv.x + 1, uv.y + 1);
    WrapCoordinates(&right);
    const auto brightness = [amount](const CColor& c) {
        return amount * (0.299 * c.GetRed() + 0.587 * c.GetGreen() + 0.114 * c.GetBlue());
    };
    const double b0 = brightness(GetColorAt(uv));
    const double b1 = brightness(GetColorAt(left));
    const double b2 = brightness(GetColorAt(right));
    const CVector a(0.0, b0 - b1, -1.0);
    const CVector b(1.0, b2 - b1, 0.0);
    CVector n = b.Cross(a);
    n.Normalize();

    CVector N = *normal;
    // T is horizontal and perpendicular to N. It vanishes when N points along y, so the x axis
    // then replaces it and N is snapped to straight up or down.
    CVector T(-N.z, 0.0, N.x);
    const double length = T.Length();
    if (length >= 1e-10) {
        T /= length;
    } else {
        T = CVector(1.0, 0.0, 0.0);
        N = std::fabs(N.y - 1.0) <= 0.001 ? CVector(0.0, 1.0, 0.0) : CVector(0.0, -1.0, 0.0);
    }
    CVector U = T.Cross(N);
    U.Normalize();
    *normal = T * n.x + N * n.y + U * n.z;
}
