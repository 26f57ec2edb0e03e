#pragma once
// A string table compiled into a library: text resources looked up by numeric id.
//
// The data file holds one string a line: the decimal id, a tab, then the text with
// C escapes (\n, \t, \\, \"). Lines starting with '#' and empty lines are skipped.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class StringTable {
public:
    StringTable(const unsigned char* data, std::size_t size);

    // The string with this id, or nullptr when the table has none.
    const std::string* Find(unsigned id) const;
    std::size_t Size() const { return m_strings.size(); }

private:
    std::map<unsigned, std::string> m_strings;
};

} // namespace platform
