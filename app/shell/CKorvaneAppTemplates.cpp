// The application object's template library: the template files of the Templates
// folder that carry a preview picture and a template name, and a template saved into
// that folder, installed at once.
#include "shell/CKorvaneApp.h"

#include "library/LibraryProgress.h"
#include "library/SceneTemplateFiles.h"
#include "scene/SceneTemplateList.h"
#include "program/ProgramGlobals.h"

#include <wx/utils.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLoadingTemplatesText = "Loading Scene Templates:";

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error);
}

} // namespace

int CKorvaneApp::SceneTemplateSaved(const std::string& path)
{
    // Only a template file saved straight into the Templates folder is installed.
    const fs::path file(path);
    std::string extension = file.extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".kvt" || g_templatesFolder.empty() || !SameFile(file.parent_path().string(), g_templatesFolder))
        return 0;
    // Not listed yet: File > New reads the whole folder when it first needs the list.
    if (g_sceneTemplates.IsEmpty())
        return 0;
    // A template saved again replaces its entry: its name or preview may have changed.
    if (SceneTemplate* old = FindInstalledTemplate(path)) {
        g_sceneTemplates.RemoveAt(g_sceneTemplates.Find(old));
        delete old;
    }
    std::unique_ptr<SceneTemplate> entry = ReadSceneTemplateEntry(path);
    if (!entry->IsDefined() || !g_sceneTemplates.InsertAlphabetically(entry.get()))
        return 0;
    entry.release();
    return 1;
}

int CKorvaneApp::FreeSceneTemplates()
{
    g_sceneTemplates.RemoveAll();
    return 1;
}

int CKorvaneApp::LoadSceneTemplates()
{
    wxBusyCursor wait;
    LibraryStatusProgress progress;
    progress.Begin(100);
    progress.SetText(kLoadingTemplatesText);
    std::vector<std::string> files;
    ListFiles(g_templatesFolder, "", "kvt", files);
    progress.SetRange(0, int(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::unique_ptr<SceneTemplate> entry = ReadSceneTemplateEntry(g_templatesFolder + "/" + files[i]);
        if (entry->IsDefined() && g_sceneTemplates.InsertAlphabetically(entry.get()))
            entry.release();
        progress.SetPosition(int(i));
    }
    progress.End();
    return 1;
}
