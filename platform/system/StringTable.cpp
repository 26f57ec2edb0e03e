/*
 * Parses the whole text in the constructor into a map from id to unescaped string, which Find then
 * only reads. A malformed line or a repeated id throws, so no half-filled table is left.
 */
#include "system/StringTable.h"

#include <stdexcept>

namespace platform {

namespace {
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        default: out += text[i]; break;
        }
    }
    return out;
}
} // namespace

StringTable::StringTable(const unsigned char* data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos)
            end = all.size();
        const std::string_view line = all.substr(start, end - start);
        // For a last line without a newline this is size + 1, which ends the loop.
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        // Only the first tab splits the line; later ones stay in the text.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0)
            throw std::runtime_error("string table: line without an id and a tab: " + std::string(line));
        const unsigned id = static_cast<unsigned>(std::stoul(std::string(line.substr(0, tab))));
        // emplace leaves an existing id untouched and reports false, which exposes the duplicate.
        if (!m_strings.emplace(id, Unescape(line.substr(tab + 1))).second)
            throw std::runtime_error("string table: id given twice: " + std::to_string(id));
    }
}

const std::string* StringTable::Find(unsigned id) const
{
    const auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

} // namespace platform
