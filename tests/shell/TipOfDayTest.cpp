// Tip of the Day: tips read in order from the tips file of the Documents folder, going
// round at its end, the position and the start-up choice kept in the profile, and a
// missing, empty or changed tips file.
#include "ShellWindows.h"
#include "resources/AppStrings.h"
#include "shell/CKorvaneApp.h"
#include "shell/CTipOfDayDialog.h"
#include "program/ProgramGlobals.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Comments, blank lines and indented lines are no tips; one tip ends in CR LF.
const char kTips[] = "; Tips for Korvane\n"
                     "First tip.\r\n"
                     "\n"
                     " an indented line\n"
                     "\tA tabbed line\n"
                     "Second tip.\n"
                     ";Third tip is a comment\n"
                     "Third tip.\n";

class TipOfDay : public shelltest::ShellWindows {
protected:
    void SetUp() override
    {
        shelltest::ShellWindows::SetUp();
        if (IsSkipped())
            return;
        m_oldDocuments = g_documentsFolder;
        g_documentsFolder = m_docs.Path().string();
    }
    void TearDown() override
    {
        g_documentsFolder = m_oldDocuments;
        shelltest::ShellWindows::TearDown();
    }
    void WriteTips(const std::string& text)
    {
        std::ofstream(m_docs / "Tips.txt", std::ios::binary) << text;
    }
    platform::Profile& Profile() { return platform::Profile::Current(); }
    static std::string Shown(CTipOfDayDialog& dialog)
    {
        return static_cast<wxStaticText*>(dialog.FindWindow(CTipOfDayDialog::tipTextId))->GetLabel().utf8_string();
    }

    test::TempDir m_docs;
    std::string m_oldDocuments;
};

} // namespace

TEST_F(TipOfDay, TipsComeInOrderWithoutCommentsOrIndentedLinesAndGoRound)
{
    WriteTips(kTips);
    EXPECT_EQ(CTipOfDayDialog::TipsFilePath(), (m_docs / "Tips.txt").string());
    CTipOfDayDialog dialog;
    EXPECT_EQ(dialog.m_strTip, "First tip.\n") << "kept with its line end; CR LF read as text";
    std::string tip;
    for (const char* expected : {"Second tip.\n", "Third tip.\n", "First tip.\n", "Second tip.\n"}) {
        dialog.GetNextTipString(tip);
        EXPECT_EQ(tip, expected);
    }
    // "Next Tip" shows the next tip.
    dialog.InitDialog();
    EXPECT_TRUE(dialog.FindWindow(CTipOfDayDialog::nextTipId)->IsEnabled());
    Press(&dialog, CTipOfDayDialog::nextTipId);
    EXPECT_EQ(Shown(dialog), "Third tip.\n");
}

TEST_F(TipOfDay, TheNextShowingStartsAfterTheLastTipShownUntilTheFileChanges)
{
    WriteTips(kTips);
    {
        CTipOfDayDialog dialog;
        dialog.InitDialog();
        Press(&dialog, CTipOfDayDialog::nextTipId);
        EXPECT_EQ(dialog.m_strTip, "Second tip.\n");
    } // closed without OK: the position is kept all the same
    EXPECT_EQ(Reread().GetProfileInt("Tip", "FilePos", -1), static_cast<int>(std::string(kTips).find(";Third")));
    {
        CTipOfDayDialog dialog;
        EXPECT_EQ(dialog.m_strTip, "Third tip.\n");
    }
    {
        CTipOfDayDialog dialog;
        EXPECT_EQ(dialog.m_strTip, "First tip.\n");
        dialog.GetNextTipString(dialog.m_strTip);
    }
    const std::string stamp = Reread().GetProfileString("Tip", "TimeStamp");
    EXPECT_FALSE(stamp.empty());
    EXPECT_NE(stamp.back(), '\n');

    // A tips file of another modification time starts again at its first tip.
    WriteTips("New first.\nNew second.\n");
    fs::last_write_time(m_docs / "Tips.txt", fs::last_write_time(m_docs / "Tips.txt") - std::chrono::hours(50));
    {
        CTipOfDayDialog dialog;
        EXPECT_EQ(dialog.m_strTip, "New first.\n");
    }
    EXPECT_NE(Reread().GetProfileString("Tip", "TimeStamp"), stamp);
}

TEST_F(TipOfDay, MissingEmptyAndUnreadableTipsFiles)
{
    {
        CTipOfDayDialog dialog;
        EXPECT_FALSE(dialog.HasTipsFile());
        dialog.InitDialog();
        EXPECT_EQ(Shown(dialog), "Tips file does not exist in the prescribed directory");
        EXPECT_FALSE(dialog.FindWindow(CTipOfDayDialog::nextTipId)->IsEnabled());
    }
    EXPECT_EQ(Reread().GetProfileInt("Tip", "FilePos", -1), -1) << "no position without a tips file";

    // Files without a single tip line end the reading with an empty tip.
    for (const char* text : {"", "; only a comment\n\n  \n", "\r\n\tx\r\n"}) {
        WriteTips(text);
        CTipOfDayDialog dialog;
        EXPECT_EQ(dialog.m_strTip, "") << text;
        std::string tip = "old";
        dialog.GetNextTipString(tip);
        EXPECT_EQ(tip, "") << text;
    }

    // A stored position that is no place in the file (a damaged profile) is the start
    // of the file, without a word: the tips file is fine.
    WriteTips(kTips);
    { CTipOfDayDialog first; } // stores the file's time stamp
    for (const char* position : {"-100", "-1", "2147483647", "99999", "abc", ""}) {
        Profile().WriteProfileString("Tip", "FilePos", position);
        shelltest::ModalCatcher catcher;
        {
            CTipOfDayDialog dialog;
            EXPECT_EQ(dialog.m_strTip, "First tip.\n") << position;
        }
        EXPECT_TRUE(catcher.caught.empty()) << position << ": " << catcher.caught[0].message;
        // The next showing goes on after the tip shown.
        EXPECT_EQ(Reread().GetProfileInt("Tip", "FilePos", -1), static_cast<int>(std::string(kTips).find("\r\n") + 2))
            << position;
    }
}

TEST_F(TipOfDay, CloseKeepsTheStartUpChoiceAndTheCloseBoxDoesNot)
{
    WriteTips(kTips);
    CTipOfDayDialog dialog;
    EXPECT_TRUE(dialog.m_bStartup) << "StartUp 0 (the default) shows tips at start-up";
    test::RunModal(dialog, [&] {
        auto* check = static_cast<wxCheckBox*>(dialog.FindWindow(CTipOfDayDialog::startupCheckId));
        EXPECT_TRUE(check->GetValue());
        check->SetValue(false);
        Press(&dialog, CTipOfDayDialog::nextTipId);
        EXPECT_FALSE(check->GetValue()) << "the next tip leaves the user's choice alone";
        test::CaptureWindow(dialog, "tip-of-the-day.png");
        Press(&dialog, wxID_OK);
    });
    EXPECT_EQ(Reread().GetProfileInt("Tip", "StartUp", -1), 1);

    CTipOfDayDialog second;
    EXPECT_FALSE(second.m_bStartup);
    test::RunModal(second, [&] {
        static_cast<wxCheckBox*>(second.FindWindow(CTipOfDayDialog::startupCheckId))->SetValue(true);
        second.Close();
    });
    EXPECT_EQ(Reread().GetProfileInt("Tip", "StartUp", -1), 1) << "the close box keeps the stored choice";
    CTipOfDayDialog third;
    const int answer = test::RunModal(third, [&] {
        static_cast<wxCheckBox*>(third.FindWindow(CTipOfDayDialog::startupCheckId))->SetValue(true);
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(&third);
        third.GetEventHandler()->ProcessEvent(escape);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(Reread().GetProfileInt("Tip", "StartUp", -1), 1) << "so does Esc";
}

TEST_F(TipOfDay, StartUpShowsTheDialogOnlyWhenTheUserWantsIt)
{
    WriteTips(kTips);
    shelltest::ModalCatcher catcher;
    theApp.ShowTipAtStartup();
    ASSERT_EQ(catcher.caught.size(), 1u);
    EXPECT_EQ(catcher.caught[0].title, "Tip of the Day");

    Profile().WriteProfileInt("Tip", "StartUp", 1);
    theApp.ShowTipAtStartup();
    EXPECT_EQ(catcher.caught.size(), 1u) << "turned off: no tip at start-up";
    theApp.OnTipOfTheDay();
    EXPECT_EQ(catcher.caught.size(), 2u) << "the Help menu shows it all the same";
    EXPECT_EQ(Reread().GetProfileInt("Tip", "FilePos", -1), static_cast<int>(std::string(kTips).find(";Third")))
        << "a start with the tips off reads no tip: the Help menu's dialog showed the second";
}
