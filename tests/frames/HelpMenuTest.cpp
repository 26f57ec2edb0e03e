// The Help menu of the main window: each item, chosen as the menu sends it, reaches the
// application's handler (help topics, the tutorial, Tip of the Day, the About box, the
// two web links), the web links are enabled by the links file, and the menu answers the
// keyboard through the X server.
#include "MainFrameFixture.h"

#include "bars/CKVToolBar.h"
#include "properties/CommonPropertyBar.h"
#include "properties/PropertyPage.h"
#include "properties/ViewSettingsPage.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "shell/CAboutDlg.h"
#include "shell/CKorvaneApp.h"
#include "shell/CTipOfDayDialog.h"
#include "program/MenuCommandIds.h"
#include "support/AppHelpHooks.h"
#include "system/WinHelp.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using test::HelpCall;

class HelpMenuTest : public test::MainFrameFixture {
protected:
    void SetUp() override
    {
        test::MainFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_hooks.WriteReadme("readme.htm");
        // Modal dialogs that open are recorded and closed at once.
        m_closer = std::make_unique<wxTimer>();
        m_closer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { CloseModalDialogs(); });
        m_closer->Start(30);
    }
    void TearDown() override
    {
        m_closer.reset();
        test::MainFrameFixture::TearDown();
    }
    void CloseModalDialogs()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!dialog || !dialog->IsModal())
                continue;
            if (dynamic_cast<CAboutDlg*>(dialog))
                m_dialogs.push_back("About");
            else if (dynamic_cast<CTipOfDayDialog*>(dialog))
                m_dialogs.push_back("Tip");
            else
                m_dialogs.push_back(dialog->GetTitle().utf8_string());
            dialog->EndModal(wxID_CANCEL);
        }
    }
    wxMenu* HelpMenu() const
    {
        wxMenuBar* bar = m_frame->GetMenuBar();
        const int index = bar->FindMenu("&Help");
        return index == wxNOT_FOUND ? nullptr : bar->GetMenu(static_cast<size_t>(index));
    }
    wxMenuItem* Item(const char* label) const
    {
        wxMenu* help = HelpMenu();
        for (size_t i = 0; help && i < help->GetMenuItemCount(); ++i)
            if (help->FindItemByPosition(i)->GetItemLabel() == label)
                return help->FindItemByPosition(i);
        return nullptr;
    }
    // The item's enabled state after the menu's command update, as it opens.
    bool Enabled(const char* label)
    {
        HelpMenu()->UpdateUI(m_frame);
        return Item(label)->IsEnabled();
    }
    void WriteLinks(const std::string& text) { m_hooks.WriteLinks(text); }

    test::AppHelpHooks m_hooks;
    std::vector<HelpCall>& m_helpCalls = m_hooks.calls;
    std::vector<std::string>& m_opened = m_hooks.opened;
    std::vector<std::string> m_dialogs;
    std::unique_ptr<wxTimer> m_closer;
};

} // namespace

TEST_F(HelpMenuTest, EachItemReachesItsHandlerAndTheWebLinksFollowTheLinksFile)
{
    WriteLinks("[HOME PAGE]\nURL=https://korvane.example/\n[TECH SUPPORT]\nURL=https://korvane.example/support\n");
    const std::string helpFile = theApp.GetHelpFilePath();
    const struct {
        const char* label;
        std::vector<HelpCall> help;
        std::vector<std::string> opened;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"&Search for Help On ...", {{helpFile, platform::HELP_FINDER, 0}}, {}, {}},
        {"Start &Tutorial ...", {{helpFile + ">tutorial", platform::HELP_CONTEXT, 0x30000}}, {}, {}},
        {"Ti&p of the Day...", {}, {}, {"Tip"}},
        {"&About Korvane...", {}, {}, {"About"}},
        {"Korvane Home Pa&ge", {}, {"https://korvane.example/"}, {}},
        {"Technical Support ( web )", {}, {"https://korvane.example/support"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        wxMenuItem* item = Item(c.label);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(Enabled(c.label));
        m_helpCalls.clear();
        m_opened.clear();
        m_dialogs.clear();
        // As the menu sends a chosen item: to the menu, then to the window it belongs to.
        HelpMenu()->SendEvent(item->GetId());
        EXPECT_EQ(m_helpCalls, c.help);
        EXPECT_EQ(m_opened, c.opened);
        EXPECT_EQ(m_dialogs, c.dialogs);
    }

    // A link without an address is disabled, and nothing opens for it.
    WriteLinks("[HOME PAGE]\nURL=\n[TECH SUPPORT]\nURL=https://korvane.example/support\n");
    EXPECT_FALSE(Enabled("Korvane Home Pa&ge"));
    EXPECT_TRUE(Enabled("Technical Support ( web )"));
    m_opened.clear();
    HelpMenu()->SendEvent(Item("Korvane Home Pa&ge")->GetId());
    EXPECT_TRUE(m_opened.empty());
}

SERIAL_TEST_F(HelpMenuTest, TheAboutBoxOpensFromTheMenuByKeyboardWithRealInput)
{
    m_frame->Show();
    m_frame->Raise();
    m_frame->SetFocus();
    test::Settle(std::chrono::milliseconds(300));
    wxUIActionSimulator keys;
    keys.Char('h', wxMOD_ALT);
    test::Settle(std::chrono::milliseconds(300));
    keys.Char('a');
    EXPECT_TRUE(test::PumpUntil([&] { return !m_dialogs.empty(); }));
    EXPECT_EQ(m_dialogs, std::vector<std::string>{"About"});
}

TEST_F(HelpMenuTest, HelpFinderAndDefaultHelpOpenTheFinder)
{
    const std::string helpFile = theApp.GetHelpFilePath();
    for (int command : {int(CMainFrame::ID_HELP_FINDER), int(CMainFrame::ID_DEFAULT_HELP)}) {
        SCOPED_TRACE(command);
        m_helpCalls.clear();
        wxCommandEvent event(wxEVT_MENU, command);
        event.SetEventObject(m_frame);
        m_frame->ProcessWindowEvent(event);
        EXPECT_EQ(m_helpCalls, (std::vector<HelpCall>{{helpFile, platform::HELP_FINDER, 0}}));
    }
}

SERIAL_TEST_F(HelpMenuTest, F1GivesTheTopicOfTheFocusAndShiftF1OfTheNextClickWithRealInput)
{
    const std::string helpFile = theApp.GetHelpFilePath();
    m_frame->Show();
    m_frame->Raise();
    m_frame->SetFocus();
    test::Settle(std::chrono::milliseconds(300));
    wxUIActionSimulator input;
    const auto pressF1 = [&](int modifiers = wxMOD_NONE) {
        input.KeyDown(WXK_F1, modifiers);
        input.KeyUp(WXK_F1, modifiers);
    };
    // F1 with the focus on the mode tabs, without a document: the main window's topic
    // (resource 128), shown as a pop-up and kept as the last help id.
    m_frame->GetModeTabs()->SetFocus();
    test::Settle(std::chrono::milliseconds(200));
    m_helpCalls.clear();
    pressF1();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_helpCalls.empty(); }));
    EXPECT_EQ(m_helpCalls, (std::vector<HelpCall>{{helpFile, platform::HELP_CONTEXTPOPUP, 0x20000 + 128}}));
    EXPECT_EQ(theApp.GetLastHelpId(), 0x20000u + 128);

    // With the focus on the Property Tools bar, help is its shown page's (the View page),
    // as the bar's Help button gives it.
    m_frame->ShowControlBar(m_frame->FindBar(CMainFrame::ID_PROPERTY_BAR), true);
    PropertyBar* bar = m_frame->GetPropertyBar();
    ASSERT_NE(bar, nullptr);
    bar->GetActivePage()->SetFocus();
    test::Settle(std::chrono::milliseconds(200));
    m_helpCalls.clear();
    pressF1();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_helpCalls.empty(); }));
    EXPECT_EQ(m_helpCalls, (std::vector<HelpCall>{{helpFile, platform::HELP_CONTEXTPOPUP,
                                                   0x20000u + static_cast<std::uint32_t>(bar->GetActivePage()->GetTemplateId())}}));

    // Shift+F1 waits for a click: on the scene tool bar's Undo button (a stand-in id for
    // command 57643), help is the command's topic.
    CKVToolBar* tools = m_frame->GetSceneToolBar();
    ASSERT_NE(tools, nullptr);
    wxAuiToolBarItem* newTool = tools->FindTool(menuids::MenuIdOf(57643));
    ASSERT_NE(newTool, nullptr);
    const wxRect rect = newTool->GetSizerItem() ? newTool->GetSizerItem()->GetRect() : wxRect();
    ASSERT_FALSE(rect.IsEmpty());
    const wxPoint target = tools->ClientToScreen(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
    m_helpCalls.clear();
    pressF1(wxMOD_SHIFT);
    test::Settle(std::chrono::milliseconds(200));
    input.MouseMove(target);
    input.MouseClick();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_helpCalls.empty(); }));
    EXPECT_EQ(m_helpCalls, (std::vector<HelpCall>{{helpFile, platform::HELP_CONTEXTPOPUP, 0x10000u + 57643}}));
    // On a page of the bar the click gives the page's topic plus the id of the control
    // under it: Box (102) of the View page, which a camera enables.
    CSceneObject scene;
    CCameraObject camera;
    camera.AttachScene(&scene);
    m_frame->GetPropertyBar()->SetCamera(&camera);
    wxWindow* box = bar->GetActivePage()->FindWindow(ViewSettingsPage::kBoxId);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsEnabled());
    m_helpCalls.clear();
    pressF1(wxMOD_SHIFT);
    test::Settle(std::chrono::milliseconds(200));
    input.MouseMove(box->GetScreenRect().GetPosition() + wxPoint(6, box->GetSize().y / 2));
    input.MouseClick();
    ASSERT_TRUE(test::PumpUntil([&] { return !m_helpCalls.empty(); }));
    EXPECT_EQ(m_helpCalls, (std::vector<HelpCall>{{helpFile, platform::HELP_CONTEXTPOPUP,
                                                   0x20000u + ViewSettingsPage::kTemplateId + ViewSettingsPage::kBoxId}}));
    EXPECT_FALSE(bar->GetActivePage()->IsModified()) << "the click chose help, not Box";
    m_frame->GetPropertyBar()->DetachAll();
    // Esc ends the mode: the click after it shows no help.
    m_helpCalls.clear();
    pressF1(wxMOD_SHIFT);
    test::Settle(std::chrono::milliseconds(200));
    input.Char(WXK_ESCAPE);
    test::Settle(std::chrono::milliseconds(200));
    input.MouseClick();
    test::Settle(std::chrono::milliseconds(200));
    EXPECT_TRUE(m_helpCalls.empty()) << "Esc ended the mode without help";
}
