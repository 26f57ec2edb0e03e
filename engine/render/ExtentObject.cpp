/*
 * Keeps a picture's size, its crop marks and the pixel extents derived from them in step. The
 * setters for extents, resolution and units store their value and then call CalculatePixelExtents,
 * which reads all three; the unit conversions scale the size and the marks together, change the
 * unit code and end in the same call. Loading is the exception, since it takes the pixel extents
 * from the archive. The query methods turn the marks into pixels as fractions of the defined
 * extents, so they depend on marks and extents sharing one unit.
 */
#include "render/ExtentObject.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <cmath>
#include <limits>

KV_IMPLEMENT_SERIAL(ExtentObject, CObject, 0x80000002)

namespace {

// Truncation towards zero that stays defined for values an int cannot hold (stored
// extents and zero widths can produce them): those saturate, NaN gives 0.
template <typename Int>
Int Truncate(double value)
{
    if (std::isnan(value))
        return 0;
    // The test includes equality because the largest 64-bit long rounds up to 2^63 as a double;
    // that value would otherwise reach the cast, where it is undefined.
    if (value >= double(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (value <= double(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

// The integer part, plus 1 only when the fraction is greater than one half.
long RoundHalfDown(double value)
{
    // 2.5 stays 2 while 2.6 becomes 3. A negative value is only truncated, so -2.7 gives -2,
    // because its remainder is never above one half.
    const long whole = Truncate<long>(value);
    return value - double(whole) > 0.5 ? whole + 1 : whole;
}

} // namespace

ExtentObject::ExtentObject()
{
    CalculatePixelExtents();
}

void ExtentObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << m_definedExtents.x << m_definedExtents.y;
        ar << std::int32_t(m_deviceResolution.cx) << std::int32_t(m_deviceResolution.cy);
        ar << std::int32_t(m_pixelExtents.cx) << std::int32_t(m_pixelExtents.cy) << m_units;
        ar << m_cropLeft << m_cropRight << m_cropTop << m_cropBottom;
        return;
    }
    const std::uint32_t version = ReadVersionWord(ar, 2);
    std::int32_t resolutionX = 0, resolutionY = 0, pixelsX = 0, pixelsY = 0;
    ar >> m_definedExtents.x >> m_definedExtents.y >> resolutionX >> resolutionY >> pixelsX >> pixelsY >> m_units;
    m_deviceResolution = CSize(resolutionX, resolutionY);
    m_pixelExtents = CSize(pixelsX, pixelsY);
    // The crop marks are copied from the width and height, so those must have been read before
    // this point.
    if (version == 1)
        SetCropMarksToExtents();
    else
        ar >> m_cropLeft >> m_cropRight >> m_cropTop >> m_cropBottom;
}

void ExtentObject::SetDefinedExtents(const CSVector2D& extents)
{
    m_definedExtents = extents;
    if (m_cropRight > extents.x)
        m_cropRight = extents.x;
    if (m_cropBottom > extents.y)
        m_cropBottom = extents.y;
    CalculatePixelExtents();
}

void ExtentObject::SetDeviceResolution(const CSize& resolution)
{
    m_deviceResolution = resolution;
    CalculatePixelExtents();
}

void ExtentObject::SetUnits(std::uint32_t units)
{
    m_units = units;
    CalculatePixelExtents();
}

void ExtentObject::SetCropMarksToExtents()
{
    m_cropLeft = 0.0f;
    m_cropTop = 0.0f;
    m_cropRight = m_definedExtents.x;
    m_cropBottom = m_definedExtents.y;
}

// The distance is in the current unit, which is why it varies with m_units; unknown unit codes
// share the value for inches.
float ExtentObject::MinimumCropGap() const
{
    switch (m_units) {
    case centimeters:
        return 0.4f;
    case pixels:
        return 20.0f;
    default:
        return 0.2f;
    }
}

float ExtentObject::SetCropLeft(float value)
{
    // A left mark at or past the right one is put back by the minimum gap: in inches, with the
    // right mark at 3, a request for 3.5 stores 2.8. A request of 2.9 is kept, as the gap is
    // applied only once the marks meet or cross.
    if (value >= m_cropRight)
        value = m_cropRight - MinimumCropGap();
    else if (value < 0.0f)
        value = 0.0f;
    return m_cropLeft = value;
}

float ExtentObject::SetCropTop(float value)
{
    if (value >= m_cropBottom)
        value = m_cropBottom - MinimumCropGap();
    else if (value < 0.0f)
        value = 0.0f;
    return m_cropTop = value;
}

float ExtentObject::SetCropRight(float value)
{
    // An unusable right mark goes to the full width and not to the nearest allowed value: with
    // width 3 and left mark 1, a request for 0.5 stores 3.
    if (value > m_definedExtents.x || value <= m_cropLeft)
        value = m_definedExtents.x;
    return m_cropRight = value;
}

float ExtentObject::SetCropBottom(float value)
{
    if (value > m_definedExtents.y || value <= m_cropTop)
        value = m_definedExtents.y;
    return m_cropBottom = value;
}

// Scales size and marks by the same factors, so the cropped share of the picture stays the same.
// m_units is left to the caller.
void ExtentObject::ScaleValues(double xFactor, double yFactor)
{
    m_definedExtents.x = float(m_definedExtents.x * xFactor);
    m_cropLeft = float(m_cropLeft * xFactor);
    m_cropRight = float(m_cropRight * xFactor);
    m_definedExtents.y = float(m_definedExtents.y * yFactor);
    m_cropTop = float(m_cropTop * yFactor);
    m_cropBottom = float(m_cropBottom * yFactor);
}

int ExtentObject::ConvertUnitsToCentimeters()
{
    if (m_units == centimeters)
        return 1;
    if (m_units == pixels) {
        // The resolution is needed only when leaving pixels; inches convert by a fixed factor even
        // if it is zero.
        if (m_deviceResolution.cx == 0 || m_deviceResolution.cy == 0)
            return 0;
        // 300 pixels at 100 per inch become 300 * 2.54 / 100 = 7.62 centimetres.
        ScaleValues(double(centimetersPerInch) / m_deviceResolution.cx,
                    double(centimetersPerInch) / m_deviceResolution.cy);
    } else {
        ScaleValues(centimetersPerInch, centimetersPerInch);
    }
    // The unit code must change before the recalculation, which chooses its formula by it.
    m_units = centimeters;
    return CalculatePixelExtents();
}

int ExtentObject::ConvertUnitsToInches()
{
    if (m_units == inches)
        return 1;
    if (m_units == pixels) {
        if (m_deviceResolution.cx == 0 || m_deviceResolution.cy == 0)
            return 0;
        ScaleValues(1.0 / m_deviceResolution.cx, 1.0 / m_deviceResolution.cy);
    } else {
        ScaleValues(inchesPerCentimeter, inchesPerCentimeter);
    }
    m_units = inches;
    return CalculatePixelExtents();
}

int ExtentObject::ConvertUnitsToPixels()
{
    // This check comes before the test for pixels, so a zero resolution gives 0 even when the
    // values are in pixels already.
    if (m_deviceResolution.cx == 0 || m_deviceResolution.cy == 0)
        return 0;
    if (m_units == pixels)
        return 1;
    // Converts to inches first, since the resolution counts pixels per inch: 3 inches at 100 give
    // 300 pixels.
    const double perUnit = m_units == centimeters ? double(inchesPerCentimeter) : 1.0;
    ScaleValues(m_deviceResolution.cx * perUnit, m_deviceResolution.cy * perUnit);
    m_units = pixels;
    return CalculatePixelExtents();
}

int ExtentObject::CalculatePixelExtents()
{
    const double width = m_definedExtents.x;
    const double height = m_definedExtents.y;
    switch (m_units) {
    case inches:
        m_pixelExtents = CSize(Truncate<int>(width * m_deviceResolution.cx), Truncate<int>(height * m_deviceResolution.cy));
        break;
    case centimeters:
        m_pixelExtents = CSize(Truncate<int>(width * double(inchesPerCentimeter) * m_deviceResolution.cx),
                               Truncate<int>(height * double(inchesPerCentimeter) * m_deviceResolution.cy));
        break;
    case pixels:
        m_pixelExtents = CSize(Truncate<int>(width), Truncate<int>(height));
        break;
    // An unknown unit code leaves the previous pixel extents in place.
    default:
        break;
    }
    return 1;
}

CSVector2D ExtentObject::GetExtentsInInches() const
{
    switch (m_units) {
    case centimeters:
        return CSVector2D(float(m_definedExtents.x * double(inchesPerCentimeter)),
                          float(m_definedExtents.y * double(inchesPerCentimeter)));
    case pixels:
        if (m_deviceResolution.cx == 0 || m_deviceResolution.cy == 0)
            return CSVector2D(0.0f, 0.0f);
        return CSVector2D(float(double(m_definedExtents.x) / m_deviceResolution.cx),
                          float(double(m_definedExtents.y) / m_deviceResolution.cy));
    default:
        return m_definedExtents;
    }
}

CSVector2D ExtentObject::GetExtentsInCentimeters() const
{
    switch (m_units) {
    case inches:
        return CSVector2D(float(m_definedExtents.x * double(centimetersPerInch)),
                          float(m_definedExtents.y * double(centimetersPerInch)));
    case pixels:
        if (m_deviceResolution.cx == 0 || m_deviceResolution.cy == 0)
            return CSVector2D(0.0f, 0.0f);
        return CSVector2D(float(double(centimetersPerInch) / m_deviceResolution.cx * m_definedExtents.x),
                          float(double(centimetersPerInch) / m_deviceResolution.cy * m_definedExtents.y));
    default:
        return m_definedExtents;
    }
}

// Scales the mark by its share of the width or height, subtracts the scroll offset and rounds up.
// With width 3, left mark 1, a drawn width of 400 and an offset of 50, 133.33 - 50 = 83.33 gives
// 84. An unknown mark counts as position 0, so the result is -offset.
long ExtentObject::ConvertCropMarkValueToPixel(int mark, CSize size, int offset) const
{
    double value = 0.0;
    switch (mark) {
    case 0:
        value = double(size.cx) * m_cropLeft / m_definedExtents.x;
        break;
    case 1:
        value = double(size.cx) * m_cropRight / m_definedExtents.x;
        break;
    case 2:
        value = double(size.cy) * m_cropTop / m_definedExtents.y;
        break;
    case 3:
        value = double(size.cy) * m_cropBottom / m_definedExtents.y;
        break;
    default:
        value = 0.0;
        break;
    }
    return Truncate<long>(std::ceil(value - offset));
}

CRect ExtentObject::CalculatePixelCroppingRectangle() const
{
    // Marks in pixels are used directly, without reference to the pixel extents.
    if (m_units == pixels)
        return CRect(Truncate<long>(m_cropLeft), Truncate<long>(m_cropTop), Truncate<long>(m_cropRight),
                     Truncate<long>(m_cropBottom));
    const double width = m_definedExtents.x;
    const double height = m_definedExtents.y;
    // Each mark becomes a fraction of the extents and then of the pixel extents: 0.128 of 3 inches
    // on 300 pixels is 12.8, which rounds to 13.
    return CRect(RoundHalfDown(m_cropLeft / width * m_pixelExtents.cx), RoundHalfDown(m_cropTop / height * m_pixelExtents.cy),
                 RoundHalfDown(m_cropRight / width * m_pixelExtents.cx),
                 RoundHalfDown(m_cropBottom / height * m_pixelExtents.cy));
}
