#pragma once
// The size of a document's picture: its width and height in inches, centimetres or
// pixels, the device resolution that turns them into pixels, the pixel extents that
// follow from both, and four crop marks that cut a rectangle out of the picture.
#include "afx/CObject.h"
#include "afx/CRect.h"
#include "afx/CSize.h"
#include "math/CSVector2D.h"

#include <cstdint>

class ExtentObject : public CObject {
    KV_DECLARE_SERIAL(ExtentObject)
public:
    enum Units : std::uint32_t { inches = 0, centimeters = 1, pixels = 2 };

    static constexpr float centimetersPerInch = 2.54f;
    static constexpr float inchesPerCentimeter = 0.39370078f;

    // 3 x 3 inches at 100 x 100 dots per inch, crop marks all 0.
    ExtentObject();
    ExtentObject(const ExtentObject& other) = default;
    ExtentObject& operator=(const ExtentObject& other) = default;

    // Stored form: the version word 2, width, height, resolutions, pixel extents, units,
    // then the crop marks left, right, top, bottom. Version 1 lacks the crop marks,
    // which then cover the whole picture. The pixel extents are taken as stored.
    void Serialize(CArchive& ar) override;

    const CSVector2D& GetDefinedExtents() const { return m_definedExtents; }
    const CSize& GetDeviceResolution() const { return m_deviceResolution; }
    const CSize& GetPixelExtents() const { return m_pixelExtents; }
    float GetCropLeft() const { return m_cropLeft; }
    float GetCropRight() const { return m_cropRight; }
    float GetCropTop() const { return m_cropTop; }
    float GetCropBottom() const { return m_cropBottom; }
    std::uint32_t GetUnits() const { return m_units; }

    // Sets the width and height; right and bottom marks beyond them are pulled in.
    void SetDefinedExtents(const CSVector2D& extents);
    void SetDeviceResolution(const CSize& resolution);
    // Sets the unit code; no value is converted.
    void SetUnits(std::uint32_t units);
    void SetCropMarksToExtents();

    // Each setter keeps its mark inside the picture and apart from its partner mark and
    // returns the value it stored.
    float SetCropLeft(float value);
    float SetCropRight(float value);
    float SetCropTop(float value);
    float SetCropBottom(float value);

    // Convert the width, height and crop marks into another unit; 0 (and nothing
    // changed) when a resolution that the conversion needs is 0.
    int ConvertUnitsToCentimeters();
    int ConvertUnitsToInches();
    int ConvertUnitsToPixels();

    // Recomputes the pixel extents from the defined extents, truncating; returns 1.
    int CalculatePixelExtents();
    CSVector2D GetExtentsInInches() const;
    CSVector2D GetExtentsInCentimeters() const;
    // Where a crop mark (0 left, 1 right, 2 top, 3 bottom) falls on the picture drawn
    // `size` pixels large and scrolled by `offset` pixels.
    long ConvertCropMarkValueToPixel(int mark, CSize size, int offset) const;
    // The crop marks as a rectangle of picture pixels.
    CRect CalculatePixelCroppingRectangle() const;

private:
    float MinimumCropGap() const;
    // Multiplies the x values (width, left, right) by xFactor and the y values by yFactor.
    void ScaleValues(double xFactor, double yFactor);

    float m_cropLeft = 0.0f;
    float m_cropRight = 0.0f;
    float m_cropTop = 0.0f;
    float m_cropBottom = 0.0f;
    CSVector2D m_definedExtents{3.0f, 3.0f};
    CSize m_deviceResolution{100, 100};
    CSize m_pixelExtents{300, 300};
    std::uint32_t m_units = inches;
};
