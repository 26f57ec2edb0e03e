#pragma once
// Reading a document's or template's preview picture and summary information from its
// file without opening the document: the file dialogs, the new-document wizards and the
// template library show them beside a list of files.
#include <string>

class CDocSummaryInfo;
class CMipmapImage;

// A new image with the file's preview, or nullptr when the file is no compound file or
// holds no readable preview. The older program's "Preview" picture is preferred to
// "Preview Image" when the file has both. Reports nothing.
CMipmapImage* LoadDocumentPreviewImage(const std::string& path);
// A new summary information read from the file, with the open time now; nullptr when
// the file is no compound file or its summary cannot be read. Reports nothing.
CDocSummaryInfo* LoadDocumentSummaryInfo(const std::string& path);
