/*
 * Reads a template file into a list entry, and finds the installed entry that belongs to a file.
 */
#include "library/SceneTemplateFiles.h"

#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "scene/SceneTemplateList.h"
#include "program/ProgramGlobals.h"

#include <filesystem>

std::unique_ptr<SceneTemplate> ReadSceneTemplateEntry(const std::string& path)
{
    auto entry = std::make_unique<SceneTemplate>(path);
    // A template is listed with its stored preview under its template name.
    entry->SetPreview(LoadDocumentPreviewImage(path));
    // The summary is owned here and freed on return; without one the entry's name is not set.
    const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(path));
    if (info)
        entry->SetName(info->GetTemplate());
    return entry;
}

SceneTemplate* FindInstalledTemplate(const std::string& path)
{
    std::error_code error;
    for (POSITION pos = g_sceneTemplates.GetHeadPosition(); pos;) {
        SceneTemplate* entry = g_sceneTemplates.GetNext(pos);
        // Compares the files themselves, so different spellings of one path match. With the error
        // code, a file that is missing counts as no match instead of throwing.
        if (std::filesystem::equivalent(entry->GetFilename(), path, error))
            return entry;
    }
    return nullptr;
}
