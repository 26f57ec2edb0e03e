#pragma once
// A complete set of material colours with a display name and the number of the colour
// group it belongs to: what the user picks from colour groups and palettes and keeps
// from one run to the next in the application profile.
#include "color/CGLColor.h"

#include <cstdint>
#include <string>

class CNamedColor : public CGLColor {
    KV_DECLARE_SERIAL(CNamedColor)
public:
    CNamedColor() = default;
    explicit CNamedColor(const std::string& name) : m_name(name) {}
    CNamedColor(const CGLColor& color, const std::string& name) : CGLColor(color), m_name(name) {}
    // Default colours, then the colour stored in the profile (see Load).
    CNamedColor(unsigned index, const std::string& key, const std::string& prefix);
    CNamedColor(const CNamedColor& other) = default;
    CNamedColor& operator=(const CNamedColor& other);
    // The material colours; group 0 and no name.
    CNamedColor& operator=(const CGLColor& other);
    // A palette colour: the packed colour as diffuse, half of it as ambient, a specular
    // colour whose strongest component is 1, no emission, shininess 64, and a name
    // from the components.
    CNamedColor& operator=(COLORREF packed);

    // The material colours of a new colour; the group and the name stay.
    void Reset() override;

    std::uint32_t GetColorGroup() const { return m_colorGroup; }
    void SetColorGroup(std::uint32_t group) { m_colorGroup = group; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // The colour in the profile section "<key>\<prefix><index>": its name, the ambient,
    // diffuse and specular components and the diffuse transparency, all times 100 and
    // truncated, and the shininess. The emission colour and the group are not kept.
    // Both return 1.
    int Load(unsigned index, const std::string& key, const std::string& prefix);
    int Save(unsigned index, const std::string& key, const std::string& prefix) const;
    static std::string ProfileSection(unsigned index, const std::string& key, const std::string& prefix);

    void Serialize(CArchive& ar) override;
    // The older form: the material colours first, then the version word 1, the group
    // and the name.
    void DeserializeAsNamedColor(CArchive& ar);

protected:
    void DeserializeVersion1(CArchive& ar);

    std::uint32_t m_colorGroup = 0;
    std::string m_name;
};
