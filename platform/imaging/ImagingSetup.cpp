#include "imaging/ImagingSetup.h"

#include <Magick++.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>

extern const unsigned char kv_magick_policy[];
extern const std::size_t kv_magick_policy_size;

namespace platform {

namespace {

// A private folder holding policy.xml; empty when it could not be made.
std::filesystem::path WritePolicy()
{
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        return {};
    std::string pattern = (base / "korvane-magick-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    const std::filesystem::path folder = pattern;
    std::ofstream out(folder / "policy.xml", std::ios::binary);
    out.write(reinterpret_cast<const char*>(kv_magick_policy), std::streamsize(kv_magick_policy_size));
    out.close();
    if (!out) {
        std::filesystem::remove_all(folder, ec);
        return {};
    }
    return folder;
}

void Start()
{
    const char* previous = std::getenv("MAGICK_CONFIGURE_PATH");
    const bool hadPrevious = previous != nullptr;
    const std::string saved = hadPrevious ? previous : "";

    const std::filesystem::path folder = WritePolicy();
    if (!folder.empty()) {
        std::string value = folder.string();
        if (hadPrevious && !saved.empty())
            value += ":" + saved;
        ::setenv("MAGICK_CONFIGURE_PATH", value.c_str(), 1);
    }

    Magick::InitializeMagick(nullptr);
    // The resource limits are set up from the policy while the library starts, which
    // loads the whole policy cache; asking for a value makes sure it is in memory
    // before the file goes away.
    char* width = MagickCore::GetPolicyValue("resource:width");
    if (width != nullptr)
        MagickCore::RelinquishMagickMemory(width);

    if (!folder.empty()) {
        if (hadPrevious)
            ::setenv("MAGICK_CONFIGURE_PATH", saved.c_str(), 1);
        else
            ::unsetenv("MAGICK_CONFIGURE_PATH");
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

} // namespace

void InitImaging()
{
    static std::once_flag once;
    std::call_once(once, Start);
}

} // namespace platform
