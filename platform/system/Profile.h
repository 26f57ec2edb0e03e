#pragma once
// The application profile: the user's settings, kept between runs in one INI file.
//
// Values live in sections and are read and written in the style of the application
// object's profile functions: a string or an integer by section and key, with a default
// when the value is absent. A backslash in a section name is a nesting level, so
// "Colors\\User Defined Colors\\Color Number 3" lies inside "Colors\\User Defined Colors",
// which lies inside "Colors"; deleting a section deletes everything below it. Every
// write goes to the file at once (written to a temporary file and renamed over the old
// one), so a reopened profile or another process sees it. Section and key names and
// values are UTF-8 and come back exactly as written.
//
// One profile serves the whole process (Current), opened at ProfilePath(); Reopen
// points it at ProfilePath() again after the environment changed. Separate Profile
// objects on other files can be made as well. All members are safe to call from
// several threads.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class wxFileConfig;

namespace platform {

class Profile {
public:
    explicit Profile(const std::filesystem::path& file);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The process-wide application profile, opened at ProfilePath() on first use.
    static Profile& Current();
    // Points the application profile at ProfilePath() as the environment now gives it.
    static void Reopen();

    // Drops what was read and reads this file instead; a missing file is an empty profile.
    void Open(const std::filesystem::path& file);
    std::filesystem::path File() const;

    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue = {}) const;
    // The value as a 32-bit integer; the default when it is absent or not a number.
    // Values from 2^31 to 2^32 - 1 read as the negative numbers with the same 32 bits.
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The same for a value that belongs from `lowest` to `highest`: one outside is damage
    // (NoteDamage) and gives the default.
    int GetProfileInt(std::string_view section, std::string_view key, int defaultValue, int lowest,
                      int highest) const;

    // Each write returns false when the name is unusable (an empty key, text that is not
    // UTF-8) or the file cannot be written; the folder of the file is made when missing.
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteProfileInt(std::string_view section, std::string_view key, int value);
    // Removes one value; the section stays, even when it is left empty.
    bool DeleteValue(std::string_view section, std::string_view key);
    // Removes a section with its values and every section below it.
    bool DeleteSection(std::string_view section);

    bool SectionExists(std::string_view section) const;
    // Names of the sections directly inside a section, and of its values, sorted.
    std::vector<std::string> SubSections(std::string_view section) const;
    std::vector<std::string> Keys(std::string_view section) const;
    // The entries of a list kept under a count: the numbers N of the sections (or values)
    // directly inside `section` named `prefix` followed by N (written as the program writes
    // numbers), ascending. Only the entries there are count, whatever number the count or
    // an entry states; a reader takes them all, so that the next write loses none.
    std::vector<int> NumberedSections(std::string_view section, std::string_view prefix) const;
    std::vector<int> NumberedValues(std::string_view section, std::string_view prefix) const;
    // Notes the count `countKey` of the section as damage when it is not `entries` (absent
    // or not a number while there are entries, negative, larger or smaller).
    void CheckCount(std::string_view section, std::string_view countKey, std::size_t entries) const;

    // Damage: a value that is there but cannot be used. GetProfileInt and the counts note
    // what they cannot read, the program what it finds out of range, Open the lines of the
    // file the reader could not take. Before the first write after damage was noted, the
    // file as it was opened is kept beside it (DamagedCopy), so that what could not be read
    // is not lost; a write is refused when that copy cannot be made.
    void NoteDamage(std::string_view section, std::string_view key) const;
    // What was noted since Open, each once, in the order met: "[section] key" with the
    // section as the file names it ("Colors/User Defined Colors").
    std::vector<std::string> Damage() const;
    std::filesystem::path DamagedCopy() const;

private:
    bool Save();
    bool KeepDamagedCopy();
    std::vector<std::string> Names(std::string_view section, bool sections) const;
    std::vector<int> Numbered(std::string_view section, std::string_view prefix, bool sections) const;
    void NoteDamageText(const std::string& text) const;

    mutable std::mutex m_mutex;
    std::filesystem::path m_file;
    std::unique_ptr<wxFileConfig> m_config;
    // The file's bytes as opened, kept until a copy of a damaged file is made.
    std::string m_opened;
    bool m_existed = false;
    mutable std::vector<std::string> m_damage;
    bool m_damagedKept = false;
};

} // namespace platform
