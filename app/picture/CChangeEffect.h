#pragma once
// An effect with one signed change parameter (sharpness, brightness, contrast, saturation).
#include "picturedata/CBitmapEffect.h"

class CChangeEffect : public CBitmapEffect {
    KV_DECLARE_SERIAL(CChangeEffect)
public:
    CChangeEffect();

    // Runs the Range Value dialog on the change with the given end labels; 1 with the
    // new change stored on OK, else 0.
    int EditChange(int minimum, int maximum, unsigned captionId, unsigned minimumLabelId, unsigned maximumLabelId);
    // "<name> - Change: <change>".
    std::string GetDescription() const override;
    void Serialize(CArchive& ar) override;

    std::int16_t GetChange() const { return m_change; }
    void SetChange(std::int16_t change) { m_change = change; }

protected:
    std::int16_t m_change = 0;
};
