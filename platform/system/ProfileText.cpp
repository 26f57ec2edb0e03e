#include "system/ProfileText.h"

#include <wx/string.h>

#include <unordered_map>
#include <vector>

namespace platform {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// A name as the reader takes it: a backslash keeps the character after it.
std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

// The position of the first `stop` character that no backslash escapes; npos when none.
std::size_t FindUnescaped(std::string_view text, char stop)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == stop)
            return i;
    }
    return std::string_view::npos;
}

// The group a header names, in one spelling for all the spellings the reader takes as
// the same group: steps without case, "." and empty steps dropped, ".." going up.
std::string GroupKey(std::string_view header)
{
    std::vector<std::string> steps;
    const std::string path = Unescaped(header);
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string step = path.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty())
                steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(wxString::FromUTF8(step).Lower().utf8_string());
        }
        start = end + 1;
    }
    std::string key;
    for (const std::string& step : steps)
        key += "/" + step;
    return key;
}

bool IsUtf8(std::string_view line)
{
    return line.empty() || !wxString::FromUTF8(line.data(), line.size()).empty();
}

struct Group {
    std::string key;
    std::vector<std::string_view> lines;
    std::string name; // as its first header writes it
};

// The setting a left-out line holds, "[group] name", when both can be read; else empty.
std::string SettingOf(const Group& group, std::string_view line)
{
    std::size_t first = 0;
    while (first < line.size() && IsBlank(line[first]))
        ++first;
    const std::string_view text = line.substr(first);
    const std::size_t equals = FindUnescaped(text, '=');
    if (equals == std::string_view::npos)
        return {};
    std::string_view name = text.substr(0, equals);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    const std::string unescaped = Unescaped(name);
    if (unescaped.empty() || unescaped.find('\0') != std::string::npos || !IsUtf8(unescaped))
        return {};
    return "[" + group.name + "] " + unescaped;
}

} // namespace

std::string CleanProfileText(std::string_view bytes, std::vector<std::string>* dropped)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // The top level first; every other group in the order of its first header.
    std::vector<Group> groups(1);
    std::unordered_map<std::string, std::size_t> indexes{{std::string(), 0}};
    std::size_t current = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);

        if (line.find('\0') != std::string_view::npos || !IsUtf8(line)) {
            if (dropped)
                dropped->push_back(SettingOf(groups[current], line));
            continue;
        }
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first]))
            ++first;
        const std::string_view text = line.substr(first);
        if (text.empty() || text[0] == ';' || text[0] == '#') {
            groups[current].lines.push_back(line);
            continue;
        }
        if (text[0] == '[') {
            const std::size_t close = FindUnescaped(text.substr(1), ']');
            // A header without its end is skipped by the reader; it stays as it was.
            if (close == std::string_view::npos) {
                groups[current].lines.push_back(line);
                continue;
            }
            const std::string key = GroupKey(text.substr(1, close));
            // The top level and groups met before take no second header.
            const auto [found, added] = indexes.emplace(key, groups.size());
            if (added)
                groups.push_back({key, {line}, Unescaped(text.substr(1, close))});
            current = found->second;
            continue;
        }
        const std::size_t equals = FindUnescaped(text, '=');
        if (equals != std::string_view::npos) {
            std::string_view name = text.substr(0, equals);
            while (!name.empty() && IsBlank(name.back()))
                name.remove_suffix(1);
            if (Unescaped(name).empty()) {
                if (dropped)
                    dropped->push_back({});
                continue;
            }
        }
        groups[current].lines.push_back(line);
    }

    std::string out;
    out.reserve(bytes.size() + 1);
    for (const Group& group : groups)
        for (const std::string_view line : group.lines) {
            out += line;
            out += '\n';
        }
    return out;
}

} // namespace platform
