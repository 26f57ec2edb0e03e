// The Help menu: help calls and the help-id indicator, the web links read from the web
// links file and handed to the browser, and the About box.
#include "ShellWindows.h"
#include "shell/CAboutDlg.h"
#include "support/AppHelpHooks.h"
#include "shell/CKorvaneApp.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "program/ProgramGlobals.h"
#include "drawnpictures/ProgramPictures.h"
#include "system/WinHelp.h"

#include <wx/animate.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <unistd.h>

#include <fstream>
#include <regex>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using test::HelpCall;

// Gives each test a fresh set of help hooks; the references below alias the hooks' own fields, so
// clearing m_opened or setting m_browserStarts acts on the hooks directly.
class HelpAndAbout : public shelltest::ShellWindows {
protected:
    void SetUp() override
    {
        shelltest::ShellWindows::SetUp();
    }
    // Runs the update handler on an event of its own and reads back the text the handler set, so
    // the test needs no status bar. Text that was never set reads as "".
    static std::string Indicator()
    {
        wxUpdateUIEvent event(CKorvaneApp::ID_INDICATOR_HELP_ID);
        theApp.OnUpdateHelpId(event);
        return event.GetText().utf8_string();
    }
    // The event starts out enabled, so the result turns false when the handler calls
    // Enable(false). A handler that leaves the event alone counts as enabled.
    static bool Enabled(void (CKorvaneApp::*handler)(wxUpdateUIEvent&))
    {
        wxUpdateUIEvent event;
        event.Enable(true);
        (theApp.*handler)(event);
        return event.GetSetEnabled() && event.GetEnabled();
    }
    void WriteLinks(const std::string& text) { m_hooks.WriteLinks(text); }
    void WriteReadme(const char* name) { m_hooks.WriteReadme(name); }

    test::AppHelpHooks m_hooks;
    // Members are initialised in the order of their declaration, so these references have to stay
    // below m_hooks.
    const test::TempDir& m_docs = m_hooks.docs;
    std::vector<HelpCall>& m_helpCalls = m_hooks.calls;
    std::vector<std::string>& m_opened = m_hooks.opened;
    bool& m_browserStarts = m_hooks.browserStarts;
};

} // namespace

TEST_F(HelpAndAbout, HelpCallsShowPopUpsRememberTheIdAndOpenTheTutorialWindow)
{
    // Read before the first help call, so that the later comparison shows whether the tutorial
    // call left the path changed.
    const std::string book = theApp.GetHelpFilePath();
    EXPECT_EQ(fs::path(book).extension(), ".htb");
    EXPECT_EQ(Indicator(), "") << "no help id yet";

    EXPECT_TRUE(theApp.WinHelp(1234, platform::HELP_CONTEXT));
    EXPECT_EQ(Indicator(), "Help ID: 1234");
    EXPECT_TRUE(theApp.WinHelp(77, platform::HELP_CONTEXTPOPUP));
    EXPECT_EQ(Indicator(), "Help ID: 77");
    // Of these three calls none may touch the remembered id: the quit call passes 5 and the
    // tutorial 0x30000, yet the indicator must still say 77.
    theApp.OnHelpContents();
    theApp.WinHelp(5, platform::HELP_QUIT);
    theApp.OnHelpTutorial();
    EXPECT_EQ(theApp.GetHelpFilePath(), book) << "the tutorial window's name is dropped again";
    EXPECT_EQ(Indicator(), "Help ID: 77");

    // The calls as the hooks recorded them, in order. The first was asked for as HELP_CONTEXT but
    // must arrive as HELP_CONTEXTPOPUP, while the tutorial stays HELP_CONTEXT and has its window
    // name appended to the book's path.
    const std::vector<HelpCall> expected = {
        {book, platform::HELP_CONTEXTPOPUP, 1234},
        {book, platform::HELP_CONTEXTPOPUP, 77},
        {book, platform::HELP_FINDER, 0},
        {book, platform::HELP_QUIT, 5},
        {book + ">tutorial", platform::HELP_CONTEXT, 0x30000},
    };
    EXPECT_EQ(m_helpCalls, expected);

    // Without a help book the real help reports failure and shows nothing.
    EXPECT_FALSE(platform::WinHelp((m_docs / "none.htb").string(), platform::HELP_CONTEXT, 1));
}

TEST_F(HelpAndAbout, WebLinksOpenOnlyTheirWebAddressInTheBrowser)
{
    // The part before the letters is 20 bytes long, so the whole is 320 bytes and the cut at 255
    // keeps 235 of the 300 letters.
    const std::string longUrl = "https://example.org/" + std::string(300, 'a');
    // The address holds a second "=" and the characters &, $ and ;, which a shell would act on. It
    // has to come through reading and opening unchanged.
    WriteLinks("[HOME PAGE]\nURL=https://example.org/korvane?a=1&b=$HOME;x\n"
               "[TECH SUPPORT]\nOther=1\n");
    WriteReadme("readme.html"); // the second spelling only
    shelltest::ModalCatcher catcher;

    EXPECT_TRUE(Enabled(&CKorvaneApp::OnUpdateHomePage));
    EXPECT_FALSE(Enabled(&CKorvaneApp::OnUpdateTechnicalSupport)) << "a section without URL";
    theApp.OnHomePage();
    theApp.OnTechnicalSupport();
    EXPECT_EQ(m_opened, std::vector<std::string>{"https://example.org/korvane?a=1&b=$HOME;x"})
        << "the address as it stands, once, and nothing for the section without one";
    EXPECT_TRUE(catcher.caught.empty());

    // The address is cut after 255 bytes; only web addresses are opened.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {longUrl, longUrl.substr(0, 255), true},
        {"HTTP://EXAMPLE.ORG/", "HTTP://EXAMPLE.ORG/", true},
        {"file:///etc/passwd", "", false},
        {"xterm -e rm -rf ~", "", false},
        {"javascript:alert(1)", "", false},
    };
    for (const auto& [url, opened, enabled] : cases) {
        // The list grows with each opened address, so it is emptied to let the row be compared on
        // its own.
        m_opened.clear();
        WriteLinks("[TECH SUPPORT]\nURL=" + url + "\n");
        EXPECT_EQ(theApp.ReadWebLink("TECH SUPPORT"), url.substr(0, 255));
        EXPECT_TRUE(Enabled(&CKorvaneApp::OnUpdateTechnicalSupport)) << url;
        theApp.OnTechnicalSupport();
        EXPECT_EQ(m_opened, opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{opened}) << url;
    }
    // Declining an address that is not a web address is silent; no message box may have come up
    // for those rows.
    EXPECT_TRUE(catcher.caught.empty());

    // A character cut in two by the limit is left out whole.
    WriteLinks("[HOME PAGE]\nURL=https://example.org/" + std::string(234, 'b') + "\xc3\xa9" + "tail\n");
    // 20 bytes of address and 234 letters make 254. The two-byte character would fill bytes 255
    // and 256, so a plain cut at 255 would leave half of it behind.
    EXPECT_EQ(theApp.ReadWebLink("HOME PAGE").size(), 254u);
}

TEST_F(HelpAndAbout, WithoutABrowserTheUserIsToldAndNothingOpens)
{
    WriteLinks("[HOME PAGE]\nURL=http://example.org/\n");
    shelltest::ModalCatcher catcher;
    theApp.OnHomePage(); // no readme document to find the browser through
    EXPECT_TRUE(m_opened.empty());

    WriteReadme("readme.htm");
    m_browserStarts = false; // a browser that does not start
    theApp.OnHomePage();
    // The address was handed over before the start failed, so it is recorded once even though the
    // user also gets the message.
    EXPECT_EQ(m_opened.size(), 1u);

    const std::string message = "Korvane has attempted to locate your current internet browser and has failed.  "
                                "Please verify you have a internet browser installed.";
    // One message for the missing readme and one for the browser that did not start. ASSERT stops
    // the test here if there are fewer, since both are indexed next.
    ASSERT_EQ(catcher.caught.size(), 2u);
    EXPECT_EQ(catcher.caught[0].message, message);
    EXPECT_EQ(catcher.caught[1].message, message);

    // No web links file at all: the links are off and do nothing.
    theApp.SetWebLinksPath("");
    EXPECT_FALSE(Enabled(&CKorvaneApp::OnUpdateHomePage));
    theApp.OnHomePage();
    // Still two: without a links file the command returns without a message, unlike the case of a
    // missing browser.
    EXPECT_EQ(catcher.caught.size(), 2u);
}

TEST_F(HelpAndAbout, AboutBoxShowsVersionMemoryDiskAndStillLogos)
{
    theApp.ReadVersion();
    CAboutDlg dialog;
    EXPECT_EQ(dialog.GetTitle(), "About Korvane");
    const auto text = [&](int id) { return dialog.FindWindow(id)->GetLabel().utf8_string(); };
    // The checks run while the dialog is up, and pressing OK as the last step ends the modal loop.
    test::RunModal(dialog, [&] {
        EXPECT_EQ(text(CAboutDlg::versionId), "Version 2.00");
        EXPECT_EQ(text(CAboutDlg::buildId), "Build : 136");
        EXPECT_EQ(text(CAboutDlg::systemHeadingId), "System Information:");
        EXPECT_NEAR(dialog.FindWindow(CAboutDlg::versionId)->GetFont().GetPixelSize().y, 24, 1);
        EXPECT_EQ(dialog.FindWindow(CAboutDlg::versionId)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(dialog.FindWindow(CAboutDlg::buildId)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

        // Multiplied before dividing: 2097152 pages of 4096 bytes give 8388608 KB. The cast makes
        // the product unsigned.
        const unsigned long memory =
            static_cast<unsigned long>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE) / 1024;
        EXPECT_EQ(text(CAboutDlg::memoryId), std::to_string(memory) + " KB");
        // Free space changes between runs, so the form of the text is checked and not its number.
        EXPECT_TRUE(std::regex_match(text(CAboutDlg::diskSpaceId), std::regex("[0-9]+ KB Free on /.*")))
            << text(CAboutDlg::diskSpaceId);

        // No logo animations lie beside the program: the still pictures show.
        for (auto [picture, animation] : {std::pair{CAboutDlg::productPictureId, CAboutDlg::productAnimationId},
                                          std::pair{CAboutDlg::makerPictureId, CAboutDlg::makerAnimationId}}) {
            EXPECT_TRUE(dialog.FindWindow(picture)->IsShown());
            EXPECT_FALSE(dialog.FindWindow(animation)->IsShown());
            EXPECT_EQ(static_cast<wxStaticBitmap*>(dialog.FindWindow(picture))->GetBitmap().GetSize(),
                      LoadProgramPicture(IDB_PRODUCT_LOGO).GetSize());
        }
        test::CaptureWindow(dialog, "about-box.png");
        Press(&dialog, wxID_OK);
    });
}

TEST_F(HelpAndAbout, StillPicturesTakeTheSystemColoursForTheirGreys)
{
    const wxImage grey = LoadProgramPicture(IDB_PRODUCT_LOGO);
    const wxImage shown = LoadSysColorBitmap(IDB_PRODUCT_LOGO).ConvertToImage();
    ASSERT_EQ(shown.GetSize(), grey.GetSize());
    // Each grey level of the stored picture with the system colour that must replace it.
    const std::pair<int, wxSystemColour> greys[] = {
        {0, wxSYS_COLOUR_BTNTEXT}, {128, wxSYS_COLOUR_BTNSHADOW},
        {192, wxSYS_COLOUR_BTNFACE}, {255, wxSYS_COLOUR_BTNHIGHLIGHT}};
    int checked[4] = {};
    for (int y = 0; y < grey.GetHeight(); ++y)
        for (int x = 0; x < grey.GetWidth(); ++x)
            for (int i = 0; i < 4; ++i) {
                const int level = greys[i].first;
                // Pixels whose three channels do not all equal the level are passed over, so this
                // test says nothing about the picture's other colours.
                if (grey.GetRed(x, y) != level || grey.GetGreen(x, y) != level || grey.GetBlue(x, y) != level)
                    continue;
                const wxColour colour = wxSystemSettings::GetColour(greys[i].second);
                // Both colours are rebuilt from red, green and blue, which keeps any alpha of the
                // system colour out of the comparison.
                EXPECT_EQ(wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)),
                          wxColour(colour.Red(), colour.Green(), colour.Blue()));
                ++checked[i];
            }
    // Without this the test would pass on a picture holding none of the greys, as nothing would
    // have been compared.
    for (int count : checked)
        EXPECT_GT(count, 0) << "every grey appears in the logo";
    EXPECT_FALSE(LoadSysColorBitmap(4242).IsOk()) << "no picture of that id";
}
