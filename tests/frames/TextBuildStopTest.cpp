// Stopping a long text build with Esc: Apply builds the text character by character with
// the progress in the status bar; an Esc pressed on the keyboard meanwhile stops the build
// and leaves the text and the undo stack as they were before Apply, and the typed text in
// the page, ready to be applied again.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "support/ControlInput.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "text/CStringObject.h"
#include "ui/CProgressTextWindow.h"

#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace framestest {
namespace {

// A text far longer than its build takes to reach the first progress step.
std::string LongText()
{
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += std::string(49, char('A' + line % 26)) + "\n";
    return text;
}

class TextBuildStop : public DocumentEditingFixture {
protected:
    // Apply, with Esc pressed on the keyboard once the build's progress shows the long
    // text's characters (its window paints between them, while the build lets window
    // events through).
    void ApplyPressingEsc()
    {
        CProgressTextWindow* progress = m_doc->GetProgressWindow();
        ASSERT_NE(progress, nullptr);
        // The keys go to the window that has the pointer's click.
        wxWindow* box = m_bar->GetTextPage()->GetTextBox();
        wxUIActionSimulator input;
        input.MouseMove(box->ClientToScreen(wxPoint(box->GetClientSize().x / 2, 8)));
        test::Settle(std::chrono::milliseconds(80));
        input.MouseClick();
        test::Settle(std::chrono::milliseconds(80));
        // The bar keeps the last build's position until this build moves it.
        auto* bar = dynamic_cast<wxGauge*>(progress->FindWindow(CProgressTextWindow::progressControlId));
        ASSERT_NE(bar, nullptr);
        bar->SetValue(0);
        bool pressed = false;
        const auto press = [&](wxPaintEvent& event) {
            event.Skip();
            if (!pressed && bar->GetRange() == int(LongText().size()) && bar->GetValue() > 0) {
                pressed = true;
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
        };
        progress->Bind(wxEVT_PAINT, press);
        Command(PropertyBar::kApplyId);
        progress->Unbind(wxEVT_PAINT, press);
        EXPECT_TRUE(pressed);
    }
};

SERIAL_TEST_F(TextBuildStop, EscStopsTheBuildAndLeavesTheTextAsItWasWithRealInput)
{
    // The build on this thread alone and spread over worker threads stops alike.
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        Command(ID_EDIT_CREATE_TEXT);
        auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
        ASSERT_NE(text, nullptr);
        text->SetConstructionThreads(threads);
        wxWindow* box = m_bar->GetTextPage()->GetTextBox();
        ASSERT_TRUE(test::PumpUntil([&] { return box->IsShownOnScreen(); }));
        const int undoBefore = m_doc->GetUndoStack()->GetCount();
        const bool modifiedBefore = m_doc->IsModified();

        // A text being created goes back to its empty self.
        test::TypeText(box, LongText());
        ApplyPressingEsc();
        EXPECT_FALSE(text->IsDefined());
        EXPECT_EQ(text->GetChildCount(), 0);
        EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undoBefore);
        EXPECT_EQ(m_doc->IsModified(), modifiedBefore);
        EXPECT_EQ(test::FieldText(box), LongText());
        EXPECT_TRUE(m_bar->IsAnyPageModified()) << "the typed text waits for another Apply";

        // A built text keeps its letters, and the stopped Apply leaves no undo step.
        test::TypeText(box, "Hello");
        Command(PropertyBar::kApplyId);
        ASSERT_EQ(text->GetName(), "Hello");
        ASSERT_EQ(text->GetChildCount(), 5);
        const int undoAfterHello = m_doc->GetUndoStack()->GetCount();
        test::TypeText(box, LongText());
        ApplyPressingEsc();
        EXPECT_EQ(text->GetName(), "Hello");
        EXPECT_EQ(text->GetChildCount(), 5);
        EXPECT_FALSE(text->IsGeometryInvalid());
        EXPECT_EQ(m_doc->GetUndoStack()->GetCount(), undoAfterHello);
        EXPECT_EQ(test::FieldText(box), LongText());
        EXPECT_TRUE(m_bar->IsAnyPageModified());

        // Without Esc the same Apply builds the whole text.
        Command(PropertyBar::kApplyId);
        EXPECT_EQ(text->GetName(), LongText());
        EXPECT_GT(m_doc->GetUndoStack()->GetCount(), undoAfterHello);
        Command(ID_EDIT_DELETE);
    }
}

} // namespace
} // namespace framestest
