#pragma once
// printf-style formatting of a string-table text into a std::string.
#include <cstdio>
#include <string>

template <class... Args>
std::string FormatText(const std::string& format, Args... args)
{
    const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
    if (length <= 0)
        return {};
    std::string text(std::size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), args...);
    text.resize(std::size_t(length));
    return text;
}
