#include "StorageTestHelpers.h"

#include "afx/Exceptions.h"
#include "storage/CompoundFile.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::CompoundFile;
using platform::StorageStatus;
using namespace storagetest;

namespace {

using Access = CompoundFile::Access;
using Kind = CompoundFile::FileKind;

// Streams on both sides of the 4096-byte line between small and big streams, empty
// ones, storages nested two deep and an empty storage.
Tree SampleTree()
{
    return {
        {"Contents", Pattern(5000, 1)},
        {"\005SummaryInformation", Pattern(180, 2)},
        {"Preview Image", Pattern(40000, 3)},
        {"Empty", Bytes{}},
        {"Small4095", Pattern(4095, 4)},
        {"Big4096", Pattern(4096, 5)},
        {"Sub", std::nullopt},
        {"Sub/Inner", Pattern(10000, 6)},
        {"Sub/Tiny", Pattern(1, 7)},
        {"Sub/Deeper", std::nullopt},
        {"Sub/Deeper/Leaf", Pattern(64, 8)},
        {"Sub/Deeper/Nothing", std::nullopt},
        {"Sub/Deeper/Blank", Bytes{}},
        {"A name of exactly 31 characters", Pattern(31, 9)},
    };
}

void WriteSample(const std::filesystem::path& path, const Tree& tree = SampleTree())
{
    auto file = CompoundFile::Create(path);
    Fill(file->Root(), tree);
    file->Commit();
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CompoundFile, TreeRoundTripsAndAnIndependentReaderAgrees)
{
    test::TempDir dir;
    const auto path = dir / "sample.kvn";
    WriteSample(path);

    EXPECT_EQ(CompoundFile::Probe(path), Kind::compound);
    auto file = CompoundFile::Open(path, Access::readOnly);
    EXPECT_EQ(Snapshot(file->Root()), SampleTree());
    EXPECT_EQ(ReadWithOlefile(path), SampleTree());
    // Only the target is left in the folder: no temporary file survives a commit.
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"sample.kvn"});
}

TEST(CompoundFile, NamesKeepTheirSpellingAndMatchWithoutCaseAfterReading)
{
    test::TempDir dir;
    WriteSample(dir / "f");
    auto file = CompoundFile::Open(dir / "f", Access::readWrite);
    auto& root = file->Root();
    EXPECT_EQ(root.OpenStream("CONTENTS")->Name(), "Contents");
    EXPECT_EQ(root.OpenStorage("sub").OpenStorage("DEEPER").Name(), "Deeper");
    EXPECT_TRUE(root.HasStream("\005summaryinformation"));

    // A save that replaces "Preview" with "Preview Image", as documents do.
    root.CreateStream("Preview")->Write("old", 3);
    file->Commit();
    file = CompoundFile::Open(dir / "f", Access::readWrite);
    file->Root().Remove("PREVIEW");
    file->Root().CreateStream("preview image")->Write("new", 3);
    file->Commit();

    file = CompoundFile::Open(dir / "f", Access::readOnly);
    Tree expected = SampleTree();
    expected.erase("Preview Image");
    expected["preview image"] = Bytes{'n', 'e', 'w'};
    EXPECT_EQ(Snapshot(file->Root()), expected);
}

TEST(CompoundFile, OpenReadsNothingButCompoundFiles)
{
    test::TempDir dir;
    WriteBytes(dir / "flat", {'a', 'b'});
    EXPECT_EQ(CompoundFile::Probe(dir / "flat"), Kind::flat);
    EXPECT_EQ(CompoundFile::Probe(dir / "missing"), Kind::missing);
    EXPECT_EQ(CompoundFile::Probe(dir.Path()), Kind::missing);
    EXPECT_EQ(StatusOf([&] { CompoundFile::Open(dir / "flat", Access::readOnly); }), StorageStatus::invalidHeader);
    EXPECT_EQ(StatusOf([&] { CompoundFile::Open(dir / "missing", Access::readOnly); }), StorageStatus::fileNotFound);
    EXPECT_EQ(StatusOf([&] { CompoundFile::Open(dir.Path(), Access::readOnly); }), StorageStatus::accessDenied);
}

TEST(CompoundFile, FlatFileIsOneStreamContentsAndStaysUnchanged)
{
    test::TempDir dir;
    const auto path = dir / "flat.dat";
    const Bytes original = Pattern(9000, 11);
    WriteBytes(path, original);
    WriteBytes(dir / "empty.dat", {});
    EXPECT_EQ(CompoundFile::Probe(dir / "empty.dat"), Kind::flat);

    for (const Access access : {Access::readWrite, Access::readOnly}) {
        auto file = CompoundFile::OpenFlat(path, access);
        EXPECT_EQ(file->Root().ElementNames(), std::vector<std::string>{"CONTENTS"});
        auto stream = file->Root().OpenStream("Contents");
        Bytes read(stream->GetLength());
        ASSERT_EQ(stream->Read(read.data(), read.size()), original.size());
        EXPECT_EQ(read, original);
        if (access == Access::readWrite) {
            stream->Write("changed", 7);
            file->Root().CreateStream("Other");
        }
    }
    EXPECT_EQ(ReadBytes(path), original);

    auto empty = CompoundFile::OpenFlat(dir / "empty.dat", Access::readOnly);
    EXPECT_EQ(empty->Root().OpenStream("CONTENTS")->GetLength(), 0u);
}

TEST(CompoundFile, ReadOnlyFileOpensOnlyForReading)
{
    test::TempDir dir;
    const auto path = dir / "locked.kvn";
    WriteSample(path);
    const Bytes before = ReadBytes(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);

    EXPECT_EQ(StatusOf([&] { CompoundFile::Open(path, Access::readWrite); }), StorageStatus::accessDenied);
    EXPECT_EQ(StatusOf([&] { CompoundFile::OpenFlat(path, Access::readWrite); }), StorageStatus::accessDenied);
    EXPECT_EQ(StatusOf([&] { CompoundFile::Create(path); }), StorageStatus::accessDenied);

    auto file = CompoundFile::Open(path, Access::readOnly);
    EXPECT_TRUE(file->IsReadOnly());
    auto& root = file->Root();
    EXPECT_EQ(Snapshot(root), SampleTree());

    auto stream = root.OpenStream("Contents");
    EXPECT_TRUE(stream->IsReadOnly());
    EXPECT_EQ(CauseOf([&] { stream->Write("x", 1); }), CFileException::accessDenied);
    EXPECT_EQ(CauseOf([&] { root.OpenStorage("Sub").CreateStream("New"); }), CFileException::accessDenied);
    EXPECT_EQ(StatusOf([&] { root.CreateStorage("New"); }), StorageStatus::accessDenied);
    EXPECT_EQ(StatusOf([&] { root.Remove("Contents"); }), StorageStatus::accessDenied);
    EXPECT_EQ(StatusOf([&] { file->Commit(); }), StorageStatus::accessDenied);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(CompoundFile, CommitReplacesTheOldFileAndKeepsItsPermissions)
{
    test::TempDir dir;
    const auto path = dir / "doc.kvn";
    WriteSample(path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::others_read);

    // A new file over an existing one replaces it whole.
    auto file = CompoundFile::Create(path);
    file->Root().CreateStream("Contents")->Write("abc", 3);
    // Nothing happens on disk before the commit.
    EXPECT_EQ(ReadWithOlefile(path), SampleTree());
    file->Commit();
    EXPECT_EQ(ReadWithOlefile(path), (Tree{{"Contents", Bytes{'a', 'b', 'c'}}}));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::others_read);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"doc.kvn"});
}

TEST(CompoundFile, FailedCommitLeavesTheOldFileIntact)
{
    test::TempDir dir;
    const auto path = dir / "doc.kvn";
    WriteSample(path, {{"Contents", Pattern(100, 1)}});
    const Bytes before = ReadBytes(path);

    auto file = CompoundFile::Open(path, Access::readWrite);
    file->Root().CreateStream("Contents")->Write(Pattern(300000, 2).data(), 300000);

    // The disk fills up half-way through the write: files may not grow beyond 64 KB.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 65536;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int status = 0;
    std::string message;
    try {
        file->Commit();
    } catch (const COleException& e) {
        status = e.m_sc;
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(status, StorageStatus::mediumFull) << message;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"doc.kvn"});
    // The tree is still whole, and a later commit succeeds.
    file->Commit();
    EXPECT_EQ(ReadWithOlefile(path), (Tree{{"Contents", Pattern(300000, 2)}}));
}

TEST(CompoundFile, CommitToAMissingFolderFails)
{
    test::TempDir dir;
    EXPECT_EQ(StatusOf([&] { CompoundFile::Create(dir / "no such folder" / "f.kvn"); }),
              StorageStatus::fileNotFound);

    std::filesystem::create_directory(dir / "gone");
    auto file = CompoundFile::Create(dir / "gone" / "f.kvn");
    std::filesystem::remove(dir / "gone");
    EXPECT_EQ(StatusOf([&] { file->Commit(); }), StorageStatus::fileNotFound);
}

TEST(CompoundFile, CommitToAnUnwritableFolderFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root";
    test::TempDir dir;
    const auto locked = dir / "locked";
    std::filesystem::create_directory(locked);
    WriteSample(locked / "f.kvn");
    const Bytes before = ReadBytes(locked / "f.kvn");
    auto file = CompoundFile::Open(locked / "f.kvn", Access::readWrite);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(StatusOf([&] { file->Commit(); }), StorageStatus::accessDenied);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadBytes(locked / "f.kvn"), before);
}

TEST(CompoundFile, TruncatedFilesFailCleanly)
{
    test::TempDir dir;
    const auto good = dir / "good";
    WriteSample(good);
    const Bytes whole = ReadBytes(good);
    ASSERT_GT(whole.size(), 40000u);

    // Every cut loses stream data or the file's own tables.
    for (const std::size_t length : {std::size_t{8}, std::size_t{100}, std::size_t{512}, std::size_t{1024},
                                     whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE(length);
        const auto cut = dir / "cut";
        WriteBytes(cut, Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        const int status = StatusOf([&] { CompoundFile::Open(cut, Access::readOnly); });
        EXPECT_TRUE(status == StorageStatus::invalidHeader || status == StorageStatus::docfileCorrupt) << status;
    }
}

TEST(CompoundFile, GarbageFilesFailCleanly)
{
    test::TempDir dir;
    const auto good = dir / "good";
    WriteSample(good);
    const Bytes whole = ReadBytes(good);

    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // The signature followed by noise, and the real file with a noisy header.
        Bytes noise = Pattern(8192, seed);
        std::copy(whole.begin(), whole.begin() + 8, noise.begin());
        Bytes damaged = whole;
        const Bytes header = Pattern(504, seed + 100);
        std::copy(header.begin(), header.end(), damaged.begin() + 8);
        for (const Bytes& bytes : {noise, damaged}) {
            WriteBytes(dir / "bad", bytes);
            const int status = StatusOf([&] { CompoundFile::Open(dir / "bad", Access::readOnly); });
            EXPECT_TRUE(status == StorageStatus::invalidHeader || status == StorageStatus::docfileCorrupt) << status;
        }
    }
}
