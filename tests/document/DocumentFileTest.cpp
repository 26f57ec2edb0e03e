// Documents as compound files: the three elements of a saved file read by an independent
// reader, save and reload, the revision, the elements a save to the document's own file
// keeps, files that cannot be read, a full disk, and saves killed at random moments,
// whose temporary files go when the document is opened again.
#include "DocumentFixture.h"

#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "resources/AppStrings.h"

#include "afx/CArchive.h"
#include "image/CImage.h"
#include "image/CMemoryMappedDIB.h"
#include "image/CMipmapImage.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include <bit>
#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using test::ByteWriter;
using test::Bytes;

namespace {

// The hex escape ends at the S, which is no hex digit, so the name begins with the single byte 5.
// That byte sorts below the letters, so this name comes first in the expected lists.
const std::string kSummaryName = "\x05SummaryInformation";

// Splits each line of the script's output at its first tab: "author", a tab and "Ada Lovelace"
// become one entry. A line without a tab would map to itself, because find gives npos and npos + 1
// wraps to 0.
std::map<std::string, std::string> Summary(const fs::path& file)
{
    std::map<std::string, std::string> values;
    std::istringstream lines(doctest::RunScript("olesummary.py", file));
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        values[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return values;
}

// The map iterates in byte order of its keys, so the result is sorted whatever the order in the
// file, and an expected list must be written in that order too.
std::vector<std::string> Names(const std::map<std::string, Bytes>& streams)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : streams)
        names.push_back(name);
    return names;
}

// A compound file made element by element.
void WriteCompound(const fs::path& path, const std::vector<std::pair<std::string, Bytes>>& streams,
                   bool olderPreview = false)
{
    auto file = platform::CompoundFile::Create(path.string());
    for (const auto& [name, bytes] : streams)
        file->Root().CreateStream(name)->Write(bytes.data(), bytes.size());
    // The older preview is an element named "Preview", while a save of today writes "Preview
    // Image". The two names let a test tell which of them survived.
    if (olderPreview) {
        CMemoryMappedDIB dib;
        ASSERT_TRUE(dib.Create(8, 6, 96, 96, 24, ""));
        dib.Clear(0x0000FF);
        ASSERT_TRUE(dib.SaveToStorage(&file->Root(), "Preview"));
    }
    // Commit comes after the last element is written, so that the file on disk holds all of them
    // when the caller reads it back.
    file->Commit();
}

// A directory iterator gives entries in no fixed order, so the names are sorted before they can be
// compared with a list.
std::vector<std::string> FilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(DocumentFile, SavedFileHoldsContentsSummaryAndPreviewAsAnotherReaderSeesThem)
{
    test::TempDir dir;
    doctest::MessageLog log;
    // The document needs a view here because the view renders the preview; the log is made first
    // so that it outlives the document and catches any message shown while it closes.
    doctest::ViewedDocument viewed;
    CKorvaneDoc& doc = *viewed.doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // One name set before the save has to turn up in two properties further down, the author and
    // the last saver.
    doc.GetSummaryInfo()->SetAuthor("Ada Lovelace");
    const fs::path path = dir / "picture.kvn";
    ASSERT_TRUE(doc.DoSave(path.string(), true));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(doc.IsModified());

    const std::map<std::string, Bytes> streams = doctest::ListStreams(path);
    EXPECT_EQ(Names(streams), (std::vector<std::string>{kSummaryName, "Contents", "Preview Image"}));

    // The contents open with three 32-bit values, 9, 0 and 0x20000. The test of unreadable files
    // raises the first or the third by one and expects the document to be refused.
    const Bytes& contents = streams.at("Contents");
    ASSERT_GE(contents.size(), 12u);
    EXPECT_EQ(Bytes(contents.begin(), contents.begin() + 12), Bytes(ByteWriter().u32(9).u32(0).u32(0x20000)));
    // The stream must equal what the document stores into a plain archive, so nothing in the
    // contents may depend on being written inside a compound file.
    EXPECT_EQ(contents, doctest::StoredContents(doc));

    // The preview record: version 1, owned bytes, 200 high, the byte count, 200 wide,
    // then a picture file of 200 x 200.
    const Bytes& preview = streams.at("Preview Image");
    ASSERT_GE(preview.size(), 20u);
    std::uint32_t count = 0;
    // The byte count follows two 32-bit integers and a float, hence offset 12. It is copied out
    // with memcpy because the byte buffer promises no alignment for a 32-bit read.
    std::memcpy(&count, preview.data() + 12, 4);
    // The count was just read from these same bytes, so this comparison proves only the other four
    // fields. The count itself is checked by the next expectation, against the length of the
    // stream after its 20-byte head.
    EXPECT_EQ(Bytes(preview.begin(), preview.begin() + 20),
              Bytes(ByteWriter().u32(1).u32(1).f32(200.0f).u32(count).f32(200.0f)));
    EXPECT_EQ(preview.size(), 20u + count);
    CImage picture;
    ASSERT_TRUE(picture.LoadFromMemory(preview.data() + 20, count, 0));
    EXPECT_EQ(picture.GetWidth(), 200.0f);
    EXPECT_EQ(picture.GetHeight(), 200.0f);

    const auto summary = Summary(path);
    EXPECT_EQ(summary.at("author"), "Ada Lovelace");
    EXPECT_EQ(summary.at("last_saved_by"), "Ada Lovelace");
    EXPECT_EQ(summary.at("revision_number"), "1");
    EXPECT_EQ(summary.at("creating_application"), "Korvane");
    EXPECT_EQ(summary.at("num_words"), "2") << "the editable objects";
}

TEST(DocumentFile, ReloadGivesAnEqualDocumentAndEverySaveCountsARevision)
{
    test::TempDir dir;
    doctest::MessageLog log;
    doctest::ViewedDocument viewed;
    const fs::path path = dir / "twice.kvn";
    ASSERT_TRUE(viewed.doc->OnNewDocument());
    ASSERT_TRUE(viewed.doc->DoSave(path.string(), true));
    // The second save goes to the same path, so the revision has to move from "1" to "2".
    ASSERT_TRUE(viewed.doc->DoSave(path.string(), true));
    // The loaded summary belongs to the caller, so it goes straight into a unique_ptr.
    const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(path.string()));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetRevisionNumber(), "2");

    // This document starts without the settings and nodes of MakeDocument, so whatever matches
    // below must have come from the file.
    doctest::ViewedDocument loaded(false);
    ASSERT_TRUE(loaded.doc->OnOpenDocument(path.string()));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(loaded.doc->IsModified());
    EXPECT_EQ(doctest::StoredContents(*loaded.doc), doctest::StoredContents(*viewed.doc));
    EXPECT_EQ(loaded.doc->GetSummaryInfo()->GetRevisionNumber(), "2");
    // MakeDocument sets 0.5 as the working time and never sets a current time; the reloaded
    // document is expected to stand at that working time.
    EXPECT_EQ(loaded.doc->GetCurrentAnimationTime(), 0.5);
}

TEST(DocumentFile, SaveToItsOwnFileKeepsOtherElementsButTheOlderPreview)
{
    test::TempDir dir;
    doctest::MessageLog log;
    const fs::path path = dir / "older.kvn";
    auto made = doctest::MakeDocument();
    // The file gets an element the program does not know, "Notes", and an older preview. A save to
    // the same file must carry the first over and drop the second.
    WriteCompound(path, {{"Contents", doctest::StoredContents(*made)}, {"Notes", Bytes{'k', 'e', 'p', 't'}}}, true);

    doctest::ViewedDocument viewed(false);
    ASSERT_TRUE(viewed.doc->OnOpenDocument(path.string()));
    ASSERT_TRUE(viewed.doc->Save());
    // Not const, because the check of the notes below uses operator[], which a const map does not
    // have.
    auto streams = doctest::ListStreams(path);
    EXPECT_EQ(Names(streams), (std::vector<std::string>{kSummaryName, "Contents", "Notes", "Preview Image"}));
    EXPECT_EQ(streams["Notes"], (Bytes{'k', 'e', 'p', 't'}));

    // Another file starts empty.
    const fs::path copy = dir / "copy.kvn";
    // Saving under another name writes only the document's own elements, so "Notes" must not
    // follow into the copy.
    ASSERT_TRUE(viewed.doc->DoSave(copy.string(), true));
    EXPECT_EQ(Names(doctest::ListStreams(copy)), (std::vector<std::string>{kSummaryName, "Contents", "Preview Image"}));
    EXPECT_TRUE(log.Texts().empty());
}

TEST(DocumentFile, UnreadableFilesStayAsTheyWereAndShowTheirMessage)
{
    test::TempDir dir;
    auto made = doctest::MakeDocument();
    const Bytes contents = doctest::StoredContents(*made);
    // Everything after the twelve header bytes. The "newer" and "later" cases put a changed header
    // before this body, so the header is the only reason for the refusal.
    const Bytes body(contents.begin() + 12, contents.end());
    const fs::path good = dir / "good.kvn";
    WriteCompound(good, {{"Contents", contents}});
    const Bytes goodFile = doctest::ReadFile(good);

    // The seed is fixed and the sequence of mt19937 is laid down by the C++ standard, so each run
    // writes the same garbage and a failure can be repeated.
    std::mt19937 random(7);
    Bytes garbage(4096);
    for (auto& byte : garbage)
        byte = static_cast<unsigned char>(random());
    // Builds the full expected message from the file's name. The loop below creates the file under
    // the same name in the same folder, so the paths agree.
    const auto said = [&](const char* name, const std::string& what) {
        return "Error Loading File:\n\n" + (dir / name).string() + "\n" + what;
    };
    // Only the beginning of a 1 x 1 picture. It need not be complete, since the document has to be
    // refused whatever follows.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0x0D, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
    // Each case writes its own file and gives the whole message. The truncated and the damaged
    // case differ in where the cut lies: the first halves the compound file itself, while the
    // second is an intact compound file whose contents stream stops after 60 bytes, so its message
    // speaks of the contents.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string message;
    } cases[] = {
        {"newer.kvn",
         [&](const fs::path& p) { WriteCompound(p, {{"Contents", ByteWriter().u32(10).u32(0).u32(0x20000).append(body)}}); },
         LoadAppString(505)},
        {"later.kvn",
         [&](const fs::path& p) { WriteCompound(p, {{"Contents", ByteWriter().u32(9).u32(0).u32(0x20001).append(body)}}); },
         LoadAppString(503)},
        {"truncated.kvn", [&](const fs::path& p) { doctest::WriteFile(p, Bytes(goodFile.begin(), goodFile.begin() + long(goodFile.size() / 2))); },
         said("truncated.kvn", "is damaged (cut short at byte " + std::to_string(goodFile.size() / 2) + ").")},
        {"garbage.kvn", [&](const fs::path& p) { doctest::WriteFile(p, garbage); }, said("garbage.kvn", "is not a Korvane document.")},
        {"text.kvn", [&](const fs::path& p) { doctest::WriteFile(p, Bytes{'h', 'e', 'l', 'l', 'o', '\n'}); },
         said("text.kvn", "is not a Korvane document.")},
        {"hello.png", [&](const fs::path& p) { doctest::WriteFile(p, Bytes(std::begin(png), std::end(png))); },
         said("hello.png", "is not a Korvane document.")},
        {"damaged.kvn",
         [&](const fs::path& p) { WriteCompound(p, {{"Contents", Bytes(contents.begin(), contents.begin() + 60)}}); },
         said("damaged.kvn", "is damaged (its contents are cut short at byte 60).")},
        // A compound file of another program: no document contents.
        {"other.kvn", [&](const fs::path& p) { WriteCompound(p, {{"Notes", Bytes{1}}}); }, said("other.kvn", "is not a Korvane document.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / c.name;
        c.make(path);
        // Read after the case has made its file and before the open, so the last check of the
        // round shows that a refused open changed no byte.
        const Bytes before = doctest::ReadFile(path);
        // A log of its own for each case, so the list compared below holds the messages of this
        // one open and exactly one is expected.
        doctest::MessageLog log;
        CKorvaneDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.string()));
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(doctest::ReadFile(path), before);
    }
}

// A document cut short anywhere (in its signature, in its header, on a sector's edge, in
// its last byte) says where it ends; so does a file large enough that its allocation
// table is listed beyond the header. The whole files open.
TEST(DocumentFile, ADocumentCutShortSaysWhereItEnds)
{
    test::TempDir dir;
    auto made = doctest::MakeDocument();
    const Bytes contents = doctest::StoredContents(*made);
    const fs::path good = dir / "good.kvn";
    WriteCompound(good, {{"Contents", contents}});
    const Bytes small = doctest::ReadFile(good);
    // Past 109 sectors of allocation table (7 MB with 512-byte sectors).
    const fs::path large = dir / "large.kvn";
    // With 512-byte sectors, 8 << 20 bytes fill 16384 sectors. One sector of allocation table has
    // 128 entries of 4 bytes, so the table needs at least 128 sectors, more than the 109 the
    // header can list.
    WriteCompound(large, {{"Contents", contents}, {"Notes", Bytes(8 << 20, 0x5A)}});
    const Bytes big = doctest::ReadFile(large);
    // The uncut files come first: if one of these did not open, the failures expected below would
    // prove nothing about the cut.
    for (const fs::path& whole : {good, large}) {
        SCOPED_TRACE(whole.filename().string());
        EXPECT_EQ(platform::CompoundFile::CutShortAt(whole.string()), std::nullopt);
        doctest::MessageLog log;
        doctest::ViewedDocument viewed(false);
        EXPECT_TRUE(viewed.doc->OnOpenDocument(whole.string()));
        EXPECT_TRUE(log.Texts().empty());
    }
    // Keeps the fixed lengths 300 and 512 well inside the small file and apart from the lengths
    // worked out from its size.
    ASSERT_GT(small.size(), 2048u);
    // The file is held by pointer so that the table does not copy the 8 MB file for each row.
    // Length 5 falls inside the eight-byte signature, 300 inside the 512-byte header, and 512
    // exactly at the header's end.
    struct Case {
        const Bytes* file;
        std::size_t length;
    } cases[] = {{&small, 5},    {&small, 300},         {&small, 512},           {&small, small.size() / 2},
                 {&small, small.size() - 512}, {&small, small.size() - 1}, {&big, big.size() / 2}, {&big, big.size() - 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const fs::path path = dir / "cut.kvn";
        doctest::WriteFile(path, Bytes(c.file->begin(), c.file->begin() + long(c.length)));
        doctest::MessageLog log;
        CKorvaneDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path.string()));
        // The byte named in the message is the length the file was cut to, so a cut to 300 bytes
        // must say "byte 300" wherever the reader noticed the loss.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error Loading File:\n\n" + path.string() +
                                                        "\nis damaged (cut short at byte " + std::to_string(c.length) + ")."});
    }
}

// A file that is not there is said not to exist, a folder to be a folder, an empty file
// to be empty and a named pipe not to be a file: none of them is said to be a damaged file.
TEST(DocumentFile, OpeningAMissingFileAFolderOrAnEmptyFileSaysWhichItIs)
{
    test::TempDir dir;
    fs::create_directory(dir / "folder.kvn");
    doctest::WriteFile(dir / "empty.kvn", Bytes{});
    // The pipe has no writer, so code that opened it for reading in the usual way would hang this
    // test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "pipe.kvn").c_str(), 0600), 0);
    // A missing file and a file in a missing folder share one wording, so both rows are kept to
    // hold the two paths to the same message.
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {dir / "missing.kvn", "Error Loading File:\n\nThe file\n" + (dir / "missing.kvn").string() + "\ndoes not exist."},
        {dir / "no folder" / "missing.kvn",
         "Error Loading File:\n\nThe file\n" + (dir / "no folder" / "missing.kvn").string() + "\ndoes not exist."},
        {dir / "folder.kvn", "Error Loading File:\n\n" + (dir / "folder.kvn").string() + "\nis a folder, not a file."},
        {dir / "empty.kvn", "Error Loading File:\n\nThe file\n" + (dir / "empty.kvn").string() + "\nis empty."},
        // A named pipe is never opened for reading: that would wait for a writer.
        {dir / "pipe.kvn", "Error Loading File:\n\n" + (dir / "pipe.kvn").string() + "\nis not a file (a pipe or a device has that name)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Compared again after the open: a failed open must neither create the missing file nor
        // remove one that was there.
        const bool existed = fs::exists(c.path);
        doctest::MessageLog log;
        CKorvaneDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(c.path.string()));
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.message});
        EXPECT_EQ(fs::exists(c.path), existed);
    }
    EXPECT_EQ(fs::file_size(dir / "empty.kvn"), 0u);
}

// A save to a place that cannot be written names the cause the system gives; "Your disk
// is probably full" (504) stays for a full disk.
TEST(DocumentFile, ASaveThatCannotBeWrittenNamesTheCause)
{
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.kvn").c_str(), 0644), 0);
    // The rows reach the refusal in different ways: a missing folder, a kernel file system on
    // Linux where no file can be created, a folder used as the file name, a pipe, and a device.
    // The pipe and the device share one wording.
    const struct {
        fs::path path;
        const char* cause;
    } cases[] = {
        {dir / "no folder" / "a.kvn", "The folder does not exist."},
        {"/sys/a.kvn", "You do not have permission to write there."},
        {dir.Path(), "A folder of that name is already there."},
        {dir / "pipe.kvn", "Something other than a file (a pipe or a device) has that name."},
        {"/dev/null", "Something other than a file (a pipe or a device) has that name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        doctest::MessageLog log;
        auto doc = doctest::MakeDocument();
        EXPECT_FALSE(doc->DoSave(c.path.string(), true));
        // The size is asserted first because the next line reads element 0, which would be out of
        // range if no message had been shown.
        ASSERT_EQ(log.Texts().size(), 1u);
        EXPECT_EQ(log.Texts()[0], "Error Saving File:\n\nAn error has occurred attempting to save the file\n" +
                                      c.path.string() + "\n\n" + c.cause);
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST(DocumentFile, FullDiskKeepsTheOldFileAndTheDocumentModifiedAndLeavesNoNewFile)
{
    test::TempDir dir;
    const fs::path path = dir / "old.kvn";
    {
        doctest::MessageLog log;
        auto old = doctest::MakeDocument();
        ASSERT_TRUE(old->DoSave(path.string(), true));
    }
    // Taken from a complete save made without any limit; after the child has failed to overwrite
    // the file, these bytes must still be there.
    const Bytes before = doctest::ReadFile(path);
    const fs::path fresh = dir / "fresh.kvn";

    // The limit covers a whole process, and an ordinary process cannot raise its hard limit again,
    // so it is set in a child and the tests that follow keep theirs.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files of this process may not grow past 4 KiB: every save of a larger file fails.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // By default this signal ends the process when a write passes the limit. Ignored, it
        // leaves the write to fail with an error, which is what the save has to handle.
        std::signal(SIGXFSZ, SIG_IGN);
        // The exit status is the child's only report, one bit for each check. The inner block
        // closes before _exit, which runs no destructors, and _exit keeps the child from returning
        // into the test runner it was forked from.
        int result = 0;
        {
            doctest::MessageLog log;
            auto doc = doctest::MakeDocument();
            // 300 named nodes make the document too large for the 4 KiB limit; the two nodes of
            // MakeDocument alone might not.
            for (int i = 0; i < 300; ++i) {
                auto* node = new C3DObject;
                node->SetName("Node " + std::to_string(i));
                doc->GetScene()->AddChild(node);
            }
            doc->SetModifiedFlag(true);
            if (!doc->DoSave(path.string(), true))
                result |= 1;
            if (!doc->DoSave(fresh.string(), true))
                result |= 2;
            // Exactly two messages, both number 504: one for the refused save and one for the
            // refused save under a new name.
            if (log.Texts() == std::vector<std::string>(2, LoadAppString(504)))
                result |= 4;
            if (doc->IsModified())
                result |= 8;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status means something only after a normal exit, so a child ended by a signal has
    // to fail here first.
    ASSERT_TRUE(WIFEXITED(status));
    // 15 is 1 + 2 + 4 + 8, all checks passed. A status of 11, for example, would mean that only
    // the messages were wrong.
    EXPECT_EQ(WEXITSTATUS(status), 15) << "1 save refused, 2 save as refused, 4 one message each, 8 still modified";
    EXPECT_EQ(doctest::ReadFile(path), before);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"old.kvn"}) << "no partial or temporary file";
}

TEST(DocumentFile, SavesKilledAtRandomMomentsNeverLeaveAFileThatFailsToLoad)
{
    test::TempDir dir;
    const fs::path path = dir / "killed.kvn";
    {
        doctest::MessageLog log;
        // A complete file exists before the first round, so a child killed before it finishes any
        // save still leaves something that must load.
        ASSERT_TRUE(doctest::MakeDocument()->DoSave(path.string(), true));
    }
    std::mt19937 random(11);
    // The rounds share one file, so each child saves over whatever the killed child before it left
    // behind.
    for (int round = 0; round < 60; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            doctest::MessageLog log;
            auto doc = doctest::MakeDocument();
            // The loop has no end, so the child leaves it only by being killed. One more node in
            // each pass makes every save differ from the last.
            for (int i = 0;; ++i) {
                auto* node = new C3DObject;
                node->SetName("Node " + std::to_string(i));
                doc->GetScene()->AddChild(node);
                doc->DoSave(path.string(), true);
            }
        }
        // Waits between 0 and 3999 microseconds, so the kill can fall before, during or between
        // saves. The seed repeats the delays, but what they hit still depends on scheduling.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child also makes sure that it is gone before the parent opens the file,
        // so nobody is still writing to it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        doctest::MessageLog log;
        CKorvaneDoc doc;
        // Asserted, so the first file that does not load ends the test with its round number,
        // before another child can save over it.
        ASSERT_TRUE(doc.OnOpenDocument(path.string())) << "round " << round;
        ASSERT_TRUE(log.Texts().empty());
        // The temporary file of the killed save went when the document was opened.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path()))
            EXPECT_EQ(entry.path().filename(), "killed.kvn") << "round " << round;
    }
}

TEST(DocumentFile, TemplateLoadsAsANewModifiedDocumentMadeFromIt)
{
    test::TempDir dir;
    doctest::MessageLog log;
    const fs::path path = dir / "title.kvt";
    // A template is an ordinary saved document; only the way it is loaded makes it one.
    ASSERT_TRUE(doctest::MakeDocument()->DoSave(path.string(), true));

    CKorvaneDoc doc;
    // 1 means loaded and 0 not loaded, as the second half of this test shows with a file that is
    // no document.
    EXPECT_EQ(doc.LoadFromTemplate(path.string(), "Gold Title"), 1);
    EXPECT_EQ(doctest::ChildNames(doc), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.IsSettingsChanged());
    EXPECT_EQ(doc.GetTemplateName(), "Gold Title");
    EXPECT_TRUE(doc.GetFlags() & CKorvaneDoc::kCreatedFromTemplate);
    // A new document started after the template was loaded must still know the template, and now
    // has to name it in its summary as well.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetSummaryInfo()->GetTemplate(), "Gold Title");

    const fs::path text = dir / "notes.kvt";
    doctest::WriteFile(text, Bytes{'n', 'o'});
    CKorvaneDoc other;
    EXPECT_EQ(other.LoadFromTemplate(text.string(), "Notes"), 0);
    EXPECT_EQ(other.GetTemplateName(), "");
    EXPECT_TRUE(log.Texts().empty());
}
