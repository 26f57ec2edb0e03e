// A document's summary information: its stored set byte for byte and as an independent
// reader sees it, revision, edit time, dates and counts, and reading that keeps what it
// had when the stream is missing or damaged.
#include "documentfile/CDocSummaryInfo.h"

#include "afx/CMemFile.h"
#include "storage/CompoundFile.h"
#include "storage/StreamFile.h"
#include "support/ArchiveBytes.h"
#include "support/OleStreams.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using test::ByteWriter;
using test::Bytes;

namespace {

// 2024-03-05 14:07:09 UTC as a FILETIME.
constexpr std::uint64_t march5 = 133541212290000000ull;
// FILETIME counts steps of 100 nanoseconds: 60 seconds x 10 million.
constexpr std::uint64_t minute = 600000000ull;

// A clock the test moves by hand.
struct TestClock {
    std::uint64_t now = march5;
    CDocSummaryInfo::Clock Get()
    {
        // The function refers to this object and does not copy the time, so a later change of now
        // is seen by the set at once. The clock is declared before the set in each test and
        // therefore outlives it.
        return [this] { return now; };
    }
};

// Dates shown in UTC with the C locale's formats, whatever the machine's settings.
class UtcDates : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Copied because the text getenv points to may change with the setenv below. The optional
        // tells a variable that was not set from one set to nothing, so TearDown can restore
        // either.
        m_savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override
    {
        if (m_savedTz)
            setenv("TZ", m_savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_savedTz;
};

Bytes StringValue(const std::string& text)
{
    ByteWriter w;
    // The count includes the terminator, and the value is filled with zeros to a multiple of 4
    // from its type onward: "Mars" takes 4 + 4 + 5 = 13 bytes and is stored as 16.
    w.u32(30).u32(static_cast<std::uint32_t>(text.size() + 1)).raw(text).u8(0);
    while (w.bytes().size() % 4)
        w.u8(0);
    return w;
}

Bytes FileTimeValue(std::uint64_t time)
{
    return ByteWriter().u32(64).u32(static_cast<std::uint32_t>(time)).u32(static_cast<std::uint32_t>(time >> 32));
}

Bytes NumberValue(std::uint32_t value)
{
    return ByteWriter().u32(3).u32(value);
}

// The summary stream of a new set titled "Mars", created at `created`: the header,
// one section of the summary format, its properties in the order they were made and
// the dictionary last.
Bytes NewSetBytes(std::uint64_t created)
{
    // The order is part of the expected bytes: 13 stands before 12, so the list must not be sorted
    // by id. The last entry, property 0, is the dictionary: one entry for an empty section name
    // and no type in front.
    const std::vector<std::pair<std::uint32_t, Bytes>> values = {
        {1, ByteWriter().u32(2).u16(0xFDE9).u16(0)}, // the UTF-8 code page
        {2, StringValue("Mars")},
        {3, StringValue("")},
        {4, StringValue("")},
        {5, StringValue("")},
        {6, StringValue("")},
        {7, StringValue("")},
        {8, StringValue("")},
        {9, StringValue("0")},
        {10, FileTimeValue(0)},
        {11, FileTimeValue(0)},
        {13, FileTimeValue(0)},
        {12, FileTimeValue(created)},
        {14, NumberValue(0)},
        {15, NumberValue(0)},
        {16, NumberValue(0)},
        {18, StringValue("")},
        {0x80000002, NumberValue(0)},
        {0, ByteWriter().u32(1).u32(0).u32(1).u8(0)},
    };
    const Bytes fmtid(CDocSummaryInfo::FMTID_SummaryInformation.begin(),
                      CDocSummaryInfo::FMTID_SummaryInformation.end());
    ByteWriter table;
    ByteWriter body;
    // Offsets count from the start of the section: 8 bytes of size and count plus 19 entries of 8
    // put the first value at 160.
    const auto tableSize = static_cast<std::uint32_t>(8 + 8 * values.size());
    for (const auto& [id, value] : values) {
        // The offset is taken before the value is added, so it names the value's first byte: 160
        // for the code page, 168 for the title, 184 for the one after.
        table.u32(id).u32(tableSize + static_cast<std::uint32_t>(body.bytes().size()));
        body.append(value);
    }
    ByteWriter w;
    w.u16(0xFFFE).u16(0).u32(0x00020004).append(fmtid).u32(1);
    w.append(fmtid).u32(48);
    w.u32(tableSize + static_cast<std::uint32_t>(body.bytes().size())).u32(static_cast<std::uint32_t>(values.size()));
    w.append(table).append(body);
    return w;
}

Bytes StreamBytes(platform::Storage& storage)
{
    auto stream = storage.OpenStream(CDocSummaryInfo::streamName);
    Bytes bytes(stream->GetLength());
    stream->Read(bytes.data(), bytes.size());
    return bytes;
}

void PutStream(platform::Storage& storage, const Bytes& bytes)
{
    storage.CreateStream(CDocSummaryInfo::streamName)->Write(bytes.data(), bytes.size());
}

} // namespace

TEST(SummaryInfo, NewSetIsWrittenByteForByteAndReadByAnIndependentReader)
{
    TestClock clock;
    CDocSummaryInfo info;
    info.SetClock(clock.Get());
    info.SetTitle("Mars");
    info.RecordCreateDate();

    test::TempDir dir;
    const auto path = dir / "summary.kvn";
    auto file = platform::CompoundFile::Create(path);
    // Set by hand so that the check after writing proves a change from true to false.
    info.SetChanged(true);
    ASSERT_EQ(info.WriteToStorage(&file->Root()), 1);
    EXPECT_FALSE(info.IsChanged()) << "writing clears the changed mark";
    const Bytes expected = NewSetBytes(march5);
    EXPECT_EQ(StreamBytes(file->Root()), expected) << test::Hex(StreamBytes(file->Root()));
    // The reader below opens the file by its path, so the contents must be on disk by then.
    file->Commit();

    // The reader takes the code page as a signed 16-bit number: 0xFDE9 is 65001, and 65001 - 65536
    // = -535.
    EXPECT_EQ(test::OleStreamHex(path, CDocSummaryInfo::streamName), test::PlainHex(expected));
    // A date never recorded is 0, which the reader shows as its first day.
    EXPECT_EQ(test::OleSummary(path, "codepage,title,revision_number,create_time,last_saved_time,num_pages"),
              "codepage=-535\n"
              "title=b'Mars'\n"
              "revision_number=b'0'\n"
              "create_time=datetime.datetime(2024, 3, 5, 14, 7, 9)\n"
              "last_saved_time=datetime.datetime(1601, 1, 1, 0, 0)\n"
              "num_pages=0");
}

TEST(SummaryInfo, EditedSetAsTheIndependentReaderSeesIt)
{
    TestClock clock;
    CDocSummaryInfo info;
    info.SetClock(clock.Get());
    // Edit time is measured from here, so the open time is recorded before the clock moves: 125
    // minutes are the 7500 seconds the reader reports, and 14:07:09 becomes 16:12:09.
    info.RecordOpenTime();
    info.SetAuthor("Ann Ames");
    info.SetKeywords("red, planet");
    info.SetComments("two\r\nlines");
    info.SetTemplate("Gallery");
    info.SetAppName("Korvane");
    info.SetPageCount(1);
    info.SetWordCount(3);
    info.SetCharCount(2);
    clock.now += 125 * minute;
    // What a save does to the set.
    info.RecordSaveDate();
    info.IncrementRevision();
    info.SetLastAuthor(info.GetAuthor());
    info.AddEditTime();

    test::TempDir dir;
    const auto path = dir / "edited.kvn";
    auto file = platform::CompoundFile::Create(path);
    ASSERT_EQ(info.WriteToStorage(&file->Root()), 1);
    file->Commit();
    EXPECT_EQ(test::OleSummary(path, "author,keywords,comments,template,last_saved_by,revision_number,total_edit_time,"
                                     "last_saved_time,num_words,num_chars,creating_application"),
              "author=b'Ann Ames'\n"
              "keywords=b'red, planet'\n"
              "comments=b'two\\r\\nlines'\n"
              "template=b'Gallery'\n"
              "last_saved_by=b'Ann Ames'\n"
              "revision_number=b'1'\n"
              "total_edit_time=7500\n"
              "last_saved_time=datetime.datetime(2024, 3, 5, 16, 12, 9)\n"
              "num_words=3\n"
              "num_chars=2\n"
              "creating_application=b'Korvane'");
}

TEST(SummaryInfo, RevisionCountsUpFromItsDecimalNumber)
{
    // Only the leading digits count, so "7b" is 7 and "draft" is 0. The number has 32 bits without
    // a sign, and so 4294967295 + 1 wraps to 0.
    const struct {
        const char* stored;
        const char* next;
    } cases[] = {{"0", "1"}, {"1", "2"}, {"41", "42"}, {"4294967295", "0"}, {"", "1"}, {"draft", "1"}, {"7b", "8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CDocSummaryInfo info;
        CPropertyGroup* section = info.GetSummarySection();
        section->SetProperty(CDocSummaryInfo::PID_REVNUMBER, c.stored, 30);
        info.IncrementRevision();
        EXPECT_EQ(info.GetRevisionNumber(), c.next);
    }
    CDocSummaryInfo info;
    info.IncrementRevision();
    info.IncrementRevision();
    EXPECT_EQ(info.GetRevisionNumber(), "2");
    info.ResetRevision();
    EXPECT_EQ(info.GetRevisionNumber(), "0");
}

TEST(SummaryInfo, EditTimeGrowsWhileOpenAndRestartsFromASave)
{
    TestClock clock;
    CDocSummaryInfo info;
    info.SetClock(clock.Get());
    info.RecordOpenTime();
    EXPECT_EQ(info.GetEditTime(), "0 min");
    clock.now += 90 * minute + minute / 2;
    EXPECT_EQ(info.GetEditTime(), "90 min") << "minutes are cut, not rounded";

    // A save adds the editing so far and restarts the count from the save.
    info.AddEditTime();
    // Without the restart the 90.5 minutes would be counted twice, once in the stored total and
    // once since opening.
    info.RecordOpenTime();
    EXPECT_EQ(info.GetEditTime(), "90 min");
    clock.now += 30 * minute;
    EXPECT_EQ(info.GetEditTime(), "120 min");
    // Clears the stored total but not the open time, so the 30 minutes since the save remain.
    info.ResetEditTime();
    EXPECT_EQ(info.GetEditTime(), "30 min");

    // A clock set back adds nothing rather than wrapping around.
    clock.now -= 60 * minute;
    EXPECT_EQ(info.GetEditTime(), "0 min");
}

TEST_F(UtcDates, DatesShowOnlyOnceRecorded)
{
    TestClock clock;
    CDocSummaryInfo info;
    info.SetClock(clock.Get());
    // A date that was never recorded is stored as 0 and shown as an empty text, not as the first
    // day of FILETIME.
    EXPECT_EQ(info.GetLastPrinted(), "");
    EXPECT_EQ(info.GetCreateDate(), "");
    EXPECT_EQ(info.GetLastSaved(), "");
    info.RecordCreateDate();
    clock.now += 60 * minute;
    info.RecordSaveDate();
    // The C locale's date is month/day/year with two digits each; two spaces separate it from the
    // time.
    EXPECT_EQ(info.GetCreateDate(), "03/05/24  14:07:09");
    EXPECT_EQ(info.GetLastSaved(), "03/05/24  15:07:09");
    EXPECT_EQ(info.GetLastPrinted(), "") << "last printed stays empty until a frame is printed";
    clock.now += 10 * 24 * 60 * minute;
    info.RecordPrintDate();
    EXPECT_EQ(info.GetLastPrinted(), "03/15/24  15:07:09");
}

TEST(SummaryInfo, CountsAndMissingProperties)
{
    CDocSummaryInfo info;
    EXPECT_EQ(info.GetPageCount(), "0");
    info.SetPageCount(1);
    // Above the largest signed 32-bit number, 2147483647: shown as signed it would read
    // -294967296.
    info.SetWordCount(4000000000u);
    info.SetCharCount(7);
    info.SetSecurity(2);
    EXPECT_EQ(info.GetPageCount(), "1");
    EXPECT_EQ(info.GetWordCount(), "4000000000");
    EXPECT_EQ(info.GetCharCount(), 7u);
    EXPECT_EQ(info.GetSecurity(), "2");

    // A set read from a file that lacks them shows nothing for the missing values.
    CPropertyStore bare;
    bare.AddSection(CDocSummaryInfo::FMTID_SummaryInformation)->SetProperty(2, "Only a title", 30);
    CMemFile bytes;
    ASSERT_EQ(bare.WriteToStream(bytes), 1);
    // Nothing is committed to this file, so its path is only a name and the stream is read back
    // through the open storage.
    auto file = platform::CompoundFile::Create((test::TempDir() / "unused.kvn").string());
    PutStream(file->Root(), bytes.Data());
    // The set held a page count of 1, so an empty text below shows that reading replaced the old
    // values and did not merge into them. GetCharCount returns a number and so gives 0 for a
    // missing value.
    ASSERT_EQ(info.ReadFromStorage(&file->Root()), 1);
    EXPECT_EQ(info.GetTitle(), "Only a title");
    EXPECT_EQ(info.GetAuthor(), "");
    EXPECT_EQ(info.GetRevisionNumber(), "");
    EXPECT_EQ(info.GetPageCount(), "");
    EXPECT_EQ(info.GetSecurity(), "");
    EXPECT_EQ(info.GetCharCount(), 0u);
    EXPECT_EQ(info.GetLastSaved(), "");
    // Setting a missing property adds it.
    info.SetAuthor("Cy");
    EXPECT_EQ(info.GetAuthor(), "Cy");
}

TEST(SummaryInfo, ReadsBackWhatItWroteThroughACompoundFile)
{
    TestClock clock;
    CDocSummaryInfo written;
    written.SetClock(clock.Get());
    written.SetTitle("Ünïcode title");
    written.SetSubject("Subject");
    written.SetAuthor("Ann");
    written.SetTemplate("Gallery");
    written.SetWordCount(5);
    written.RecordCreateDate();
    written.IncrementRevision();

    test::TempDir dir;
    const auto path = dir / "round.kvt";
    {
        auto file = platform::CompoundFile::Create(path);
        ASSERT_EQ(written.WriteToStorage(&file->Root()), 1);
        file->Commit();
    }
    auto file = platform::CompoundFile::Open(path, platform::CompoundFile::Access::readOnly);
    CDocSummaryInfo read;
    ASSERT_EQ(read.ReadFromStorage(&file->Root()), 1);
    EXPECT_EQ(read.GetTitle(), "Ünïcode title");
    EXPECT_EQ(read.GetSubject(), "Subject");
    EXPECT_EQ(read.GetAuthor(), "Ann");
    EXPECT_EQ(read.GetTemplate(), "Gallery");
    EXPECT_EQ(read.GetWordCount(), "5");
    EXPECT_EQ(read.GetRevisionNumber(), "1");
    EXPECT_EQ(read.GetClassID(), CDocSummaryInfo::FMTID_SummaryInformation);
    ASSERT_NE(read.GetSummarySection(), nullptr);
    // GetSummarySection must lead to the section just read, not to one that the read replaced.
    EXPECT_EQ(read.GetSummarySection(), read.GetSection(CDocSummaryInfo::FMTID_SummaryInformation));
    // Written again, the set is the same stream.
    CMemFile first;
    CMemFile second;
    ASSERT_EQ(written.WriteToStream(first), 1);
    ASSERT_EQ(read.WriteToStream(second), 1);
    EXPECT_EQ(second.Data(), first.Data());
}

TEST(SummaryInfo, OlderTextsReadAsWindows1252AndWideTextsAsUnicode)
{
    CPropertyStore older;
    CPropertyGroup* section = older.AddSection(CDocSummaryInfo::FMTID_SummaryInformation);
    // There is no code page property in this set, so each byte is read as Windows-1252: 0xE9 is é
    // and 0x80 is €. The space after the first escape also ends it.
    section->SetProperty(CDocSummaryInfo::PID_TITLE, "Caf\xE9 \x80", 30);
    // Type 31 is UTF-16, so the code page has no part in it; both getters give UTF-8.
    section->SetProperty(CDocSummaryInfo::PID_SUBJECT, u"Gr\u00FC\u00DFe \u20AC", 31);
    CMemFile bytes;
    ASSERT_EQ(older.WriteToStream(bytes), 1);
    auto file = platform::CompoundFile::Create((test::TempDir() / "unused.kvn").string());
    PutStream(file->Root(), bytes.Data());

    CDocSummaryInfo info;
    ASSERT_EQ(info.ReadFromStorage(&file->Root()), 1);
    EXPECT_EQ(info.GetTitle(), "Café €");
    EXPECT_EQ(info.GetSubject(), "Grüße €");
}

TEST(SummaryInfo, AFailedReadKeepsWhatTheSetHad)
{
    CDocSummaryInfo good;
    good.SetTitle("From the file");
    CMemFile whole;
    ASSERT_EQ(good.WriteToStream(whole), 1);
    const Bytes& bytes = whole.Data();

    CPropertyStore otherSection;
    // A well-formed set under another id, so that only the absent summary section is left as a
    // reason to fail.
    otherSection.AddSection(FormatId{1});
    CMemFile other;
    ASSERT_EQ(otherSection.WriteToStream(other), 1);

    const struct {
        const char* what;
        // No value means that no stream is made at all, which is a different case from a stream of
        // length 0.
        std::optional<Bytes> stream;
    } cases[] = {
        {"no stream", std::nullopt},
        {"empty stream", Bytes{}},
        {"cut in the header", Bytes(bytes.begin(), bytes.begin() + 20)},
        {"cut in the section", Bytes(bytes.begin(), bytes.begin() + 200)},
        {"cut in the dictionary", Bytes(bytes.begin(), bytes.end() - 3)},
        {"no summary section", other.Data()},
    };
    // The header and section list take 48 bytes, so a cut at 20 ends inside the header, one at 200
    // inside the section, and one 3 bytes from the end inside the 13-byte dictionary written last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto file = platform::CompoundFile::Create((test::TempDir() / "unused.kvn").string());
        if (c.stream)
            PutStream(file->Root(), *c.stream);
        CDocSummaryInfo info;
        info.SetTitle("Kept");
        info.SetAuthor("Me");
        EXPECT_EQ(info.ReadFromStorage(&file->Root()), 0);
        EXPECT_EQ(info.GetTitle(), "Kept");
        EXPECT_EQ(info.GetAuthor(), "Me");
        // After a failed read the summary section must still be one that the set owns, not a part
        // of what was discarded.
        EXPECT_EQ(info.GetSummarySection(), info.GetSection(CDocSummaryInfo::FMTID_SummaryInformation));
    }
    CDocSummaryInfo info;
    // A null storage is reported as 0, the same status as a failed read.
    EXPECT_EQ(info.ReadFromStorage(nullptr), 0);
    EXPECT_EQ(info.WriteToStorage(nullptr), 0);
}
