/*
 * Adds a group number and a name to the material colours and moves the result between three forms:
 * a packed palette colour, a profile section and an archive. Load and Save share ProfileSection
 * and the same value names, so both must change together. The profile keeps whole percentages and
 * so loses precision, while the archive stores the full material record, then the group and the
 * name.
 */
#include "color/CNamedColor.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "system/Profile.h"

#include <cstdio>

KV_IMPLEMENT_SERIAL(CNamedColor, CGLColor, 1)

namespace {

// Value names of the profile form, from the engine's string table.
enum ValueName : unsigned {
    nameValue = 21000,
    ambientRed = 21211,
    ambientGreen = 21212,
    ambientBlue = 21213,
    diffuseRed = 21214,
    diffuseGreen = 21215,
    diffuseBlue = 21216,
    transparency = 21217,
    specularRed = 21218,
    specularGreen = 21219,
    specularBlue = 21220,
    shininess = 21221,
};

// A component as the profile keeps it: times 100, truncated. Float arithmetic, so that
// a value read back (n * 0.01) gives n again.
int Percent(float value)
{
    // The fraction is dropped, not rounded: 0.256 is kept as 25 and comes back as 0.25.
    return static_cast<int>(value * 100.0f);
}

} // namespace

CNamedColor::CNamedColor(unsigned index, const std::string& key, const std::string& prefix)
{
    // The base constructor has already set the default material, so the emission, which Load does
    // not touch, is the default black.
    Load(index, key, prefix);
}

CNamedColor& CNamedColor::operator=(const CNamedColor& other)
{
    if (this != &other) {
        CGLColor::operator=(other);
        m_colorGroup = other.m_colorGroup;
        m_name = other.m_name;
    }
    return *this;
}

CNamedColor& CNamedColor::operator=(const CGLColor& other)
{
    CGLColor::operator=(other);
    // A plain material has neither group nor name, and keeping the old ones would label the new
    // colours wrongly.
    m_colorGroup = 0;
    m_name.clear();
    return *this;
}

CNamedColor& CNamedColor::operator=(COLORREF packed)
{
    // Just the components change here; the diffuse transparency terms and the blend value stay as
    // they were.
    m_diffuse = packed;
    // The full copy brings over the diffuse blend value, which SetColor below leaves alone. The
    // last argument of that call is the second transparency term, so 0 makes the ambient colour's
    // alpha 1.
    m_ambient = m_diffuse;
    m_ambient.SetColor(m_diffuse.GetRed() * 0.5f, m_diffuse.GetGreen() * 0.5f, m_diffuse.GetBlue() * 0.5f,
                       m_diffuse.GetFirstTransparencyTerm() * 0.5f, 0.0f);
    m_emission.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
    m_shininess = 64.0f;
    // A black palette colour has no strongest component; its specular colour is black.
    const float strongest = m_diffuse.GetMaximumComponent();
    // Dividing by the strongest component keeps the hue at full strength: red 0.25 and green 0.5
    // give 0.5 and 1. The test also prevents a division by zero.
    if (strongest > 0.0f)
        m_specular.SetRGBColor(m_diffuse.GetRed() / strongest, m_diffuse.GetGreen() / strongest,
                               m_diffuse.GetBlue() / strongest);
    else
        m_specular.SetRGBColor(0.0f, 0.0f, 0.0f);
    char name[96];
    // The name shows percentages, not bytes: packed 0x0080FF gives R100 G50 B0.
    std::snprintf(name, sizeof name, "Palette Color - R%u G%u B%u", unsigned(Percent(m_diffuse.GetRed())),
                  unsigned(Percent(m_diffuse.GetGreen())), unsigned(Percent(m_diffuse.GetBlue())));
    m_name = name;
    return *this;
}

void CNamedColor::Reset()
{
    CGLColor::Reset();
}

std::string CNamedColor::ProfileSection(unsigned index, const std::string& key, const std::string& prefix)
{
    // Nothing separates prefix and index, so prefix "A" with index 12 names the same section as
    // prefix "A1" with index 2. Callers need prefixes that cannot collide this way.
    return key + "\\" + prefix + std::to_string(index);
}

int CNamedColor::Load(unsigned index, const std::string& key, const std::string& prefix)
{
    const platform::Profile& profile = platform::Profile::Current();
    const std::string section = ProfileSection(index, key, prefix);
    // Components and the transparency are percentages, the shininess at most 128 (as the
    // colour editor sets it); a value outside is damage and reads as 0.
    const auto value = [&](unsigned id) {
        return static_cast<unsigned>(profile.GetProfileInt(section, LoadEngineString(id), 0, 0, id == shininess ? 128 : 100));
    };
    const auto component = [&](unsigned id) { return static_cast<float>(value(id) * 0.01); };

    m_name = profile.GetProfileString(section, LoadEngineString(nameValue), "Invalid Material");
    // The five-argument SetColor takes transparency terms, not an alpha, so the two zeros mean
    // opaque.
    m_ambient.SetColor(component(ambientRed), component(ambientGreen), component(ambientBlue), 0.0f, 0.0f);
    // The number stored as `transparency` is really the alpha in percent: 100 gives a second term
    // of 0, which is opaque, and 25 gives 0.75.
    m_diffuse.SetColor(component(diffuseRed), component(diffuseGreen), component(diffuseBlue), 0.0f,
                       static_cast<float>(1.0 - value(transparency) * 0.01));
    m_specular.SetColor(component(specularRed), component(specularGreen), component(specularBlue), 0.0f, 0.0f);
    m_shininess = static_cast<float>(value(shininess));
    return 1;
}

int CNamedColor::Save(unsigned index, const std::string& key, const std::string& prefix) const
{
    platform::Profile& profile = platform::Profile::Current();
    const std::string section = ProfileSection(index, key, prefix);
    const auto write = [&](unsigned id, int number) { profile.WriteProfileInt(section, LoadEngineString(id), number); };

    profile.WriteProfileString(section, LoadEngineString(nameValue), m_name);
    // Percent does not clamp, so components should lie within 0..1 before saving; 1.5 would be
    // written as 150, outside the range Load accepts.
    write(ambientRed, Percent(m_ambient.GetRed()));
    write(ambientGreen, Percent(m_ambient.GetGreen()));
    write(ambientBlue, Percent(m_ambient.GetBlue()));
    write(diffuseRed, Percent(m_diffuse.GetRed()));
    write(diffuseGreen, Percent(m_diffuse.GetGreen()));
    write(diffuseBlue, Percent(m_diffuse.GetBlue()));
    write(transparency, Percent(m_diffuse.GetAlpha()));
    write(specularRed, Percent(m_specular.GetRed()));
    write(specularGreen, Percent(m_specular.GetGreen()));
    write(specularBlue, Percent(m_specular.GetBlue()));
    // Shininess is written unscaled and loses its fraction: 64.7 is kept as 64.
    write(shininess, static_cast<int>(m_shininess));
    return 1;
}

void CNamedColor::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CGLColor::Serialize(ar);
        ar << m_colorGroup << m_name;
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

void CNamedColor::DeserializeVersion1(CArchive& ar)
{
    CGLColor::Serialize(ar);
    ar >> m_colorGroup >> m_name;
}

void CNamedColor::DeserializeAsNamedColor(CArchive& ar)
{
    // This form has no word of its own in front, so Serialize would mistake the material's version
    // word for it. The caller must know beforehand which form the data has.
    CGLColor::Serialize(ar);
    ReadVersionWord(ar, 1);
    ar >> m_colorGroup >> m_name;
}
