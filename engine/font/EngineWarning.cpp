/*
 * Builds warning texts from the engine's string table and sends them through one replaceable hook.
 * The hook is never null, so ShowEngineWarning calls it without a check.
 */
#include "font/EngineWarning.h"

#include "object/EngineStrings.h"

#include <cstdio>
#include <vector>

namespace {

constexpr unsigned kGlyphConstructionError = 21231;
constexpr unsigned kCaption = 21232;

void WriteToStandardError(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

EngineWarningHook g_warningHook = WriteToStandardError;

} // namespace

EngineWarningHook SetEngineWarningHook(EngineWarningHook hook)
{
    EngineWarningHook previous = g_warningHook;
    g_warningHook = hook ? hook : WriteToStandardError;
    return previous;
}

void ShowEngineWarning(const std::string& text, const std::string& caption)
{
    g_warningHook(text, caption);
}

void ShowGlyphConstructionError(unsigned characterCode, const std::string& fontName)
{
    // The table's text is "...Character Number: %d ...Font Name: %s ...".
    const std::string& format = LoadEngineString(kGlyphConstructionError);
    const int code = static_cast<int>(characterCode);
    // The first call only measures. A result of 40 gives a 41-byte buffer, with room for the
    // terminator; a negative result, meaning a formatting error, gives one byte and so an empty
    // text.
    const int size = std::snprintf(nullptr, 0, format.c_str(), code, fontName.c_str());
    std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), code, fontName.c_str());
    ShowEngineWarning(text.data(), LoadEngineString(kCaption));
}
