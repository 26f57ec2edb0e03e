// Readers of archived objects: any registered class, scenes and selections, older
// scenes, library items and materials.
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "material/CMaterial.h"
#include "object/CNamedObject.h"
#include "scene/C3DObject.h"
#include "scene/CSceneObject.h"

#include <memory>

namespace fuzzdrive {

namespace {

// Stores an object that was read, reads the stored bytes back and stores that copy:
// what the program wrote must read again, to the same bytes.
void RequireStoredFormReads(CObject* object)
{
    const Bytes stored = StoreArchive([&](CArchive& ar) { ar.WriteObject(object); });
    std::unique_ptr<CObject> again;
    Require(LoadArchive(stored.data(), stored.size(),
                        [&](CArchive& ar) { again.reset(ar.ReadOwnedObject(nullptr)); }),
            "an object stored again does not read back");
    Require(again != nullptr && again->GetRuntimeClass() == object->GetRuntimeClass(),
            "an object stored again reads back as another class");
    const Bytes restored = StoreArchive([&](CArchive& ar) { ar.WriteObject(again.get()); });
    Require(restored == stored, "an object read back stores other bytes");
}

// Brings a node of an older scene up to date, as the program does before it stores one.
std::unique_ptr<C3DObject> UpToDate(std::unique_ptr<C3DObject> node)
{
    C3DObject* converted = node->ConvertToVersion200(nullptr);
    if (converted != node.get())
        node.reset(converted);
    return node;
}

} // namespace

void DriveArchive(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<CObject> object;
    if (!LoadArchive(data, size, [&](CArchive& ar) { object.reset(ar.ReadOwnedObject(nullptr)); }) || !object)
        return;
    if (auto* node = dynamic_cast<C3DObject*>(object.get())) {
        object.release();
        object = UpToDate(std::unique_ptr<C3DObject>(node));
        if (!object)
            return;
    }
    RequireStoredFormReads(object.get());
}

void DriveScene(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    const bool selection = (data[0] & 1) != 0;
    if (selection) {
        // A pasted selection is read into the scene that is there.
        CSceneObject scene;
        scene.SetName("Target");
        if (!LoadArchive(data + 1, size - 1, [&](CArchive& ar) { scene.SelectionSerialize(ar); }))
            return;
        const Bytes stored = StoreArchive([&](CArchive& ar) { scene.SelectionSerialize(ar); });
        CSceneObject again;
        Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.SelectionSerialize(ar); }),
                "a selection stored again does not read back");
        return;
    }
    std::unique_ptr<CObject> root;
    if (!LoadArchive(data + 1, size - 1,
                     [&](CArchive& ar) { root.reset(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CSceneObject))); }) ||
        !root)
        return;
    auto* scene = static_cast<CSceneObject*>(root.get());
    scene->CalculateBounds(0.0);
    RequireStoredFormReads(scene);
}

void DriveOlderScene(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<C3DObject> node;
    if (!LoadArchive(data, size, [&](CArchive& ar) {
            node.reset(static_cast<C3DObject*>(ar.ReadOwnedObject(KV_RUNTIME_CLASS(C3DObject))));
        }) ||
        !node)
        return;
    node = UpToDate(std::move(node));
    if (!node)
        return;
    node->CalculateBounds(0.0);
    RequireStoredFormReads(node.get());
}

void DriveLibraryItem(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteTempFile("item.kva", data, size).string();
    std::unique_ptr<CNamedObject> item(CNamedObject::Load(path.c_str()));
    if (!item)
        return;
    // The library copies an item before it changes it, and saves it again.
    std::unique_ptr<CNamedObject> copy(item->Duplicate());
    Require(copy != nullptr, "a library item cannot be copied");
    const std::string again = TempPath("again.kva").string();
    Require(copy->SaveAs(again.c_str()) == 1, "a copied library item cannot be saved");
    std::unique_ptr<CNamedObject> reloaded(CNamedObject::Load(again.c_str()));
    Require(reloaded != nullptr, "a saved library item does not load");
}

void DriveMaterial(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteTempFile("material.kvm", data, size).string();
    CMaterial material;
    if (!material.Load(path.c_str()) || !material.EnsureLoaded())
        return;
    const std::string again = TempPath("again.kvm").string();
    if (!material.SaveAs(again.c_str()))
        return;
    CMaterial reloaded;
    Require(reloaded.Load(again.c_str()) == 1 && reloaded.EnsureLoaded() == 1, "a saved material does not load");
}

} // namespace fuzzdrive
