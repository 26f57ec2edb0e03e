#pragma once
// The readers a user can hand bytes to, each driven the way the program drives it: the
// bytes are read (from memory, or from a temporary file where the reader takes a path)
// and what was read is then used (stored again and read back, measured, applied).
//
// A driver returns normally for any input, whether the reader accepts or refuses it.
// Crashes, leaks and sanitizer reports are the faults looked for; a driver aborts when
// what a reader accepted cannot be used as the program would use it (stored and read
// back to the same bytes, for instance).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzzdrive {

using Driver = void (*)(const std::uint8_t* data, std::size_t size);

struct Reader {
    std::string_view name; // the fuzz target and the folder of its kept inputs
    Driver drive;
};

// Every reader, in a fixed order.
const std::vector<Reader>& AllReaders();
// The reader of that name, or nullptr.
const Reader* FindReader(std::string_view name);

// Archive of one object of any registered class.
void DriveArchive(const std::uint8_t* data, std::size_t size);
// Compound files: every storage and stream of the tree.
void DriveCompoundFile(const std::uint8_t* data, std::size_t size);
// The scene root of a document (first byte even) or a clipboard selection (odd).
void DriveScene(const std::uint8_t* data, std::size_t size);
// Older scenes, brought up to date, and older strings.
void DriveOlderScene(const std::uint8_t* data, std::size_t size);
// Material files (.kvm).
void DriveMaterial(const std::uint8_t* data, std::size_t size);
// Library items (.kva, .kvp, scene templates).
void DriveLibraryItem(const std::uint8_t* data, std::size_t size);
// 3D Studio files.
void DriveThreeDStudio(const std::uint8_t* data, std::size_t size);
// Pictures in memory (bit 3 of the first byte clear) or in a file (set), held to the
// texture picture limit; the first byte's low three bits choose the depth asked for.
void DrivePicture(const std::uint8_t* data, std::size_t size);
// DIBs: the stored form in an archive (first byte even) or a BMP file (odd).
void DriveDib(const std::uint8_t* data, std::size_t size);
// KVMM images: the stored form in an archive (first byte even) or a KVMM file (odd).
void DriveMipmap(const std::uint8_t* data, std::size_t size);
// Property sets and summary information.
void DrivePropertySet(const std::uint8_t* data, std::size_t size);
// Picture settings.
void DrivePictureSettings(const std::uint8_t* data, std::size_t size);
// Effect lists, applied to a small picture.
void DriveEffectList(const std::uint8_t* data, std::size_t size);
// Clipboard and drop payloads: an object (first byte 0 modulo 3), one animation (1) or an
// animation list (2).
void DriveClipboard(const std::uint8_t* data, std::size_t size);
// Documents and templates as File Open reads them, saved and opened again.
void DriveDocument(const std::uint8_t* data, std::size_t size);
// The profile as a start reads it (every value, then the colours), written once more.
void DriveProfile(const std::uint8_t* data, std::size_t size);
// The library folders a start reads, made of records of one file each: the folder (first
// byte modulo 3: a material category, an animation category, the paths), the category
// name's length (second byte modulo 16) and name, then the file's length in two bytes
// (low first) and its bytes.
void DriveLibraryFolders(const std::uint8_t* data, std::size_t size);

} // namespace fuzzdrive
