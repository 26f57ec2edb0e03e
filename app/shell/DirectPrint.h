#pragma once
// The print of a start with "/p" or "/pt": the document's picture printed without a
// dialog to the named queue, or to the default queue when none is named; a missing
// queue is reported as a print that cannot start.
#include <string>

class CKorvaneDoc;

namespace printing {

void PrintDocumentDirect(CKorvaneDoc* doc, const std::string& printerName);

} // namespace printing
