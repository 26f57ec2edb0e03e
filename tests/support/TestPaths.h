#pragma once
// Where the suites find their fixtures and leave pictures for a person to look at.
#include <filesystem>

namespace test {

// A file or folder of tests/fixtures.
std::filesystem::path FixturePath(const std::filesystem::path& name);

// A folder in the build tree for outputs worth looking at; created on demand.
std::filesystem::path OutputPath(const std::filesystem::path& name);

// A fresh empty folder under the system's temporary folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace test
