/*
 * Opens a compound file read-only, takes one item out of its root storage and returns it as a new
 * object that the caller owns. Both loaders share one open step and hold the file in a unique_ptr,
 * so it is released on each way out. A std::exception on the way ends as nullptr, the same answer
 * as for missing data.
 */
#include "documentfile/DocumentFilePreview.h"

#include "documentfile/CDocSummaryInfo.h"

#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "system/GlobalBlock.h"

#include <memory>

namespace {

std::unique_ptr<platform::CompoundFile> OpenCompoundFile(const std::string& path)
{
    // Probing first keeps an empty path or a file of another kind from reaching Open.
    if (path.empty() || platform::CompoundFile::Probe(path) != platform::CompoundFile::FileKind::compound)
        return nullptr;
    return platform::CompoundFile::Open(path, platform::CompoundFile::Access::readOnly);
}

// The older program's preview, a DIB, as a picture file in memory.
CMipmapImage* LoadOlderPreview(platform::Storage& root)
{
    if (!root.HasStream("Preview"))
        return nullptr;
    CMemoryMappedDIB dib;
    if (!dib.LoadFromStorage(&root, "Preview"))
        return nullptr;
    // CMipmapImage is built here from a picture file's bytes, so the DIB is first encoded again
    // into a memory block. The test of the handle comes last in the chain and guards the
    // dereference below.
    CImage image;
    platform::GlobalHandle memory;
    unsigned long size = 0;
    if (!image.LoadFromDIB(dib.GetDIBInfo(), dib.GetDIBBits()) || !image.SaveToMemory(&memory, &size) || !memory)
        return nullptr;
    return new CMipmapImage(float(image.GetWidth()), float(image.GetHeight()), int(size), memory->Bytes());
}

} // namespace

CMipmapImage* LoadDocumentPreviewImage(const std::string& path)
{
    try {
        const std::unique_ptr<platform::CompoundFile> file = OpenCompoundFile(path);
        if (!file)
            return nullptr;
        platform::Storage& root = file->Root();
        // A "Preview" stream that cannot be read gives nullptr here too, so the search goes on to
        // "Preview Image"; an exception ends it instead.
        if (CMipmapImage* older = LoadOlderPreview(root))
            return older;
        if (!root.HasStream("Preview Image"))
            return nullptr;
        auto image = std::make_unique<CMipmapImage>();
        // Until release() the unique_ptr owns the image, so a failed load or an invalid picture
        // deletes it.
        if (!image->LoadFromStorage(&root, "Preview Image") || !image->IsValid())
            return nullptr;
        return image.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

CDocSummaryInfo* LoadDocumentSummaryInfo(const std::string& path)
{
    try {
        const std::unique_ptr<platform::CompoundFile> file = OpenCompoundFile(path);
        if (!file)
            return nullptr;
        auto info = std::make_unique<CDocSummaryInfo>();
        if (!info->ReadFromStorage(&file->Root()))
            return nullptr;
        info->RecordOpenTime();
        return info.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}
