/*
 * Loads a string whose font part follows the KVNString body: a version number, a face name and a
 * counted face record. The base part must be read first, and storing ends after it, writing no
 * font part.
 */
#include "text/KVNFontString.h"

#include "font/FontList.h"
#include "fonts/Font.h"

#include <algorithm>
#include <cstring>

KV_IMPLEMENT_SERIAL(KVNFontString, KVNString, 1)

void KVNFontString::Serialize(CArchive& ar)
{
    KVNString::Serialize(ar);
    if (ar.IsStoring())
        return;
    std::uint32_t version = 0;
    ar >> version;
    if (version != 1)
        throw CArchiveException(CArchiveException::badSchema);
    DeserializeVersion1(ar);
}

void KVNFontString::DeserializeVersion1(CArchive& ar)
{
    std::string faceName;
    std::uint32_t count = 0;
    ar >> faceName >> count;
    // The byte count alone tells whether the record can be read as this structure; if no font
    // opens from it, the stored name stays in use.
    if (count == sizeof(platform::ENUMLOGFONTA)) {
        // The face record the string was made with: the face that answers to its logical
        // font now names the face.
        platform::ENUMLOGFONTA record{};
        if (ar.Read(&record, sizeof record) != sizeof record)
            throw CArchiveException(CArchiveException::endOfFile);
        platform::LOGFONTA logFont = record.elfLogFont;
        // The name comes straight from the archive, so it may fill its field without a terminator.
        logFont.lfFaceName[sizeof logFont.lfFaceName - 1] = '\0';
        logFont.lfHeight = 20;
        logFont.lfWidth = 0;
        if (const auto font = platform::Font::Create(logFont)) {
            const char* fullName = font->FaceRecord().elfFullName;
            faceName.assign(fullName, strnlen(fullName, sizeof font->FaceRecord().elfFullName));
        }
    } else {
        // Any other record is skipped unread.
        unsigned char skipped[256];
        // All counted bytes must be consumed to leave the archive at the next item; 600 bytes go
        // as 256, 256 and 88.
        while (count > 0) {
            const std::size_t chunk = std::min<std::size_t>(count, sizeof skipped);
            if (ar.Read(skipped, chunk) != chunk)
                throw CArchiveException(CArchiveException::endOfFile);
            count -= static_cast<std::uint32_t>(chunk);
        }
    }
    CFontDataList* fonts = GetFontDataList();
    const POSITION position = fonts->FindName(faceName);
    SetFontData(position ? fonts->GetAt(position) : fonts->GetDefaultFace());
}
