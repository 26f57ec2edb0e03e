/*
 * Cuts paths at their last slash and rewrites filter texts for the wxWidgets file dialog.
 * FilterEntries parses a text into description and pattern pairs, and FilterWildcard joins those
 * pairs again without the closing empty one.
 */
#include "picturedata/PictureFileDialogText.h"

#include <wx/filedlg.h>

std::string PathFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    // For "/a.bmp" the substring would be empty, the same answer as for a name without a folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string PathName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Empty pieces are kept, so descriptions and patterns stay paired: "Bitmap|*.bmp||" gives
        // four parts, the last two empty.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

std::vector<FilterEntry> FilterEntries(const std::string& filter)
{
    const std::vector<std::string> parts = Split(filter, '|');
    std::vector<FilterEntry> entries;
    // A last part without a partner is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;
        std::string patterns;
        // ";*.bmp;;*.dib" becomes "*.bmp;*.dib".
        for (const std::string& pattern : Split(parts[i + 1], ';'))
            if (!pattern.empty())
                patterns += (patterns.empty() ? "" : ";") + pattern;
        entries.push_back({parts[i], patterns});
    }
    return entries;
}

std::string FilterWildcard(const std::vector<FilterEntry>& entries)
{
    std::string wildcard;
    for (const FilterEntry& entry : entries) {
        if (!wildcard.empty())
            wildcard += '|';
        wildcard += entry.description + '|' + entry.patterns;
    }
    return wildcard;
}

long FileDialogStyle(bool open, long options)
{
    constexpr long kOverwritePrompt = 0x2;
    if (open)
        return wxFD_OPEN;
    // Only the overwrite bit counts, and only when saving; opening ignores the options.
    return wxFD_SAVE | ((options & kOverwritePrompt) ? wxFD_OVERWRITE_PROMPT : 0);
}
