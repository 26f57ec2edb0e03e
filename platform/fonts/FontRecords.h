#pragma once
// The records of the TrueType font services, laid out byte for byte as the
// engine stores them and as the outline buffer carries them: 32-bit LONG and
// DWORD, single-byte characters, natural alignment (little-endian x86 layout).
#include "afx/Types.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// A logical font: what a font is asked for by (60 bytes).
struct LOGFONTA {
    LONG lfHeight;        // < 0: em height; > 0: cell height (ascent + descent)
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;        // 100 .. 900, 400 regular, 700 bold
    BYTE lfItalic;        // 255 for an italic face
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];  // family name, NUL-terminated
};

// The enumeration record of one face: its logical font, full name and style (156 bytes).
struct ENUMLOGFONTA {
    LOGFONTA elfLogFont;
    char elfFullName[64];
    char elfStyle[32];
};

// The text metrics of one enumerated face (72 bytes). The three bytes after
// tmCharSet are the alignment gap before ntmFlags; they are named so that a
// zero-initialised record has defined bytes throughout.
struct NEWTEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    BYTE tmReserved[3];
    DWORD ntmFlags;
    UINT ntmSizeEM;       // units per em of the face
    UINT ntmCellHeight;   // ascent + descent in design units
    UINT ntmAvgWidth;     // average character width in design units
};

// A 16.16 fixed-point number: value is the integer part (floor), fract the fraction.
struct FIXED {
    WORD fract;
    std::int16_t value;
};

struct POINTFX {
    FIXED x;
    FIXED y;
};

// Header of one closed contour in a native outline buffer; cb counts the
// header and every curve record of the contour.
struct TTPOLYGONHEADER {
    DWORD cb;
    DWORD dwType;         // TT_POLYGON_TYPE
    POINTFX pfxStart;     // first point, on the curve
};

// One curve record: 4 bytes, then cpfx points (the declared array holds the first).
struct TTPOLYCURVE {
    WORD wType;           // TT_PRIM_LINE or TT_PRIM_QSPLINE
    WORD cpfx;
    POINTFX apfx[1];
};

struct POINT32 {
    LONG x;
    LONG y;
};

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT32 gmptGlyphOrigin;
    std::int16_t gmCellIncX;
    std::int16_t gmCellIncY;
};

inline constexpr DWORD TT_POLYGON_TYPE = 24;
inline constexpr WORD TT_PRIM_LINE = 1;
inline constexpr WORD TT_PRIM_QSPLINE = 2;
inline constexpr DWORD GDI_ERROR = 0xFFFFFFFFu;
inline constexpr DWORD TRUETYPE_FONTTYPE = 4;
inline constexpr std::size_t kPolyCurveHeaderSize = 4;  // wType + cpfx

// Character sets of the face records.
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE SYMBOL_CHARSET = 2;

// Pitch and family bits.
inline constexpr BYTE FIXED_PITCH = 0x01;
inline constexpr BYTE VARIABLE_PITCH = 0x02;
inline constexpr BYTE FF_DONTCARE = 0x00;
inline constexpr BYTE FF_ROMAN = 0x10;
inline constexpr BYTE FF_SWISS = 0x20;
inline constexpr BYTE FF_MODERN = 0x30;
inline constexpr BYTE FF_SCRIPT = 0x40;
inline constexpr BYTE FF_DECORATIVE = 0x50;
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch face
inline constexpr BYTE TMPF_VECTOR = 0x02;
inline constexpr BYTE TMPF_TRUETYPE = 0x04;

inline constexpr DWORD NTM_ITALIC = 0x01;
inline constexpr DWORD NTM_BOLD = 0x20;
inline constexpr DWORD NTM_REGULAR = 0x40;

static_assert(sizeof(LOGFONTA) == 60);
static_assert(offsetof(LOGFONTA, lfWeight) == 16);
static_assert(offsetof(LOGFONTA, lfItalic) == 20);
static_assert(offsetof(LOGFONTA, lfPitchAndFamily) == 27);
static_assert(offsetof(LOGFONTA, lfFaceName) == 28);
static_assert(sizeof(ENUMLOGFONTA) == 156);
static_assert(offsetof(ENUMLOGFONTA, elfFullName) == 60);
static_assert(offsetof(ENUMLOGFONTA, elfStyle) == 124);
static_assert(sizeof(NEWTEXTMETRICA) == 72);
static_assert(offsetof(NEWTEXTMETRICA, tmDigitizedAspectY) == 40);
static_assert(offsetof(NEWTEXTMETRICA, tmFirstChar) == 44);
static_assert(offsetof(NEWTEXTMETRICA, tmCharSet) == 52);
static_assert(offsetof(NEWTEXTMETRICA, ntmFlags) == 56);
static_assert(offsetof(NEWTEXTMETRICA, ntmSizeEM) == 60);
static_assert(offsetof(NEWTEXTMETRICA, ntmCellHeight) == 64);
static_assert(offsetof(NEWTEXTMETRICA, ntmAvgWidth) == 68);
static_assert(sizeof(FIXED) == 4 && offsetof(FIXED, value) == 2);
static_assert(sizeof(POINTFX) == 8);
static_assert(sizeof(TTPOLYGONHEADER) == 16 && offsetof(TTPOLYGONHEADER, pfxStart) == 8);
static_assert(offsetof(TTPOLYCURVE, cpfx) == 2 && offsetof(TTPOLYCURVE, apfx) == kPolyCurveHeaderSize);
static_assert(sizeof(GLYPHMETRICS) == 20 && offsetof(GLYPHMETRICS, gmCellIncX) == 16);

} // namespace platform
