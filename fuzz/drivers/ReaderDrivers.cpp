/*
 * Keeps the table that ties each reader's name to its driver and looks a reader up by name.
 */
#include "ReaderDrivers.h"

namespace fuzzdrive {

const std::vector<Reader>& AllReaders()
{
    // Built on the first call and not changed afterwards, so pointers into it stay valid between
    // calls.
    static const std::vector<Reader> readers = {
        {"archive", DriveArchive},
        {"compound_file", DriveCompoundFile},
        {"scene", DriveScene},
        {"older_scene", DriveOlderScene},
        {"material", DriveMaterial},
        {"library_item", DriveLibraryItem},
        {"three_d_studio", DriveThreeDStudio},
        {"picture", DrivePicture},
        {"dib", DriveDib},
        {"mipmap", DriveMipmap},
        {"property_set", DrivePropertySet},
        {"picture_settings", DrivePictureSettings},
        {"effect_list", DriveEffectList},
        {"clipboard", DriveClipboard},
        {"document", DriveDocument},
        {"profile", DriveProfile},
        {"library_folders", DriveLibraryFolders},
    };
    return readers;
}

const Reader* FindReader(std::string_view name)
{
    // The match is exact, so case counts: "dib" is found, "DIB" gives nullptr.
    for (const Reader& reader : AllReaders())
        if (reader.name == name)
            return &reader;
    return nullptr;
}

} // namespace fuzzdrive
