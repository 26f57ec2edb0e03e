/*
 * Writes a material's name and drop mode through an archive over a memory file, and reads them
 * back in the same order.
 */
#include "library/MaterialDragData.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"

std::vector<unsigned char> StoreMaterialPayload(const std::string& name, std::int32_t mode)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << name << mode;
        archive.Close();
    }
    return file.Detach();
}

bool LoadMaterialPayload(const void* data, std::size_t size, std::string* name, std::int32_t* mode)
{
    if (!data && size > 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    CMemFile file(std::vector<unsigned char>(bytes, bytes + size));
    // Both values are read into locals first, so a payload that breaks off after the name leaves
    // the caller's results untouched.
    std::string readName;
    std::int32_t readMode = 0;
    try {
        CArchive archive(&file, CArchive::load);
        archive >> readName >> readMode;
    } catch (const CException&) {
        return false;
    }
    *name = readName;
    *mode = readMode;
    return true;
}
