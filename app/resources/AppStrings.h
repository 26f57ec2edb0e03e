#pragma once
// The program's string table, backed by the engine library's: an id the program's table
// does not hold is looked up in the engine's, as resources are searched in a chain.
#include <string>

// The string with this id; an empty string when neither table has it.
const std::string& LoadAppString(unsigned id);
