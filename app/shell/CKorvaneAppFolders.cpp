// The application object's folders, version and private fonts.
#include "shell/CKorvaneApp.h"

#include "fonts/PrivateFonts.h"
#include "resources/AppStrings.h"
#include "resources/VersionInfo.h"
#include "program/ProgramGlobals.h"
#include "system/Locations.h"
#include "system/Profile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The profile section of the last-used folders and their value names.
constexpr unsigned kFoldersSection = 5030;
constexpr unsigned kBitmapsValue = 5032;
constexpr unsigned kFilesValue = 5033;
constexpr unsigned kImportValue = 5036;
constexpr unsigned kImportTexturesValue = 5039;
constexpr unsigned kImportTemplatesValue = 5040;

struct LastUsedFolder {
    std::string* folder;
    unsigned valueName;
};

const LastUsedFolder kLastUsedFolders[] = {
    {&g_lastTextureImportFolder, kImportTexturesValue},
    {&g_lastBitmapsFolder, kBitmapsValue},
    {&g_lastFilesFolder, kFilesValue},
    {&g_lastImportFolder, kImportValue},
    {&g_lastTemplateImportFolder, kImportTemplatesValue},
};

// A folder as text without a separator at its end (the root stays "/").
std::string FolderText(const fs::path& folder)
{
    std::string text = folder.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string ProgramFolder()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : FolderText(program.parent_path());
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The file a private font name stands for: the name with its extension replaced by
// ".ttf" in the Fonts folder. File names are case-sensitive here, so a font listed with
// another case of the extension ("Fancy.TTF") is taken as listed.
fs::path PrivateFontPath(const std::string& fileName)
{
    std::string base = fileName;
    const std::size_t slash = base.rfind('/');
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);
    const fs::path folder(g_fontsFolder);
    const fs::path file = folder / (base + ".ttf");
    std::error_code error;
    if (!fs::exists(file, error) && fs::exists(folder / fileName, error))
        return folder / fileName;
    return file;
}

} // namespace

void CKorvaneApp::InitializeFolders()
{
    const platform::Profile& profile = platform::Profile::Current();
    const std::string& section = LoadAppString(kFoldersSection);
    for (const LastUsedFolder& entry : kLastUsedFolders)
        *entry.folder = profile.GetProfileString(section, LoadAppString(entry.valueName));

    g_programFolder = ProgramFolder();
    g_libraryRoot = FolderText(platform::LibraryRoot());
    if (g_libraryRoot.empty())
        return;
    g_templatesFolder = g_libraryRoot + "/Templates";
    g_materialsFolder = g_libraryRoot + "/Materials";
    g_compatibilityFolder = g_materialsFolder + "/Compatibility";
    g_fontsFolder = g_libraryRoot + "/Fonts";
    g_documentsFolder = g_libraryRoot + "/Documents";
    g_pathsFolder = g_libraryRoot + "/Paths";
    g_animationsFolder = g_libraryRoot + "/Animations";

    // The library root lies in the user's data folder, which a first run may not have
    // yet. Failures are ignored: a missing folder only means nothing is found in it.
    std::error_code ignored;
    fs::create_directories(g_libraryRoot, ignored);
    for (const std::string* folder : {&g_templatesFolder, &g_materialsFolder, &g_compatibilityFolder, &g_fontsFolder,
                                      &g_documentsFolder, &g_pathsFolder, &g_animationsFolder})
        fs::create_directory(*folder, ignored);
}

void CKorvaneApp::SaveFolderSettings()
{
    platform::Profile& profile = platform::Profile::Current();
    const std::string& section = LoadAppString(kFoldersSection);
    for (const LastUsedFolder& entry : kLastUsedFolders)
        profile.WriteProfileString(section, LoadAppString(entry.valueName), *entry.folder);
}

void CKorvaneApp::ReadVersion()
{
    m_version = kFileVersion;
    // The display version drops ".build"; the build is the last three characters.
    m_displayVersion = m_version.size() > 4 ? m_version.substr(0, m_version.size() - 4) : std::string();
    m_build = m_version.substr(m_version.size() - std::min<std::size_t>(3, m_version.size()));
}

bool CKorvaneApp::AddPrivateFont(const std::string& fileName)
{
    return platform::AddFontResource(PrivateFontPath(fileName)) > 0;
}

void CKorvaneApp::RemovePrivateFont(const std::string& fileName)
{
    const fs::path file = PrivateFontPath(fileName);
    std::error_code error;
    if (fs::exists(file, error))
        platform::RemoveFontResource(file);
}

int CKorvaneApp::InstallPrivateFonts()
{
    ListFiles(g_fontsFolder, "", "ttf", m_privateFonts);
    std::erase_if(m_privateFonts, [this](const std::string& font) { return !AddPrivateFont(font); });
    return 1;
}

int CKorvaneApp::RemovePrivateFonts()
{
    for (const std::string& font : m_privateFonts)
        RemovePrivateFont(font);
    return 1;
}

int CKorvaneApp::ListFiles(const std::string& folder, const std::string& prefix, const std::string& extension,
                           std::vector<std::string>& list)
{
    std::vector<std::string> visited;
    return ListFilesIn(folder, prefix, Lowered(extension), list, visited);
}

int CKorvaneApp::ListFilesIn(const std::string& folder, const std::string& prefix, const std::string& extension,
                             std::vector<std::string>& list, std::vector<std::string>& visited)
{
    if (folder.empty())
        return 0;
    const fs::path here = fs::path(folder) / prefix;
    std::error_code error;
    // A folder reached a second time through a link is not listed again.
    const std::string canonical = fs::canonical(here, error).string();
    if (error || std::find(visited.begin(), visited.end(), canonical) != visited.end())
        return 0;
    visited.push_back(canonical);

    std::vector<fs::directory_entry> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(here, error))
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end());

    int count = 0;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(error)) {
            count += ListFilesIn(folder, prefix + name + "/", extension, list, visited);
            continue;
        }
        const std::size_t dot = name.rfind('.');
        // Names without a dot never count, not even for "*".
        if (dot != std::string::npos && (extension == "*" || Lowered(name.substr(dot + 1)) == extension)) {
            list.push_back(prefix + name);
            ++count;
        }
    }
    return count;
}

int DeleteRegistryKeyTree(const std::string& section)
{
    platform::Profile::Current().DeleteSection(section);
    return 1;
}
