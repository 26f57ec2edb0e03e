#include "shell/DirectPrint.h"

#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "views/CKVPreviewView.h"

namespace printing {

void PrintDocumentDirect(CKorvaneDoc* doc, const std::string& printerName)
{
    auto* view = doc ? dynamic_cast<CKVPreviewView*>(doc->GetPreviewView()) : nullptr;
    if (!view)
        return;
    // The picture editor shows the document and renders its picture, as the direct
    // print command finds it there.
    if (CMainFrame* main = GetMainFrame()) {
        doc->ActivatePreviewFrame();
        main->SetEditorMode(2);
    }
    view->UpdatePreviewOnIdle();
    view->OnFilePrint(true, printerName);
}

} // namespace printing
