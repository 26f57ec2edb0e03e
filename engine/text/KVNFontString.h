#pragma once
// The text string with a font of files written by the older program version: the
// older string body followed by the face it was set in.
#include "text/KVNString.h"

class KVNFontString : public KVNString {
    KV_DECLARE_SERIAL(KVNFontString)
public:
    KVNFontString() { SetEditable(); }
    KVNFontString(const KVNFontString& other) : KVNString(other) {}
    KVNFontString& operator=(const KVNFontString& other)
    {
        KVNString::operator=(other);
        return *this;
    }
    ~KVNFontString() override = default;

    // Loading: the older string, then the font part (version 1). Storing: as KVNString.
    void Serialize(CArchive& ar) override;
    // The face name and the face record; the face becomes the font list's face of that
    // name, else the list's default face.
    void DeserializeVersion1(CArchive& ar);
};
