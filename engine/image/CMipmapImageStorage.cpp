// A picture's own stream in a compound file: the document keeps its preview there.
#include "image/CMipmapImage.h"

#include "storage/ArchiveStream.h"

#include <exception>

int CMipmapImage::SaveToStorage(platform::Storage* storage, const char* streamName)
{
    platform::StoreArchiveStream(*storage, streamName, [this](CArchive& ar) { Serialize(ar); });
    return 1;
}

int CMipmapImage::LoadFromStorage(platform::Storage* storage, const char* streamName)
{
    try {
        return platform::LoadArchiveStream(*storage, streamName, [this](CArchive& ar) { Serialize(ar); }) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}
