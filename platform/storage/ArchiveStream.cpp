/*
 * Runs a caller's function over a CArchive bound to a named stream of a storage. Storing removes
 * the stream and rethrows if anything fails; loading returns false for an absent or empty stream
 * and lets exceptions through.
 */
#include "storage/ArchiveStream.h"

#include "afx/CArchive.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include <memory>

namespace platform {

namespace {

constexpr int kArchiveBufferSize = 4096;

} // namespace

void StoreArchiveStream(Storage& storage, const char* name, const std::function<void(CArchive&)>& store)
{
    try {
        const std::unique_ptr<StreamFile> stream = storage.CreateStream(name);
        CArchive ar(stream.get(), CArchive::store, kArchiveBufferSize);
        store(ar);
        ar.Close();
    } catch (...) {
        // Unwinding has already destroyed the archive and stream. CreateStream itself may have
        // thrown, hence the check.
        if (storage.HasStream(name))
            storage.Remove(name);
        throw;
    }
}

bool LoadArchiveStream(Storage& storage, const char* name, const std::function<void(CArchive&)>& load)
{
    if (!storage.HasStream(name))
        return false;
    const std::unique_ptr<StreamFile> stream = storage.OpenStream(name);
    if (stream->GetLength() == 0)
        return false;
    CArchive ar(stream.get(), CArchive::load, kArchiveBufferSize);
    load(ar);
    return true;
}

} // namespace platform
