// A text typed into the Text page and not yet applied, through a switch to another
// editor mode and back: the page still holds it, Apply still offers it, nothing asked.
#include "frames/DocumentFramesFixture.h"

#include "properties/CommonPropertyBar.h"
#include "properties/TextPropertyPage.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentCommands.h"
#include "frames/CMainFrame.h"
#include "support/ControlInput.h"
#include "text/CStringObject.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace framestest {
namespace {

class UnappliedText : public DocumentEditingFixture {
protected:
    // Chooses a mode tab: the tab strip reports the new selection, as after a click.
    void ChooseModeTab(int mode)
    {
        wxNotebook* tabs = m_main->GetModeTabs();
        wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, tabs->GetId(), mode, tabs->GetSelection());
        event.SetEventObject(tabs);
        tabs->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
};

TEST_F(UnappliedText, StaysInItsPageThroughAModeSwitch)
{
    for (int mode : {int(CMainFrame::modeAnimation), int(CMainFrame::modePicture)}) {
        SCOPED_TRACE(mode);
        Command(ID_EDIT_CREATE_TEXT);
        auto* text = dynamic_cast<CStringObject*>(m_doc->GetSelection());
        ASSERT_NE(text, nullptr);
        wxTextCtrl* box = m_bar->GetTextPage()->GetTextBox();
        ASSERT_NE(box, nullptr);
        test::TypeText(box, "Typed words");
        Settle();

        ChooseModeTab(mode);
        ASSERT_EQ(m_main->GetModeTabs()->GetSelection(), mode);
        ChooseModeTab(CMainFrame::modeScene);
        ASSERT_EQ(m_main->GetModeTabs()->GetSelection(), int(CMainFrame::modeScene));

        EXPECT_EQ(box->GetValue(), "Typed words");
        EXPECT_TRUE(m_bar->GetApplyButton()->IsEnabled()) << "the edit is still to be applied";
        wxButton* apply = m_bar->GetApplyButton();
        wxCommandEvent click(wxEVT_BUTTON, apply->GetId());
        click.SetEventObject(apply);
        apply->GetEventHandler()->ProcessEvent(click);
        Settle();
        EXPECT_EQ(text->GetName(), "Typed words");
    }
    EXPECT_EQ(m_questions, 0);
}

} // namespace
} // namespace framestest
