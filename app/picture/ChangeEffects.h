#pragma once
// The effects with one signed change parameter, passed to the picture operation times 10:
// sharpness (10 at first), brightness, contrast and saturation (0 at first).
#include "picture/CChangeEffect.h"

class CSharpenEffect : public CChangeEffect {
    KV_DECLARE_SERIAL(CSharpenEffect)
public:
    CSharpenEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};

class CBrightnessEffect : public CChangeEffect {
    KV_DECLARE_SERIAL(CBrightnessEffect)
public:
    CBrightnessEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};

class CContrastEffect : public CChangeEffect {
    KV_DECLARE_SERIAL(CContrastEffect)
public:
    CContrastEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};

class CSaturationEffect : public CChangeEffect {
    KV_DECLARE_SERIAL(CSaturationEffect)
public:
    CSaturationEffect();
    int Apply(platform::Bitmap* bitmap) override;
    int EditParameters() override;
    void Serialize(CArchive& ar) override;
};
