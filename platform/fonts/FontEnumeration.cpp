#include "fonts/FontEnumeration.h"

#include "fonts/FaceFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace platform {

namespace {

bool SameName(const char* a, const char* b, std::size_t size)
{
    return std::strncmp(a, b, size) == 0;
}

// How far a face is from the regular upright face of its family.
long DistanceFromRegular(const InstalledFace& face)
{
    return std::labs(face.elf.elfLogFont.lfWeight - 400) + (face.elf.elfLogFont.lfItalic ? 1000 : 0);
}

} // namespace

int EnumFontFamilies(const char* family, FONTENUMPROCA proc, std::intptr_t user)
{
    // A walk of every family calls back into here for each family's faces: those
    // enumerations take the faces this one has read instead of opening the files again.
    const FaceReadings readings;
    FreeTypeLibrary library;
    const std::size_t faceNameSize = sizeof(LOGFONTA::lfFaceName);
    int result = 1;
    // Fontconfig's family index narrows a named enumeration when it files the
    // name as a family of ours; otherwise every face is looked at.
    std::vector<InstalledFace> faces;
    if (family) {
        faces = ListTrueTypeFaces(library.Get(), family);
        bool filed = false;
        for (const InstalledFace& face : faces)
            filed = filed || SameName(face.elf.elfLogFont.lfFaceName, family, faceNameSize);
        if (!filed)
            faces.clear();
    }
    if (faces.empty())
        faces = ListTrueTypeFaces(library.Get());

    if (!family) {
        std::vector<const InstalledFace*> chosen;
        for (const InstalledFace& face : faces) {
            bool known = false;
            for (const InstalledFace*& best : chosen) {
                if (SameName(best->elf.elfLogFont.lfFaceName, face.elf.elfLogFont.lfFaceName, faceNameSize)) {
                    known = true;
                    if (DistanceFromRegular(face) < DistanceFromRegular(*best))
                        best = &face;
                    break;
                }
            }
            if (!known)
                chosen.push_back(&face);
        }
        for (const InstalledFace* face : chosen) {
            result = proc(&face->elf, &face->ntm, TRUETYPE_FONTTYPE, user);
            if (result == 0)
                break;
        }
        return result;
    }

    std::string wanted(family);
    bool isFamily = false;
    for (const InstalledFace& face : faces)
        if (SameName(face.elf.elfLogFont.lfFaceName, wanted.c_str(), faceNameSize))
            isFamily = true;
    if (!isFamily) {
        for (const InstalledFace& face : faces) {
            if (SameName(face.elf.elfFullName, wanted.c_str(), sizeof(face.elf.elfFullName))) {
                wanted.assign(face.elf.elfLogFont.lfFaceName, strnlen(face.elf.elfLogFont.lfFaceName, faceNameSize));
                break;
            }
        }
    }
    for (const InstalledFace& face : faces) {
        if (!SameName(face.elf.elfLogFont.lfFaceName, wanted.c_str(), faceNameSize))
            continue;
        result = proc(&face.elf, &face.ntm, TRUETYPE_FONTTYPE, user);
        if (result == 0)
            break;
    }
    return result;
}

} // namespace platform
