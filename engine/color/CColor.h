#pragma once
// A colour with transparency: red, green and blue followed by two transparency terms.
// The second term is the transparency proper (alpha = 1 - second term); the first is a
// further component that stays 0 for every colour built from red, green, blue and alpha.
#include "color/CRGBColor.h"

class CColor : public CRGBColor {
    KV_DECLARE_SERIAL(CColor)
public:
    CColor() = default;
    CColor(float red, float green, float blue, float firstTerm, float secondTerm)
        : CRGBColor(red, green, blue), m_firstTerm(firstTerm), m_secondTerm(secondTerm)
    {
    }
    CColor(float blendValue, float red, float green, float blue, float firstTerm, float secondTerm)
        : CRGBColor(blendValue, red, green, blue), m_firstTerm(firstTerm), m_secondTerm(secondTerm)
    {
    }
    CColor(const CColor& other) = default;
    CColor& operator=(const CColor& other)
    {
        CRGBColor::operator=(other);
        Copy(other);
        return *this;
    }
    // Blend value and components; the two terms stay.
    CColor& operator=(const CRGBColor& other)
    {
        CRGBColor::operator=(other);
        return *this;
    }
    // Components from a packed colour; blend value and terms stay.
    CColor& operator=(COLORREF packed)
    {
        CRGBColor::operator=(packed);
        return *this;
    }

    // Copies the two terms only; the colour part is the base's to copy.
    void Copy(const CColor& other)
    {
        m_firstTerm = other.m_firstTerm;
        m_secondTerm = other.m_secondTerm;
    }

    void SetColor(float red, float green, float blue) { SetColor(red, green, blue, 0.0f, 0.0f); }
    void SetColor(float red, float green, float blue, float alpha) { SetColor(red, green, blue, 0.0f, 1.0f - alpha); }
    void SetColor(float red, float green, float blue, float firstTerm, float secondTerm)
    {
        SetRGBColor(red, green, blue);
        m_firstTerm = firstTerm;
        m_secondTerm = secondTerm;
    }
    float GetFirstTransparencyTerm() const { return m_firstTerm; }
    float GetSecondTransparencyTerm() const { return m_secondTerm; }
    void SetFirstTransparencyTerm(float value) { m_firstTerm = value; }
    void SetSecondTransparencyTerm(float value) { m_secondTerm = value; }
    float GetAlpha() const { return 1.0f - m_secondTerm; }
    void SetAlpha(float alpha) { m_secondTerm = 1.0f - alpha; }
    // Red, green, blue and alpha: the form OpenGL takes.
    void GetRGBAColors(float rgba[4]) const;

    // The components and both terms become 0; the blend value stays.
    void Clear() { SetColor(0.0f, 0.0f, 0.0f, 0.0f, 0.0f); }
    void Clip();
    // A new colour of the five values squared, blend value 0.
    CColor SquareTerms() const;

    int IsOpaque() const override;
    int EvaluateColor(const CVector& point, CColor* result) const override;
    CBlendObject* Duplicate() const override;
    void Serialize(CArchive& ar) override;
    // The colour vector of older files: red, green, blue, alpha, with no version word.
    // The blend value and the first term stay as they were.
    void DeserializeAsColorVector(CArchive& ar);

    CColor operator+(const CColor& c) const { return Combine(c, [](float a, float b) { return a + b; }); }
    CColor operator-(const CColor& c) const { return Combine(c, [](float a, float b) { return a - b; }); }
    CColor operator*(const CColor& c) const { return Combine(c, [](float a, float b) { return a * b; }); }
    CColor operator+(float s) const { return Combine(Uniform(s), [](float a, float b) { return a + b; }); }
    CColor operator-(float s) const { return Combine(Uniform(s), [](float a, float b) { return a - b; }); }
    CColor operator*(float s) const { return Combine(Uniform(s), [](float a, float b) { return a * b; }); }
    CColor operator/(float s) const { return Combine(Uniform(s), [](float a, float b) { return a / b; }); }
    CColor operator-() const { return {-m_red, -m_green, -m_blue, -m_firstTerm, -m_secondTerm}; }
    CColor& operator+=(const CColor& c) { return Assign(*this + c); }
    CColor& operator-=(const CColor& c) { return Assign(*this - c); }
    CColor& operator*=(const CColor& c) { return Assign(*this * c); }
    // With a plain colour on the right only the components change.
    CColor& operator+=(const CRGBColor& c)
    {
        CRGBColor::operator+=(c);
        return *this;
    }
    CColor& operator-=(const CRGBColor& c)
    {
        CRGBColor::operator-=(c);
        return *this;
    }
    CColor& operator*=(const CRGBColor& c)
    {
        CRGBColor::operator*=(c);
        return *this;
    }
    CColor& operator*=(float s) { return Assign(*this * s); }
    CColor& operator/=(float s) { return Assign(*this / s); }

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

    float m_firstTerm = 0.0f;
    float m_secondTerm = 0.0f;

private:
    static CColor Uniform(float s) { return {s, s, s, s, s}; }
    template <typename Op>
    CColor Combine(const CColor& c, Op op) const
    {
        return {op(m_red, c.m_red), op(m_green, c.m_green), op(m_blue, c.m_blue), op(m_firstTerm, c.m_firstTerm),
                op(m_secondTerm, c.m_secondTerm)};
    }
    // Takes the five values of `c`; the blend value stays.
    CColor& Assign(const CColor& c)
    {
        SetColor(c.m_red, c.m_green, c.m_blue, c.m_firstTerm, c.m_secondTerm);
        return *this;
    }
};
