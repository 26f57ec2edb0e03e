// The Help menu of the main window: each item, chosen as the menu sends it, reaches the
// application's handler (help topics, the tutorial, Tip of the Day, the About box, the
// two web links), the web links are enabled by the links file, and the menu answers the
// keyboard through the X server.
#include "MainFrameFixture.h"

#include "shell/CAboutDlg.h"
#include "shell/CKorvaneApp.h"
#include "shell/CTipOfDayDialog.h"
#include "support/AppHelpHooks.h"
#include "system/WinHelp.h"
#include "support/ScreenCapture.h"
#include "support/TestPaths.h"

#include <wx/menu.h>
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

TEST_F(HelpMenuTest, TheAboutBoxOpensFromTheMenuByKeyboardWithRealInput)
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
