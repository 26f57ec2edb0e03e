#pragma once
// Status-bar progress of a document's file work (save, open, import), without Cancel,
// that ends however the scope is left. Each step it shows draws the windows at once, as
// every long job's progress does: the work lets the window draw and holds other input
// off until it ends.
#include <string>

class CKorvaneDoc;

class DocumentProgress {
public:
    // Shows `text` with the range 0 to 100 at 0 when `shown`; otherwise shows nothing.
    DocumentProgress(CKorvaneDoc& doc, bool shown, const std::string& text);
    ~DocumentProgress();
    DocumentProgress(const DocumentProgress&) = delete;
    DocumentProgress& operator=(const DocumentProgress&) = delete;

    void SetPosition(int position);
    // Ends the progress before the scope does (before a message box, say).
    void End();

private:
    CKorvaneDoc& m_doc;
    bool m_shown;
};
