#pragma once
// A main window made in-process for one test, with its own document manager and a
// profile in a fresh folder, and documents that stand in for those the document template
// makes: a document tab holding a book of three frames (plain panels), one per mode, each
// the frame of one of the document's views. A frame that becomes active reports its mode
// to the main window, as the program's frames do.
#include "frames/CMainFrame.h"

#include "support/ProfileInTempDir.h"
#include "support/WxSuiteTest.h"

#include <wx/docview.h>

#include <memory>

class CKorvaneDoc;
class wxPanel;
class wxSimplebook;

namespace test {

class MainFrameFixture : public WxSuiteTestOn<ProfileInTempDir> {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new main window on the fixture's document manager; the test's own frame is
    // destroyed first when there is one.
    CMainFrame* MakeFrame();
    void DestroyFrame();

    // A document with its book of three frames as a new document tab, opened the way the
    // template opens one: the frame switches to the scene editor and keeps the document
    // busy while its frames activate one after another.
    CKorvaneDoc* OpenDocument();
    wxSimplebook* BookOf(CKorvaneDoc* doc) const;
    // The frame of a mode of a document becomes active and reports its mode.
    void ActivateFrame(CKorvaneDoc* doc, int mode);
    // Chooses a mode tab as the user does: the tab strip reports the new selection.
    void ClickModeTab(int mode);

    std::unique_ptr<wxDocManager> m_manager;
    CMainFrame* m_frame = nullptr;
};

} // namespace test
