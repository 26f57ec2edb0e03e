// The files a start of the program reads before its first window: the profile and the
// library folders.
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "animation/CAnimationSetCategoryList.h"
#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "path/CBezierPath.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "system/Profile.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace fuzzdrive {

namespace {

// A toolkit assertion reached from outside bytes is a fault like a crash.
void AbortOnAssertion(const wxString& file, int line, const wxString&, const wxString& condition, const wxString&)
{
    std::fprintf(stderr, "toolkit assertion %s:%d: %s\n", file.utf8_string().c_str(), line,
                 condition.utf8_string().c_str());
    std::abort();
}

class AssertionsAbort {
public:
    AssertionsAbort() : m_old(wxSetAssertHandler(&AbortOnAssertion)) {}
    ~AssertionsAbort() { wxSetAssertHandler(m_old); }

private:
    wxAssertHandler_t m_old;
};

using Values = std::map<std::tuple<std::string, std::string>, std::string>;

// Every value of the profile, section by section from the top.
void ReadAll(const platform::Profile& profile, const std::string& section, Values& values, int depth)
{
    for (const std::string& key : profile.Keys(section)) {
        values[{section, key}] = profile.GetProfileString(section, key);
        profile.GetProfileInt(section, key, 0);
    }
    if (depth > 8)
        return;
    for (const std::string& sub : profile.SubSections(section))
        ReadAll(profile, section.empty() ? sub : section + "\\" + sub, values, depth + 1);
}

// A name from the bytes that is one plain folder name.
std::string FolderName(const std::uint8_t* data, std::size_t size)
{
    std::string name;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        name += std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' ? c : '_';
    }
    return name.empty() ? "Category" : name;
}

} // namespace

void DriveProfile(const std::uint8_t* data, std::size_t size)
{
    const AssertionsAbort assertions;
    const std::filesystem::path file = WriteTempFile("Korvane.ini", data, size);
    platform::Profile& profile = platform::Profile::Current();
    profile.Open(file);

    // What the profile reads, and what a start reads from it.
    Values before;
    ReadAll(profile, "", before, 0);
    theApp.InitializeColors();
    theApp.LoadColors();
    theApp.FreeColors();

    // A write keeps everything that was read, and the file reads back to it.
    Require(profile.WriteProfileString("Fuzz Driver", "Written", "yes"), "a damaged profile takes no write");
    const platform::Profile reread(file);
    Values after;
    ReadAll(reread, "", after, 0);
    after.erase({"Fuzz Driver", "Written"});
    Require(after == before, "a write lost or changed values of a damaged profile");
    // What could not be read is kept: the file as it was lies beside the one written.
    if (!profile.Damage().empty())
        Require(ReadWholeFile(profile.DamagedCopy()) == Bytes(data, data + size),
                "a damaged profile was written over without a copy of it");
    std::error_code error;
    std::filesystem::remove(profile.DamagedCopy(), error);

    platform::Profile::Reopen();
}

void DriveLibraryFolders(const std::uint8_t* data, std::size_t size)
{
    const AssertionsAbort assertions;
    // Records of one file each: the folder (material category, animation category or
    // the paths), the category's name, the file's length in two bytes and its bytes.
    const std::filesystem::path root = TempPath("library");
    std::error_code error;
    std::filesystem::remove_all(root, error);
    const char* const folders[] = {"Materials", "Animations", "Paths"};
    const char* const extensions[] = {"kvm", "kva", "kvp"};
    for (int index = 0; size >= 4; ++index) {
        const unsigned kind = data[0] % 3;
        const std::size_t nameLength = std::min<std::size_t>(data[1] % 16, size - 2);
        std::filesystem::path folder = root / folders[kind];
        if (kind < 2)
            folder /= FolderName(data + 2, nameLength);
        data += 2 + nameLength;
        size -= 2 + nameLength;
        if (size < 2)
            break;
        const std::size_t length = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / ("item" + std::to_string(index) + "." + extensions[kind]);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(length));
        data += 2 + length;
        size -= 2 + length;
    }

    g_materialsFolder = (root / "Materials").string();
    g_animationsFolder = (root / "Animations").string();
    g_pathsFolder = (root / "Paths").string();
    theApp.LoadMaterials();
    theApp.LoadAnimationSets();
    theApp.LoadPaths();
    // What was listed is used: every material reads its contents on first use.
    if (g_materialCategories)
        for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;) {
            CMaterialList* category = g_materialCategories->GetNext(pos);
            for (POSITION item = category->GetHeadPosition(); item;)
                category->GetNext(item)->EnsureLoaded();
        }
    theApp.FreeMaterials();
    theApp.FreeAnimationSets();
    theApp.FreePaths();
}

} // namespace fuzzdrive
