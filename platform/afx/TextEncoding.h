#pragma once
// Text conversions for stored strings. Strings are UTF-8 in memory; archives of the
// older program hold single-byte Windows-1252 text, which is recognised because it is
// not valid UTF-8.
#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);
// Stored bytes as UTF-8: valid UTF-8 as it is, anything else decoded as Windows-1252.
std::string DecodeStoredText(std::string_view bytes);
// UTF-16 little-endian code units to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Byte-wise, case-sensitive comparison of two names: negative, zero or positive.
// UTF-8 byte order is code-point order, so multi-byte characters stay whole.
int MbsCompare(std::string_view a, std::string_view b);

} // namespace platform
