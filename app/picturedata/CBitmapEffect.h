#pragma once
// One picture operation with its parameters, its display name, the text shown while it
// runs and a one-line description. Documents keep them in a CBitmapEffectList and apply
// them to every picture they render.
#include "afx/CObject.h"

#include <cstdint>
#include <string>

class CArchive;
namespace platform {
class Bitmap;
}

class CBitmapEffect : public CObject {
    KV_DECLARE_SERIAL(CBitmapEffect)
public:
    CBitmapEffect() = default;
    ~CBitmapEffect() override = default;

    // Runs the operation on the picture in place: 0 for no picture, else 1 whatever the
    // operation reported. The base does nothing and returns 1.
    virtual int Apply(platform::Bitmap* bitmap);
    // Lets the user edit the parameters in the effect's dialog: 1 with new parameters
    // stored (OK), 0 on Cancel. The base has no dialog and returns 1.
    virtual int EditParameters();
    // The line that lists the effect; the base gives the name.
    virtual std::string GetDescription() const;

    // Stores version 1 and the name, the has-parameters flag, the number and the
    // progress text; the loaded texts replace those of the string table.
    void Serialize(CArchive& ar) override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetProgressText() const { return m_progressText; }
    int HasParameters() const { return m_hasParameters; }
    int GetEffectNumber() const { return m_effectNumber; }

protected:
    // Name and progress text from the string table, and the number and flag of a kind.
    void SetKind(std::int32_t number, unsigned nameId, unsigned progressTextId, bool hasParameters);

    std::string m_name;
    std::int32_t m_hasParameters = 0;
    std::int32_t m_effectNumber = 0;
    std::string m_progressText;
};

// Reads the version word of one level of an effect's stored form; only 1 is known.
void ReadEffectVersion(CArchive& ar);
// Stores or reads the version word of a level that adds no member of its own.
void SerializeEffectVersion(CArchive& ar);
