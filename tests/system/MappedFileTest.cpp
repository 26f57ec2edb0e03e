#include "support/TestPaths.h"
#include "system/MappedFile.h"

#include <gtest/gtest.h>

#include <fstream>

using platform::MappedFile;

TEST(MappedFile, CreatedFileHasItsSizeAndKeepsWhatWasWritten)
{
    test::TempDir dir;
    const auto path = dir / "picture.bmp";
    {
        MappedFile file;
        ASSERT_TRUE(file.Create(path, 180054));
        EXPECT_TRUE(file.IsWritable());
        ASSERT_NE(file.Data(), nullptr);
        file.Data()[0] = 'B';
        file.Data()[180053] = 0x5A;
        EXPECT_TRUE(file.Close());
        EXPECT_FALSE(file.Close());
    }
    EXPECT_EQ(std::filesystem::file_size(path), 180054u);

    MappedFile read;
    ASSERT_TRUE(read.Open(path));
    EXPECT_FALSE(read.IsWritable());
    EXPECT_EQ(read.Data(), nullptr); // no writing through a read-only view
    EXPECT_EQ(read.Size(), 180054u);
    const MappedFile& view = read;
    EXPECT_EQ(view.Data()[0], 'B');
    EXPECT_EQ(view.Data()[180053], 0x5A);

    // Moving hands the mapping over; the moved-from object holds nothing.
    MappedFile moved = std::move(read);
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(read.IsOpen());
}

TEST(MappedFile, FailuresLeaveNoFileBehind)
{
    test::TempDir dir;
    MappedFile file;
    // A size no disk holds: the file was made, cannot be given its size, and is deleted.
    EXPECT_FALSE(file.Create(dir / "huge.bmp", std::size_t(1) << 62));
    EXPECT_FALSE(std::filesystem::exists(dir / "huge.bmp"));
    EXPECT_FALSE(file.Create(dir / "empty.bmp", 0));
    EXPECT_FALSE(file.Create(dir / "no" / "such" / "folder.bmp", 100));
    EXPECT_FALSE(file.IsOpen());

    EXPECT_FALSE(file.Open(dir / "missing.bmp"));
    std::ofstream(dir / "zero.bmp").close();
    EXPECT_FALSE(file.Open(dir / "zero.bmp")); // nothing to map
    EXPECT_FALSE(file.Open(dir.Path()));       // a folder
    EXPECT_FALSE(file.Open(""));
}
