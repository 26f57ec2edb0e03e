// Readers of pictures: picture files in memory, DIBs (stored form and BMP files), KVMM
// images (stored form and files), and 3D Studio files.
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "afx/CMemFile.h"
#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "import/ThreeDStudioObject.h"
#include "texture/CGLTexture.h"

#include <memory>

namespace fuzzdrive {

void DrivePicture(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    static constexpr int depths[] = {0, 1, 4, 8, 16, 24, 32, 0};
    const int depth = depths[data[0] & 7];
    CImage image;
    // Picture files the user names (picture settings, backdrops, textures) and the pictures
    // textures keep with a document are held to the texture picture limit.
    if (data[0] & 8) {
        const std::string path = WriteTempFile("picture", data + 1, size - 1).string();
        if (!image.LoadFile(path.c_str(), depth, CGLTexture::kMostPicturePixels))
            return;
    } else if (!image.LoadFromMemory(data + 1, static_cast<unsigned long>(size - 1), depth,
                                     CGLTexture::kMostPicturePixels)) {
        return;
    }
    // Textures store their picture with the document and resize it for the renderer.
    const Bytes stored = StoreArchive([&](CArchive& ar) { image.Serialize(ar); });
    CImage again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.Serialize(ar); }),
            "a stored picture does not read back");
    CImage dithered;
    image.GLDither(&dithered);
    image.GLResize(64);
}

void DriveDib(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    CMemoryMappedDIB dib;
    if (data[0] & 1) {
        const std::string path = WriteTempFile("picture.bmp", data + 1, size - 1).string();
        if (dib.OpenAsTrueColor(path) != CMemoryMappedDIB::opened)
            return;
    } else if (!LoadArchive(data + 1, size - 1, [&](CArchive& ar) { dib.Serialize(ar); })) {
        return;
    }
    if (!dib.GetDIB())
        return;
    dib.GetPixel(0, 0);
    dib.GetPixel(int(dib.GetDIBHeight()) - 1, int(dib.GetDIBWidth()) - 1);
    const Bytes stored = StoreArchive([&](CArchive& ar) { dib.Serialize(ar); });
    CMemoryMappedDIB again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.Serialize(ar); }),
            "a stored DIB does not read back");
    CMemoryMappedDIB small;
    if (small.Create(7, 5, 0, 0, 24, ""))
        small.StretchCopy(&dib);
}

void DriveMipmap(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    Bytes file; // before the image, which may refer to it to its end
    CMipmapImage image;
    if (data[0] & 1) {
        // The file's bytes stay the caller's while the image refers to them.
        file.assign(data + 1, data + size);
        if (file.size() < sizeof(MIPMAPFILEHEADER) ||
            !image.MapImageData(reinterpret_cast<const MIPMAPFILEHEADER*>(file.data()), file.size()))
            return;
    } else if (!LoadArchive(data + 1, size - 1, [&](CArchive& ar) { image.Serialize(ar); })) {
        return;
    }
    CMemFile saved;
    image.Save(&saved);
    const Bytes stored = StoreArchive([&](CArchive& ar) { image.Serialize(ar); });
    CMipmapImage again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.Serialize(ar); }),
            "a stored KVMM image does not read back");
}

void DriveThreeDStudio(const std::uint8_t* data, std::size_t size)
{
    const std::string path = WriteTempFile("model.3ds", data, size).string();
    ThreeDStudioObject node;
    if (!node.CreateFromFile(path))
        return;
    node.CalculateBounds(0.0);
    const Bytes stored = StoreArchive([&](CArchive& ar) { ar.WriteObject(&node); });
    std::unique_ptr<CObject> again;
    Require(LoadArchive(stored.data(), stored.size(), [&](CArchive& ar) { again.reset(ar.ReadOwnedObject(nullptr)); }),
            "an imported 3D Studio node does not read back");
}

} // namespace fuzzdrive
