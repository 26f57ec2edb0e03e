// Pasting into the Text page's text box with real keys while another program (xclip)
// holds the clipboard: the text box asks the clipboard and waits for the answer in a
// loop of its own, while the tool bar's Paste button updates. The update must not ask the
// clipboard again, which the toolkit refuses with an assertion box that blocks the window.
#include "frames/DocumentFramesFixture.h"

#include "document/SecondProcess.h"

#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "frames/CMainFrame.h"
#include "support/ControlInput.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "text/CStringObject.h"

#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace framestest {
namespace {

using TextPasting = DocumentEditingFixture;

// While it lives, a toolkit assertion fails the test instead of showing its box, which
// would wait for a person.
class AssertionsFail {
public:
    AssertionsFail()
        : m_previous(wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& condition,
                                           const wxString& message) {
              ADD_FAILURE() << file << ":" << line << " " << condition << " " << message;
          }))
    {
    }
    ~AssertionsFail() { wxSetAssertHandler(m_previous); }
    AssertionsFail(const AssertionsFail&) = delete;
    AssertionsFail& operator=(const AssertionsFail&) = delete;

private:
    wxAssertHandler_t m_previous;
};

SERIAL_TEST_F(TextPasting, PastesIntoTheTextBoxWithoutAskingTheClipboardTwiceOnTheClipboard)
{
    const AssertionsFail assertions;
    Command(ID_EDIT_CREATE_TEXT);
    wxWindow* box = m_bar->GetTextPage()->GetTextBox();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(test::PumpUntil([&] { return box->IsShownOnScreen(); }));
    edittest::ClipboardOwner other("UTF8_STRING", "Pasted");
    wxUIActionSimulator input;
    const wxPoint inside = box->ClientToScreen(wxPoint(box->GetClientSize().x / 2, 8));
    for (int attempt = 0; attempt < 4; ++attempt) {
        SCOPED_TRACE(attempt);
        test::TypeText(box, "New Text");
        input.MouseMove(inside);
        test::Settle(std::chrono::milliseconds(80));
        input.MouseClick();
        test::Settle(std::chrono::milliseconds(80));
        input.Char('a', wxMOD_CONTROL);
        test::Settle(std::chrono::milliseconds(80));
        input.Char('v', wxMOD_CONTROL);
        EXPECT_TRUE(test::PumpUntil([&] { return test::FieldText(box) == "Pasted"; })) << test::FieldText(box);
        // The tool bar's updates go on as the program's idle time runs them.
        test::Settle(std::chrono::milliseconds(150));
    }
    test::CaptureWindow(*m_main, "text_pasting.png");
    // The pasted text applies as typed text does.
    Command(PropertyBar::kApplyId);
    auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetName(), "Pasted");
}

} // namespace
} // namespace framestest
