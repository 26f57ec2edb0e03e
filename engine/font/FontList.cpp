/*
 * Fills the shared font list through two nested enumerations: the outer one meets one face per
 * family, and the inner one turns each TrueType face of that family into a CFontData and offers it
 * to the sorted insert. The list owns the faces it accepts; a rejected duplicate is deleted by the
 * callback.
 */
#include "font/FontList.h"

#include "afx/TextEncoding.h"
#include "fonts/FontEnumeration.h"
#include "object/EngineStrings.h"
#include "progress/WorkProgress.h"

#include <cstring>

namespace {

constexpr unsigned kLoadingFontsText = 21230;

// Every face of one family, under the family's full name.
int EnumFontFaceProc(const platform::ENUMLOGFONTA* faceRecord, const platform::NEWTEXTMETRICA* metrics,
                     DWORD fontType, std::intptr_t)
{
    if (fontType == platform::TRUETYPE_FONTTYPE) {
        auto* fontData = new CFontData(faceRecord, metrics);
        if (!AddFontDataSorted(fontData))
            delete fontData;
    }
    // A non-zero result keeps the enumeration going, even after a skipped face.
    return 1;
}

// One face of every family: enumerate that family's faces.
int EnumFontFamilyProc(const platform::ENUMLOGFONTA* faceRecord, const platform::NEWTEXTMETRICA*, DWORD fontType,
                       std::intptr_t)
{
    if (fontType & platform::TRUETYPE_FONTTYPE) {
        const std::string fullName(faceRecord->elfFullName,
                                   strnlen(faceRecord->elfFullName, sizeof faceRecord->elfFullName));
        platform::EnumFontFamilies(fullName.c_str(), EnumFontFaceProc, 0);
    }
    return 1;
}

} // namespace

// On nullptr the caller still owns the face. The list must already be sorted: adding B to A, C
// stops at C and inserts before it.
CFontData* AddFontDataSorted(CFontData* fontData)
{
    CFontDataList* list = GetFontDataList();
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the current position is saved for InsertBefore.
        const POSITION at = pos;
        const int order = platform::MbsCompare(list->GetNext(pos)->GetName(), fontData->GetName());
        if (order == 0)
            return nullptr;
        if (order > 0) {
            list->InsertBefore(at, fontData);
            return fontData;
        }
    }
    list->AddTail(fontData);
    return fontData;
}

extern "C" int CreateFontList(int flag, WorkProgress* progress)
{
    if (flag && progress)
        progress->BeginProgressStep(LoadEngineString(kLoadingFontsText), 0);
    platform::EnumFontFamilies(nullptr, EnumFontFamilyProc, 0);
    return 1;
}
