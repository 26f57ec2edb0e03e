/*
 * Checks the tree of storages and streams and the file-like access to a single stream. The naming
 * and seeking tests work on the root of a file that is created but not committed, so they see the
 * tree in memory only; one test goes through a commit and a second opening, and another uses a
 * Storage with no file behind it. Refusals are read with CauseOf where a stream is wanted and with
 * StatusOf where a storage or a removal is.
 */
#include "StorageTestHelpers.h"

#include "afx/CArchive.h"
#include "afx/Exceptions.h"
#include "storage/ArchiveStream.h"
#include "storage/CompoundFile.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

using platform::CompoundFile;
using platform::Storage;
using platform::StorageStatus;
using namespace storagetest;

TEST(Storage, RefusesNamesTheFormatCannotHold)
{
    test::TempDir dir;
    auto file = CompoundFile::Create(dir / "f");
    Storage& root = file->Root();
    // Covers the empty name, one of 32 units, the four reserved characters and broken UTF-8: \xff
    // cannot occur in it, and \xc3 lacks the byte that must follow. The last name has 16 + 1 + 14
    // = 31 characters, but the four-byte one takes two UTF-16 units, which makes 32. With 29
    // letters before it, as further down, the sum is 31 and the name fits.
    const std::string bad[] = {"", std::string(32, 'a'), "a/b", "a\\b", "a:b", "a!b", "\xff", "\xc3",
                               std::string(16, 'a') + "\xf0\x9f\x98\x80" + std::string(14, 'a')};
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Storage::IsValidName(name));
        EXPECT_EQ(CauseOf([&] { root.CreateStream(name); }), CFileException::badPath);
        // The answer is badPath and not fileNotFound, so the name is judged before anything is
        // looked up.
        EXPECT_EQ(CauseOf([&] { root.OpenStream(name); }), CFileException::badPath);
        EXPECT_EQ(StatusOf([&] { root.CreateStorage(name); }), StorageStatus::invalidName);
    }
    EXPECT_TRUE(root.ElementNames().empty());
    // 31 UTF-16 units is the limit, counted in units and not in bytes.
    for (const std::string& name : {std::string(31, 'a'), std::string(30, 'a') + "\xc3\xa4",
                                    std::string(29, 'a') + "\xf0\x9f\x98\x80", std::string("\005SummaryInformation")})
        EXPECT_TRUE(Storage::IsValidName(name)) << name;
}

TEST(Storage, NamesDifferingOnlyInCaseAreOneElement)
{
    test::TempDir dir;
    auto file = CompoundFile::Create(dir / "f");
    Storage& root = file->Root();
    root.CreateStream("Contents")->Write("first", 5);
    EXPECT_EQ(root.OpenStream("CONTENTS")->GetLength(), 5u);

    // Creating again replaces the element, stream or storage, under the new spelling.
    root.CreateStream("CONTENTS");
    EXPECT_EQ(root.ElementNames(), std::vector<std::string>{"CONTENTS"});
    // Length 0 shows that the new stream starts empty and does not inherit the five bytes of
    // "first".
    EXPECT_EQ(root.OpenStream("contents")->GetLength(), 0u);
    // Streams and storages share one set of names, so a storage takes the place of a stream whose
    // name differs only in case.
    root.CreateStorage("contents");
    EXPECT_EQ(root.ElementNames(), std::vector<std::string>{"contents"});
    EXPECT_TRUE(root.HasStorage("Contents"));
    EXPECT_FALSE(root.HasStream("Contents"));

    // A stream is not a storage, and the other way round.
    EXPECT_EQ(CauseOf([&] { root.OpenStream("Contents"); }), CFileException::fileNotFound);
    root.CreateStream("Data");
    EXPECT_EQ(StatusOf([&] { root.OpenStorage("DATA"); }), StorageStatus::fileNotFound);
    root.Remove("data");
    EXPECT_EQ(root.ElementNames(), std::vector<std::string>{"contents"});
    // Removing what is not there is reported, not passed over.
    EXPECT_EQ(StatusOf([&] { root.Remove("Data"); }), StorageStatus::fileNotFound);
    // Only ASCII letters fold.
    EXPECT_TRUE(Storage::SameName("Preview Image", "PREVIEW IMAGE"));
    // These are the UTF-8 forms of a small and a capital a with umlaut. They remain two different
    // names.
    EXPECT_FALSE(Storage::SameName("\xc3\xa4", "\xc3\x84"));
}

TEST(StreamFile, ReadsWritesSeeksAndResizesLikeAFile)
{
    test::TempDir dir;
    auto file = CompoundFile::Create(dir / "f");
    auto stream = file->Root().CreateStream("S");
    stream->Write("hello", 5);
    // Seeking past the end is allowed. The write that follows fills the gap with zeros: 5 letters,
    // zeros at 5 to 9 and "!" at 10 make a length of 11.
    EXPECT_EQ(stream->Seek(10, CFile::begin), 10u);
    stream->Write("!", 1);
    EXPECT_EQ(stream->GetLength(), 11u);
    EXPECT_EQ(stream->GetPosition(), 11u);

    char buffer[16] = {};
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 0u);
    stream->SeekToBegin();
    ASSERT_EQ(stream->Read(buffer, sizeof buffer), 11u);
    // The length is passed explicitly, since the text holds zeros and would otherwise end after
    // "hello".
    EXPECT_EQ(std::string(buffer, 11), std::string("hello\0\0\0\0\0!", 11));

    // 11 - 3 = 8, a position that the shortening to 4 bytes leaves behind the end. Reading from
    // there gives 0 bytes and is no error.
    EXPECT_EQ(stream->Seek(-3, CFile::end), 8u);
    stream->SetLength(4);
    EXPECT_EQ(stream->Read(buffer, sizeof buffer), 0u);
    // 4 - 5 would be -1, before the start. The refused seek must leave the position at 8.
    EXPECT_EQ(CauseOf([&] { stream->Seek(-5, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(stream->GetPosition(), 8u);

    // A second stream file on the same stream sees the same bytes; a removed stream's
    // file keeps working on bytes that no longer belong to the tree.
    auto again = file->Root().OpenStream("s");
    // Sees the shortened length, not the 11 bytes from before SetLength.
    EXPECT_EQ(again->GetLength(), 4u);
    file->Root().Remove("S");
    stream->SeekToBegin();
    stream->Write("x", 1);
    stream->Close();
    // Neither the write nor the close may bring the removed stream back into the tree.
    EXPECT_FALSE(file->Root().HasStream("S"));
}

TEST(StreamFile, CarriesAnArchiveThroughACommittedFile)
{
    test::TempDir dir;
    // Long enough to take the stream over the 4096-byte line between small and big streams.
    const std::string text(5000, 'k');
    {
        auto file = CompoundFile::Create(dir / "item.kvm");
        auto stream = file->Root().CreateStream("Contents");
        CArchive archive(stream.get(), CArchive::store);
        archive << std::uint32_t{1} << text << 2.5;
        // The order matters: the archive hands its data to the stream, so it closes first, then
        // the stream, and only then does Commit save the tree. The block ends before the file is
        // opened again.
        archive.Close();
        stream->Close();
        file->Commit();
    }
    auto file = CompoundFile::Open(dir / "item.kvm", CompoundFile::Access::readOnly);
    auto stream = file->Root().OpenStream("CONTENTS");
    CArchive archive(stream.get(), CArchive::load);
    std::uint32_t version = 0;
    std::string read;
    double number = 0;
    // An archive carries no field names, so the values must be read in the order and with the
    // types they were written.
    archive >> version >> read >> number;
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(read, text);
    EXPECT_EQ(number, 2.5);
    // Ending exactly at the end shows that the reader consumed all that the writer stored.
    EXPECT_EQ(stream->GetPosition(), stream->GetLength());
}

TEST(Storage, ArchiveStreamsReadWholeFormsAndLeaveNoHalfWrittenOnes)
{
    platform::Storage storage("root", false);
    platform::StoreArchiveStream(storage, "Form", [](CArchive& ar) { ar << std::uint32_t(7) << std::uint32_t(9); });
    std::uint32_t first = 0, second = 0;
    EXPECT_TRUE(platform::LoadArchiveStream(storage, "Form", [&](CArchive& ar) { ar >> first >> second; }));
    EXPECT_EQ(first, 7u);
    EXPECT_EQ(second, 9u);

    // A form whose writing fails takes its stream with it, including the one it replaced.
    EXPECT_THROW(platform::StoreArchiveStream(storage, "Form",
                                              [](CArchive& ar) {
                                                  // One value is written before the throw, so there
                                                  // really is a half-written form to clear away.
                                                  ar << std::uint32_t(1);
                                                  throw CArchiveException(CArchiveException::genericException, "Form");
                                              }),
                 CArchiveException);
    EXPECT_FALSE(storage.HasStream("Form"));

    // Missing and empty streams are not read, and reading adds nothing.
    bool called = false;
    EXPECT_FALSE(platform::LoadArchiveStream(storage, "Missing", [&](CArchive&) { called = true; }));
    EXPECT_FALSE(storage.HasStream("Missing"));
    // A stream that exists but holds nothing is treated like a missing one: the answer is false
    // and the callback is not called.
    storage.CreateStream("Empty");
    EXPECT_FALSE(platform::LoadArchiveStream(storage, "Empty", [&](CArchive&) { called = true; }));
    EXPECT_FALSE(called);

    // A form shorter than its reader expects throws to the caller.
    platform::StoreArchiveStream(storage, "Short", [](CArchive& ar) { ar << std::uint8_t(1); });
    // One byte is stored and four are asked for. The exception passes through LoadArchiveStream
    // and is not turned into false, which stands for a form that is absent or empty.
    EXPECT_THROW(platform::LoadArchiveStream(storage, "Short", [&](CArchive& ar) { ar >> first; }), CArchiveException);
}
