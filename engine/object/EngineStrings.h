#pragma once
// The engine library's own string table (ids 20000 to 21244).
#include <string>

// The engine string with this id; an empty string when the table has none.
const std::string& LoadEngineString(unsigned id);
