#pragma once
// A document's summary information (title, subject, author, keywords, comments,
// template name, revision, dates, edit time and counts) as a property set with one
// section, read from and written to the summary stream of the document's compound
// file, with its values formatted for display.
#include "documentfile/CPropertyStore.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Storage;
}

class CDocSummaryInfo : public CPropertyStore {
public:
    // {F29F85E0-4FF9-1068-AB91-08002B27B3D9} as stored.
    static const FormatId FMTID_SummaryInformation;
    // The stream's name: the character 5 followed by "SummaryInformation".
    static const char* const streamName;
    // The property ids of the summary section.
    enum : std::uint32_t {
        PID_CODEPAGE = 1,
        PID_TITLE = 2,
        PID_SUBJECT = 3,
        PID_AUTHOR = 4,
        PID_KEYWORDS = 5,
        PID_COMMENTS = 6,
        PID_TEMPLATE = 7,
        PID_LASTAUTHOR = 8,
        PID_REVNUMBER = 9,
        PID_EDITTIME = 10,
        PID_LASTPRINTED = 11,
        PID_CREATE_DTM = 12,
        PID_LASTSAVE_DTM = 13,
        PID_PAGECOUNT = 14,
        PID_WORDCOUNT = 15,
        PID_CHARCOUNT = 16,
        PID_APPNAME = 18,
        PID_SECURITY = 0x80000002,
    };
    // Strings are kept as UTF-8, so the set names the UTF-8 code page.
    static constexpr std::int16_t codePage = static_cast<std::int16_t>(65001);
    // 100-nanosecond units in a minute.
    static constexpr std::uint64_t unitsPerMinute = 600000000;

    // Times are FILETIME values: 100-nanosecond units since 1 January 1601 (UTC).
    using Clock = std::function<std::uint64_t()>;
    static std::uint64_t Now();

    CDocSummaryInfo();

    void SetTitle(const std::string& text) { SetString(PID_TITLE, text); }
    void SetSubject(const std::string& text) { SetString(PID_SUBJECT, text); }
    void SetAuthor(const std::string& text) { SetString(PID_AUTHOR, text); }
    void SetKeywords(const std::string& text) { SetString(PID_KEYWORDS, text); }
    void SetComments(const std::string& text) { SetString(PID_COMMENTS, text); }
    void SetTemplate(const std::string& text) { SetString(PID_TEMPLATE, text); }
    void SetLastAuthor(const std::string& text) { SetString(PID_LASTAUTHOR, text); }
    void SetAppName(const std::string& text) { SetString(PID_APPNAME, text); }
    std::string GetTitle() const { return GetString(PID_TITLE); }
    std::string GetSubject() const { return GetString(PID_SUBJECT); }
    std::string GetAuthor() const { return GetString(PID_AUTHOR); }
    std::string GetKeywords() const { return GetString(PID_KEYWORDS); }
    std::string GetComments() const { return GetString(PID_COMMENTS); }
    std::string GetTemplate() const { return GetString(PID_TEMPLATE); }
    std::string GetLastAuthor() const { return GetString(PID_LASTAUTHOR); }
    std::string GetAppName() const { return GetString(PID_APPNAME); }

    void IncrementRevision();
    std::string GetRevisionNumber() const { return GetString(PID_REVNUMBER); }
    void ResetRevision();

    void RecordOpenTime();
    void AddEditTime();
    void ResetEditTime();
    // Minutes edited, this session included: "%lu min".
    std::string GetEditTime() const;

    void RecordPrintDate() { SetTime(PID_LASTPRINTED, m_clock()); }
    void RecordCreateDate() { SetTime(PID_CREATE_DTM, m_clock()); }
    void RecordSaveDate() { SetTime(PID_LASTSAVE_DTM, m_clock()); }
    // Local date, two spaces and local time; empty when the date is missing or 0.
    std::string GetLastPrinted() const { return GetDate(PID_LASTPRINTED); }
    std::string GetCreateDate() const { return GetDate(PID_CREATE_DTM); }
    std::string GetLastSaved() const { return GetDate(PID_LASTSAVE_DTM); }

    void SetPageCount(std::uint32_t count) { SetNumber(PID_PAGECOUNT, count); }
    void SetWordCount(std::uint32_t count) { SetNumber(PID_WORDCOUNT, count); }
    void SetCharCount(std::uint32_t count) { SetNumber(PID_CHARCOUNT, count); }
    void SetSecurity(std::uint32_t level) { SetNumber(PID_SECURITY, level); }
    std::string GetPageCount() const { return GetNumberText(PID_PAGECOUNT); }
    std::string GetWordCount() const { return GetNumberText(PID_WORDCOUNT); }
    std::string GetSecurity() const { return GetNumberText(PID_SECURITY); }
    std::uint32_t GetCharCount() const;

    // Set when the user edited the summary; keeps the document saveable.
    bool IsChanged() const { return m_changed != 0; }
    void SetChanged(bool changed) { m_changed = changed ? 1 : 0; }

    // Writes the set as the summary stream of the storage, replacing any stream of that
    // name, and clears the changed mark. The set is laid out in memory first, so a
    // failure leaves the stream that was there. 1, or 0 without a storage or on failure.
    int WriteToStorage(platform::Storage* storage);
    // Reads the summary stream of the storage. Only a set that reads whole and holds a
    // summary section replaces this one; otherwise everything stays as it was. 1, or 0
    // without a storage, without the stream or when the read fails.
    int ReadFromStorage(platform::Storage* storage);

    CPropertyGroup* GetSummarySection() const { return m_summary; }
    std::uint64_t GetOpenTime() const { return m_openTime; }
    // Replaces the clock that gives "now" (tests and replays run on their own).
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    void SetString(std::uint32_t id, const std::string& text);
    std::string GetString(std::uint32_t id) const;
    void SetNumber(std::uint32_t id, std::uint32_t value);
    std::optional<std::uint32_t> FindNumber(std::uint32_t id) const;
    std::string GetNumberText(std::uint32_t id) const;
    void SetTime(std::uint32_t id, std::uint64_t time);
    std::uint64_t GetTime(std::uint32_t id) const;
    std::string GetDate(std::uint32_t id) const;

    CPropertyGroup* m_summary = nullptr;
    std::uint64_t m_openTime = 0;
    std::uint32_t m_changed = 0;
    Clock m_clock = &CDocSummaryInfo::Now;
};
