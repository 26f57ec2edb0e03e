/*
 * Builds documents with known settings and nodes, catches their message boxes, and turns files
 * into values a test can compare. A MessageLog installs itself as the answerer of message boxes,
 * and its destructor clears the answerer without putting an earlier one back, so two logs should
 * not overlap in time. Compound files are read by running a Python script and parsing its text, so
 * the program's own reader is not used to judge its writer.
 */
#include "DocumentFixture.h"

#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "support/ScriptOutput.h"
#include "views/CKorvaneView.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "TestBuildPaths.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <iterator>

namespace doctest {

// The numbers are there to be recognised after a reload: the working time of 0.5, for example, is
// what the reload test looks for.
std::unique_ptr<CKorvaneDoc> MakeDocument()
{
    auto doc = std::make_unique<CKorvaneDoc>();
    doc->SetPanIncrement(0.25);
    doc->SetRotationIncrement(7.5);
    doc->SetMotionDrawingMode(CKorvaneDoc::motionOutline);
    doc->GetAnimationParameters()->SetTotalTime(4.0);
    doc->SetWorkingTime(0.5);
    for (const char* name : {"Alpha", "Beta"}) {
        auto* node = new C3DObject;
        node->SetName(name);
        node->SetEditable();
        node->AttachExternalUndoStack(doc->GetUndoStack());
        doc->GetScene()->AddChild(node);
    }
    return doc;
}

// GetNext returns the child at pos and moves pos on, so pos is null after the last child and the
// loop ends. Of two children with the same name the first is found.
C3DObject* FindChild(CKorvaneDoc& doc, const std::string& name)
{
    for (POSITION pos = doc.GetScene()->GetChildren().GetHeadPosition(); pos;) {
        C3DObject* child = doc.GetScene()->GetChildren().GetNext(pos);
        if (child->GetName() == name)
            return child;
    }
    return nullptr;
}

std::vector<std::string> ChildNames(CKorvaneDoc& doc)
{
    std::vector<std::string> names;
    for (POSITION pos = doc.GetScene()->GetChildren().GetHeadPosition(); pos;)
        names.push_back(doc.GetScene()->GetChildren().GetNext(pos)->GetName());
    return names;
}

test::Bytes StoredContents(CKorvaneDoc& doc)
{
    return test::Store([&](CArchive& ar) { doc.SerializeContentsOnly(ar); });
}

MessageLog::MessageLog()
{
    // The callback holds this object's address, so the log must neither be copied nor be destroyed
    // while the callback is still installed.
    SetMessageBoxAnswerer([this](const std::string& text, long) {
        m_texts.push_back(text);
        return wxOK;
    });
}

MessageLog::~MessageLog()
{
    SetMessageBoxAnswerer({});
}

ViewedDocument::ViewedDocument(bool made)
    : doc(made ? MakeDocument() : std::make_unique<CKorvaneDoc>()), view(new CKorvaneView)
{
    view->SetDocument(doc.get());
}

ViewedDocument::~ViewedDocument()
{
    // A document whose last view goes deletes itself, after asking about changes.
    doc->Modify(false);
    // Deleting the last view deletes the document too. The unique_ptr must then let go of its
    // pointer without deleting it, or the document would be freed twice.
    delete view;
    doc.release();
}

test::Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return test::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const test::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string RunScript(const std::string& script, const std::filesystem::path& file)
{
    return test::ScriptOutput(std::filesystem::path(KORVANE_TEST_SOURCES) / "document" / script, file);
}

std::map<std::string, test::Bytes> ListStreams(const std::filesystem::path& file)
{
    std::map<std::string, test::Bytes> streams;
    std::istringstream lines(RunScript("../storage/olelist.py", file));
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        // A line reads "stream", a tab, the name, a tab and the bytes in hex; lines of another
        // kind are passed over.
        if (line.substr(0, tab) != "stream")
            continue;
        const std::string rest = line.substr(tab + 1);
        const auto tab2 = rest.find('\t');
        // Without a second tab the stream has no bytes, and the whole rest of the line is its
        // name.
        const std::string hex = tab2 == std::string::npos ? "" : rest.substr(tab2 + 1);
        test::Bytes bytes;
        // Takes two digits at a time, so "4b56" gives the bytes 0x4B and 0x56. A single digit left
        // at the end is ignored.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        streams[rest.substr(0, tab2)] = bytes;
    }
    return streams;
}

} // namespace doctest
