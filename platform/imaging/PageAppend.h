#pragma once
// Pages added to multi-page picture files without decoding or encoding the pages already
// written: a GIF frame spliced in before the file's trailer, a TIFF page written as a
// new directory at the file's end.
#include "imaging/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

// Moves the first picture of the GIF file `single` (with its graphic control extension)
// into `file` before its trailer. The picture keeps its colours: a picture that used its
// file's global colour table gets that table as its own local one. False, leaving `file`
// unchanged, when either is not a well-formed GIF file.
bool SpliceGifFrame(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& single);

// Adds the looping application extension (NETSCAPE2.0, `loops` repetitions, 0 for
// endless) after the global colour table, unless the file has one. False when the file
// is not a GIF file.
bool AddGifLoop(std::vector<std::uint8_t>& file, int loops);

// Writes the picture as a new page at the end of the TIFF file: palette pictures of 8
// bits and less as 8-bit palette pages, 24 bits as RGB, 32 bits as RGB with alpha.
// False when the file cannot be opened for appending or the page cannot be written.
bool AppendTiffPage(const std::filesystem::path& path, const Bitmap& bitmap, int xResolution, int yResolution);

} // namespace platform
