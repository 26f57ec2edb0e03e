#pragma once
// What the edit suite shares: a document holding two bevelled texts on its undo stack,
// its commands sent and their menu states asked as the frames' menus do, message boxes
// answered by the test, and (for the clipboard) wx under the X display.
#include "document/CKorvaneDoc.h"

#include "support/ProfileInTempDir.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <string>
#include <vector>

class CAnimation;

namespace edittest {

// A document whose time line has a row selected when `row` is set.
class EditDoc : public CKorvaneDoc {
public:
    CAnimation* GetSelectedTimeLineAnimation() const override { return row; }
    CAnimation* row = nullptr;
};

// The menu state a command's update handler gives.
struct MenuState {
    bool enabled = false;
    bool checked = false;
    std::string text;
};

class EditFixture : public test::ProfileInTempDir {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Sends a command as a menu does.
    void Command(int id);
    MenuState Update(int id);
    // A text of the fixture's font with its geometry built, on the document's undo stack
    // but in no scene.
    C3DObject* MakeText(const std::string& string);
    // The scene's children in order.
    std::vector<C3DObject*> Children();

    EditDoc* m_doc = nullptr;
    C3DObject* m_texts[2] = {};
    // The message boxes shown, answered with `m_answer`.
    std::vector<std::string> m_messages;
    int m_answer = wxOK;
};

// A fixture that also runs wx under the X display (skipped without one).
using WindowEditFixture = test::WxSuiteTestOn<EditFixture, test::WxSpan::Process>;

} // namespace edittest
