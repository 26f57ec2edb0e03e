// Readers of what a document file holds beside its scene: the compound file itself,
// property sets and summary information, picture settings and effect lists.
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "afx/CMemFile.h"
#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/CPropertyStore.h"
#include "imaging/Bitmap.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffect.h"
#include "picturedata/CBitmapEffectList.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include <memory>

namespace fuzzdrive {

namespace {

// Reads every stream below a storage and copies the tree into `copy`.
void CopyTree(platform::Storage& from, platform::Storage& copy, int depth)
{
    // The root is depth 0, so 64 levels (0 to 63) are copied and the next one aborts the run.
    // Require does not throw, so the caller's catch cannot turn this into a quiet refusal.
    Require(depth < 64, "storages nested deeper than a compound file can hold");
    for (const std::string& name : from.ElementNames()) {
        if (from.HasStorage(name)) {
            CopyTree(from.OpenStorage(name), copy.CreateStorage(name), depth + 1);
        } else if (from.HasStream(name)) {
            const std::unique_ptr<platform::StreamFile> in = from.OpenStream(name);
            const std::unique_ptr<platform::StreamFile> out = copy.CreateStream(name);
            unsigned char buffer[4096];
            // Only the n bytes just read are written, since a piece may be short: 5000 bytes can
            // come as 4096 and then 904. An empty stream is still created in the copy, with
            // nothing written to it.
            for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) > 0;)
                out->Write(buffer, n);
        }
    }
}

Bytes WrittenPropertySet(CPropertyStore& store)
{
    CMemFile file;
    Require(store.WriteToStream(file) == 1, "a property set read cannot be written");
    Bytes bytes(static_cast<std::size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

void DriveCompoundFile(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteTempFile("file.kvn", data, size).string();
    std::unique_ptr<platform::CompoundFile> file;
    try {
        file = platform::CompoundFile::Open(path, platform::CompoundFile::Access::readOnly);
    } catch (const std::exception&) {
        return;
    }
    // The program saves a document by writing its whole tree again. Elements the storage
    // layer refuses to open (names it cannot take) fail the copy with an exception, as
    // they fail a document's load.
    const std::string again = TempPath("again.kvn").string();
    // The copy is released when this block ends, before the file is opened again by path below.
    try {
        const std::unique_ptr<platform::CompoundFile> copy = platform::CompoundFile::Create(again);
        CopyTree(file->Root(), copy->Root(), 0);
        copy->Commit();
    } catch (const std::exception&) {
        return;
    }
    try {
        // Only the opening counts here: the result is dropped at once and the two trees are not
        // compared.
        platform::CompoundFile::Open(again, platform::CompoundFile::Access::readOnly);
    } catch (const std::exception&) {
        Require(false, "a compound file written again does not open");
    }
}

void DrivePropertySet(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    CMemFile stream(Bytes(data + 1, data + size));
    std::unique_ptr<CPropertyStore> store;
    // The lowest bit of the first byte picks the class: 3 reads as summary information, 2 as a
    // plain property set. The rest of the input is the stream, which is empty when size is 1.
    if (data[0] & 1)
        store = std::make_unique<CDocSummaryInfo>();
    else
        store = std::make_unique<CPropertyStore>();
    if (store->ReadFromStream(stream) != 1)
        return;
    const Bytes written = WrittenPropertySet(*store);
    CMemFile back(written);
    // The second reader is the plain store even when the first was summary information, so the
    // written form must read without the derived class.
    CPropertyStore again;
    Require(again.ReadFromStream(back) == 1, "a property set written again does not read");
    // The two written forms are compared with each other, not with the input, which may be laid
    // out differently and still be accepted.
    Require(WrittenPropertySet(again) == written, "a property set read back writes other bytes");
}

void DrivePictureSettings(const std::uint8_t* data, std::size_t size)
{
    CBitmapData settings;
    if (!LoadArchive(data, size, [&](CArchive& ar) { settings.Serialize(ar); }))
        return;
    const Bytes stored = StoreArchive([&](CArchive& ar) { settings.Serialize(ar); });
    CBitmapData again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.Serialize(ar); }),
            "stored picture settings do not read back");
    Require(StoreArchive([&](CArchive& ar) { again.Serialize(ar); }) == stored,
            "picture settings read back store other bytes");
}

void DriveEffectList(const std::uint8_t* data, std::size_t size)
{
    CBitmapEffectList effects;
    if (!LoadArchive(data, size, [&](CArchive& ar) { effects.Serialize(ar); }))
        return;
    // The list is applied head to tail to the rendered picture.
    platform::Bitmap picture;
    Require(picture.Create(13, 9, 24), "cannot make a picture");
    // GetNext moves pos on as it returns the entry, so the loop has no step of its own; null
    // entries are skipped. Each effect works on the picture as the one before it left it.
    for (POSITION pos = effects.GetHeadPosition(); pos;)
        if (CBitmapEffect* effect = effects.GetNext(pos))
            effect->Apply(&picture);
    // Stored after the effects ran, so a change Apply makes to an effect is part of what must read
    // back. Unlike the picture settings, the bytes are not compared.
    const Bytes stored = StoreArchive([&](CArchive& ar) { effects.Serialize(ar); });
    CBitmapEffectList again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.Serialize(ar); }),
            "a stored effect list does not read back");
}

} // namespace fuzzdrive
