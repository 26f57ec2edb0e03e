#pragma once
// An effect with one size parameter (blur, mosaic, noise reduction).
#include "picturedata/CBitmapEffect.h"

class CDimensionEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CDimensionEffect)
public:
    CDimensionEffect();

    // Runs the Range Value dialog on the size; 1 with the new size stored on OK, else 0.
    int EditRange(int minimum, int maximum, unsigned captionId);
    // "<name> - Size: <size>".
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    // The sizes the effects take, as their dialogs offer them.
    static constexpr std::int16_t kMinimumSize = 2;
    static constexpr std::int16_t kMaximumSize = 10;

    std::int16_t GetSize() const { return m_size; }
    void SetSize(std::int16_t size) { m_size = size; }

protected:
    std::int16_t m_size = 0;
};
