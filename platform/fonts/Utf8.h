#pragma once
// Character codes of UTF-8 text.
#include <string>
#include <string_view>

namespace platform {

// The code point that begins at `pos`, advancing `pos` past it. A byte that
// does not begin a valid sequence (overlong forms and surrogates included)
// gives U+FFFD and advances by one byte. Call only with pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Every code point of the text.
std::u32string DecodeUtf8(std::string_view text);

} // namespace platform
