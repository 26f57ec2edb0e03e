#include "video/AvLibrary.h"

#include <dlfcn.h>

#include <memory>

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
class Handles {
public:
    Handles() = default;
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles()
    {
        if (m_keep)
            return;
        for (void* handle : m_handles)
            if (handle)
                dlclose(handle);
    }
    bool Open()
    {
        for (std::size_t i = 0; i < std::size(kLibraries); ++i)
            if (!(m_handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL)))
                return false;
        return true;
    }
    void* Find(const char* name) const
    {
        for (void* handle : m_handles)
            if (void* symbol = dlsym(handle, name))
                return symbol;
        return nullptr;
    }
    // The libraries stay loaded for the rest of the process, like libraries linked to it.
    void Keep() { m_keep = true; }

private:
    void* m_handles[std::size(kLibraries)] = {};
    bool m_keep = false;
};

std::unique_ptr<AvLibrary> Load()
{
    Handles handles;
    if (!handles.Open())
        return nullptr;
    auto av = std::make_unique<AvLibrary>();
#define KV_AV_FIND(name)                                                                                   \
    if (!(av->name = reinterpret_cast<decltype(&::name)>(handles.Find(#name))))                            \
        return nullptr;
    KV_AV_FUNCTIONS(KV_AV_FIND)
#undef KV_AV_FIND
    handles.Keep();
    return av;
}

} // namespace

const AvLibrary* LoadAv()
{
    static const std::unique_ptr<AvLibrary> loaded = Load();
    return loaded.get();
}

} // namespace platform::video_detail
