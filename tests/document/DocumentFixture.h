#pragma once
// What the document storage suites share: documents with a few settings changed and
// a scene of plain nodes, the stored contents of a document, the messages the
// document shows, and a document with a scene view (without a window) that renders
// previews.
#include "document/CKorvaneDoc.h"
#include "support/ArchiveBytes.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKorvaneView;

namespace doctest {

// A document whose settings differ from a new one's and whose scene holds the nodes
// "Alpha" and "Beta".
std::unique_ptr<CKorvaneDoc> MakeDocument();
// The node of that name among the scene's children; nullptr when missing.
C3DObject* FindChild(CKorvaneDoc& doc, const std::string& name);
// The names of the scene's children in order.
std::vector<std::string> ChildNames(CKorvaneDoc& doc);

// What Serialize stores of the document (no root storage: no summary or preview).
test::Bytes StoredContents(CKorvaneDoc& doc);

// Records every message box instead of showing it, answering OK.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    const std::vector<std::string>& Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }

private:
    std::vector<std::string> m_texts;
};

// A document with a scene view as its first view; the view has no window but renders
// previews off-screen.
struct ViewedDocument {
    // `made`: the document of MakeDocument, else a new empty one.
    explicit ViewedDocument(bool made = true);
    ~ViewedDocument();
    ViewedDocument(const ViewedDocument&) = delete;
    ViewedDocument& operator=(const ViewedDocument&) = delete;
    std::unique_ptr<CKorvaneDoc> doc;
    CKorvaneView* view = nullptr;
};

// The bytes of a file; empty when it cannot be read.
test::Bytes ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const test::Bytes& bytes);

// Runs a script of this folder with the system's python on a file; its output, and a
// failure when it fails.
std::string RunScript(const std::string& script, const std::filesystem::path& file);
// The streams of a compound file as the independent olefile reader lists them.
std::map<std::string, test::Bytes> ListStreams(const std::filesystem::path& file);

} // namespace doctest
