/*
 * Checks CompoundFile against real files in a temporary folder: probing, opening, editing,
 * committing and the ways each step can be refused. Most tests write a tree with WriteSample,
 * reach it again through Open or Create, change it and commit, then compare a Snapshot of the tree
 * or the raw bytes on disk with what is expected. ReadWithOlefile reads the result a second way,
 * so that a mistake shared by the class's own writer and reader still shows. Edits live in memory
 * until Commit, which is why several tests look at the file on both sides of that call.
 */
#include "StorageTestHelpers.h"

#include "afx/CFile.h"
#include "afx/Exceptions.h"
#include "storage/CompoundFile.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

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
    // A nullopt value marks a storage and an empty Bytes a stream without data, so
    // "Sub/Deeper/Nothing" and "Sub/Deeper/Blank" must come back as different things. Each stream
    // gets its own second argument to Pattern, so that contents swapped between two streams would
    // not compare equal.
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

// Goes through Create, so a file already at the path is replaced whole. A tree passed in stands
// instead of the sample and is not added to it.
void WriteSample(const std::filesystem::path& path, const Tree& tree = SampleTree())
{
    auto file = CompoundFile::Create(path);
    Fill(file->Root(), tree);
    file->Commit();
}

// The iterator visits entries in no fixed order, so the names are sorted to compare with a literal
// list. Names that start with a dot are included, which matters because the temporary files of a
// commit start with one.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `body` in a child process that folder permissions bind (a privileged test run
// drops to the unprivileged user "nobody" there); answers the child's exit code.
constexpr uid_t kNobody = 65534;
// The work happens in a forked child because giving up root cannot be undone in the test process
// itself. The answer is -1 when the fork or the wait fails.
int RunUnprivileged(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group has to change first: once setuid has given up root, setgid would be refused.
        // Code 90 keeps a failed drop apart from the small codes that a body returns. Leaving
        // through _exit skips the exit handlers and the stdio buffers copied from the parent.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(90);
        ::_exit(body());
    }
    int status = 0;
    // The test for a failed fork comes first, since waitpid with -1 would wait for whichever child
    // ends next.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    // A child killed by a signal answers 128 plus its number, as shells do: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A folder that takes no new file from RunUnprivileged, holding a file that it may write.
void LockFolderKeepingFileWritable(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    namespace fs = std::filesystem;
    // The user "nobody" must pass through the parent to reach the folder, and that takes execute
    // permission there.
    fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // Permissions do not bind root, so in a root run the child becomes "nobody": the file is
    // handed to that user, while the folder stays with its owner and gives others only reading and
    // passage. In an ordinary run the child keeps the same user, so it is the owner's own write
    // permission that has to go.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
}

} // namespace

TEST(CompoundFile, TreeRoundTripsAndAnIndependentReaderAgrees)
{
    test::TempDir dir;
    const auto path = dir / "sample.kvn";
    WriteSample(path);

    EXPECT_EQ(CompoundFile::Probe(path), Kind::compound);
    auto file = CompoundFile::Open(path, Access::readOnly);
    // Comparing whole trees covers names, bytes and empty storages at once, and also catches an
    // element that should not be there.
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
    // Lookup accepts another case, but Name answers the spelling stored in the file and not the
    // one asked for.
    EXPECT_EQ(root.OpenStream("CONTENTS")->Name(), "Contents");
    EXPECT_EQ(root.OpenStorage("sub").OpenStorage("DEEPER").Name(), "Deeper");
    // An octal escape takes at most three digits, so the letter after \005 belongs to the name.
    EXPECT_TRUE(root.HasStream("\005summaryinformation"));

    // A save that replaces "Preview" with "Preview Image", as documents do.
    root.CreateStream("Preview")->Write("old", 3);
    file->Commit();
    file = CompoundFile::Open(dir / "f", Access::readWrite);
    // The file was reopened, so both names are matched against spellings read from disk. "PREVIEW"
    // must take away "Preview" alone and leave the longer "Preview Image", which the next line
    // then replaces.
    file->Root().Remove("PREVIEW");
    file->Root().CreateStream("preview image")->Write("new", 3);
    file->Commit();

    file = CompoundFile::Open(dir / "f", Access::readOnly);
    // "preview image" took the place of "Preview Image" under its new spelling, so the old key
    // goes and the new one comes in. "Preview" was added and removed again and does not appear.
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
    // A folder probes as missing, just like a path with nothing there, but Open tells the two
    // apart: accessDenied for the folder, fileNotFound for the absent file.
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
    // A file of no bytes has no signature, so it counts as flat and not as damaged. Its single
    // stream has length 0.
    EXPECT_EQ(CompoundFile::Probe(dir / "empty.dat"), Kind::flat);

    // The read-write pass comes first on purpose: its edits are dropped without a commit, and the
    // read-only pass then reads the same path again and would see anything that had leaked to
    // disk.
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
    // Create refuses at once, although it would write nothing before a commit, so a caller learns
    // of the read-only file before filling a tree.
    EXPECT_EQ(StatusOf([&] { CompoundFile::Create(path); }), StorageStatus::accessDenied);

    auto file = CompoundFile::Open(path, Access::readOnly);
    EXPECT_TRUE(file->IsReadOnly());
    auto& root = file->Root();
    EXPECT_EQ(Snapshot(root), SampleTree());

    auto stream = root.OpenStream("Contents");
    EXPECT_TRUE(stream->IsReadOnly());
    // Creating, opening or writing a stream fails with a CFileException cause, while creating a
    // storage, removing an element and committing fail with a StorageStatus. That is why the
    // checks below switch between CauseOf and StatusOf.
    EXPECT_EQ(CauseOf([&] { stream->Write("x", 1); }), CFileException::accessDenied);
    // The read-only state has to reach nested storages too, not just the root.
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
    // The mode is 0604, which the usual umask of 022 would not give a new file (that makes 0644),
    // so finding it again after the commit shows that it was carried over from the old file.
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
    // Creating "Contents" again swaps the 100 bytes for 300000 in memory, far more than the limit
    // set below lets through.
    file->Root().CreateStream("Contents")->Write(Pattern(300000, 2).data(), 300000);

    // The disk fills up half-way through the write: files may not grow beyond 64 KB.
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored
    // the write fails with an error instead, which the commit can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops. The hard limit stays as it was, so an unprivileged process may
    // raise the soft one again afterwards.
    small.rlim_cur = 65536;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    int status = 0;
    std::string message;
    // Caught here and not checked at once, so that control reaches the lines that restore the
    // limit. If nothing is thrown, status stays 0 and the comparison with mediumFull fails.
    try {
        file->Commit();
    } catch (const COleException& e) {
        status = e.m_sc;
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler belong to the whole process, so both are back before the checks start. The
    // second commit below also needs more than 64 KB.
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
    // Removing a folder that still holds something throws, so this line also shows that Create has
    // put nothing there yet. With the folder gone after Create succeeded, the failure can only
    // come from Commit.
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
    // "Preview Image" alone takes 40000 bytes, so a complete sample is larger. The check also
    // keeps whole.size() - 4096 from wrapping around below zero.
    ASSERT_GT(whole.size(), 40000u);

    // Every cut loses stream data or the file's own tables.
    for (const std::size_t length : {std::size_t{8}, std::size_t{100}, std::size_t{512}, std::size_t{1024},
                                     whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE(length);
        const auto cut = dir / "cut";
        // Of the fixed lengths, 8 leaves the signature alone, 100 a part of the header and 512 the
        // header with nothing behind it. The last two depend on the size and cut inside the body.
        WriteBytes(cut, Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        // The compound file library's own complaints about the damage stay off the
        // terminal: the failure is ours to report.
        testing::internal::CaptureStderr();
        const int status = StatusOf([&] { CompoundFile::Open(cut, Access::readOnly); });
        // Only one capture of stderr can run at a time, so each pass ends its own before the next
        // begins.
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(status == StorageStatus::invalidHeader || status == StorageStatus::docfileCorrupt) << status;
        EXPECT_EQ(printed, "");
    }
}

TEST(CompoundFile, GarbageFilesFailCleanly)
{
    test::TempDir dir;
    const auto good = dir / "good";
    WriteSample(good);
    const Bytes whole = ReadBytes(good);

    // Fixed seeds make the same 40 files on each run, two per seed, so the seed in the trace is
    // enough to repeat a failure.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        // The signature followed by noise, and the real file with a noisy header.
        Bytes noise = Pattern(8192, seed);
        // The first eight bytes are the real signature, so the noise is taken for a compound file
        // and gets past that first check.
        std::copy(whole.begin(), whole.begin() + 8, noise.begin());
        Bytes damaged = whole;
        // 8 + 504 = 512: the noise covers the rest of the header and stops there, leaving the
        // sectors behind it intact. The added 100 keeps these seeds (101 to 120) apart from those
        // of the pure noise (1 to 20).
        const Bytes header = Pattern(504, seed + 100);
        std::copy(header.begin(), header.end(), damaged.begin() + 8);
        for (const Bytes& bytes : {noise, damaged}) {
            WriteBytes(dir / "bad", bytes);
            testing::internal::CaptureStderr();
            const int status = StatusOf([&] { CompoundFile::Open(dir / "bad", Access::readOnly); });
            const std::string printed = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(status == StorageStatus::invalidHeader || status == StorageStatus::docfileCorrupt) << status;
            EXPECT_EQ(printed, "");
        }
    }
}

// A save through a symbolic link replaces the file the link leads to, and the link stays:
// a link beside its file, one into another folder, a chain of two and one to a file not
// yet there.
TEST(CompoundFile, CommitThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    namespace fs = std::filesystem;
    test::TempDir dir;
    fs::create_directory(dir / "elsewhere");
    struct Case {
        const char* name;
        fs::path target; // what the link names
        fs::path file; // the file it leads to
        bool chain;
    };
    // A relative target is resolved from the folder of the link, not from the current directory.
    // The cases use both forms, because a save has to handle each.
    const Case cases[] = {
        {"beside", "real.kvn", dir / "real.kvn", false},
        {"another folder", dir / "elsewhere" / "far.kvn", dir / "elsewhere" / "far.kvn", false},
        {"a chain", "middle.kvn", dir / "end.kvn", true},
        {"a file not yet there", "elsewhere/new.kvn", dir / "elsewhere" / "new.kvn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path link = dir / "link.kvn";
        // Takes away the link of the previous case and not the file it leads to. On the first pass
        // there is none, and remove then just answers false.
        fs::remove(link);
        fs::create_symlink(c.target, link);
        if (c.chain) {
            fs::remove(dir / "middle.kvn");
            fs::create_symlink("end.kvn", dir / "middle.kvn");
        }
        // In this case the link leads nowhere when Create is called, and the commit has to make
        // the file at the place the link names. In the other cases the old sample must be gone
        // afterwards.
        if (std::string(c.name) != "a file not yet there")
            WriteSample(c.file);
        auto file = CompoundFile::Create(link);
        file->Root().CreateStream("Contents")->Write("abc", 3);
        file->Commit();
        EXPECT_TRUE(fs::is_symlink(link));
        // The link must keep its exact text, so a relative target may not come back as an absolute
        // one.
        EXPECT_EQ(fs::read_symlink(link), c.target);
        EXPECT_EQ(ReadWithOlefile(c.file), (Tree{{"Contents", Bytes{'a', 'b', 'c'}}}));
        // Link and file can lie in different folders, so both are searched for leftovers.
        for (const fs::path& folder : {dir.Path(), dir / "elsewhere"})
            for (const std::string& name : FolderEntries(folder))
                EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
}

// A writable file in a folder that takes no new file is written in place; a new file in
// such a folder, or a read-only file there, still fails and leaves nothing changed.
TEST(CompoundFile, AFolderThatTakesNoNewFileIsWrittenInPlace)
{
    namespace fs = std::filesystem;
    test::TempDir dir;
    const fs::path locked = dir / "locked";
    fs::create_directory(locked);
    const fs::path path = locked / "f.kvn";
    WriteSample(path);
    WriteSample(locked / "read-only.kvn");
    // Mode 0404 leaves write permission to nobody, owner or other. The child can therefore read
    // this file but not write it, whether it runs as the owner or as the unprivileged user.
    fs::permissions(locked / "read-only.kvn", fs::perms::owner_read | fs::perms::others_read);
    const Bytes readOnlyBefore = ReadBytes(locked / "read-only.kvn");
    // Must come after both samples are written, since from here on the folder takes no new file.
    LockFolderKeepingFileWritable(locked, path);

    // An exception cannot cross from the child to the test, so the outcome becomes an exit code: 0
    // for a save that went through, 1 for accessDenied and 2 for another status.
    const auto save = [](const fs::path& target) {
        return RunUnprivileged([&] {
            try {
                auto file = CompoundFile::Create(target);
                file->Root().CreateStream("Contents")->Write(Pattern(70000, 4).data(), 70000);
                file->Commit();
                return 0;
            } catch (const COleException& e) {
                return e.m_sc == StorageStatus::accessDenied ? 1 : 2;
            }
        });
    };
    EXPECT_EQ(save(path), 0);
    EXPECT_EQ(ReadWithOlefile(path), (Tree{{"Contents", Pattern(70000, 4)}}));
    EXPECT_EQ(save(locked / "new.kvn"), 1);
    EXPECT_EQ(save(locked / "read-only.kvn"), 1);
    EXPECT_EQ(ReadBytes(locked / "read-only.kvn"), readOnlyBefore);
    EXPECT_EQ(FolderEntries(locked), (std::vector<std::string>{"f.kvn", "read-only.kvn"}));
    // Deleting the entries of a folder needs write permission on it, so the owner gets it back
    // before the test ends.
    fs::permissions(locked, fs::perms::owner_all);
}

// The temporary files of saves that were killed half way go at the next save of the same
// file; those of another file, names that only look alike, and the temporary of a save
// still running (it holds a lock) stay.
TEST(CompoundFile, CommitRemovesTheTemporariesOfSavesKilledHalfWay)
{
    test::TempDir dir;
    const auto path = dir / "doc.kvn";
    WriteSample(path);
    // These match the form of a temporary for "doc.kvn": a dot, the file's name, a dot, twelve
    // hexadecimal digits and ".tmp".
    const std::vector<std::string> left = {".doc.kvn.0123456789ab.tmp", ".doc.kvn.fedcba987654.tmp"};
    // The first name has that form too and survives only through its lock, and the code below
    // relies on it being first. The others each miss in one point: another file's name, an extra
    // ending, twelve characters that are not all hexadecimal, and no leading dot.
    const std::vector<std::string> kept = {".doc.kvn.00000000beef.tmp", ".other.kvn.0123456789ab.tmp",
                                           ".doc.kvn.0123456789ab.tmp.bak", ".doc.kvn.notahexvalue.tmp", "doc.kvn.0123456789ab.tmp"};
    for (const std::string& name : left)
        WriteBytes(dir / name, Pattern(3000, 1));
    for (const std::string& name : kept)
        WriteBytes(dir / name, Pattern(10, 2));
    // A save still writing ".doc.kvn.00000000beef.tmp" holds it locked.
    const int running = ::open((dir / kept[0]).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(running, 0);
    // An flock lock belongs to one opening of the file, so a second opening conflicts with it even
    // within this process. The descriptor has to stay open until the commit is over, because
    // closing it gives up the lock.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    auto file = CompoundFile::Open(path, Access::readWrite);
    file->Commit();
    ::close(running);

    std::vector<std::string> expected = kept;
    expected.push_back("doc.kvn");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(dir.Path()), expected);
}

// A named pipe where a file should be (a document, a library item, a 3D Studio file) is
// refused at once: nothing waits for another program to write to it.
TEST(CompoundFile, ANamedPipeIsRefusedWithoutWaiting)
{
    test::TempDir dir;
    const auto pipe = dir / "pipe.kvn";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Opening a pipe for reading can block until a writer comes, so the calls run on their own
    // thread and the test can time them.
    auto refused = std::async(std::launch::async, [&] {
        int failures = 0;
        // Each comparison adds 1 when the pipe is refused, so four refusals give the 4 expected at
        // the end. CFile::Open reports failure by its return value, hence the negation there.
        failures += CompoundFile::Probe(pipe) == Kind::missing;
        failures += StatusOf([&] { CompoundFile::Open(pipe, Access::readOnly); }) != 0;
        failures += StatusOf([&] { CompoundFile::OpenFlat(pipe, Access::readOnly); }) != 0;
        CFile file;
        failures += !file.Open(pipe, CFile::modeRead);
        return failures;
    });
    // The verdict is taken before the loop below helps out. That loop opens the pipe for writing,
    // which lets a blocked reader proceed, and repeats because the next call may block in turn.
    // Without it, get() and the future's destructor would wait for the thread forever.
    const bool done = refused.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Lets waiting readers go, so that the test can end.
    while (refused.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    EXPECT_TRUE(done) << "a reader waited on the named pipe";
    EXPECT_EQ(refused.get(), 4);
}
