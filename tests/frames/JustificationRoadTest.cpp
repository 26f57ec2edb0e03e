// The justification buttons of the Text page through the main window: a click on a
// button and on Apply lays the lines out again at once, each line against the new edge,
// and the block of lines stays where it stood.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "support/ControlInput.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"
#include "text/CStringObject.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <vector>

namespace framestest {
namespace {

class JustificationRoad : public DocumentEditingFixture {
protected:
    // A real click in the middle of a window.
    static void ClickOn(wxWindow* window)
    {
        const wxRect rect = window->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
        Settle();
        mouse.MouseClick();
        Settle();
    }
    // The left and right ends, in the text's own space, of its two lines: the
    // characters of the first line come first, one child each.
    struct Line {
        double left = 1e300, right = -1e300;
    };
    static std::vector<Line> Lines(CStringObject& text, int firstLineLength)
    {
        std::vector<Line> lines(2);
        int index = 0;
        for (POSITION pos = text.GetChildren().GetHeadPosition(); pos; ++index) {
            C3DObject* character = text.GetChildren().GetNext(pos);
            if (!character->CalculateBounds(0.0) || character->GetName() == " ")
                continue;
            Line& line = lines[index < firstLineLength ? 0 : 1];
            line.left = std::min(line.left, double(character->GetBoundsMinimum().x));
            line.right = std::max(line.right, double(character->GetBoundsMaximum().x));
        }
        return lines;
    }
    // The middle of the text's bounds in the scene.
    static CVector Middle(CStringObject& text)
    {
        text.CalculateBounds(0.0);
        return (CVector(text.GetBoundsMinimum()) + CVector(text.GetBoundsMaximum())) * 0.5;
    }
};

SERIAL_TEST_F(JustificationRoad, ApplyWithANewJustificationLaysTheLinesOutAtOnceWithRealInput)
{
    constexpr int kFirstLine = 15; // "Wide first line"

    Command(ID_EDIT_CREATE_TEXT);
    auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
    ASSERT_NE(text, nullptr);
    TextPropertyPage* page = m_bar->GetTextPage();
    test::TypeText(page->GetTextBox(), "Wide first line\nab");
    ClickOn(m_bar->GetApplyButton());
    ASSERT_EQ(text->GetName(), "Wide first line\nab");
    ASSERT_EQ(text->GetChildCount(), 17);
    // Centred: the short line sits in the middle of the long one.
    std::vector<Line> lines = Lines(*text, kFirstLine);
    EXPECT_NEAR(lines[1].left + lines[1].right, lines[0].left + lines[0].right, 0.05);
    // The text is moved off the middle of the scene first, as a user places it.
    text->Translate(CVector(0.7, -0.3, 0.0));
    const CVector before = Middle(*text);

    struct Case {
        int button;
        int justification;
    };
    for (const Case c : {Case{TextPropertyPage::kJustifyRightId, CTextObject::RightJustify},
                         Case{TextPropertyPage::kJustifyLeftId, CTextObject::LeftJustify},
                         Case{TextPropertyPage::kJustifyCenterId, CTextObject::CenterJustify}}) {
        SCOPED_TRACE(c.justification);
        ClickOn(page->FindWindow(c.button));
        ASSERT_TRUE(test::PumpUntil([&] { return m_bar->GetApplyButton()->IsEnabled(); }));
        ClickOn(m_bar->GetApplyButton());
        EXPECT_EQ(text->GetJustification(), c.justification);
        lines = Lines(*text, kFirstLine);
        // Laid out again at once: the short line against the chosen edge.
        if (c.justification == CTextObject::RightJustify)
            EXPECT_NEAR(lines[1].right, lines[0].right, 0.05);
        else if (c.justification == CTextObject::LeftJustify)
            EXPECT_NEAR(lines[1].left, lines[0].left, 0.05);
        else
            EXPECT_NEAR(lines[1].left + lines[1].right, lines[0].left + lines[0].right, 0.05);
        // The block stays where the user put it.
        const CVector after = Middle(*text);
        EXPECT_NEAR(after.x, before.x, 1e-3);
        EXPECT_NEAR(after.y, before.y, 1e-3);
        EXPECT_NEAR(after.z, before.z, 1e-3);
    }

    // One undo takes the last justification back, place and all.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(text->GetJustification(), CTextObject::LeftJustify);
    lines = Lines(*text, kFirstLine);
    EXPECT_NEAR(lines[1].left, lines[0].left, 0.05);
    EXPECT_NEAR(Middle(*text).x, before.x, 1e-3);
    EXPECT_EQ(m_questions, 0);
}

} // namespace
} // namespace framestest
