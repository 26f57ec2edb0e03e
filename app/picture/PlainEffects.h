#pragma once
// The effects without parameters: invert, reverse (mirror left to right), flip (upside
// down) and gray scale.
#include "picturedata/CBitmapEffect.h"

class CInvertEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CInvertEffect)
public:
    CInvertEffect();
    int Apply(platform::Bitmap* bitmap) override;
    void Serialize(CArchive& ar) override;
};

class CReverseEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CReverseEffect)
public:
    CReverseEffect();
    int Apply(platform::Bitmap* bitmap) override;
    void Serialize(CArchive& ar) override;
};

class CFlipEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CFlipEffect)
public:
    CFlipEffect();
    int Apply(platform::Bitmap* bitmap) override;
    void Serialize(CArchive& ar) override;
};

// Turns the picture into 256 greys. Its number is 16, as the stored records carry it.
class CGrayScaleEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CGrayScaleEffect)
public:
    CGrayScaleEffect();
    int Apply(platform::Bitmap* bitmap) override;
    void Serialize(CArchive& ar) override;
};
