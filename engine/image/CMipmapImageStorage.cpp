// A picture's own stream in a compound file: the document keeps its preview there.
#include "image/CMipmapImage.h"

#include "afx/CArchive.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include <exception>
#include <memory>

namespace {

constexpr unsigned kArchiveBufferSize = 4096;

} // namespace

int CMipmapImage::SaveToStorage(platform::Storage* storage, const char* streamName)
{
    const std::unique_ptr<platform::StreamFile> stream = storage->CreateStream(streamName);
    try {
        CArchive ar(stream.get(), CArchive::store, kArchiveBufferSize);
        Serialize(ar);
        ar.Close();
    } catch (...) {
        // A half-written picture is worse than none.
        storage->Remove(streamName);
        throw;
    }
    return 1;
}

int CMipmapImage::LoadFromStorage(platform::Storage* storage, const char* streamName)
{
    // A storage without the stream is left as it is: reading never adds to a file.
    if (!storage->HasStream(streamName))
        return 0;
    const std::unique_ptr<platform::StreamFile> stream = storage->OpenStream(streamName);
    if (stream->GetLength() == 0)
        return 0;
    try {
        CArchive ar(stream.get(), CArchive::load, kArchiveBufferSize);
        Serialize(ar);
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}
