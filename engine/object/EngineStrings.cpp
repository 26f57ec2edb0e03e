/*
 * Looks up engine strings in a table built on the first call; the function-local statics let it
 * return references that outlive the call.
 */
#include "object/EngineStrings.h"

#include "system/StringTable.h"

extern const unsigned char kvn_string_table[];
extern const std::size_t kvn_string_table_size;

const std::string& LoadEngineString(unsigned id)
{
    static const platform::StringTable table(kvn_string_table, kvn_string_table_size);
    static const std::string empty;
    const std::string* text = table.Find(id);
    return text ? *text : empty;
}
