#pragma once
// The system's choice of a plain face: the families fontconfig offers for
// "sans-serif", best first, as the desktop configures them.
#include <string>
#include <vector>

namespace platform {

// The family names fontconfig sorts first for a sans-serif request, best first,
// each once; empty when fontconfig cannot be used.
std::vector<std::string> DefaultSansFamilies();

} // namespace platform
