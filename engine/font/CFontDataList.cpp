#include "font/CFontDataList.h"

#include "fonts/DefaultFamilies.h"

#include <cstring>
#include <string>

namespace {

bool IsSymbolFace(const CFontData& face)
{
    return face.GetEnumLogFont()->elfLogFont.lfCharSet == platform::SYMBOL_CHARSET;
}

// How plain a face of its family is: upright regular 0, then upright, then the rest.
int Plainness(const CFontData& face)
{
    const platform::LOGFONTA& record = face.GetEnumLogFont()->elfLogFont;
    return (record.lfItalic ? 2 : 0) + (record.lfWeight == 400 ? 0 : 1);
}

// The family name as the face record keeps it (cut to the record's length).
std::string FamilyOf(const CFontData& face)
{
    const char* name = face.GetEnumLogFont()->elfLogFont.lfFaceName;
    return std::string(name, strnlen(name, sizeof face.GetEnumLogFont()->elfLogFont.lfFaceName));
}

} // namespace

CFontDataList::CFontDataList(const CFontDataList& other) : CNamedObjectList(10)
{
    DuplicateAdd(other);
}

CFontDataList& CFontDataList::operator=(const CFontDataList& other)
{
    if (this != &other) {
        RemoveAndDeleteAll();
        DuplicateAdd(other);
    }
    return *this;
}

CFontDataList::~CFontDataList()
{
    RemoveAndDeleteAll();
}

CFontDataList* CFontDataList::Duplicate() const
{
    return new CFontDataList(*this);
}

CFontData* CFontDataList::GetDefaultFace() const
{
    if (IsEmpty())
        return nullptr;
    // The plainest face of one family; nullptr when the list holds none of it.
    const auto plainestOf = [this](const std::string& family) {
        CFontData* best = nullptr;
        for (POSITION pos = GetHeadPosition(); pos;) {
            CFontData* face = GetNext(pos);
            if (IsSymbolFace(*face) || FamilyOf(*face) != family)
                continue;
            if (!best || Plainness(*face) < Plainness(*best))
                best = face;
        }
        return best;
    };
    const std::size_t recordLength = sizeof(platform::LOGFONTA::lfFaceName) - 1;
    for (const std::string& family : platform::DefaultSansFamilies())
        if (CFontData* face = plainestOf(family.substr(0, recordLength)))
            return face;
    for (POSITION pos = GetHeadPosition(); pos;) {
        CFontData* face = GetNext(pos);
        if (!IsSymbolFace(*face) && Plainness(*face) == 0)
            return face;
    }
    return GetHead();
}
