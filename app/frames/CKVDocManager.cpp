/*
 * Routes new, named and prompted requests to a template's OpenDocumentFile, which builds the
 * document and its frames. CreateDocument tests the new flag first, then a given path, then
 * prompts; both path cases go through this class's OpenDocumentFile, which looks for an already
 * open document before picking a template. QueryCloseAll stands apart: it asks first and saves
 * afterwards, so it has to finish before closing starts.
 */
#include "frames/CKVDocManager.h"

#include "document/CKorvaneDoc.h"
#include "frames/CKVDocTemplate.h"
#include "dialogs/AppMessageBox.h"
#include "filedialogs/CFileManagement.h"
#include "program/ApplicationServices.h"

#include <wx/filename.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CKVDocManager, wxDocManager);

namespace {

// The title of the open prompt.
constexpr unsigned kOpenTitle = 61440;
constexpr int kRecentFiles = 8;

} // namespace

wxFileHistory* CKVDocManager::OnCreateFileHistory()
{
    return new wxFileHistory(kRecentFiles);
}

wxDocument* CKVDocManager::CreateDocument(const wxString& path, long flags)
{
    if (flags & wxDOC_NEW) {
        auto* first = GetTemplates().empty() ? nullptr : dynamic_cast<CKVDocTemplate*>(GetTemplates().front());
        if (!first) {
            AppMessageBoxId(CKVDocTemplate::kCannotCreateMessage, wxOK | wxICON_EXCLAMATION);
            return nullptr;
        }
        return first->OpenDocumentFile(wxString(), true);
    }
    if (!path.empty())
        return OpenDocumentFile(path);
    // File Open: the program's open prompt over every template's files.
    std::string chosen;
    if (!TheApplication().PromptFileName(chosen, kOpenTitle, CFileManagement::kOfnHideReadOnly | CFileManagement::kOfnFileMustExist,
                               true, nullptr)
        || chosen.empty())
        return nullptr;
    return OpenDocumentFile(wxString::FromUTF8(chosen));
}

wxDocument* CKVDocManager::OpenDocumentFile(const wxString& path)
{
    if (wxDocument* open = FindDocumentByPath(path)) {
        if (auto* doc = dynamic_cast<CKorvaneDoc*>(open))
            doc->ActivateEditFrame();
        return open;
    }
    auto* docTemplate = dynamic_cast<CKVDocTemplate*>(FindTemplateForPath(path));
    // A path whose extension matches no template falls back to the first one instead of being
    // refused.
    if (!docTemplate && !GetTemplates().empty())
        docTemplate = dynamic_cast<CKVDocTemplate*>(GetTemplates().front());
    return docTemplate ? docTemplate->OpenDocumentFile(path, true) : nullptr;
}

bool CKVDocManager::QueryCloseAll()
{
    // Answers are only collected in this loop: with A yes, B no and C cancel, it returns before A
    // is saved or B loses its modified flag.
    std::vector<CKorvaneDoc*> save;
    std::vector<CKorvaneDoc*> drop;
    for (wxDocument* document : GetDocumentsVector()) {
        auto* doc = dynamic_cast<CKorvaneDoc*>(document);
        if (!doc || !doc->IsModified())
            continue;
        switch (doc->AskToSaveChanges()) {
        case wxYES: save.push_back(doc); break;
        case wxNO: drop.push_back(doc); break;
        default: return false;
        }
    }
    for (CKorvaneDoc* doc : save)
        if (!doc->Save())
            return false;
    // Cleared only after the saves succeed, since a failed save returns above and must leave these
    // documents marked modified.
    for (CKorvaneDoc* doc : drop)
        doc->Modify(false);
    return true;
}
