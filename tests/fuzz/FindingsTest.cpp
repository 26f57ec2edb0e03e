// What the readers make of the damaged inputs found by fuzzing from outside: each is
// refused, or read as far as it can be, with nothing wrong in what was read.
#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "documentfile/CPropertyGroup.h"
#include "documentfile/CPropertyStore.h"
#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "object/CNamedObject.h"
#include "path/CBezierPath.h"
#include "picturedata/CBitmapData.h"
#include "picturedata/CBitmapEffectList.h"
#include "picture/CDimensionEffect.h"
#include "support/ArchiveBytes.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;
using test::Bytes;

namespace {

fs::path Kept(const std::string& reader, const std::string& name)
{
    return fs::path(KORVANE_FIXTURES) / "fuzz" / reader / name;
}

// A kept input without its first byte, which only chooses the driver's mode.
Bytes KeptBytes(const std::string& reader, const std::string& name, std::size_t skip = 0)
{
    // A file that cannot be opened yields an empty vector, because the stream iterator then starts
    // at its end.
    std::ifstream in(Kept(reader, name), std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(in), {});
    // The minimum keeps the erase within the vector: skipping 1 byte of an empty input erases
    // nothing.
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(std::min(skip, bytes.size())));
    return bytes;
}

} // namespace

TEST(Findings, DibStoredFormClaimingMorePixelsThanItHoldsIsRefused)
{
    CMemoryMappedDIB dib;
    // The cause has to be the end of the data, so the claimed pixel count must not end in some
    // other error such as a failed allocation.
    EXPECT_EQ(test::LoadCause(KeptBytes("dib", "stored-form-huge-allocation.bin", 1),
                              [&](CArchive& ar) { dib.Serialize(ar); }),
              CArchiveException::endOfFile);
    // The failed load must leave no half-read bitmap behind.
    EXPECT_EQ(dib.GetDIB(), nullptr);
}

TEST(Findings, BmpWithAnOutOfRangeResolutionOpens)
{
    const Bytes file = KeptBytes("dib", "resolution-float-to-int.bin", 1);
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const fs::path path = fs::temp_directory_path() / ("korvane-finding-" + std::to_string(getpid()) + ".bmp");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the bitmap is opened by its path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), long(file.size()));
    CMemoryMappedDIB dib;
    EXPECT_EQ(dib.OpenAsTrueColor(path.string()), CMemoryMappedDIB::opened);
    EXPECT_EQ(dib.GetDIBWidth(), 9);
    fs::remove(path);
}

TEST(Findings, GifFrameLargerThanItsBytesCouldHoldIsRefusedAtOnce)
{
    const Bytes file = KeptBytes("picture", "gif-huge-frame.bin", 1);
    CImage image;
    const auto start = std::chrono::steady_clock::now();
    // A result of 0 is the refusal. The time limit after it matters as much, since a reader that
    // first worked through the claimed frame size could also return 0, only much later.
    EXPECT_EQ(image.LoadFromMemory(file.data(), static_cast<unsigned long>(file.size()), 0), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(Findings, StoredEffectSizeIsHeldToTheDialogsRange)
{
    CBitmapEffectList effects;
    // A cause of 0 means that the load raised no archive error: the oversized value is brought
    // down to the maximum and the list is kept, rather than refused.
    EXPECT_EQ(test::Load(KeptBytes("effect_list", "median-size.bin"), [&](CArchive& ar) { effects.Serialize(ar); }),
              0u);
    ASSERT_EQ(effects.GetCount(), 1);
    auto* effect = dynamic_cast<CDimensionEffect*>(effects.GetHead());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetSize(), CDimensionEffect::kMaximumSize);
}

TEST(Findings, NullPointInAPathIsPassedOverAndThePathCopies)
{
    const Bytes bytes = KeptBytes("library_item", "path-null-point.bin");
    std::unique_ptr<CObject> object;
    // The result of the load is left unchecked, because the test is about the object that comes
    // out. The pointer takes ownership of it.
    test::Load(bytes, [&](CArchive& ar) { object.reset(ar.ReadOwnedObject(nullptr)); });
    auto* path = dynamic_cast<CBezierPath*>(object.get());
    ASSERT_NE(path, nullptr);
    // GetNext returns the element and also advances the position, so it must be called exactly
    // once per round. A path without a list starts with a null position and skips the loop.
    for (POSITION pos = path->GetBCPList() ? path->GetBCPList()->GetHeadPosition() : nullptr; pos;)
        EXPECT_NE(path->GetBCPList()->GetNext(pos), nullptr);
    // Duplicating goes through the path that was just read, and the caller owns the copy.
    const std::unique_ptr<CNamedObject> copy(path->Duplicate());
    EXPECT_NE(copy, nullptr);
}

TEST(Findings, OlderPictureSettingsWithAnImpossibleDepthAreRefused)
{
    CBitmapData settings;
    // The settings must be turned away as a bad schema, not as data that ran out.
    EXPECT_EQ(test::LoadCause(KeptBytes("picture_settings", "v1-depth-overflow.bin"),
                              [&](CArchive& ar) { settings.Serialize(ar); }),
              CArchiveException::badSchema);
}

// The empty value is read (copying nothing from nowhere); the set is cut short after it.
TEST(Findings, EmptyPropertyValueReads)
{
    CMemFile stream(KeptBytes("property_set", "summary-empty-value-memcpy.bin", 1));
    CPropertyStore set;
    // The call returns 0 for the cut set, yet the section read before the cut stays in it with its
    // one entry, as the next two checks require.
    EXPECT_EQ(set.ReadFromStream(stream), 0);
    ASSERT_EQ(set.GetCount(), 1u);
    EXPECT_EQ(set.Sections()[0]->GetCount(), 1u);
}

TEST(Findings, KvmmImageWithSidesNoNumberHoldsIsRefused)
{
    CMipmapImage image;
    EXPECT_EQ(test::LoadCause(KeptBytes("mipmap", "save-float-to-int.bin", 1), [&](CArchive& ar) { image.Serialize(ar); }),
              CArchiveException::badSchema);
    // After the refusal the image must also report itself as not valid, so that no impossible size
    // is left in use.
    EXPECT_FALSE(image.IsValid());
}
