#pragma once
// A red, green, blue colour of floats: 0 is none, 1 is full. Components are not kept
// within 0..1; Clip does that on request.
#include "color/CBlendObject.h"

#include <cstdint>

// A packed colour: red in bits 0-7, green in 8-15, blue in 16-23.
using COLORREF = std::uint32_t;

class CRGBColor : public CBlendObject {
    KV_DECLARE_SERIAL(CRGBColor)
public:
    CRGBColor() = default;
    CRGBColor(float red, float green, float blue) : m_red(red), m_green(green), m_blue(blue) {}
    CRGBColor(float blendValue, float red, float green, float blue)
        : CBlendObject(blendValue), m_red(red), m_green(green), m_blue(blue)
    {
    }
    CRGBColor(const CRGBColor& other) = default;
    CRGBColor& operator=(const CRGBColor& other)
    {
        CBlendObject::operator=(other);
        Copy(other);
        return *this;
    }
    // Components from a packed colour; the blend value stays.
    CRGBColor& operator=(COLORREF packed);

    // Copies the components only.
    void Copy(const CRGBColor& other)
    {
        m_red = other.m_red;
        m_green = other.m_green;
        m_blue = other.m_blue;
    }

    float GetRed() const { return m_red; }
    float GetGreen() const { return m_green; }
    float GetBlue() const { return m_blue; }
    void SetRed(float value) { m_red = value; }
    void SetGreen(float value) { m_green = value; }
    void SetBlue(float value) { m_blue = value; }
    void SetRGBColor(float red, float green, float blue)
    {
        m_red = red;
        m_green = green;
        m_blue = blue;
    }
    // Red, then green and blue as consecutive floats.
    operator float*() { return &m_red; }
    operator const float*() const { return &m_red; }

    void Clear() { SetRGBColor(0.0f, 0.0f, 0.0f); }
    // Each component times 255 plus 0.5, truncated, keeps its low 8 bits: no clamping.
    COLORREF GetRGBColorRef() const;
    // Components above 1 become 1; below 0, or not a number, 0.
    void Clip();
    // The sum of the absolute differences of the components.
    double DistanceFrom(const CRGBColor& other) const;
    float GetMaximumComponent() const;
    int IsNegligible() const;
    int IsNotNegligible() const { return IsNegligible() ? 0 : 1; }

    CBlendObject* Duplicate() const override;
    void Serialize(CArchive& ar) override;

    CRGBColor operator+(const CRGBColor& c) const { return {m_red + c.m_red, m_green + c.m_green, m_blue + c.m_blue}; }
    CRGBColor operator-(const CRGBColor& c) const { return {m_red - c.m_red, m_green - c.m_green, m_blue - c.m_blue}; }
    CRGBColor operator*(const CRGBColor& c) const { return {m_red * c.m_red, m_green * c.m_green, m_blue * c.m_blue}; }
    CRGBColor operator+(float s) const { return {m_red + s, m_green + s, m_blue + s}; }
    CRGBColor operator-(float s) const { return {m_red - s, m_green - s, m_blue - s}; }
    CRGBColor operator*(float s) const { return {m_red * s, m_green * s, m_blue * s}; }
    CRGBColor operator/(float s) const { return {m_red / s, m_green / s, m_blue / s}; }
    CRGBColor operator-() const { return {-m_red, -m_green, -m_blue}; }
    CRGBColor& operator+=(const CRGBColor& c) { return Set(m_red + c.m_red, m_green + c.m_green, m_blue + c.m_blue); }
    CRGBColor& operator-=(const CRGBColor& c) { return Set(m_red - c.m_red, m_green - c.m_green, m_blue - c.m_blue); }
    CRGBColor& operator*=(const CRGBColor& c) { return Set(m_red * c.m_red, m_green * c.m_green, m_blue * c.m_blue); }
    CRGBColor& operator*=(float s) { return Set(m_red * s, m_green * s, m_blue * s); }
    CRGBColor& operator/=(float s) { return Set(m_red / s, m_green / s, m_blue / s); }

protected:
    void DeserializeVersion1(CArchive& ar);
    // One packed byte as a component.
    static float FromByte(unsigned byte) { return float(byte) * 0.003921569f; }
    // A component clamped to 0..1, not-a-number to 0.
    static float Clipped(float value);

    float m_red = 0.0f;
    float m_green = 0.0f;
    float m_blue = 0.0f;

private:
    CRGBColor& Set(float red, float green, float blue)
    {
        SetRGBColor(red, green, blue);
        return *this;
    }
};
