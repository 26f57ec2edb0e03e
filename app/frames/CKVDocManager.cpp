#include "frames/CKVDocManager.h"

#include "document/CKorvaneDoc.h"
#include "frames/CKVDocTemplate.h"
#include "shell/AppMessageBox.h"

#include <wx/filename.h>

wxIMPLEMENT_DYNAMIC_CLASS(CKVDocManager, wxDocManager);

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
    std::vector<wxDocTemplate*> templates;
    for (wxList::compatibility_iterator node = GetTemplates().GetFirst(); node; node = node->GetNext()) {
        auto* docTemplate = static_cast<wxDocTemplate*>(node->GetData());
        if (docTemplate->IsVisible())
            templates.push_back(docTemplate);
    }
    if (templates.empty())
        return nullptr;
    wxString chosen;
    if (!SelectDocumentPath(templates.data(), int(templates.size()), chosen, flags) || chosen.empty())
        return nullptr;
    return OpenDocumentFile(chosen);
}

wxDocument* CKVDocManager::OpenDocumentFile(const wxString& path)
{
    if (wxDocument* open = FindDocumentByPath(path)) {
        if (auto* doc = dynamic_cast<CKorvaneDoc*>(open))
            doc->ActivateEditFrame();
        return open;
    }
    auto* docTemplate = dynamic_cast<CKVDocTemplate*>(FindTemplateForPath(path));
    if (!docTemplate && !GetTemplates().empty())
        docTemplate = dynamic_cast<CKVDocTemplate*>(GetTemplates().front());
    return docTemplate ? docTemplate->OpenDocumentFile(path, true) : nullptr;
}
