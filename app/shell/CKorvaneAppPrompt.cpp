// The application's open and save prompt for documents and templates.
#include "shell/CKorvaneApp.h"

#include "picturedata/PictureFileDialogText.h"
#include "resources/AppStrings.h"
#include "filedialogs/CFileManagement.h"
#include "program/ProgramGlobals.h"

#include <wx/docview.h>

namespace {

// The framework's text for the filter of all files.
constexpr unsigned kAllFilter = 61442;

} // namespace

// Each usable template adds a description and a pattern, so "Scene" with extension "abc" becomes
// "Scene|*.abc|"; the pair for all files closes the string without a trailing bar. The caller's
// default extension is written only when a usable template is found.
std::string CKorvaneApp::DocumentFilter(const std::vector<wxDocTemplate*>& templates, std::string* defaultExtension)
{
    std::string filter;
    bool first = true;
    for (const wxDocTemplate* docTemplate : templates) {
        if (!docTemplate)
            continue;
        const std::string name = docTemplate->GetDescription().utf8_string();
        std::string extension = docTemplate->GetDefaultExtension().utf8_string();
        // The pattern below adds its own dot, so ".abc" has to become "abc" or the filter would
        // read "*..abc".
        if (!extension.empty() && extension.front() == '.')
            extension.erase(0, 1);
        // Skipped before the first-template test, so the default extension comes from a template
        // that really appears in the filter.
        if (name.empty() || extension.empty())
            continue;
        if (first && defaultExtension)
            *defaultExtension = extension;
        first = false;
        filter += name + "|*." + extension + "|";
    }
    // Every file, with or without an extension, as the system names them.
    return filter + LoadAppString(kAllFilter) + "|*";
}

// The name goes in as the suggestion and comes out as the chosen path; on cancel, it and the
// remembered folder stay as they were. Without a given template, those of the document manager are
// offered.
bool CKorvaneApp::PromptFileName(std::string& fileName, unsigned titleId, long flags, bool open,
                                 wxDocTemplate* docTemplate)
{
    std::vector<wxDocTemplate*> templates;
    if (docTemplate)
        templates.push_back(docTemplate);
    else if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        for (wxList::compatibility_iterator node = manager->GetTemplates().GetFirst(); node; node = node->GetNext())
            templates.push_back(static_cast<wxDocTemplate*>(node->GetData()));
    std::string extension;
    const std::string filter = DocumentFilter(templates, &extension);

    CFileManagement dialog(open, extension, fileName,
                           CFileManagement::kOfnHideReadOnly | CFileManagement::kOfnOverwritePrompt | flags, filter,
                           GetTopWindow());
    dialog.SetTitle(wxString::FromUTF8(LoadAppString(titleId)));
    // A name with a slash already carries its folder; a bare one starts in the folder used last.
    if (fileName.find('/') == std::string::npos)
        dialog.SetInitialFolder(g_lastFilesFolder);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    fileName = dialog.GetChosenPath();
    if (fileName.find('/') != std::string::npos)
        g_lastFilesFolder = PathFolder(fileName);
    return true;
}
