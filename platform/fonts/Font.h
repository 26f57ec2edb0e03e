#pragma once
// A logical font resolved to one installed TrueType face: the source of glyph
// outlines in the native quadratic form.
#include "fonts/FontRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Font {
public:
    // The face asked for by a logical font: among the faces that can be used
    // now, those whose family name (or full name) equals lfFaceName, the one
    // nearest in weight and italic. nullptr when no face answers to the name
    // or its file cannot be read.
    static std::unique_ptr<Font> Create(const LOGFONTA& logFont);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LOGFONTA& LogFont() const { return m_logFont; }
    const ENUMLOGFONTA& FaceRecord() const { return m_faceRecord; }
    const std::string& FaceFile() const { return m_file; }

    // The outline of a character (a Unicode code point, through the face's
    // Unicode character map; a missing character gives the face's default
    // glyph) as a buffer of TTPOLYGONHEADER / TTPOLYCURVE records with 16.16
    // fixed coordinates. At an em height equal to the face's units per em
    // (lfHeight = -units per em) the coordinates are the design units.
    // With bufferSize 0 or no buffer: the size the buffer needs (0 for a
    // character without contours). Otherwise the bytes written. GDI_ERROR when
    // the glyph cannot be read or the buffer is too small. The metrics, when
    // asked for, are filled in either case.
    DWORD GetGlyphOutline(char32_t code, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer) const;

private:
    Font() = default;

    // The outline of the last character asked for: a build asks for the size first and
    // then for the bytes, and reads the face once.
    struct Outline {
        char32_t code = 0;
        bool valid = false;     // a character was read into it
        bool readable = false;  // the glyph was read; else GDI_ERROR
        std::vector<unsigned char> bytes;
        GLYPHMETRICS metrics{};
    };
    const Outline& ReadOutline(char32_t code) const;

    struct FaceHandle;
    std::unique_ptr<FaceHandle> m_face;
    mutable Outline m_last;
    LOGFONTA m_logFont{};
    ENUMLOGFONTA m_faceRecord{};
    std::string m_file;
    double m_scale = 1.0;  // pixels per design unit
};

} // namespace platform
