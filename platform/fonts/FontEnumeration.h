#pragma once
// Enumeration of the TrueType faces that can be used now: the installed ones
// and the private ones added at run time.
#include "fonts/FontRecords.h"

#include <cstdint>

namespace platform {

// Called once per enumerated face with its records and font type
// (TRUETYPE_FONTTYPE); returning 0 stops the enumeration.
using FONTENUMPROCA = int (*)(const ENUMLOGFONTA* elf, const NEWTEXTMETRICA* ntm, DWORD fontType,
                              std::intptr_t user);

// With no family: one face for every family (lfFaceName), the face of that
// family nearest to regular weight and upright. With a family: every face of
// that family; a name that is no family but the full name of a face stands
// for that face's family. Returns the callback's last answer, 1 when it was
// never called. Only TrueType outline faces are enumerated.
int EnumFontFamilies(const char* family, FONTENUMPROCA proc, std::intptr_t user);

} // namespace platform
