/*
 * Holds a named list of colours and moves it to and from a numbered section of the application
 * profile. Load and Save build the section and value names through the same helpers, so what one
 * writes the other finds. Access by index is checked against the list's size, and a bad index
 * gives a harmless result instead of an error.
 */
#include "colors/CColorPalette.h"

#include "resources/AppStrings.h"
#include "system/Profile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr CColorPalette::COLORREF kWhite = 0xFFFFFF;

// The profile's names for a palette.
constexpr unsigned kColorNumberPrefix = 136;
constexpr unsigned kPalettesSection = 137;
constexpr unsigned kColorCountValue = 138;
constexpr unsigned kNameValue = 141;
constexpr unsigned kPaletteNumberPrefix = 142;

const char* const kInvalidPaletteName = "Invalid Palette";

std::string ColorValueName(int index)
{
    return LoadAppString(kColorNumberPrefix) + std::to_string(index);
}

} // namespace

// A negative count is raised to 0 before the cast, which would otherwise turn it into a huge size.
CColorPalette::CColorPalette(int count, const std::string& name)
    : m_colors(static_cast<std::size_t>(std::max(count, 0)), kWhite), m_name(name)
{
}

CColorPalette::CColorPalette(unsigned index) : m_editable(1)
{
    // The result is dropped here, so a palette that could not be read shows itself by a count of
    // 0.
    Load(index);
}

void CColorPalette::SetSize(int count)
{
    m_colors.resize(static_cast<std::size_t>(std::max(count, 0)), kWhite);
}

CColorPalette::COLORREF CColorPalette::GetColor(int index) const
{
    return index >= 0 && index < GetCount() ? m_colors[static_cast<std::size_t>(index)] : 0;
}

int CColorPalette::SetColor(COLORREF color, int index)
{
    if (index < 0 || index >= GetCount())
        return 0;
    m_colors[static_cast<std::size_t>(index)] = color;
    return 1;
}

std::string CColorPalette::ProfileSection(unsigned index)
{
    return LoadAppString(kPalettesSection) + "\\" + LoadAppString(kPaletteNumberPrefix) + std::to_string(index);
}

int CColorPalette::Load(unsigned index)
{
    const platform::Profile& profile = platform::Profile::Current();
    const std::string section = ProfileSection(index);
    m_name = profile.GetProfileString(section, LoadAppString(kNameValue), kInvalidPaletteName);
    // The colours there are, however large a count or a colour's number the file states
    // (a damaged file); a colour that cannot be read is black.
    // A section without colours is no palette (the caller drops it): its count loses nothing.
    const std::vector<int> entries = profile.NumberedValues(section, LoadAppString(kColorNumberPrefix));
    // The name has already been replaced at this point, while the old colours stay.
    if (entries.empty())
        return 0;
    profile.CheckCount(section, LoadAppString(kColorCountValue), entries.size());
    // The list is sized by the values found, not by the stored count.
    SetSize(static_cast<int>(entries.size()));
    // Colours are stored by position, not by their number in the profile: if the numbers found are
    // 0, 2 and 5, they become entries 0, 1 and 2.
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_colors[i] = static_cast<COLORREF>(
            profile.GetProfileInt(section, ColorValueName(entries[i]), 0, 0, static_cast<int>(kWhite)));
    return 1;
}

int CColorPalette::Save(unsigned index) const
{
    // Returning before the first write leaves a section already stored under this number as it
    // was.
    if (m_colors.empty())
        return 0;
    platform::Profile& profile = platform::Profile::Current();
    const std::string section = ProfileSection(index);
    profile.WriteProfileString(section, LoadAppString(kNameValue), m_name);
    profile.WriteProfileInt(section, LoadAppString(kColorCountValue), GetCount());
    // Numbering starts at 0 and has no gaps, so entry i is written under number i.
    for (int i = 0; i < GetCount(); ++i)
        profile.WriteProfileInt(section, ColorValueName(i), static_cast<int>(m_colors[static_cast<std::size_t>(i)]));
    return 1;
}
