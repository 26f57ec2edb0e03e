#pragma once
// The document's "Document" sheet (command 32929): a modal property sheet with the view
// port page for the document. OK and Apply hand the page's values to the document;
// Apply is enabled while the page is modified.
#include <wx/propdlg.h>

#include <functional>

class CKorvaneDoc;
class CViewportPage;

class DocumentSheet : public wxPropertySheetDialog {
public:
    enum : int { ID_VIEW_PORT = 32929 };

    DocumentSheet(wxWindow* parent, CKorvaneDoc* document);

    CViewportPage* GetViewportPage() const { return m_page; }

    // Runs the sheet for the document over the parent: wxID_OK or wxID_CANCEL.
    static int Run(wxWindow* parent, CKorvaneDoc* document);

private:
    CViewportPage* m_page = nullptr;
};

// Binds command 32929 on the document: it runs the sheet over the document's edit view.
void BindDocumentSheetCommand(CKorvaneDoc* document);
// Binds a command of the document that runs a modal sheet: `run` gets the window the
// sheet shows over, the frame of the document's edit view (the main window without one).
void BindDocumentSheetCommand(CKorvaneDoc* document, int command, std::function<void(wxWindow* parent)> run);
