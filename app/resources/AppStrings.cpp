/*
 * Looks ids up in a table built once, on the first call, and passes those it lacks to the engine's
 * strings.
 */
#include "resources/AppStrings.h"

#include "object/EngineStrings.h"
#include "system/StringTable.h"

extern const unsigned char korvane_string_table[];
extern const std::size_t korvane_string_table_size;

const std::string& LoadAppString(unsigned id)
{
    static const platform::StringTable table(korvane_string_table, korvane_string_table_size);
    const std::string* text = table.Find(id);
    return text ? *text : LoadEngineString(id);
}
