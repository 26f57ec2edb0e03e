/*
 * Checks how an image's width, height and bytes travel between memory, a file block and an
 * archive. The two written layouts differ: Save puts a 28-byte header before the picture and
 * truncates the sizes to whole numbers, while Serialize writes five 32-bit words with the float
 * bits of height and width. The helpers build both forms by hand, so a change of layout fails
 * against literal bytes. Ownership runs through the tests as well: an image made from a pointer or
 * mapped onto a block borrows the bytes, while a copied or loaded one has its own and frees them.
 */
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/Exceptions.h"
#include "image/CMipmapImage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The pattern runs 3, 10, 17 and so on modulo 256. As 7 is odd, no value repeats within 256 bytes,
// so shifted or swapped bytes show up in a comparison.
std::vector<unsigned char> Bytes(std::size_t n)
{
    std::vector<unsigned char> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i * 7 + 3);
    return b;
}

// Low byte first whatever the machine's own order: 3028 is 0x0BD4 and becomes D4 0B 00 00.
void Append32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// The cast is needed because Serialize serves both directions and so is not const. The archive is
// closed before the file's bytes are taken, since it may still buffer some of them.
std::vector<unsigned char> Store(const CMipmapImage& image)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    const_cast<CMipmapImage&>(image).Serialize(ar);
    ar.Close();
    return file.Data();
}

// File and archive end with this call, so the image must hold its own bytes afterwards. An
// exception from Serialize passes through to the caller.
void Load(CMipmapImage& image, std::vector<unsigned char> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    image.Serialize(ar);
}

// Gives the word that a stored float occupies: 16.0f becomes 0x41800000. Copying the bytes avoids
// reading a float through an integer pointer, which the language does not allow.
std::uint32_t FloatBits(float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

TEST(CMipmapImage, SaveWritesTheHeaderThenThePictureBytes)
{
    std::vector<unsigned char> picture = Bytes(3000);
    // The fractions are there to show truncation: 100.7 and 100.2 are both written as 100 and map
    // back as 100.0.
    CMipmapImage image(100.7f, 100.2f, 3000, picture.data());
    CMemFile file;
    EXPECT_EQ(image.Save(&file), 1);

    std::vector<unsigned char> expected = {'K', 'V', 'M', 'M'};
    // In order: version, offset of the picture, length of the whole block (28 + 3000), the two
    // sizes and the picture's byte count. With the four magic bytes, six words make the 28.
    for (std::uint32_t v : {1u, 28u, 3028u, 100u, 100u, 3000u})
        Append32(expected, v);
    expected.insert(expected.end(), picture.begin(), picture.end());
    EXPECT_EQ(file.Data(), expected);

    // The written block maps back onto its own bytes, without owning them.
    CMipmapImage mapped;
    ASSERT_EQ(mapped.MapImageData(reinterpret_cast<const MIPMAPFILEHEADER*>(file.Data().data()), file.Data().size()), 1);
    EXPECT_EQ(mapped.GetWidth(), 100.0f);
    EXPECT_EQ(mapped.GetHeight(), 100.0f);
    EXPECT_EQ(mapped.GetSize(), 3000u);
    EXPECT_EQ(mapped.GetMemoryBuffer(), file.Data().data() + 28);
    EXPECT_FALSE(mapped.ShouldDeleteBuffer());
}

TEST(CMipmapImage, BadHeadersAreRefusedAndLeaveTheImageUnchanged)
{
    CMemFile file;
    std::vector<unsigned char> picture = Bytes(64);
    CMipmapImage(8.0f, 8.0f, 64, picture.data()).Save(&file);
    const std::vector<unsigned char> good = file.Data();

    // A case patches one little-endian word of the 92-byte block or hands over a shorter length.
    // 27 is one less than the smallest valid offset, and 0xFFFFFFF0 plus 28 wraps to 12 in 32
    // bits, so a sum check in that width would let it pass.
    struct Case {
        const char* what;
        std::size_t offset; // byte to patch, or npos
        std::uint32_t value;
        std::size_t length; // bytes of the block handed over
    } cases[] = {
        {"version 2", 4, 2, good.size()},
        {"magic", 0, 0x4D4D564C, good.size()}, // "LVMM"
        {"data offset inside the header", 8, 27, good.size()},
        {"truncated picture bytes", std::size_t(-1), 0, good.size() - 1},
        {"truncated header", std::size_t(-1), 0, 20},
        {"byte count beyond the block", 24, 0xFFFFFFF0u, good.size()},
        {"data offset beyond the block", 8, 0x7FFFFFFF, good.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bad = good;
        if (c.offset != std::size_t(-1))
            for (int i = 0; i < 4; ++i)
                bad[c.offset + std::size_t(i)] = static_cast<unsigned char>(c.value >> (8 * i));
        // The image starts with a picture of its own, so a refused block that had already replaced
        // the pointer or sizes would be noticed.
        std::vector<unsigned char> keep = Bytes(10);
        CMipmapImage image(3.0f, 4.0f, 10, keep.data());
        EXPECT_EQ(image.MapImageData(reinterpret_cast<const MIPMAPFILEHEADER*>(bad.data()), c.length), 0);
        EXPECT_EQ(image.GetMemoryBuffer(), keep.data());
        EXPECT_EQ(image.GetWidth(), 3.0f);
        EXPECT_EQ(image.GetSize(), 10u);
    }
    CMipmapImage image;
    EXPECT_EQ(image.MapImageData(nullptr), 0);
}

TEST(CMipmapImage, CopiesOwnTheirBytesMappedImagesDoNot)
{
    std::vector<unsigned char> picture = Bytes(50);
    CMipmapImage borrowed(5.0f, 6.0f, 50, picture.data());
    EXPECT_FALSE(borrowed.ShouldDeleteBuffer());
    EXPECT_TRUE(borrowed.IsValid());

    CMipmapImage copy(borrowed);
    EXPECT_TRUE(copy.ShouldDeleteBuffer());
    EXPECT_NE(copy.GetMemoryBuffer(), picture.data());
    EXPECT_EQ(std::memcmp(copy.GetMemoryBuffer(), picture.data(), 50), 0);
    EXPECT_EQ(copy.GetWidth(), 5.0f);
    EXPECT_EQ(copy.GetHeight(), 6.0f);

    // Self-assignment must leave the bytes intact; freeing the old buffer before copying would
    // destroy the source.
    CMipmapImage assigned;
    assigned = copy;
    assigned = assigned;
    EXPECT_EQ(std::memcmp(assigned.GetMemoryBuffer(), picture.data(), 50), 0);

    // A block of "global memory" is copied: at most its length.
    const std::vector<std::uint8_t> block(picture.begin(), picture.begin() + 20);
    // The vector argument selects the copying constructor, unlike the pointer above. The size
    // asked for is 50 but the block has 20 bytes, so 20 are kept.
    CMipmapImage fromBlock(1.0f, 1.0f, 50, block);
    EXPECT_TRUE(fromBlock.ShouldDeleteBuffer());
    EXPECT_EQ(fromBlock.GetSize(), 20u);

    copy.FreeImage();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.GetWidth(), 0.0f);
    // A byte count of 0 makes an empty image even with a good pointer, and the given width is
    // dropped too.
    CMipmapImage none(1.0f, 1.0f, 0, picture.data());
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetWidth(), 0.0f);
}

TEST(CMipmapImage, SerializeLayoutAndRoundTrip)
{
    std::vector<unsigned char> picture = Bytes(5);
    CMipmapImage image(32.0f, 16.0f, 5, picture.data());
    image.SetDeleteBuffer();
    // Leaves the flags word at 0 for the expected bytes, and stops the image from freeing memory
    // that the vector owns.
    image.ClearDeleteBuffer(); // the caller keeps the bytes
    std::vector<unsigned char> expected;
    // Height comes before width here, with the byte count between them.
    for (std::uint32_t v : {1u, 0u, FloatBits(16.0f), 5u, FloatBits(32.0f)})
        Append32(expected, v);
    expected.insert(expected.end(), picture.begin(), picture.end());
    EXPECT_EQ(Store(image), expected);

    CMipmapImage loaded;
    Load(loaded, expected);
    // The stored flags were 0, so loading must set ownership itself for the buffer it allocates.
    EXPECT_TRUE(loaded.ShouldDeleteBuffer());
    EXPECT_EQ(loaded.GetSize(), 5u);
    EXPECT_EQ(loaded.GetWidth(), 32.0f);
    EXPECT_EQ(loaded.GetHeight(), 16.0f);
    EXPECT_EQ(std::memcmp(loaded.GetMemoryBuffer(), picture.data(), 5), 0);

    // An empty image: five words and no bytes; it loads back empty.
    const std::vector<unsigned char> empty = Store(CMipmapImage());
    EXPECT_EQ(empty.size(), 20u);
    // Loading into an image that already holds five bytes must drop them and clear the ownership
    // flag.
    Load(loaded, empty);
    EXPECT_FALSE(loaded.IsValid());
    EXPECT_EQ(loaded.GetFlags(), 0u);
}

TEST(CMipmapImage, DamagedStoredImagesThrow)
{
    CMipmapImage image;
    std::vector<unsigned char> versionTwo;
    for (std::uint32_t v : {2u, 0u, 0u, 0u, 0u})
        Append32(versionTwo, v);
    try {
        Load(image, versionTwo);
        FAIL() << "version 2 loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    // A size far beyond the bytes present ends at the data's end, not in a huge allocation.
    std::vector<unsigned char> lying;
    for (std::uint32_t v : {1u, 0u, 0u, 0xFFFFFFF0u, 0u})
        Append32(lying, v);
    lying.resize(lying.size() + 100);
    try {
        Load(image, lying);
        FAIL() << "short data loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    // Neither failed load may leave a partly filled image behind.
    EXPECT_FALSE(image.IsValid());
}

TEST(CMipmapImageArray, AssignmentCopiesAndRemoveAndDeleteAllFrees)
{
    std::vector<unsigned char> picture = Bytes(8);
    CMipmapImageArray a;
    EXPECT_EQ(a.AddNew(CMipmapImage(1.0f, 2.0f, 8, picture.data())), 0);
    a.Add(nullptr);
    a.Add(new CMipmapImage(3.0f, 4.0f, 8, picture.data()));
    CMipmapImageArray b;
    b.AddNew(CMipmapImage());
    // The element b held before is replaced, not appended to: a's three elements give two here,
    // and a's index 2 becomes b's index 1.
    b = a;
    ASSERT_EQ(b.GetSize(), 2); // the null element is skipped
    EXPECT_NE(b.GetAt(0), a.GetAt(0));
    EXPECT_TRUE(b.GetAt(0)->ShouldDeleteBuffer());
    EXPECT_EQ(b.GetAt(1)->GetWidth(), 3.0f);
    // Both arrays can delete their elements because the assignment made separate images; shared
    // pointers would be freed twice.
    a.RemoveAndDeleteAll();
    b.RemoveAndDeleteAll();
    EXPECT_EQ(a.GetSize(), 0);
}
