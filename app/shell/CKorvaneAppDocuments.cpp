// The application's documents: the document manager, the two document templates and the
// set-up of a new document.
#include "shell/CKorvaneApp.h"

#include "frames/CKVDocManager.h"
#include "frames/CKVDocTemplate.h"
#include "shell/NewFileWizard.h"
#include "system/Profile.h"

#include <wx/filehistory.h>

namespace {

// The resources of the two templates: documents, then document templates.
constexpr unsigned kDocumentResource = 129;
constexpr unsigned kTemplateResource = 990;
// The recent files in the profile: "File1" (the latest) to "File8".
constexpr const char* kRecentFileSection = "Recent File List";
constexpr int kRecentFileCount = 8;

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

void CKorvaneApp::LoadRecentFiles()
{
    if (!m_docManager)
        return;
    // "File1" is the latest; each file added goes to the top, so the oldest comes first.
    const platform::Profile& profile = platform::Profile::Current();
    for (int i = kRecentFileCount; i >= 1; --i) {
        const std::string file = profile.GetProfileString(kRecentFileSection, "File" + std::to_string(i));
        if (!file.empty())
            m_docManager->AddFileToHistory(wxString::FromUTF8(file));
    }
}

void CKorvaneApp::SaveRecentFiles()
{
    if (!m_docManager || !m_docManager->GetFileHistory())
        return;
    platform::Profile& profile = platform::Profile::Current();
    profile.DeleteSection(kRecentFileSection);
    const wxFileHistory* history = m_docManager->GetFileHistory();
    for (std::size_t i = 0; i < history->GetCount(); ++i)
        profile.WriteProfileString(kRecentFileSection, "File" + std::to_string(i + 1),
                                   history->GetHistoryFile(i).utf8_string());
}

int CKorvaneApp::RunNewFileWizard(wxWindow* parent, CKorvaneDoc* document)
{
    return NewFileWizard::Run(parent, document);
}
