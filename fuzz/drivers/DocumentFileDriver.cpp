// Documents and templates as File Open reads them: the compound file, its contents of
// every version, its summary information and its preview, and the file dialogs' readers
// of the preview and summary alone.
#include "DriverSupport.h"
#include "ReaderDrivers.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "documentfile/DocumentFilePreview.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include "image/CMipmapImage.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <memory>

namespace fuzzdrive {

void DriveDocument(const std::uint8_t* data, std::size_t size)
{
    // The load and save messages are answered, not shown; materials an older file
    // brings are saved beside the input.
    SetMessageBoxAnswerer([](const std::string&, long) { return wxOK; });
    static const std::string compatibility = [] {
        const std::filesystem::path folder = TempPath("Compatibility");
        std::filesystem::create_directories(folder);
        return folder.string();
    }();
    g_compatibilityFolder = compatibility;
    const std::string path = WriteTempFile("document.kvn", data, size).string();

    // The file dialogs read the preview and the summary without opening the document.
    const std::unique_ptr<CMipmapImage> preview(LoadDocumentPreviewImage(path));
    const std::unique_ptr<CDocSummaryInfo> summary(LoadDocumentSummaryInfo(path));

    CKorvaneDoc doc;
    if (!doc.OnOpenDocument(path))
        return;
    // What opened saves, and what was saved opens again.
    const std::string again = TempPath("again.kvn").string();
    Require(doc.DoSave(again, true), "an opened document cannot be saved");
    CKorvaneDoc reopened;
    Require(reopened.OnOpenDocument(again), "a saved document does not open again");
}

} // namespace fuzzdrive
