#pragma once
// What the document-frame tests share: a wx session under the X display with a fresh
// profile, the program's document manager with its two templates, and a main window
// whose document area receives the documents' tabs.
#include "support/ProfileInTempDir.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CChildFrame;
class CKVDocTemplate;
class CKorvaneDoc;
class CMainFrame;
class CommonPropertyBar;
class PropertyBar;
class wxDocManager;
class wxWindow;

namespace framestest {

class DocumentFramesFixture : public test::WxSuiteTestOn<test::ProfileInTempDir, test::WxSpan::Process> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document through the documents' template, its tab in the main window.
    CKorvaneDoc* NewDocument();
    // The document's frame of an editor mode (0, 1, 2).
    static CChildFrame* Frame(CKorvaneDoc* doc, int mode);
    // The document frames that exist anywhere below the main window.
    int CountChildFrames() const;
    // Lets pending events and idle work run.
    static void Settle();
    // A command from the main window's menus, keys or tool bars, then the events it left.
    void Command(int id);
    // The captions of a property bar's shown pages, in tab order.
    static std::vector<std::string> Tabs(const PropertyBar& bar);

    wxDocManager* m_manager = nullptr;
    CKVDocTemplate* m_template = nullptr;
    CMainFrame* m_main = nullptr;
};

// A new document in the main window with the font list made and handed to the
// Property Tools bar, as the program has them; every message box is counted and
// answered No (or OK), so nothing waits for a person.
class DocumentEditingFixture : public DocumentFramesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CKorvaneDoc* m_doc = nullptr;
    CommonPropertyBar* m_bar = nullptr;
    int m_questions = 0;
};

} // namespace framestest
