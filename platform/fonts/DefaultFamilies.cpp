/*
 * Has fontconfig rank fonts for a generic sans-serif request and reduces the ranking to distinct
 * family names; a failed step yields an empty list.
 */
#include "fonts/DefaultFamilies.h"

#include "fonts/PrivateFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform {

std::vector<std::string> DefaultSansFamilies()
{
    std::vector<std::string> families;
    if (!FcInit())
        return families;
    RestorePrivateFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return families;
    // FcFontSort expects both substitutions to have been applied to the pattern; this one brings
    // in the configured rules.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    if (!sorted)
        return families;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
            continue;
        std::string name(reinterpret_cast<const char*>(family));
        // Several styles of a family can appear in the ranking; searching the vector drops repeats
        // and keeps the order.
        if (std::find(families.begin(), families.end(), name) == families.end())
            families.push_back(std::move(name));
    }
    FcFontSetDestroy(sorted);
    return families;
}

} // namespace platform
