// A long text through its edits and their undo steps: created, emptied in its text box
// (refused), deleted, then every step taken back. Each step keeps its result: the letters
// come back with their meshes, and the creation goes back to a deleted text; the wait
// cursor shows while a step rebuilds the letters.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "scene/CSceneObject.h"
#include "support/ControlInput.h"
#include "text/CCharacterObject.h"
#include "text/CStringObject.h"

#include <wx/eventfilter.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

namespace framestest {
namespace {

// 15,000 characters on 150 lines: 14,850 letters.
std::string LongText()
{
    std::string text;
    for (int line = 0; line < 150; ++line)
        for (int column = 0; column < 100; ++column)
            text += column == 99 ? '\n' : char('A' + (line + column) % 26);
    return text;
}

// Whether every letter of the text is a character with a built mesh.
bool LettersBuilt(CStringObject* text)
{
    for (POSITION pos = text->GetChildren().GetHeadPosition(); pos;) {
        auto* character = dynamic_cast<CCharacterObject*>(text->GetChildren().GetNext(pos));
        if (!character || character->IsGeometryInvalid() || !character->IsDefined())
            return false;
    }
    return true;
}

using LongTextUndo = DocumentEditingFixture;

// Whether the wait cursor showed while a command ran: the events the command's work sends
// on its way are looked at while it runs.
class WaitCursorWatch : public wxEventFilter {
public:
    WaitCursorWatch() { wxEvtHandler::AddFilter(this); }
    ~WaitCursorWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent&) override
    {
        m_seen = m_seen || wxIsBusy();
        return Event_Skip;
    }
    bool Seen() const { return m_seen; }

private:
    bool m_seen = false;
};

TEST_F(LongTextUndo, EmptyingDeletingAndTakingBackALongTextKeepsEveryStep)
{
    const std::string typed = LongText();
    const int letters = 14850;
    Command(ID_EDIT_CREATE_TEXT);
    auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
    ASSERT_NE(text, nullptr);
    wxWindow* box = m_bar->GetTextPage()->GetTextBox();
    test::TypeText(box, typed);
    Command(PropertyBar::kApplyId);
    ASSERT_EQ(text->GetName(), typed);
    ASSERT_EQ(text->GetChildCount(), letters);

    // Everything in the text box deleted and applied: an empty text is refused with a
    // message and the text stays; then the text is deleted.
    const int questions = m_questions;
    test::TypeText(box, "");
    Command(PropertyBar::kApplyId);
    EXPECT_EQ(m_questions, questions + 1);
    EXPECT_EQ(text->GetName(), typed);
    EXPECT_EQ(text->GetChildCount(), letters);
    Command(ID_EDIT_DELETE);
    EXPECT_TRUE(text->IsDeleted());

    // Each Undo takes back one step. Taking back a long text builds its letters again,
    // which takes seconds: the wait cursor shows meanwhile, and goes after.
    {
        WaitCursorWatch watch;
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(watch.Seen());
        EXPECT_FALSE(wxIsBusy());
    }
    EXPECT_FALSE(text->IsDeleted());
    EXPECT_EQ(text->GetName(), typed);
    EXPECT_EQ(text->GetChildCount(), letters);
    EXPECT_TRUE(LettersBuilt(text));
    Command(ID_EDIT_UNDO);
    EXPECT_FALSE(text->IsDeleted());
    EXPECT_EQ(text->GetName(), typed);
    EXPECT_EQ(text->GetChildCount(), letters);
    EXPECT_TRUE(LettersBuilt(text));
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(text->IsDeleted()) << "the creation is taken back";
    EXPECT_TRUE(m_doc->GetUndoStack()->IsEmpty());
}

} // namespace
} // namespace framestest
