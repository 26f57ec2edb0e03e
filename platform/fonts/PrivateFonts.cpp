/*
 * Keeps a set of font files, keyed by absolute normalised path, in step with the application fonts
 * of the current Fontconfig configuration. Adding registers a file with Fontconfig first and
 * records it only on success; removing drops the record, clears the application fonts and
 * registers the rest again. Both, and the restore that lookups call, hold one mutex while they use
 * the set, and drop the face index when they have changed the registered fonts. The folder calls
 * go through the single-file ones, so the mutex is free between files.
 */
#include "fonts/PrivateFonts.h"

#include "fonts/FaceIndex.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

// The files added so far. Fontconfig can only forget all application fonts at
// once, so removing one file clears them and adds the others again.
std::mutex g_privateMutex;
// Callers hold g_privateMutex. The set is built on first use, so it is ready even for a call made
// during static initialisation.
std::set<std::string>& PrivateFiles()
{
    static std::set<std::string> files;
    return files;
}

void AddAll(FcConfig* config)
{
    for (const std::string& file : PrivateFiles())
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
}

// Different spellings of a path give one key: with /a as the working directory, b/../x.ttf and
// /a/x.ttf both become /a/x.ttf. Symbolic links are not resolved.
std::string Key(const std::filesystem::path& file)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return (error ? file : absolute).lexically_normal().string();
}

int CountFaces(const std::string& file)
{
    int count = 0;
    FcBlanks* blanks = nullptr;
    // The pattern describes face 0 alone and is ours to destroy; count receives the number of
    // faces in the whole file.
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, blanks, &count);
    if (!pattern)
        return 0;
    FcPatternDestroy(pattern);
    return count > 0 ? count : 1;
}

bool IsFontFile(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".ttf" || extension == ".ttc" || extension == ".otf";
}

std::vector<std::filesystem::path> FontFilesOf(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator, so the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsFontFile(entry.path()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int AddFontResource(const std::filesystem::path& file)
{
    if (!FcInit())
        return 0;
    const std::string key = Key(file);
    std::lock_guard lock(g_privateMutex);
    if (PrivateFiles().count(key))
        return 0;
    const int faces = CountFaces(key);
    if (faces == 0 || !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(key.c_str())))
        return 0;
    PrivateFiles().insert(key);
    ForgetFaceIndex();
    return faces;
}

bool RemoveFontResource(const std::filesystem::path& file)
{
    const std::string key = Key(file);
    std::lock_guard lock(g_privateMutex);
    if (PrivateFiles().erase(key) == 0)
        return false;
    FcConfigAppFontClear(nullptr);
    AddAll(nullptr);
    ForgetFaceIndex();
    return true;
}

void RestorePrivateFonts()
{
    std::lock_guard lock(g_privateMutex);
    // This may replace the current configuration, so it has to run before the current one is
    // fetched below.
    if (PrivateFiles().empty() || !FcInitBringUptoDate())
        return;
    FcConfig* current = FcConfigGetCurrent();
    const FcFontSet* added = FcConfigGetFonts(current, FcSetApplication);
    // At least one file is recorded here, so an empty application set means the configuration has
    // lost them.
    if (!added || added->nfont == 0) {
        AddAll(current);
        ForgetFaceIndex();
    }
}

int AddFontFolder(const std::filesystem::path& folder)
{
    int added = 0;
    for (const auto& file : FontFilesOf(folder))
        if (AddFontResource(file) > 0)
            ++added;
    return added;
}

int RemoveFontFolder(const std::filesystem::path& folder)
{
    int removed = 0;
    for (const auto& file : FontFilesOf(folder))
        if (RemoveFontResource(file))
            ++removed;
    return removed;
}

} // namespace platform
