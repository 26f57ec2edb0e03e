#pragma once
// A list of font faces that owns them: destroying the list deletes its faces.
#include "font/CFontData.h"
#include "glyph/GlyphCache.h"
#include "object/CNamedObjectList.h"

class CFontDataList : public CNamedObjectList {
public:
    explicit CFontDataList(int blockSize = 10) : CNamedObjectList(blockSize) {}
    // An owning list cannot share its faces: a copy holds duplicates of them.
    CFontDataList(const CFontDataList& other);
    CFontDataList& operator=(const CFontDataList& other);
    ~CFontDataList() override;

    CFontData* GetHead() const { return Cast(CNamedObjectList::GetHead()); }
    CFontData* GetTail() const { return Cast(CNamedObjectList::GetTail()); }
    CFontData* GetNext(POSITION& pos) const { return Cast(CNamedObjectList::GetNext(pos)); }
    CFontData* GetPrev(POSITION& pos) const { return Cast(CNamedObjectList::GetPrev(pos)); }
    CFontData* GetAt(POSITION pos) const { return Cast(CNamedObjectList::GetAt(pos)); }
    CFontData* RemoveHead() { return Cast(CNamedObjectList::RemoveHead()); }
    CFontData* RemoveTail() { return Cast(CNamedObjectList::RemoveTail()); }
    // A new list holding a duplicate of every face; the caller owns it.
    CFontDataList* Duplicate() const;
    using CNamedObjectList::Duplicate;

    // The glyphs built from the faces, kept for the characters that use them again; a
    // copy of the list starts with none.
    GlyphCache& GetGlyphCache() { return m_glyphCache; }

    // The face a new text starts with: the regular face of the system's default sans
    // family (the first of fontconfig's sans-serif choices the list holds), else the
    // first regular face with letters (no symbol face), else the first face; nullptr
    // for an empty list.
    CFontData* GetDefaultFace() const;

private:
    GlyphCache m_glyphCache;
    static CFontData* Cast(CNamedObject* object) { return static_cast<CFontData*>(object); }
};
