// The application object's colours: the built-in colour groups and palettes made at
// every start, and the user's palettes and colours, the custom colours and the current
// choices, read from and written to the profile.
#include "shell/CKorvaneApp.h"

#include "color/CNamedColorGroup.h"
#include "colors/CColorPalette.h"
#include "resources/AppStrings.h"
#include "program/CSplashWindow.h"
#include "program/ProgramGlobals.h"
#include "system/Profile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// All three colour bytes at 255, in the layout that Rgb packs. It is the starting value of the
// custom colours and also the upper bound passed when LoadColors reads them back.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kUserColorGroupNumber = 1000;

// Profile names shared with the palettes.
constexpr unsigned kColorNumberPrefix = 136;
constexpr unsigned kPalettesSection = 137;
constexpr unsigned kColorCountValue = 138;
constexpr unsigned kPaletteNumberPrefix = 142;

const char* const kCustomColorsSection = "Custom Colors";
const char* const kPaletteCountValue = "Palette Count";
const char* const kCurrentPaletteValue = "Current Palette";
const char* const kColorsSection = "Colors";
const char* const kUserColorsSection = "Colors\\User Defined Colors";
const char* const kUserColorsName = "User Defined Colors";

struct CurrentIndex {
    int* value;
    const char* key;
    int defaultValue;
};

// LoadColors and SaveColors both walk this table, so each choice is read and written under one
// key. The range checks in LoadColors repeat these key texts to report damage, so a key renamed
// here must be renamed there too.
const CurrentIndex kCurrentIndexes[] = {
    {&g_currentMaterialColor, "Current Material Color", -1},
    {&g_currentMaterialGroup, "Current Material Group", 0},
    {&g_currentLightColor, "Current Light Color", -1},
    {&g_currentLightGroup, "Current Light Group", 0},
    {&g_currentUserColor, "Current User Defined Color", -1},
};

// The rainbow groups: ambient, diffuse and specular factors, shininess, diffuse alpha.
struct RainbowGroup {
    const char* name;
    const char* shortName;
    float ambient;
    float diffuse;
    float specular;
    float shininess;
    float alpha;
};

// The ambient factor is the single-precision value 0.33333299 (bit pattern 0x3EAAAA9F),
// not the nearest one to a third: the stock colours were made with it.
const float kThird = std::bit_cast<float>(std::uint32_t{0x3EAAAA9F});

// The order counts: the profile stores the current groups as positions in g_colorGroups, which is
// filled from this table first and kShadeGroups next. Inserting or moving an entry makes saved
// choices point at other groups.
const RainbowGroup kRainbowGroups[] = {
    {"Glossy Rainbow Colors", "Glossy", kThird, 1.0f, 2.0f, 128.0f, 1.0f},
    {"Semi Gloss Rainbow Colors", "Semi Gloss", kThird, 1.0f, 2.0f, 64.0f, 1.0f},
    {"Flat Rainbow Colors", "Flat", kThird, 1.0f, 0.0f, 0.0f, 1.0f},
    {"Specular Rainbow Colors", "Specular", 0.0f, 0.25f, 1.0f, 64.0f, 1.0f},
    {"Transparent Rainbow Colors", "Transparent", kThird, 1.0f, 2.0f, 64.0f, 0.5f},
};

// The shade groups: which channels a shade lights, its levels and its name format.
struct ShadeGroup {
    const char* name;
    // Takes an unsigned percentage and then the finish name, in that order, because MakeShadeGroup
    // passes them through Format to snprintf.
    const char* format;
    bool red;
    bool green;
    bool blue;
    // The divisor of the ramp as well as its last level. The coloured groups run 1 to 5 in steps
    // of 20%, while gray runs 0 to 10 in steps of 10% and so includes black.
    int levels;
    int firstLevel;
};

const ShadeGroup kShadeGroups[] = {
    {"Red Colors", "%u%% Red - %s", true, false, false, 5, 1},
    {"Green Colors", "%u%% Green - %s", false, true, false, 5, 1},
    {"Blue Colors", "%u%% Blue - %s", false, false, true, 5, 1},
    {"Yellow Colors", "%u%% Yellow - %s", true, true, false, 5, 1},
    {"Magenta Colors", "%u%% Magenta - %s", true, false, true, 5, 1},
    {"Cyan Colors", "%u%% Cyan - %s", false, true, true, 5, 1},
    {"Gray Colors", "%u%% Gray - %s", true, true, true, 10, 0},
};

// A name's position selects its colour formula in the switch of CreateBuiltInPalettes, so the two
// must keep the same order.
const char* const kPaletteNames[] = {
    "Rainbow Palette", "Red Palette",     "Green Palette", "Blue Palette",
    "Yellow Palette",  "Magenta Palette", "Cyan Palette",  "Gray Palette",
};

// The arguments must match the format's conversions exactly, as snprintf requires. A result longer
// than 255 characters is cut off.
template <typename... Args>
std::string Format(const char* format, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

CColor Rgba(float red, float green, float blue, float alpha = 1.0f)
{
    CColor color;
    color.SetColor(red, green, blue, alpha);
    return color;
}

// The integer lightness ramp of the hue circle, in percent.
int HueValue(int x, int m1, int m2)
{
    // One turn is enough to bring the angle back, since the callers pass only -120 to 465. An x of
    // exactly 360 stays and yields m1, the same as 0.
    if (x > 360)
        x -= 360;
    if (x < 0)
        x += 360;
    // The channel climbs from m1 to m2 over 0 to 60, holds m2 up to 180, falls back until 240 and
    // then stays at m1. With m1 = 0 and m2 = 100, x = 15 gives 25 and x = 210 gives 50.
    if (x < 60)
        return m1 + (m2 - m1) * x / 60;
    if (x < 180)
        return m2;
    if (x >= 240)
        return m1;
    return m1 + (m2 - m1) * (240 - x) / 60;
}

// Builds 96 colours, 24 hues by 4 saturations. The caller owns the returned group;
// CreateBuiltInColorGroups puts it in g_colorGroups, whose entries FreeColors deletes.
CNamedColorGroup* MakeRainbowGroup(const RainbowGroup& group)
{
    // The percentage step is the single-precision 0.01 (0x3C23D70A).
    const float step = std::bit_cast<float>(std::uint32_t{0x3C23D70A});
    auto* colors = new CNamedColorGroup(group.name);
    for (int hue = 0; hue < 360; hue += 15) {
        for (int saturation = 25; saturation <= 100; saturation += 25) {
            // Lightness is fixed at 50%, so the extremes lie evenly around it, apart from integer
            // truncation. Saturation 25 gives 6250 / 100 = 62 and m1 = 38; saturation 100 gives
            // 100 and 0.
            const int m2 = (saturation * 50 + 5000) / 100;
            const int m1 = 100 - m2;
            // The three channels read the same ramp 120 degrees apart. With these offsets hue 0 is
            // blue, 120 is red and 240 is green, so the group starts with its blues.
            const float rgb[3] = {static_cast<float>(HueValue(hue, m1, m2)) * step,
                                  static_cast<float>(HueValue(hue - 120, m1, m2)) * step,
                                  static_cast<float>(HueValue(hue + 120, m1, m2)) * step};
            float scaled[3][3];
            for (int channel = 0; channel < 3; ++channel) {
                // Factors above 1 would push a channel out of range, so each product is capped.
                // With the specular factor 2, a channel of 0.62 becomes 1 and one of 0.38 becomes
                // 0.76.
                scaled[0][channel] = std::min(rgb[channel] * group.ambient, 1.0f);
                scaled[1][channel] = std::min(rgb[channel] * group.diffuse, 1.0f);
                scaled[2][channel] = std::min(rgb[channel] * group.specular, 1.0f);
            }
            CNamedColor color;
            color.SetAmbientColor(Rgba(scaled[0][0], scaled[0][1], scaled[0][2]));
            // Only the diffuse colour carries the group's alpha; the other components keep Rgba's
            // default of 1.
            color.SetDiffuseColor(Rgba(scaled[1][0], scaled[1][1], scaled[1][2], group.alpha));
            color.SetSpecularColor(Rgba(scaled[2][0], scaled[2][1], scaled[2][2]));
            color.SetEmissionColor(Rgba(0.0f, 0.0f, 0.0f));
            color.SetShininess(group.shininess);
            // The name's percentages are taken in double precision and truncated, so
            // that 0.13f names 12 and 0.38f 37.
            const auto percent = [](float value) { return static_cast<unsigned>(static_cast<double>(value) * 100.0); };
            // The name shows the diffuse colour after scaling, not the pure hue: in the Specular
            // group, with its factor of 0.25, a full channel is named 25.
            color.SetName(Format("%s - R%u G%u B%u", group.shortName, percent(scaled[1][0]), percent(scaled[1][1]),
                                 percent(scaled[1][2])));
            colors->Add(color);
        }
    }
    return colors;
}

// Makes one run of levels per finish: 3 finishes by 5 levels, 15 colours, for a coloured group,
// and 4 by 11, 44 colours, for gray. As with the rainbow groups, ownership passes to the caller.
CNamedColorGroup* MakeShadeGroup(const ShadeGroup& group)
{
    auto* colors = new CNamedColorGroup(group.name);
    const int levels = group.levels;
    const float percentStep = 100.0f / static_cast<float>(levels);
    struct Variant {
        const char* name;
        bool grayOnly;
    };
    const Variant variants[] = {{"Glossy", false}, {"Semi Gloss", false}, {"Specular", true}, {"Flat", false}};
    const bool gray = group.red && group.green && group.blue;
    for (const Variant& variant : variants) {
        if (variant.grayOnly && !gray)
            continue;
        for (int level = group.firstLevel; level <= levels; ++level) {
            const auto shade = [&](float scale) {
                // Level 3 of 5 with the diffuse scale 0.75 gives 0.45 in the channels the group
                // lights; the others stay 0.
                const float value = scale * static_cast<float>(level) / static_cast<float>(levels);
                return Rgba(group.red ? value : 0.0f, group.green ? value : 0.0f, group.blue ? value : 0.0f);
            };
            CNamedColor color;
            color.SetAmbientColor(shade(0.25f));
            color.SetDiffuseColor(shade(0.75f));
            // These values are the defaults that the finishes below adjust. Flat has no branch of
            // its own, so it keeps the tinted specular colour and a shininess of 0.
            color.SetSpecularColor(shade(1.0f));
            color.SetEmissionColor(Rgba(0.0f, 0.0f, 0.0f));
            color.SetShininess(0.0f);
            // Holding the name as a std::string makes the comparisons below compare text, not
            // pointers. The reference keeps the temporary string alive to the end of the loop
            // body.
            const std::string& kind = variant.name;
            if (kind == "Glossy") {
                color.SetSpecularColor(Rgba(1.0f, 1.0f, 1.0f));
                color.SetShininess(128.0f);
            } else if (kind == "Semi Gloss") {
                color.SetSpecularColor(Rgba(0.5f, 0.5f, 0.5f));
                color.SetShininess(64.0f);
            } else if (kind == "Specular") {
                color.SetAmbientColor(Rgba(0.0f, 0.0f, 0.0f));
                color.SetSpecularColor(Rgba(1.0f, 1.0f, 1.0f));
                color.SetShininess(64.0f);
            }
            const auto percent = static_cast<unsigned>(percentStep * static_cast<float>(level));
            color.SetName(Format(group.format, percent, variant.name));
            colors->Add(color);
        }
    }
    return colors;
}

std::uint32_t Rgb(unsigned red, unsigned green, unsigned blue)
{
    // Red goes in the lowest byte and blue in the third, so Rgb(255, 0, 0) is 0x0000FF. Each
    // argument must be at most 255, or it spills into the next channel.
    return red | (green << 8) | (blue << 16);
}

std::string ColorValueName(unsigned index)
{
    return LoadAppString(kColorNumberPrefix) + std::to_string(index);
}

// An index read from the profile, kept from `lowest` to below `end`: one outside (a
// damaged or older profile) is damage and becomes `fallback`.
void KeepInRange(int& index, int lowest, int end, int fallback, const char* key)
{
    if (index >= lowest && index < end)
        return;
    platform::Profile::Current().NoteDamage(kColorsSection, key);
    index = fallback;
}

} // namespace

// Must run before LoadColors, which checks the saved group indexes against the groups made here
// and adds the user's colours to the last of them. The groups are appended, so a second run
// without FreeColors between would double them.
int CKorvaneApp::InitializeColors()
{
    CSplashWindow::SetStatusText("Initializing Colors...");
    g_currentPalette = -1;
    g_currentMaterialColor = -1;
    g_currentLightColor = -1;
    g_currentUserColor = -1;
    CreateBuiltInColorGroups();
    g_currentMaterialGroup = 0;
    g_currentLightGroup = 0;
    std::fill(std::begin(g_customColors), std::end(g_customColors), kWhite);
    return 1;
}

int CKorvaneApp::CreateBuiltInColorGroups()
{
    for (const RainbowGroup& group : kRainbowGroups)
        g_colorGroups.push_back(MakeRainbowGroup(group));
    for (const ShadeGroup& group : kShadeGroups)
        g_colorGroups.push_back(MakeShadeGroup(group));
    // The user's group comes after the 5 rainbow and 7 shade groups, at index 12 when the list
    // started empty. LoadColors and SaveColors find it through g_userColorGroupIndex.
    g_colorGroups.push_back(new CNamedColorGroup(kUserColorGroupNumber, kUserColorsName));
    g_userColorGroupIndex = static_cast<int>(g_colorGroups.size()) - 1;
    return 1;
}

int CKorvaneApp::CreateBuiltInPalettes()
{
    for (int palette = 0; palette < static_cast<int>(std::size(kPaletteNames)); ++palette) {
        auto* colors = new CColorPalette(256, kPaletteNames[palette]);
        for (unsigned i = 0; i < 256; ++i) {
            std::uint32_t color = 0;
            switch (palette) {
            // The index is split into bits: the low three for red, the next three for green and
            // the top two for blue, each spread over 0 to 255. Index 157 has the parts 5, 3 and 2
            // and gives 182, 109 and 170.
            case 0: color = Rgb((i & 7) * 255 / 7, ((i >> 3) & 7) * 255 / 7, (i >> 6) * 85); break;
            case 1: color = Rgb(i, 0, 0); break;
            case 2: color = Rgb(0, i, 0); break;
            case 3: color = Rgb(0, 0, i); break;
            case 4: color = Rgb(i, i, 0); break;
            case 5: color = Rgb(i, 0, i); break;
            case 6: color = Rgb(0, i, i); break;
            default: color = Rgb(i, i, i); break;
            }
            colors->SetColor(color, static_cast<int>(i));
        }
        g_colorPalettes.push_back(colors);
    }
    // Marks where the built-in palettes end. SaveColors writes only those behind it, so the user's
    // palettes must be appended after this point.
    g_lastBuiltInPalette = static_cast<int>(g_colorPalettes.size()) - 1;
    return 1;
}

int CKorvaneApp::LoadColors()
{
    CSplashWindow::SetStatusText("Loading Colors...");
    const platform::Profile& profile = platform::Profile::Current();
    for (unsigned i = 0; i < std::size(g_customColors); ++i)
        g_customColors[i] = static_cast<std::uint32_t>(
            profile.GetProfileInt(kCustomColorsSection, ColorValueName(i), 0, 0, static_cast<int>(kWhite)));

    CreateBuiltInPalettes();
    // The palettes and colours the file holds, whatever count or number it states.
    const std::string& palettes = LoadAppString(kPalettesSection);
    // A palette section without colours (left behind, or damaged) is no palette: it could
    // not be written back.
    std::size_t userPalettes = 0;
    // The unique_ptr deletes a palette that is skipped as empty; release hands a kept one to
    // g_colorPalettes, which FreeColors empties.
    for (const int number : profile.NumberedSections(palettes, LoadAppString(kPaletteNumberPrefix))) {
        auto palette = std::make_unique<CColorPalette>(static_cast<unsigned>(number));
        if (palette->GetCount() == 0)
            continue;
        palette->SetEditable(1);
        g_colorPalettes.push_back(palette.release());
        ++userPalettes;
    }
    profile.CheckCount(palettes, kPaletteCountValue, userPalettes);
    const int paletteCount = static_cast<int>(g_colorPalettes.size());
    // Read only after the user's palettes have joined the list, because the index counts built-in
    // and user palettes together and is bounded by the full count. -1 stands for no palette.
    g_currentPalette = profile.GetProfileInt(palettes, kCurrentPaletteValue, -1, -1, paletteCount - 1);

    for (const CurrentIndex& entry : kCurrentIndexes)
        *entry.value = profile.GetProfileInt(kColorsSection, entry.key, entry.defaultValue);
    // The groups are looked up with these indexes, so one outside the groups falls back
    // to the first group.
    const int groupCount = static_cast<int>(g_colorGroups.size());
    // The groups are checked before the colours, since groupSize below indexes g_colorGroups with
    // these values without a range check of its own.
    KeepInRange(g_currentMaterialGroup, 0, groupCount, 0, "Current Material Group");
    KeepInRange(g_currentLightGroup, 0, groupCount, 0, "Current Light Group");

    const auto groupSize = [&](int group) {
        return groupCount > 0 ? g_colorGroups[static_cast<std::size_t>(group)]->GetSize() : 0;
    };
    // With no colour chosen, the first one of the group is taken if there is one. The user's
    // colours are not added yet at this point, so they do not count here.
    for (auto [group, color] : {std::pair{g_currentMaterialGroup, &g_currentMaterialColor},
                                std::pair{g_currentLightGroup, &g_currentLightColor}})
        if (*color == -1 && groupSize(group) > 0)
            *color = 0;

    const std::vector<int> userEntries = profile.NumberedSections(kUserColorsSection, LoadAppString(kColorNumberPrefix));
    profile.CheckCount(kUserColorsSection, LoadAppString(kColorCountValue), userEntries.size());
    CNamedColorGroup* userColors = g_userColorGroupIndex >= 0 && g_userColorGroupIndex < groupCount
                                       ? g_colorGroups[static_cast<std::size_t>(g_userColorGroupIndex)]
                                       : nullptr;
    // The numbers of the stored sections may have gaps. The colours are added one after another,
    // and SaveColors numbers them afresh from 0.
    for (std::size_t i = 0; userColors && i < userEntries.size(); ++i) {
        CNamedColor color(static_cast<unsigned>(userEntries[i]), kUserColorsSection, LoadAppString(kColorNumberPrefix));
        userColors->Add(color);
    }

    // A colour index names a colour of its group, or none.
    KeepInRange(g_currentMaterialColor, -1, groupSize(g_currentMaterialGroup), -1, "Current Material Color");
    // The colour indexes are checked only now because the chosen group may be the user's, whose
    // size is final only after the loop above. For an empty group only -1 passes.
    KeepInRange(g_currentLightColor, -1, groupSize(g_currentLightGroup), -1, "Current Light Color");
    const int userSize = userColors ? userColors->GetSize() : 0;
    // An index past the end falls back to the last colour, one below -1 to none. With 3 user
    // colours, a stored 7 becomes 2 and a stored -5 becomes -1; with no colours both become -1.
    KeepInRange(g_currentUserColor, -1, userSize, g_currentUserColor < -1 ? -1 : userSize - 1,
                "Current User Defined Color");
    return 1;
}

// Must run before FreeColors, as ExitInstance does it: with the lists already emptied, it would
// delete the stored palettes and user colours and write counts of 0.
int CKorvaneApp::SaveColors()
{
    platform::Profile& profile = platform::Profile::Current();
    for (unsigned i = 0; i < std::size(g_customColors); ++i)
        profile.WriteProfileInt(kCustomColorsSection, ColorValueName(i), static_cast<int>(g_customColors[i]));

    // The old palettes go first, so that a palette the user removed leaves nothing behind.
    const std::string& palettes = LoadAppString(kPalettesSection);
    DeleteRegistryKeyTree(palettes);
    const int firstUserPalette = g_lastBuiltInPalette + 1;
    // With 8 built-in palettes and 10 in the list, the 2 behind the built-in ones are saved as
    // numbers 0 and 1.
    const int userPalettes = std::max(0, static_cast<int>(g_colorPalettes.size()) - firstUserPalette);
    // The count and the current palette lie in the section just deleted, so they can only be
    // written after the deletion.
    profile.WriteProfileInt(palettes, kPaletteCountValue, userPalettes);
    profile.WriteProfileInt(palettes, kCurrentPaletteValue, g_currentPalette);
    for (int i = 0; i < userPalettes; ++i)
        g_colorPalettes[static_cast<std::size_t>(firstUserPalette + i)]->Save(static_cast<unsigned>(i));

    for (const CurrentIndex& entry : kCurrentIndexes)
        profile.WriteProfileInt(kColorsSection, entry.key, *entry.value);

    // Removes only the subsection of the user's colours; the current choices just written to the
    // section above it stay.
    DeleteRegistryKeyTree(kUserColorsSection);
    const CNamedColorGroup* userColors =
        g_userColorGroupIndex >= 0 && g_userColorGroupIndex < static_cast<int>(g_colorGroups.size())
            ? g_colorGroups[static_cast<std::size_t>(g_userColorGroupIndex)]
            : nullptr;
    const int userCount = userColors ? userColors->GetSize() : 0;
    profile.WriteProfileInt(kUserColorsSection, LoadAppString(kColorCountValue), userCount);
    for (int i = 0; i < userCount; ++i)
        userColors->GetElement(i)->Save(static_cast<unsigned>(i), kUserColorsSection, LoadAppString(kColorNumberPrefix));
    return 1;
}

// Deletes what the two lists own and clears them, so no dangling pointers remain and a second call
// finds nothing to delete.
int CKorvaneApp::FreeColors()
{
    for (CColorPalette* palette : g_colorPalettes)
        delete palette;
    g_colorPalettes.clear();
    for (CNamedColorGroup* group : g_colorGroups) {
        group->RemoveAll();
        delete group;
    }
    g_colorGroups.clear();
    return 1;
}
