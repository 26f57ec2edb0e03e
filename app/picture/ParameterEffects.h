#pragma once
// The effects with parameters of their own: posterize, add noise, emboss, hue and gamma.
#include "picturedata/CBitmapEffect.h"

// Each channel limited to a number of levels (2 at first).
class CPosterizeEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CPosterizeEffect)
public:
    CPosterizeEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    std::int16_t m_levels = 2;
};

// Random values in a share of the pixels: range in percent (10 at first, passed times 10),
// channel 0 all, 1 red, 2 green, 3 blue.
class CAddNoiseEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CAddNoiseEffect)
public:
    CAddNoiseEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    std::int16_t m_range = 10;
    std::int16_t m_channel = 0;
};

// A grey relief lit from a direction (0 north, clockwise to 7 north-west) with a depth in
// percent (25 at first, passed times 10).
class CEmbossEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CEmbossEffect)
public:
    CEmbossEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    std::int16_t m_direction = 0;
    std::int16_t m_depth = 25;
};

// Every hue turned by an angle in degrees (0 at first).
class CHueEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CHueEffect)
public:
    CHueEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    std::int16_t m_angle = 0;
};

// Gamma correction; the gamma is kept in hundredths (235 at first, that is 2.35).
class CGammaCorrectEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CGammaCorrectEffect)
public:
    CGammaCorrectEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    double GetGamma() const { return m_gamma * 0.01; }
    // Keeps the gamma in hundredths, further decimals cut off (towards zero).
    void SetGamma(double gamma);

    std::int16_t m_gamma = 235;
};
