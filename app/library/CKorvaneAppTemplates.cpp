// The application object's template library: the template files of the Templates
// folder that carry a preview picture and a template name.
#include "shell/CKorvaneApp.h"

#include "document/CDocSummaryInfo.h"
#include "document/DocumentFilePreview.h"
#include "library/LibraryProgress.h"
#include "scene/SceneTemplateList.h"
#include "shell/ProgramGlobals.h"

#include <wx/utils.h>

#include <memory>
#include <vector>

namespace {

constexpr const char* kLoadingTemplatesText = "Loading Scene Templates:";

} // namespace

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
        const std::string path = g_templatesFolder + "/" + files[i];
        auto* entry = new SceneTemplate(path);
        // A template is listed with its stored preview under its template name.
        entry->SetPreview(LoadDocumentPreviewImage(path));
        const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(path));
        if (info)
            entry->SetName(info->GetTemplate());
        if (!entry->IsDefined() || !g_sceneTemplates.InsertAlphabetically(entry))
            delete entry;
        progress.SetPosition(int(i));
    }
    progress.End();
    return 1;
}
