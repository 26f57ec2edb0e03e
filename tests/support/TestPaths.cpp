/*
 * Joins names onto the configured fixture and output folders, and ties a temporary folder to an
 * object's lifetime.
 */
#include "support/TestPaths.h"
#include "TestBuildPaths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace test {

std::filesystem::path FixturePath(const std::filesystem::path& name)
{
    return std::filesystem::path(KORVANE_FIXTURES) / name;
}

std::filesystem::path OutputPath(const std::filesystem::path& name)
{
    const std::filesystem::path dir(KORVANE_TEST_OUTPUT);
    std::filesystem::create_directories(dir);
    return dir / name;
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the string then holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace test
