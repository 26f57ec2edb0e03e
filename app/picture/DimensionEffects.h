#pragma once
// The effects with one size parameter: blur, mosaic and noise reduction (size 2 at first).
#include "picture/CDimensionEffect.h"

// Each colour becomes the mean of the size x size pixels around it.
class CBlurEffect : public CDimensionEffect {
    KV_DECLARE_SERIAL(CBlurEffect)
public:
    CBlurEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};

// The picture becomes tiles of size x size pixels of one colour each.
class CMosaicEffect : public CDimensionEffect {
    KV_DECLARE_SERIAL(CMosaicEffect)
public:
    CMosaicEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};

// Each colour becomes the median of the size x size pixels around it.
class CReduceNoiseEffect : public CDimensionEffect {
    KV_DECLARE_SERIAL(CReduceNoiseEffect)
public:
    CReduceNoiseEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};
