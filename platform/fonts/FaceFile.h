#pragma once
// Opening TrueType faces with FreeType for the font services.
#include "fonts/FontRecords.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A FreeType library instance owned by one user (FreeType libraries are not
// shared between threads).
class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    FT_Library Get() const { return m_library; }

private:
    FT_Library m_library = nullptr;
};

// Opens face `index` of a font file; nullptr when the file cannot be read or
// is no font. The face reads the file with positioned reads, not a mapping,
// so a file that shrinks or vanishes while the face is open gives read errors
// instead of a fault.
FT_Face OpenFaceFile(FT_Library library, const std::string& path, long index);

// True for a face whose outlines are TrueType quadratic outlines (a glyf table).
bool HasTrueTypeOutlines(FT_Face face);

// Fills the enumeration records of a TrueType face from its own tables
// (name, OS/2, hhea, head, post, cmap); false when the face is not TrueType.
bool MakeFaceRecords(FT_Face face, ENUMLOGFONTA& elf, NEWTEXTMETRICA& ntm);

// An installed face: where it lives and its enumeration records.
struct InstalledFace {
    std::string file;
    long index = 0;
    ENUMLOGFONTA elf{};
    NEWTEXTMETRICA ntm{};
};

// While one lives, the listings made on its thread read each face (file and face
// index) once and take its records from the first reading after that; nested
// enumerations (one per family inside a walk of every family) so open each face
// file once instead of once per listing. Only the outermost one on a thread counts.
class FaceReadings {
public:
    FaceReadings();
    ~FaceReadings();
    FaceReadings(const FaceReadings&) = delete;
    FaceReadings& operator=(const FaceReadings&) = delete;

    // The readings of the thread's outermost FaceReadings; nullptr when none lives.
    using Records = std::map<std::pair<std::string, long>, std::optional<InstalledFace>>;
    static Records* Current();

private:
    Records m_records;
    bool m_outermost = false;
};

// Every TrueType face fontconfig knows now (installed and private), each file
// and face index once, in fontconfig's order; with a family, only the faces
// fontconfig files under that family name (a quick narrowing: callers still
// compare the records). Faces that cannot be read are left out.
std::vector<InstalledFace> ListTrueTypeFaces(FT_Library library, const char* family = nullptr);

} // namespace platform
