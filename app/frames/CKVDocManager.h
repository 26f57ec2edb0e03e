#pragma once
// The program's document manager: File New makes a document through the first document
// template, and File Open opens the chosen file through the template of its extension,
// both in the document's three frames. A file that is open already is only brought to
// the front.
#include <wx/docview.h>

class CKVDocManager : public wxDocManager {
    wxDECLARE_DYNAMIC_CLASS(CKVDocManager);

public:
    // Initialised here, not by the base, so that the recent files are this manager's.
    CKVDocManager() : wxDocManager(0, false) { Initialize(); }

    // wxDOC_NEW: a new document of the first template; otherwise the file at `path`, or,
    // with no path, the file the user chooses. nullptr when nothing was made or opened.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    // Opens a named file as above.
    wxDocument* OpenDocumentFile(const wxString& path);
    // The recent files: eight entries.
    wxFileHistory* OnCreateFileHistory() override;

    // Before the program closes every document: asks about each modified document in
    // turn ("Do you want to save changes to ...?") before any of them closes, so that a
    // Cancel anywhere leaves every document open and as it was. Then the documents
    // answered Yes are saved; one whose save fails or is cancelled also leaves every
    // document open. When all went through, those answered No drop their changes, so
    // that closing asks nothing more. True when the documents may close.
    bool QueryCloseAll();
};
