#include "fonts/FaceIndex.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>

namespace platform {

namespace {

struct Index {
    std::mutex mutex;
    FcConfig* configuration = nullptr;  // the configuration the listings were made in
    std::map<std::string, std::vector<InstalledFace>> families;
};

Index& TheIndex()
{
    static Index index;
    return index;
}

} // namespace

std::vector<InstalledFace> IndexedTrueTypeFaces(const std::string& family)
{
    Index& index = TheIndex();
    // Fontconfig starts a new configuration when the font folders change (checked at its
    // rescan interval); the listings of an older one are stale.
    if (FcInit())
        FcInitBringUptoDate();
    FcConfig* current = FcConfigGetCurrent();
    {
        std::lock_guard lock(index.mutex);
        if (index.configuration != current) {
            index.families.clear();
            index.configuration = current;
        }
        const auto found = index.families.find(family);
        if (found != index.families.end())
            return found->second;
    }
    FreeTypeLibrary library;
    std::vector<InstalledFace> faces = ListTrueTypeFaces(library.Get(), family.empty() ? nullptr : family.c_str());
    std::lock_guard lock(index.mutex);
    if (index.configuration == current)
        index.families[family] = faces;
    return faces;
}

void ForgetFaceIndex()
{
    Index& index = TheIndex();
    std::lock_guard lock(index.mutex);
    index.families.clear();
    index.configuration = nullptr;
}

} // namespace platform
