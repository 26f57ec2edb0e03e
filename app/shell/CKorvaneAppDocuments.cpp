// The application's documents: the document manager and the two document templates.
#include "shell/CKorvaneApp.h"

#include "frames/CKVDocManager.h"
#include "frames/CKVDocTemplate.h"

namespace {

// The resources of the two templates: documents, then document templates.
constexpr unsigned kDocumentResource = 129;
constexpr unsigned kTemplateResource = 990;

} // namespace

void CKorvaneApp::CreateDocumentTemplates()
{
    if (m_docManager)
        return;
    m_docManager = new CKVDocManager;
    // Each template adds itself to the manager, which owns it from then on.
    new CKVDocTemplate(m_docManager, kDocumentResource);
    new CKVDocTemplate(m_docManager, kTemplateResource);
}

void CKorvaneApp::DeleteDocumentTemplates()
{
    delete m_docManager;
    m_docManager = nullptr;
}
