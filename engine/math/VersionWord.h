#pragma once
// The 32-bit version word that opens the stored form of the math classes.
#include "afx/CArchive.h"

#include <cstdint>

// Reads the version word; a word outside 1..newest throws the bad-schema archive exception.
inline std::uint32_t ReadVersionWord(CArchive& ar, std::uint32_t newest)
{
    std::uint32_t version = 0;
    ar >> version;
    if (version < 1 || version > newest)
        throw CArchiveException(CArchiveException::badSchema);
    return version;
}
