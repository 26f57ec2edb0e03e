#include "fonts/FaceFile.h"

#include "afx/TextEncoding.h"
#include "fonts/PrivateFonts.h"

#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

namespace platform {

FreeTypeLibrary::FreeTypeLibrary()
{
    if (FT_Init_FreeType(&m_library) != 0)
        m_library = nullptr;
}

FreeTypeLibrary::~FreeTypeLibrary()
{
    if (m_library)
        FT_Done_FreeType(m_library);
}

namespace {

// A face file read through a descriptor. FreeType asks for many small pieces (table
// directory entries, name records, table headers) and moves back and forth between a
// few places of the file, so small pieces are served from a handful of aligned blocks
// kept from earlier reads; large pieces are read directly.
struct FaceFileStream {
    static constexpr unsigned long kBlockSize = 4096;
    static constexpr int kBlockCount = 8;
    struct Block {
        unsigned long offset = 0;
        unsigned long length = 0;
        unsigned long lastUse = 0;
        bool filled = false;
        unsigned char bytes[kBlockSize];
    };
    int descriptor = -1;
    unsigned long uses = 0;
    Block blocks[kBlockCount];
};

// Reads count bytes at offset straight from the file; the number read.
unsigned long ReadFile(int descriptor, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    unsigned long done = 0;
    while (done < count) {
        ssize_t n = pread(descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (n <= 0)
            break;
        done += static_cast<unsigned long>(n);
    }
    return done;
}

// The block that holds the file's bytes from the aligned offset on, read when no block has them.
const FaceFileStream::Block& FileBlock(FaceFileStream& file, unsigned long aligned)
{
    FaceFileStream::Block* oldest = &file.blocks[0];
    for (FaceFileStream::Block& block : file.blocks) {
        if (block.filled && block.offset == aligned) {
            block.lastUse = ++file.uses;
            return block;
        }
        if (!block.filled || (oldest->filled && block.lastUse < oldest->lastUse))
            oldest = &block;
    }
    oldest->offset = aligned;
    oldest->length = ReadFile(file.descriptor, aligned, oldest->bytes, FaceFileStream::kBlockSize);
    oldest->filled = true;
    oldest->lastUse = ++file.uses;
    return *oldest;
}

// FreeType stream over a face file; count 0 is a seek.
unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count)
{
    if (count == 0)
        return offset > stream->size ? 1 : 0;
    auto* file = static_cast<FaceFileStream*>(stream->descriptor.pointer);
    if (count >= 2 * FaceFileStream::kBlockSize)
        return ReadFile(file->descriptor, offset, buffer, count);
    unsigned long done = 0;
    while (done < count) {
        const unsigned long position = offset + done;
        const unsigned long aligned = position - position % FaceFileStream::kBlockSize;
        const FaceFileStream::Block& block = FileBlock(*file, aligned);
        if (position >= block.offset + block.length)
            break;  // past the end of the file
        const unsigned long n = std::min(count - done, block.offset + block.length - position);
        std::memcpy(buffer + done, block.bytes + (position - block.offset), n);
        done += n;
    }
    return done;
}

void CloseStream(FT_Stream stream)
{
    auto* file = static_cast<FaceFileStream*>(stream->descriptor.pointer);
    close(file->descriptor);
    delete file;
    delete stream;
}

} // namespace

FT_Face OpenFaceFile(FT_Library library, const std::string& path, long index)
{
    if (!library)
        return nullptr;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    auto* stream = new FT_StreamRec{};
    auto* file = new FaceFileStream;
    file->descriptor = fd;
    stream->descriptor.pointer = file;
    stream->size = static_cast<unsigned long>(st.st_size);
    stream->read = ReadStream;
    stream->close = CloseStream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    // On failure FreeType closes the stream itself, which frees it.
    if (FT_Open_Face(library, &args, index, &face) != 0)
        return nullptr;
    return face;
}

bool HasTrueTypeOutlines(FT_Face face)
{
    if (!face || !FT_IS_SFNT(face) || !FT_IS_SCALABLE(face))
        return false;
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

namespace {

// A name table string in UTF-8: Microsoft entries are UTF-16 big-endian,
// Macintosh Roman entries are ASCII in practice and read as single bytes.
std::string DecodeName(const FT_SfntName& name)
{
    if (name.platform_id == TT_PLATFORM_MICROSOFT || name.platform_id == TT_PLATFORM_APPLE_UNICODE) {
        std::u16string units;
        for (FT_UInt i = 0; i + 1 < name.string_len; i += 2)
            units += static_cast<char16_t>((name.string[i] << 8) | name.string[i + 1]);
        return Utf16ToUtf8(units.substr(0, units.find(u'\0')));
    }
    std::string bytes(reinterpret_cast<const char*>(name.string), name.string_len);
    return Windows1252ToUtf8(bytes.substr(0, bytes.find('\0')));
}

// The name with this id, preferring Microsoft US English, then any Microsoft
// language, then Macintosh English; empty when the face has none.
std::string FaceName(FT_Face face, FT_UShort nameId)
{
    int bestRank = 0;
    std::string best;
    FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId)
            continue;
        int rank = 0;
        if (name.platform_id == TT_PLATFORM_MICROSOFT &&
            (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS))
            rank = name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES ? 4 : 3;
        else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
            rank = name.language_id == TT_MAC_LANGID_ENGLISH ? 2 : 1;
        if (rank > bestRank) {
            std::string text = DecodeName(name);
            if (!text.empty()) {
                bestRank = rank;
                best = std::move(text);
            }
        }
    }
    return best;
}

// Copies UTF-8 text into a fixed field, NUL-terminated, cut at a whole character.
template <std::size_t N>
void CopyName(char (&field)[N], const std::string& text)
{
    std::size_t n = std::min(text.size(), N - 1);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), n);
}

bool HasCharMap(FT_Face face, FT_UShort platform, FT_UShort encoding)
{
    for (int i = 0; i < face->num_charmaps; ++i)
        if (face->charmaps[i]->platform_id == platform && face->charmaps[i]->encoding_id == encoding)
            return true;
    return false;
}

// Character set: SYMBOL_CHARSET for a face with a Microsoft symbol cmap and no
// Unicode one; otherwise ANSI_CHARSET when the OS/2 code page ranges include
// Latin 1 (bit 0) or the table has no code page ranges (version 0); otherwise
// the first code page bit the face claims; ANSI_CHARSET when it claims none.
BYTE CharSetOf(FT_Face face, const TT_OS2* os2)
{
    if (HasCharMap(face, TT_PLATFORM_MICROSOFT, TT_MS_ID_SYMBOL_CS) &&
        !HasCharMap(face, TT_PLATFORM_MICROSOFT, TT_MS_ID_UNICODE_CS) &&
        !HasCharMap(face, TT_PLATFORM_MICROSOFT, TT_MS_ID_UCS_4))
        return SYMBOL_CHARSET;
    if (!os2 || os2->version < 1)
        return ANSI_CHARSET;
    static constexpr std::pair<int, BYTE> kCodePages[] = {
        {0, 0},     {1, 238},  {2, 204},  {3, 161},  {4, 162},  {5, 177},  {6, 178},
        {7, 186},   {8, 163},  {16, 222}, {17, 128}, {18, 134}, {19, 129}, {20, 136}, {21, 130},
    };
    for (auto [bit, charset] : kCodePages)
        if (os2->ulCodePageRange1 & (1ul << bit))
            return charset;
    return ANSI_CHARSET;
}

// Family from the PANOSE classification: Latin text faces by proportion
// (monospaced: modern) and serif style (sans-serif styles 11 to 15: swiss,
// serif styles 2 to 10: roman); Latin script: script; Latin decorative and
// pictorial: decorative. Without a usable PANOSE, the IBM family class of
// OS/2 decides (serif classes 1-5 and 7: roman, 8 sans: swiss, 9 ornamental
// and 12 symbolic: decorative, 10 script: script); then a fixed-pitch face is
// modern and anything else "don't care".
BYTE FamilyOf(const TT_OS2* os2, bool fixedPitch)
{
    if (os2) {
        const FT_Byte* p = os2->panose;
        switch (p[0]) {
        case 2:
            if (p[3] == 9)
                return FF_MODERN;
            if (p[1] >= 11 && p[1] <= 15)
                return FF_SWISS;
            if (p[1] >= 2 && p[1] <= 10)
                return FF_ROMAN;
            break;
        case 3:
            return FF_SCRIPT;
        case 4:
        case 5:
            return FF_DECORATIVE;
        default:
            break;
        }
        switch (os2->sFamilyClass >> 8) {
        case 1: case 2: case 3: case 4: case 5: case 7:
            return FF_ROMAN;
        case 8:
            return FF_SWISS;
        case 9: case 12:
            return FF_DECORATIVE;
        case 10:
            return FF_SCRIPT;
        default:
            break;
        }
    }
    return fixedPitch ? FF_MODERN : FF_DONTCARE;
}

} // namespace

// The records are filled as for an enumeration at a cell height of 16 pixels
// (the default logical font height). With the cell C = usWinAscent +
// usWinDescent (hhea ascender - descender when OS/2 is missing or gives 0)
// in design units and the scale s = 16 / C, every pixel value is the design
// value times s rounded to the nearest integer:
//   tmHeight 16; tmAscent round(usWinAscent s); tmDescent 16 - tmAscent;
//   tmInternalLeading 16 - round(unitsPerEm s);
//   tmExternalLeading round(max(0, hhea lineGap - (C - (hhea ascender - hhea descender))) s);
//   tmAveCharWidth round(xAvgCharWidth s) (half of advanceWidthMax without OS/2);
//   tmMaxCharWidth round(hhea advanceWidthMax s);
//   tmWeight usWeightClass (values 1 to 9 times 100; 700 or 400 from the
//   head macStyle bold bit when missing); tmOverhang 0; aspect 96 x 96;
//   tmItalic 255 when fsSelection bit 0 (head macStyle bit 1 without OS/2);
//   tmUnderlined, tmStruckOut 0;
//   tmPitchAndFamily family | TMPF_TRUETYPE | TMPF_VECTOR, plus
//   TMPF_FIXED_PITCH for a variable-pitch face (the bit's sense is inverted),
//   fixed pitch meaning post isFixedPitch or PANOSE proportion 9;
//   tmCharSet and the family: CharSetOf, FamilyOf above;
//   single-byte characters: tmBreakChar 0x20; tmLastChar min(usLastCharIndex,
//   255); tmFirstChar min(usFirstCharIndex, 255) - 2 (not below 0);
//   tmDefaultChar tmFirstChar + 1. Symbol faces count their characters from
//   0xF000, which is taken off first.
//   ntmFlags: NTM_ITALIC, NTM_BOLD (fsSelection bit 5, or macStyle bit 0),
//   NTM_REGULAR when neither; ntmSizeEM unitsPerEm; ntmCellHeight C;
//   ntmAvgWidth xAvgCharWidth (design units).
// The logical font: lfHeight tmHeight, lfWidth tmAveCharWidth, lfWeight
// tmWeight, lfItalic tmItalic, lfCharSet tmCharSet, stroke output and clip
// precision (3, 2), draft quality (1), lfPitchAndFamily FIXED_PITCH or
// VARIABLE_PITCH with the family; lfFaceName the family name (name id 1),
// elfFullName the full name (id 4), elfStyle the subfamily (id 2), each in
// UTF-8, cut to the field at a whole character.
bool MakeFaceRecords(FT_Face face, ENUMLOGFONTA& elf, NEWTEXTMETRICA& ntm)
{
    std::memset(&elf, 0, sizeof elf);
    std::memset(&ntm, 0, sizeof ntm);
    if (!HasTrueTypeOutlines(face))
        return false;
    auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(face, FT_SFNT_HEAD));
    auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version == 0xFFFF)
        os2 = nullptr;
    if (!head || !hhea || head->Units_Per_EM == 0)
        return false;

    long winAscent = hhea->Ascender;
    long winDescent = -hhea->Descender;
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
    }
    long cell = winAscent + winDescent;
    if (cell <= 0)
        return false;
    const long kCellPixels = 16;
    const double s = static_cast<double>(kCellPixels) / static_cast<double>(cell);
    auto px = [s](double designUnits) { return static_cast<LONG>(std::lround(designUnits * s)); };

    const bool fixedPitch = (post && post->isFixedPitch != 0) || (os2 && os2->panose[0] == 2 && os2->panose[3] == 9);
    const bool italic = os2 ? (os2->fsSelection & 0x01) != 0 : (head->Mac_Style & 0x02) != 0;
    const bool bold = os2 ? (os2->fsSelection & 0x20) != 0 : (head->Mac_Style & 0x01) != 0;
    LONG weight = os2 ? os2->usWeightClass : 0;
    if (weight >= 1 && weight <= 9)
        weight *= 100;
    if (weight == 0)
        weight = (head->Mac_Style & 0x01) ? 700 : 400;
    const BYTE charset = CharSetOf(face, os2);
    const BYTE family = FamilyOf(os2, fixedPitch);

    ntm.tmHeight = kCellPixels;
    ntm.tmAscent = px(winAscent);
    ntm.tmDescent = kCellPixels - ntm.tmAscent;
    ntm.tmInternalLeading = kCellPixels - px(head->Units_Per_EM);
    const long hheaHeight = hhea->Ascender - hhea->Descender;
    ntm.tmExternalLeading = px(std::max(0L, static_cast<long>(hhea->Line_Gap) - (cell - hheaHeight)));
    const long avgWidth = (os2 && os2->xAvgCharWidth > 0) ? os2->xAvgCharWidth : hhea->advance_Width_Max / 2;
    ntm.tmAveCharWidth = px(avgWidth);
    ntm.tmMaxCharWidth = px(hhea->advance_Width_Max);
    ntm.tmWeight = weight;
    ntm.tmOverhang = 0;
    ntm.tmDigitizedAspectX = 96;
    ntm.tmDigitizedAspectY = 96;

    long first = os2 ? os2->usFirstCharIndex : 0x20;
    long last = os2 ? os2->usLastCharIndex : 0xFF;
    if (charset == SYMBOL_CHARSET) {
        if (first >= 0xF000)
            first -= 0xF000;
        if (last >= 0xF000)
            last -= 0xF000;
    }
    first = std::max(0L, std::min(first, 255L) - 2);
    ntm.tmFirstChar = static_cast<BYTE>(first);
    ntm.tmLastChar = static_cast<BYTE>(std::min(last, 255L));
    ntm.tmDefaultChar = static_cast<BYTE>(std::min(first + 1, 255L));
    ntm.tmBreakChar = 0x20;
    ntm.tmItalic = italic ? 255 : 0;
    ntm.tmUnderlined = 0;
    ntm.tmStruckOut = 0;
    ntm.tmPitchAndFamily = static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (fixedPitch ? 0 : TMPF_FIXED_PITCH));
    ntm.tmCharSet = charset;
    ntm.ntmFlags = (italic ? NTM_ITALIC : 0) | (bold ? NTM_BOLD : 0) | (!italic && !bold ? NTM_REGULAR : 0);
    ntm.ntmSizeEM = head->Units_Per_EM;
    ntm.ntmCellHeight = static_cast<UINT>(cell);
    ntm.ntmAvgWidth = static_cast<UINT>(avgWidth);

    LOGFONTA& lf = elf.elfLogFont;
    lf.lfHeight = ntm.tmHeight;
    lf.lfWidth = ntm.tmAveCharWidth;
    lf.lfWeight = ntm.tmWeight;
    lf.lfItalic = ntm.tmItalic;
    lf.lfCharSet = charset;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = static_cast<BYTE>((fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | family);

    std::string familyName = FaceName(face, TT_NAME_ID_FONT_FAMILY);
    if (familyName.empty() && face->family_name)
        familyName = face->family_name;
    std::string style = FaceName(face, TT_NAME_ID_FONT_SUBFAMILY);
    if (style.empty() && face->style_name)
        style = face->style_name;
    std::string fullName = FaceName(face, TT_NAME_ID_FULL_NAME);
    if (fullName.empty())
        fullName = style.empty() ? familyName : familyName + " " + style;
    if (familyName.empty() || fullName.empty())
        return false;
    CopyName(lf.lfFaceName, familyName);
    CopyName(elf.elfFullName, fullName);
    CopyName(elf.elfStyle, style);
    return true;
}

namespace {

thread_local FaceReadings::Records* t_faceReadings = nullptr;

// A face's records read from its file; nothing when the face cannot be read or is
// no TrueType face.
std::optional<InstalledFace> ReadFace(FT_Library library, const std::string& path, long index)
{
    FT_Face face = OpenFaceFile(library, path, index);
    if (!face)
        return std::nullopt;
    std::optional<InstalledFace> entry(std::in_place);
    entry->file = path;
    entry->index = index;
    if (!MakeFaceRecords(face, entry->elf, entry->ntm))
        entry.reset();
    FT_Done_Face(face);
    return entry;
}

} // namespace

FaceReadings::FaceReadings()
    : m_outermost(t_faceReadings == nullptr)
{
    if (m_outermost)
        t_faceReadings = &m_records;
}

FaceReadings::~FaceReadings()
{
    if (m_outermost)
        t_faceReadings = nullptr;
}

FaceReadings::Records* FaceReadings::Current()
{
    return t_faceReadings;
}

std::vector<InstalledFace> ListTrueTypeFaces(FT_Library library, const char* family)
{
    std::vector<InstalledFace> faces;
    if (!library || !FcInit())
        return faces;
    RestorePrivateFonts();
    FcPattern* pattern = FcPatternCreate();
    if (family)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!set)
        return faces;
    std::set<std::pair<std::string, long>> seen;
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcChar8* format = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        // CFF, Type 1 and bitmap formats are no TrueType faces; named
        // instances of variable fonts (index above 0xFFFF) repeat their face.
        if (FcPatternGetString(set->fonts[i], FC_FONTFORMAT, 0, &format) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") != 0)
            continue;
        if ((index >> 16) != 0)
            continue;
        std::string path(reinterpret_cast<const char*>(file));
        if (!seen.insert({path, index}).second)
            continue;
        if (FaceReadings::Records* readings = FaceReadings::Current()) {
            auto [at, added] = readings->try_emplace({path, long(index)});
            if (added)
                at->second = ReadFace(library, path, index);
            if (at->second)
                faces.push_back(*at->second);
        } else if (std::optional<InstalledFace> entry = ReadFace(library, path, index)) {
            faces.push_back(std::move(*entry));
        }
    }
    FcFontSetDestroy(set);
    return faces;
}

} // namespace platform
