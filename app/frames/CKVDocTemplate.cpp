#include "frames/CKVDocTemplate.h"

#include "document/CKorvaneDoc.h"
#include "frames/CChildFrame.h"
#include "frames/CKVAnimationChildFrame.h"
#include "frames/CKVPreviewChildFrame.h"
#include "frames/CMainFrame.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "views/CKVAnimationView.h"
#include "views/CKVEditView.h"
#include "views/CKVPreviewView.h"

#include <wx/aui/auibook.h>
#include <wx/simplebook.h>
#include <wx/utils.h>

#include <vector>

wxIMPLEMENT_CLASS(CKVDocTemplate, wxDocTemplate);

namespace {

// The fields of a document string: title, document name, new-file name, filter name,
// extension, type id, type name.
enum DocStringField : std::size_t { docName = 1, fileNewName = 2, filterName = 3, filterExtension = 4 };

std::string DocStringField(const std::string& docString, std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = docString.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const std::size_t end = docString.find('\n', start);
    return docString.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

wxString Field(unsigned resourceId, std::size_t index)
{
    return wxString::FromUTF8(DocStringField(LoadAppString(resourceId), index));
}

// The extension without its dot.
wxString Extension(unsigned resourceId)
{
    wxString extension = Field(resourceId, filterExtension);
    if (extension.StartsWith("."))
        extension.Remove(0, 1);
    return extension;
}

// The main window's document area, where each document has a tab.
wxAuiNotebook* DocumentArea()
{
    CMainFrame* main = GetMainFrame();
    return main ? main->GetDocumentArea() : nullptr;
}

// The close button of a document's tab closes the document (which asks to save it when
// it is modified); the tab goes with the document's frames.
void OnDocumentTabClose(wxAuiNotebookEvent& event)
{
    auto* area = dynamic_cast<wxAuiNotebook*>(event.GetEventObject());
    auto* book = area ? dynamic_cast<wxSimplebook*>(area->GetPage(std::size_t(event.GetSelection()))) : nullptr;
    auto* frame = book && book->GetPageCount() ? dynamic_cast<CChildFrame*>(book->GetPage(0)) : nullptr;
    wxDocument* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc) {
        event.Skip();
        return;
    }
    event.Veto();
    // Closed once the tab has finished with the click.
    area->CallAfter([doc] {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        if (manager && manager->GetDocuments().Member(doc))
            manager->CloseDocument(doc);
    });
}

} // namespace

CKVDocTemplate::CKVDocTemplate(wxDocManager* manager, unsigned resourceId)
    : wxDocTemplate(manager, Field(resourceId, filterName), "*." + Extension(resourceId), "", Extension(resourceId),
                    Field(resourceId, docName), Field(resourceId, docName), CLASSINFO(CKorvaneDoc),
                    CLASSINFO(CKVEditView), wxTEMPLATE_VISIBLE),
      m_resourceId(resourceId), m_docString(LoadAppString(resourceId)), m_frameClass(CLASSINFO(CChildFrame))
{
    m_animationTemplate.reset(new CKVDocTemplate(manager, kAnimationResource, CLASSINFO(CKVAnimationChildFrame),
                                                 CLASSINFO(CKVAnimationView)));
    m_previewTemplate.reset(new CKVDocTemplate(manager, kPreviewResource, CLASSINFO(CKVPreviewChildFrame),
                                               CLASSINFO(CKVPreviewView)));
}

CKVDocTemplate::CKVDocTemplate(wxDocManager* manager, unsigned resourceId, wxClassInfo* frameClass,
                               wxClassInfo* viewClass)
    : wxDocTemplate(manager, Field(resourceId, filterName), "*." + Extension(resourceId), "", Extension(resourceId),
                    Field(resourceId, docName), Field(resourceId, docName), CLASSINFO(CKorvaneDoc), viewClass,
                    wxTEMPLATE_INVISIBLE),
      m_resourceId(resourceId), m_docString(LoadAppString(resourceId)), m_frameClass(frameClass)
{
    // The framework's template joins its manager as it is made; an inner template only
    // makes frames, so it leaves the manager's list again at once.
    if (manager)
        manager->DisassociateTemplate(this);
}

CKVDocTemplate::~CKVDocTemplate() = default;

CChildFrame* CKVDocTemplate::CreateNewFrame(CKorvaneDoc* doc, wxSimplebook* parent)
{
    if (!doc || !parent)
        return nullptr;
    auto* view = dynamic_cast<wxView*>(DoCreateView());
    auto* frame = dynamic_cast<CChildFrame*>(m_frameClass->CreateObject());
    if (!view || !frame || !frame->Create(parent, doc, view)) {
        delete view;
        delete frame;
        return nullptr;
    }
    parent->AddPage(frame, wxString(), false);
    // The view joins the document's views and makes its window in the frame.
    view->SetDocument(doc);
    if (!view->OnCreate(doc, 0)) {
        // Deleting the view takes its frame with it.
        delete view;
        return nullptr;
    }
    return frame;
}

void CKVDocTemplate::InitialUpdateFrame(CChildFrame* frame, CKorvaneDoc* doc, bool makeVisible)
{
    if (!frame)
        return;
    if (wxView* view = frame->GetView())
        view->OnUpdate(nullptr, nullptr);
    frame->OnUpdateFrameTitle(true);
    if (makeVisible)
        frame->MDIActivate();
}

void CKVDocTemplate::Discard(CKorvaneDoc* doc)
{
    if (!doc)
        return;
    // Nothing of a document that never opened is worth keeping: no question to save it.
    doc->Modify(false);
    if (doc->GetViews().empty()) {
        delete doc;
        return;
    }
    // Closing it detaches it from the bars; deleting its last view deletes it.
    doc->DeleteAllViews();
}

wxDocument* CKVDocTemplate::OpenDocumentFile(const wxString& path, bool makeVisible)
{
    // The document.
    auto* doc = dynamic_cast<CKorvaneDoc*>(DoCreateDocument());
    if (!doc) {
        AppMessageBoxId(kCannotCreateMessage, wxOK | wxICON_EXCLAMATION);
        return nullptr;
    }
    doc->SetDocumentTemplate(this);
    if (wxDocManager* manager = GetDocumentManager())
        manager->AddDocument(doc);
    doc->SetCommandProcessor(doc->OnCreateCommandProcessor());

    // The scene editor comes first; the frames about to be activated one after another
    // must not move the mode away from it.
    CMainFrame* main = GetMainFrame();
    if (main) {
        main->SetEditorMode(0);
        main->SetBusyDocument(doc);
    }
    const auto notBusy = [main] {
        if (main)
            main->SetBusyDocument(nullptr);
    };

    // The document's tab with its three frames, in the order of the document's views.
    wxAuiNotebook* area = DocumentArea();
    wxSimplebook* book = area ? new wxSimplebook(area) : nullptr;
    CChildFrame* editFrame = CreateNewFrame(doc, book);
    if (!editFrame) {
        notBusy();
        Discard(doc);
        if (book)
            book->Destroy();
        AppMessageBoxId(kCannotCreateMessage, wxOK | wxICON_EXCLAMATION);
        return nullptr;
    }
    area->AddPage(book, doc->GetUserReadableName(), false);
    area->Unbind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &OnDocumentTabClose);
    area->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &OnDocumentTabClose);
    CChildFrame* animationFrame = m_animationTemplate ? m_animationTemplate->CreateNewFrame(doc, book) : nullptr;
    CChildFrame* previewFrame =
        animationFrame && m_previewTemplate ? m_previewTemplate->CreateNewFrame(doc, book) : nullptr;
    if (!animationFrame || !previewFrame) {
        AppMessageBox(!animationFrame ? "Failed to create animation frame" : "Failed to create preview frame",
                      wxOK | wxICON_EXCLAMATION);
        // No document is left half made: it goes with the frames it has.
        notBusy();
        Discard(doc);
        return nullptr;
    }

    // A new document's scene editor is active while the New File wizard sets it up. An
    // opened document's becomes active once the file is read, so that its bars are
    // attached once, with what the file holds.
    if (path.empty())
        editFrame->MDIActivate();
    notBusy();

    if (path.empty()) {
        const wxString title = Field(m_resourceId, docName) << (m_untitledCount + 1);
        doc->SetTitle(title);
        if (!doc->OnNewDocument()) {
            Discard(doc);
            return nullptr;
        }
        // The framework's new document names itself; the program's name is kept.
        doc->SetTitle(title);
        ++m_untitledCount;
    } else {
        bool opened = false;
        {
            wxBusyCursor wait;
            opened = doc->OnOpenDocument(path);
        }
        if (!opened) {
            Discard(doc);
            return nullptr;
        }
        doc->SetFilename(path, true);
        if (wxDocManager* manager = GetDocumentManager())
            manager->AddFileToHistory(path);
        editFrame->MDIActivate();
    }

    InitialUpdateFrame(editFrame, doc, makeVisible);
    InitialUpdateFrame(animationFrame, doc, false);
    InitialUpdateFrame(previewFrame, doc, false);
    return doc;
}
