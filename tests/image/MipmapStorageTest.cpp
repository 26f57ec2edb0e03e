// A picture kept in its own stream of a storage: the stream's bytes, the picture read
// back, and a storage without the stream.
#include "image/CMipmapImage.h"

#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Reads the stream in one call into a buffer sized from its length. The stream must exist, as the
// result of the open is used unchecked.
test::Bytes StreamBytes(platform::Storage& storage, const char* name)
{
    const auto stream = storage.OpenStream(name);
    test::Bytes bytes(std::size_t(stream->GetLength()));
    stream->Read(bytes.data(), bytes.size());
    return bytes;
}

TEST(CMipmapImageStorage, ThePictureIsStoredInItsStreamByteForByte)
{
    platform::Storage storage("root", false);
    std::vector<std::uint8_t> picture = {'G', 'I', 'F', '8', '9'};
    // Passing the vector makes the image copy the bytes, so its flags are not simply 0; the
    // expected words below therefore take them from the image.
    CMipmapImage image(100.0f, 50.0f, 5, picture);
    EXPECT_EQ(image.SaveToStorage(&storage, "Preview Image"), 1);
    const test::Bytes expected =
        test::ByteWriter().u32(1).u32(image.GetFlags()).f32(50.0f).u32(5).f32(100.0f).raw("GIF89");
    EXPECT_EQ(StreamBytes(storage, "Preview Image"), expected) << test::Hex(StreamBytes(storage, "Preview Image"));

    CMipmapImage back;
    EXPECT_EQ(back.LoadFromStorage(&storage, "Preview Image"), 1);
    EXPECT_EQ(back.GetWidth(), 100.0f);
    EXPECT_EQ(back.GetHeight(), 50.0f);
    ASSERT_EQ(back.GetSize(), 5u);
    EXPECT_EQ(std::memcmp(back.GetMemoryBuffer(), "GIF89", 5), 0);
    EXPECT_TRUE(back.ShouldDeleteBuffer());

    // Saving again replaces the stream; an empty picture writes the five words alone.
    CMipmapImage empty;
    // The stream shrinks from 25 bytes to 20, so picture bytes left over from the first save would
    // fail the comparison.
    EXPECT_EQ(empty.SaveToStorage(&storage, "Preview Image"), 1);
    EXPECT_EQ(StreamBytes(storage, "Preview Image"), (test::Bytes(test::ByteWriter().u32(1).u32(0).f32(0).u32(0).f32(0))));
}

// Here loading reports failure as 0 where the archive tests expect an exception: for a missing
// stream, an empty one and one with version 2.
TEST(CMipmapImageStorage, AStorageWithoutTheStreamOrWithABadOneGivesZero)
{
    platform::Storage storage("root", false);
    CMipmapImage image;
    EXPECT_EQ(image.LoadFromStorage(&storage, "Preview Image"), 0);
    // The failed load must not have created the stream as a side effect.
    EXPECT_FALSE(storage.HasStream("Preview Image"));
    storage.CreateStream("Preview Image");
    EXPECT_EQ(image.LoadFromStorage(&storage, "Preview Image"), 0);
    {
        // The inner block ends the stream's lifetime before the load opens it again.
        const auto stream = storage.CreateStream("Preview Image");
        const test::Bytes version2 = test::ByteWriter().u32(2).u32(0).f32(0).u32(0).f32(0);
        stream->Write(version2.data(), version2.size());
    }
    EXPECT_EQ(image.LoadFromStorage(&storage, "Preview Image"), 0);
    platform::Storage readOnly("root", true);
    // A separate storage in which no stream was ever created; the image stays empty after all the
    // failed loads.
    EXPECT_EQ(image.LoadFromStorage(&readOnly, "Preview Image"), 0);
    EXPECT_FALSE(image.IsValid());
}

} // namespace
