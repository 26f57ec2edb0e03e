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

std::unique_ptr<AvLibrary> Load()
{
    void* handles[std::size(kLibraries)] = {};
    for (std::size_t i = 0; i < std::size(kLibraries); ++i)
        if (!(handles[i] = dlopen(kLibraries[i], RTLD_NOW | RTLD_LOCAL)))
            return nullptr;
    // The libraries stay loaded for the rest of the process, like libraries linked to it.
    const auto find = [&](const char* name) -> void* {
        for (void* handle : handles)
            if (void* symbol = dlsym(handle, name))
                return symbol;
        return nullptr;
    };
    auto av = std::make_unique<AvLibrary>();
#define KV_AV_FIND(name)                                                                                   \
    if (!(av->name = reinterpret_cast<decltype(&::name)>(find(#name))))                                     \
        return nullptr;
    KV_AV_FUNCTIONS(KV_AV_FIND)
#undef KV_AV_FIND
    return av;
}

} // namespace

const AvLibrary* LoadAv()
{
    static const std::unique_ptr<AvLibrary> loaded = Load();
    return loaded.get();
}

} // namespace platform::video_detail
