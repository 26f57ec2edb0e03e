#include "video/AvLibrary.h"

#include "system/SharedLibrary.h"

#include <memory>
#include <vector>

namespace platform::video_detail {

namespace {

// The libraries of the major versions whose headers the program was built with, so
// that their structures are laid out as the program reads them.
const char* const kLibraries[] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
};

// The opened libraries; those of a load that fails are closed again, so a missing
// library or function leaves nothing of FFmpeg mapped.
class Libraries {
public:
    bool Open()
    {
        for (const char* name : kLibraries) {
            m_libraries.push_back(std::make_unique<SharedLibrary>(name));
            if (!m_libraries.back()->IsOpen())
                return false;
        }
        return true;
    }
    void* Find(const char* name) const
    {
        for (const auto& library : m_libraries)
            if (void* symbol = library->Find(name))
                return symbol;
        return nullptr;
    }
    // The libraries stay loaded for the rest of the process, like libraries linked to it.
    void Keep()
    {
        for (const auto& library : m_libraries)
            library->Keep();
    }

private:
    std::vector<std::unique_ptr<SharedLibrary>> m_libraries;
};

std::unique_ptr<AvLibrary> Load()
{
    Libraries libraries;
    if (!libraries.Open())
        return nullptr;
    auto av = std::make_unique<AvLibrary>();
#define KV_AV_FIND(name)                                                                                   \
    if (!(av->name = reinterpret_cast<decltype(&::name)>(libraries.Find(#name))))                          \
        return nullptr;
    KV_AV_FUNCTIONS(KV_AV_FIND)
#undef KV_AV_FIND
    libraries.Keep();
    return av;
}

} // namespace

const AvLibrary* LoadAv()
{
    static const std::unique_ptr<AvLibrary> loaded = Load();
    return loaded.get();
}

} // namespace platform::video_detail
