#pragma once
// A block of bytes whose length an archive announced before it.
#include "afx/CArchive.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Reads `size` bytes in steps of a megabyte, so that a damaged length fails at the end of
// the data (the end-of-file archive exception) instead of reserving memory for bytes that
// are not there.
inline std::vector<unsigned char> ReadArchiveBlock(CArchive& ar, std::size_t size)
{
    if (size > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    std::vector<unsigned char> bytes;
    constexpr std::size_t step = 1 << 20;
    while (bytes.size() < size) {
        const std::size_t want = std::min<std::size_t>(step, size - bytes.size());
        const std::size_t have = bytes.size();
        bytes.resize(have + want);
        if (ar.Read(bytes.data() + have, want) != want)
            throw CArchiveException(CArchiveException::endOfFile);
    }
    return bytes;
}
