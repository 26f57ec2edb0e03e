// Files written by other programs: a compound file laid out byte by byte here, the way
// the platform's own writer lays them out (upper-case "CONTENTS" as a converted flat
// file has it, a balanced sibling tree, class ids on the root and a sub-storage).
#include "StorageTestHelpers.h"

#include "storage/CompoundFile.h"
#include "storage/StreamFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::CompoundFile;
using namespace storagetest;

namespace {

constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t freeSector = 0xFFFFFFFF;
constexpr std::uint32_t fatSector = 0xFFFFFFFD;
constexpr std::uint32_t noStream = 0xFFFFFFFF;

void Put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

struct Entry {
    std::string name;
    unsigned char type; // 1 storage, 2 stream, 5 root
    std::uint32_t left, right, child, start, size;
    Bytes classId;
};

// Sector n of the file starts at 512 * (n + 1).
std::size_t SectorAt(std::uint32_t n) { return 512 * (n + 1); }

const Bytes rootClassId = {0x06, 0x09, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
const Bytes subClassId = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Sectors: 0 FAT, 1-2 directory, 3 mini FAT, 4 mini stream, 5-14 "Preview Image".
Bytes ForeignFile(const Bytes& contents, const Bytes& inner, const Bytes& preview)
{
    Bytes file(SectorAt(15), 0);
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(file.data(), signature, 8);
    Put16(file, 24, 0x3E);
    Put16(file, 26, 3);
    Put16(file, 28, 0xFFFE);
    Put16(file, 30, 9);
    Put16(file, 32, 6);
    Put32(file, 44, 1); // FAT sectors
    Put32(file, 48, 1); // first directory sector
    Put32(file, 56, 4096); // mini stream cutoff
    Put32(file, 60, 3); // first mini FAT sector
    Put32(file, 64, 1); // mini FAT sectors
    Put32(file, 68, endOfChain); // no DIFAT sectors
    Put32(file, 76, 0); // the FAT is sector 0
    for (int i = 1; i < 109; ++i)
        Put32(file, 76 + 4 * i, freeSector);

    const std::uint32_t fat[15] = {fatSector, 2, endOfChain, endOfChain, endOfChain, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                   endOfChain};
    for (std::size_t i = 0; i < 128; ++i)
        Put32(file, SectorAt(0) + 4 * i, i < 15 ? fat[i] : freeSector);
    const std::uint32_t miniFat[4] = {1, endOfChain, 3, endOfChain};
    for (std::size_t i = 0; i < 128; ++i)
        Put32(file, SectorAt(3) + 4 * i, i < 4 ? miniFat[i] : freeSector);
    std::memcpy(&file[SectorAt(4)], contents.data(), contents.size()); // mini sectors 0-1
    std::memcpy(&file[SectorAt(4) + 128], inner.data(), inner.size()); // mini sectors 2-3
    std::memcpy(&file[SectorAt(5)], preview.data(), preview.size());

    // Siblings sort by name length, then by upper-case name: "Sub" < "CONTENTS" <
    // "Preview Image"; "CONTENTS" is the top of the root's tree.
    const Entry entries[] = {
        {"Root Entry", 5, noStream, noStream, 2, 4, 256, rootClassId},
        {"Preview Image", 2, noStream, noStream, noStream, 5, static_cast<std::uint32_t>(preview.size()), {}},
        {"CONTENTS", 2, 3, 1, noStream, 0, static_cast<std::uint32_t>(contents.size()), {}},
        {"Sub", 1, noStream, noStream, 4, 0, 0, subClassId},
        {"Inner", 2, noStream, noStream, noStream, 2, static_cast<std::uint32_t>(inner.size()), {}},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t at = SectorAt(1) + 128 * i;
        Put32(file, at + 68, noStream);
        Put32(file, at + 72, noStream);
        Put32(file, at + 76, noStream);
        if (i >= std::size(entries))
            continue;
        const Entry& e = entries[i];
        for (std::size_t k = 0; k < e.name.size(); ++k)
            Put16(file, at + 2 * k, static_cast<unsigned char>(e.name[k]));
        Put16(file, at + 64, static_cast<std::uint16_t>(2 * (e.name.size() + 1)));
        file[at + 66] = e.type;
        file[at + 67] = 1; // black
        Put32(file, at + 68, e.left);
        Put32(file, at + 72, e.right);
        Put32(file, at + 76, e.child);
        if (!e.classId.empty())
            std::memcpy(&file[at + 80], e.classId.data(), 16);
        Put32(file, at + 116, e.start);
        Put32(file, at + 120, e.size);
    }
    return file;
}

} // namespace

TEST(ForeignFile, ReadsAndKeepsItsElementsAndClassIds)
{
    test::TempDir dir;
    const auto path = dir / "foreign.kvn";
    const Tree expected = {
        {"CONTENTS", Pattern(100, 1)},
        {"Preview Image", Pattern(5000, 2)},
        {"Sub", std::nullopt},
        {"Sub/Inner", Pattern(70, 3)},
    };
    WriteBytes(path, ForeignFile(*expected.at("CONTENTS"), *expected.at("Sub/Inner"), *expected.at("Preview Image")));
    const std::map<std::string, std::string> classIds = {
        {"", "00020906-0000-0000-C000-000000000046"},
        {"Sub", "04030201-0605-0807-090A-0B0C0D0E0F10"},
    };
    // The fixture itself is sound: the independent reader takes it.
    std::map<std::string, std::string> foundIds;
    ASSERT_EQ(ReadWithOlefile(path, &foundIds), expected);
    ASSERT_EQ(foundIds, classIds);

    auto file = CompoundFile::Open(path, CompoundFile::Access::readWrite);
    EXPECT_EQ(Snapshot(file->Root()), expected);
    EXPECT_EQ(file->Root().OpenStream("Contents")->GetLength(), 100u);

    // Rewritten by us, the file keeps its elements and class ids.
    file->Commit();
    foundIds.clear();
    EXPECT_EQ(ReadWithOlefile(path, &foundIds), expected);
    EXPECT_EQ(foundIds, classIds);
}
