#include "system/Profile.h"

#include "system/FileReplacement.h"
#include "system/Locations.h"
#include "system/ProfileText.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>


#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform {

namespace {

// wxFileConfig separates groups with '/' and reads "." and ".." as path steps; a name
// holding them is escaped with '%' codes so that it stays one level with its own name.
std::string EncodeName(std::string_view name)
{
    const bool dots = name == "." || name == "..";
    std::string out;
    for (const char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else if (c == '.' && dots)
            out += "%2E";
        else
            out += c;
    }
    return out;
}

std::string DecodeName(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '%' && i + 2 < name.size()) {
            unsigned code = 0;
            const auto [end, error] = std::from_chars(name.data() + i + 1, name.data() + i + 3, code, 16);
            if (error == std::errc() && end == name.data() + i + 3) {
                out += static_cast<char>(code);
                i += 2;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// Text for wxWidgets; nothing when the bytes are not UTF-8.
std::optional<wxString> ToWx(std::string_view text)
{
    wxString converted = wxString::FromUTF8(text.data(), text.size());
    if (converted.empty() && !text.empty())
        return std::nullopt;
    return converted;
}

std::string FromWx(const wxString& text)
{
    return text.utf8_string();
}

// The absolute group path of a section: its backslash-separated names, each escaped;
// empty names (doubled or outer backslashes) are skipped. "" is the top level "/".
std::optional<wxString> GroupPath(std::string_view section)
{
    std::string path;
    std::size_t start = 0;
    while (start <= section.size()) {
        std::size_t end = section.find('\\', start);
        if (end == std::string_view::npos)
            end = section.size();
        if (end > start)
            path += "/" + EncodeName(section.substr(start, end - start));
        start = end + 1;
    }
    return ToWx(path.empty() ? "/" : path);
}

std::optional<wxString> EntryPath(std::string_view section, std::string_view key)
{
    if (key.empty())
        return std::nullopt;
    const std::optional<wxString> group = GroupPath(section);
    const std::optional<wxString> name = ToWx(EncodeName(key));
    if (!group || !name)
        return std::nullopt;
    return (*group == "/" ? *group : *group + "/") + *name;
}

} // namespace

Profile::Profile(const std::filesystem::path& file)
{
    Open(file);
}

Profile::~Profile()
{
    const wxLogNull quiet;
    m_config.reset();
}

Profile& Profile::Current()
{
    static Profile profile(ProfilePath());
    return profile;
}

void Profile::Reopen()
{
    Current().Open(ProfilePath());
}

void Profile::Open(const std::filesystem::path& file)
{
    std::string bytes;
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    std::error_code error;
    bool existed = false;
    if (!std::filesystem::is_regular_file(absolute, error)) {
        // Nothing, or nothing that holds a profile (a named pipe would hold the read).
    } else if (std::ifstream in{absolute, std::ios::binary}) {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        existed = true;
    }
    // The reader stops on some damage with an assertion and drops the whole text for one
    // byte that is not UTF-8: it is given only the lines it can take.
    std::vector<std::string> dropped;
    const std::string text = CleanProfileText(bytes, &dropped);

    const std::lock_guard lock(m_mutex);
    // wxFileConfig reports damaged lines through the log, which a program shows as message
    // boxes; the profile reads what it can and keeps quiet.
    const wxLogNull quiet;
    // The profile reads and writes the file itself, so that wxFileConfig needs no
    // application object and the file is replaced as a whole on every write.
    wxMemoryInputStream stream(text.data(), text.size());
    m_file = absolute;
    m_config = std::make_unique<wxFileConfig>(stream, wxConvUTF8);
    // Values are stored text, not shell words: "$HOME" must come back as "$HOME".
    m_config->SetExpandEnvVars(false);
    m_opened = std::move(bytes);
    m_existed = existed;
    m_damage.clear();
    m_damagedKept = false;
    // Lines the reader could not take: by the setting they hold where it can be told.
    std::size_t unnamed = 0;
    for (const std::string& setting : dropped)
        if (setting.empty())
            ++unnamed;
        else if (std::find(m_damage.begin(), m_damage.end(), setting) == m_damage.end())
            m_damage.push_back(setting);
    if (unnamed > 0)
        m_damage.push_back(std::to_string(unnamed) + (unnamed == 1 ? " line" : " lines") +
                           " that could not be read as a setting");
}

std::filesystem::path Profile::File() const
{
    const std::lock_guard lock(m_mutex);
    return m_file;
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const
{
    const std::optional<wxString> path = EntryPath(section, key);
    const std::lock_guard lock(m_mutex);
    wxString value;
    // Read makes the groups of the path it looks in; ask first so that a missing
    // section stays missing.
    if (!path || !m_config->HasEntry(*path) || !m_config->Read(*path, &value))
        return std::string(defaultValue);
    return FromWx(value);
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::string text = GetProfileString(section, key);
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()
        || number < INT32_MIN || number > static_cast<long long>(UINT32_MAX)) {
        // An absent value is no damage; one that is there but no number is.
        if (!text.empty() || GetProfileString(section, key, "-").empty())
            NoteDamage(section, key);
        return defaultValue;
    }
    return static_cast<int>(static_cast<std::uint32_t>(number));
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue, int lowest,
                           int highest) const
{
    const int value = GetProfileInt(section, key, defaultValue);
    if (value >= lowest && value <= highest)
        return value;
    if (value != defaultValue)
        NoteDamage(section, key);
    return defaultValue;
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::optional<wxString> path = EntryPath(section, key);
    const std::optional<wxString> text = ToWx(value);
    if (!path || !text)
        return false;
    const std::lock_guard lock(m_mutex);
    return m_config->Write(*path, *text) && Save();
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int value)
{
    return WriteProfileString(section, key, std::to_string(value));
}

bool Profile::DeleteValue(std::string_view section, std::string_view key)
{
    const std::optional<wxString> path = EntryPath(section, key);
    if (!path)
        return false;
    const std::lock_guard lock(m_mutex);
    if (!m_config->HasEntry(*path))
        return true;
    return m_config->DeleteEntry(*path, false) && Save();
}

bool Profile::DeleteSection(std::string_view section)
{
    const std::optional<wxString> path = GroupPath(section);
    if (!path || *path == "/")
        return false;
    const std::lock_guard lock(m_mutex);
    if (!m_config->HasGroup(*path))
        return true;
    return m_config->DeleteGroup(*path) && Save();
}

bool Profile::SectionExists(std::string_view section) const
{
    const std::optional<wxString> path = GroupPath(section);
    const std::lock_guard lock(m_mutex);
    return path && (*path == "/" || m_config->HasGroup(*path));
}

std::vector<std::string> Profile::SubSections(std::string_view section) const
{
    return Names(section, true);
}

std::vector<std::string> Profile::Keys(std::string_view section) const
{
    return Names(section, false);
}

std::vector<int> Profile::NumberedSections(std::string_view section, std::string_view prefix) const
{
    return Numbered(section, prefix, true);
}

std::vector<int> Profile::NumberedValues(std::string_view section, std::string_view prefix) const
{
    return Numbered(section, prefix, false);
}

std::vector<int> Profile::Numbered(std::string_view section, std::string_view prefix, bool sections) const
{
    std::vector<int> present;
    for (const std::string& name : Names(section, sections)) {
        if (!std::string_view(name).starts_with(prefix) || name.size() == prefix.size())
            continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        int number = 0;
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Only the spelling the program writes names an entry it reads back.
        if (error == std::errc() && stop == digits.data() + digits.size() && number >= 0 &&
            std::to_string(number) == digits)
            present.push_back(number);
    }
    std::sort(present.begin(), present.end());
    return present;
}

void Profile::CheckCount(std::string_view section, std::string_view countKey, std::size_t entries) const
{
    // The entries there are make the count: one that says otherwise is reset.
    const int count = GetProfileInt(section, countKey, -1);
    if (count < 0 ? entries > 0 : static_cast<std::size_t>(count) != entries)
        NoteDamage(section, countKey);
}

std::vector<std::string> Profile::Names(std::string_view section, bool sections) const
{
    const std::optional<wxString> path = GroupPath(section);
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    if (!path || (*path != "/" && !m_config->HasGroup(*path)))
        return names;
    // Enumeration runs in the current group; every other call uses absolute paths.
    m_config->SetPath(*path);
    wxString name;
    long index = 0;
    bool more = sections ? m_config->GetFirstGroup(name, index) : m_config->GetFirstEntry(name, index);
    while (more) {
        names.push_back(DecodeName(FromWx(name)));
        more = sections ? m_config->GetNextGroup(name, index) : m_config->GetNextEntry(name, index);
    }
    m_config->SetPath("/");
    std::sort(names.begin(), names.end());
    return names;
}

void Profile::NoteDamage(std::string_view section, std::string_view key) const
{
    std::string place;
    for (const char c : section)
        place += c == '\\' ? '/' : c;
    NoteDamageText("[" + place + "] " + std::string(key));
}

void Profile::NoteDamageText(const std::string& text) const
{
    const std::lock_guard lock(m_mutex);
    if (std::find(m_damage.begin(), m_damage.end(), text) == m_damage.end())
        m_damage.push_back(text);
}

std::vector<std::string> Profile::Damage() const
{
    const std::lock_guard lock(m_mutex);
    return m_damage;
}

std::filesystem::path Profile::DamagedCopy() const
{
    const std::lock_guard lock(m_mutex);
    return m_file.string() + ".damaged";
}

// Keeps the file as it was opened beside it, once, when damage was noted. Called with
// the lock held.
bool Profile::KeepDamagedCopy()
{
    if (m_damage.empty() || m_damagedKept || !m_existed)
        return true;
    try {
        ReplaceFile(m_file.string() + ".damaged", -1,
                    [&](std::FILE* out) { std::fwrite(m_opened.data(), 1, m_opened.size(), out); });
    } catch (const std::exception&) {
        return false;
    }
    m_damagedKept = true;
    m_opened.clear();
    m_opened.shrink_to_fit();
    return true;
}

// Writes the whole profile anew through ReplaceFile, so that a failure at any point
// leaves the old file whole and a profile that is a link stays one. Called with the
// lock held.
bool Profile::Save()
{
    const wxLogNull quiet;
    wxStringOutputStream text(nullptr, wxConvUTF8);
    if (!m_config->Save(text, wxConvUTF8))
        return false;
    const std::string bytes = FromWx(text.GetString());

    std::error_code error;
    std::filesystem::create_directories(m_file.parent_path(), error);
    if (!KeepDamagedCopy())
        return false;
    try {
        ReplaceFile(m_file, -1, [&](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); });
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace platform
