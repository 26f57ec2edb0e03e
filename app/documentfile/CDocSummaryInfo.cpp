/*
 * Keeps a document's summary as typed properties in one section, reached through m_summary, which
 * points into the base property set. The constructor fills that section with defaults, the setters
 * turn text, numbers and times into stored bytes, and the getters check the stored type before
 * turning them back. Edit time is the stored total plus the span since m_openTime, read from the
 * replaceable m_clock. Saving and loading both go through a temporary, so a failed layout or read
 * leaves the existing state alone.
 */
#include "documentfile/CDocSummaryInfo.h"

#include "afx/CMemFile.h"
#include "afx/Exceptions.h"
#include "afx/TextEncoding.h"
#include "storage/Storage.h"
#include "storage/StreamFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// These numbers must be ones CPropertyItem::Set accepts. For the two string types it expects a
// terminated string and adds the count itself; for the others it copies bytes already in stored
// order.
constexpr std::uint32_t typeI2 = 2;
constexpr std::uint32_t typeI4 = 3;
constexpr std::uint32_t typeString = 30;
constexpr std::uint32_t typeWideString = 31;
constexpr std::uint32_t typeFileTime = 64;

// FILETIME of 1 January 1970, the start of Unix time.
constexpr std::uint64_t unixEpoch = 116444736000000000ull;

std::string Unsigned(std::uint64_t value)
{
    return std::to_string(value);
}

} // namespace

const FormatId CDocSummaryInfo::FMTID_SummaryInformation = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                                            0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
const char* const CDocSummaryInfo::streamName = "\005SummaryInformation";

std::uint64_t CDocSummaryInfo::Now()
{
    // One second after the epoch is 1,000,000,000 ns, which divided by 100 gives 10,000,000 units
    // on top of unixEpoch.
    const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
    return unixEpoch + static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since1970).count() / 100);
}

CDocSummaryInfo::CDocSummaryInfo()
{
    SetFormatVersion(0);
    SetOSVersion(defaultOSVersion);
    SetClassID(FMTID_SummaryInformation);
    m_summary = AddSection(FMTID_SummaryInformation);

    // In this order, so that a new set is written in it (the dictionary last).
    const auto page = static_cast<std::uint16_t>(codePage);
    // Low byte first: 65001 is 0xFDE9, so the bytes are E9 FD. The cast to uint16_t undoes the
    // negative int16_t form of codePage.
    const unsigned char pageBytes[2] = {static_cast<unsigned char>(page), static_cast<unsigned char>(page >> 8)};
    m_summary->SetProperty(PID_CODEPAGE, pageBytes, typeI2);
    for (std::uint32_t id : {PID_TITLE, PID_SUBJECT, PID_AUTHOR, PID_KEYWORDS, PID_COMMENTS, PID_TEMPLATE,
                             PID_LASTAUTHOR})
        SetString(id, "");
    SetString(PID_REVNUMBER, "0");
    for (std::uint32_t id : {PID_EDITTIME, PID_LASTPRINTED, PID_LASTSAVE_DTM, PID_CREATE_DTM})
        SetTime(id, 0);
    for (std::uint32_t id : {PID_PAGECOUNT, PID_WORDCOUNT, PID_CHARCOUNT})
        SetNumber(id, 0);
    SetString(PID_APPNAME, "");
    SetNumber(PID_SECURITY, 0);

    // An edit time read before RecordOpenTime counts from the object's making, not
    // from the year 1601.
    m_openTime = m_clock();
}

void CDocSummaryInfo::SetString(std::uint32_t id, const std::string& text)
{
    // The stored value ends at the first zero byte, as a C string does.
    m_summary->SetProperty(id, text.c_str(), typeString);
}

// Gives an empty string when the property is missing, has no value or is not of a string type, so
// callers cannot tell these cases from an empty text.
std::string CDocSummaryInfo::GetString(std::uint32_t id) const
{
    const CPropertyItem* item = m_summary->FindProperty(id);
    if (!item)
        return {};
    std::size_t size = 0;
    const auto* value = static_cast<const unsigned char*>(item->Get(&size));
    if (!value)
        return {};
    if (item->GetType() == typeString || item->GetType() == 8) {
        const std::string_view bytes(reinterpret_cast<const char*>(value), size);
        // The size counts the terminator, so "abc" arrives as 4 bytes and is cut to 3. Without a
        // zero byte find gives npos, and min keeps the full length.
        return platform::DecodeStoredText(bytes.substr(0, std::min(bytes.find('\0'), bytes.size())));
    }
    if (item->GetType() == typeWideString) {
        std::u16string text;
        // Units are little-endian, so 41 00 becomes U+0041. Testing i + 1 < size never reads half
        // a unit and also holds for size 0.
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            const char16_t unit = static_cast<char16_t>(value[i] | value[i + 1] << 8);
            if (!unit)
                break;
            text += unit;
        }
        return platform::Utf16ToUtf8(text);
    }
    return {};
}

// Set copies type 3 as it comes, so the bytes are laid out low byte first whatever the host's
// order: 258 becomes 02 01 00 00.
void CDocSummaryInfo::SetNumber(std::uint32_t id, std::uint32_t value)
{
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    m_summary->SetProperty(id, bytes, typeI4);
}

// Keeps a missing or differently typed number apart from a stored 0: GetNumberText then gives ""
// instead of "0", while GetCharCount turns both into 0.
std::optional<std::uint32_t> CDocSummaryInfo::FindNumber(std::uint32_t id) const
{
    const CPropertyItem* item = m_summary->FindProperty(id);
    if (!item || item->GetType() != typeI4 || item->Value().size() != 4)
        return std::nullopt;
    const auto& v = item->Value();
    // Each byte is widened before the shift, since v[3] << 24 on a plain int could reach the sign
    // bit.
    return std::uint32_t(v[0]) | std::uint32_t(v[1]) << 8 | std::uint32_t(v[2]) << 16 | std::uint32_t(v[3]) << 24;
}

std::string CDocSummaryInfo::GetNumberText(std::uint32_t id) const
{
    const auto value = FindNumber(id);
    return value ? Unsigned(*value) : std::string();
}

std::uint32_t CDocSummaryInfo::GetCharCount() const
{
    return FindNumber(PID_CHARCOUNT).value_or(0);
}

void CDocSummaryInfo::SetTime(std::uint32_t id, std::uint64_t time)
{
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(time >> (8 * i));
    m_summary->SetProperty(id, bytes, typeFileTime);
}

// A missing or differently typed time reads as 0, the value the constructor stores, so GetDate
// shows both as empty and AddEditTime starts from nothing.
std::uint64_t CDocSummaryInfo::GetTime(std::uint32_t id) const
{
    const CPropertyItem* item = m_summary->FindProperty(id);
    if (!item || item->GetType() != typeFileTime || item->Value().size() != 8)
        return 0;
    std::uint64_t time = 0;
    for (int i = 7; i >= 0; --i)
        time = time << 8 | item->Value()[i];
    return time;
}

std::string CDocSummaryInfo::GetDate(std::uint32_t id) const
{
    const std::uint64_t time = GetTime(id);
    if (time == 0)
        return {};
    // The unsigned difference wraps for dates before 1970 and the cast makes it negative again:
    // 20,000,000 units before the epoch give -2 seconds.
    const std::time_t seconds = static_cast<std::time_t>((static_cast<std::int64_t>(time - unixEpoch)) / 10000000);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return {};
    char text[128];
    // strftime returns 0 when the text does not fit, and the buffer is then unspecified, so the
    // string is built from length and comes out empty.
    const std::size_t length = std::strftime(text, sizeof text, "%x  %X", &local);
    return std::string(text, length);
}

void CDocSummaryInfo::IncrementRevision()
{
    // A revision that does not begin with a decimal number counts as 0.
    const std::string text = GetRevisionNumber();
    // strtoul stops at the first character that is not a digit, so "12a" becomes 13. The sum stays
    // in 32 bits: 4294967295 is followed by 0.
    const auto revision = static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10));
    SetString(PID_REVNUMBER, Unsigned(std::uint32_t(revision + 1)));
}

void CDocSummaryInfo::ResetRevision()
{
    SetString(PID_REVNUMBER, "0");
}

void CDocSummaryInfo::RecordOpenTime()
{
    m_openTime = m_clock();
}

namespace {

// Time since `since`; nothing when the clock reads earlier.
std::uint64_t Elapsed(std::uint64_t now, std::uint64_t since)
{
    return now > since ? now - since : 0;
}

} // namespace

// Adds the running span to the stored total but leaves m_openTime alone. Call RecordOpenTime
// afterwards, or the next AddEditTime or GetEditTime counts the same span again.
void CDocSummaryInfo::AddEditTime()
{
    SetTime(PID_EDITTIME, GetTime(PID_EDITTIME) + Elapsed(m_clock(), m_openTime));
}

void CDocSummaryInfo::ResetEditTime()
{
    SetTime(PID_EDITTIME, 0);
}

std::string CDocSummaryInfo::GetEditTime() const
{
    // Computed without storing anything. A stored 900,000,000 and an elapsed 600,000,000 units
    // make 2.5 minutes, shown as "2 min" because the division drops the rest.
    const std::uint64_t total = GetTime(PID_EDITTIME) + Elapsed(m_clock(), m_openTime);
    return Unsigned(total / unitsPerMinute) + " min";
}

int CDocSummaryInfo::WriteToStorage(platform::Storage* storage)
{
    if (!storage)
        return 0;
    CMemFile bytes;
    if (!WriteToStream(bytes))
        return 0;
    try {
        auto stream = storage->CreateStream(streamName);
        stream->Write(bytes.Data().data(), bytes.Data().size());
    } catch (const CException&) {
        return 0;
    }
    // Cleared only once the stream is written, so a failed save keeps the changed mark.
    m_changed = 0;
    return 1;
}

int CDocSummaryInfo::ReadFromStorage(platform::Storage* storage)
{
    if (!storage)
        return 0;
    CPropertyStore read;
    try {
        if (!storage->HasStream(streamName))
            return 0;
        auto stream = storage->OpenStream(streamName);
        if (!read.ReadFromStream(*stream))
            return 0;
    } catch (const CException&) {
        return 0;
    }
    if (!read.GetSection(FMTID_SummaryInformation))
        return 0;
    // Only the base part is replaced, so m_clock, m_openTime and m_changed keep their values.
    // m_summary must be looked up again, because it pointed into the set just overwritten.
    CPropertyStore::operator=(std::move(read));
    m_summary = GetSection(FMTID_SummaryInformation);
    return 1;
}
