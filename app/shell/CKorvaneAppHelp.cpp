// The application object's Help menu: help topics, web links, the About box and Tip of
// the Day.
#include "shell/CKorvaneApp.h"
#include "program/CCommandLineInfo.h"

#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CAboutDlg.h"
#include "shell/CTipOfDayDialog.h"
#include "system/Profile.h"
#include "system/WinHelp.h"

#include <wx/event.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kProgramName = 128;
constexpr unsigned kNoBrowser = 148;

// The help topic that starts the tutorial, and the help window it opens in.
constexpr std::uint32_t kTutorialContext = 0x30000;
constexpr const char* kTutorialWindow = ">tutorial";

constexpr const char* kHomePageSection = "HOME PAGE";
constexpr const char* kTechnicalSupportSection = "TECH SUPPORT";
constexpr const char* kUrlValue = "URL";
// The longest address read from the web links file, in bytes.
constexpr std::size_t kMaxUrl = 255;

bool StartsWithNoCase(const std::string& text, std::string_view prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Only web addresses go to the browser: a link file naming a local program or file
// ("file:", a path) must not make the browser's launcher open it.
bool IsWebAddress(const std::string& url)
{
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

// Whether a browser can open the probe document: the document must be there, as the
// program that opens a document is found from the document itself.
bool BrowserFor(const std::string& probe)
{
    std::error_code error;
    return !probe.empty() && fs::is_regular_file(probe, error);
}

// Tells the user that the help could not show what was asked: the book cannot be opened,
// or it has no topic for the id.
void TellHelpNotShown(const std::string& helpFile, std::uint32_t data)
{
    const std::string book = helpFile.substr(0, helpFile.find('>'));
    const std::string text =
        platform::CanOpenHelpBook(book)
            ? "The help book has no topic for this item (help ID " + std::to_string(data) + ")."
            : "The help book " + book + " cannot be opened: it is missing or is not a help book. "
                                        "Build the program again to make it.";
    AppMessageBox(text, wxOK | wxICON_EXCLAMATION);
}

} // namespace

bool CKorvaneApp::WinHelp(std::uint32_t data, unsigned command)
{
    const auto show = [this](unsigned helpCommand, std::uint32_t helpData) {
        const bool shown = m_helpViewer ? m_helpViewer(GetHelpFilePath(), helpCommand, helpData)
                                        : platform::WinHelp(GetHelpFilePath(), helpCommand, helpData);
        if (!shown && helpCommand != platform::HELP_QUIT)
            TellHelpNotShown(GetHelpFilePath(), helpData);
        return shown;
    };
    switch (command) {
    case platform::HELP_CONTEXT:
    case platform::HELP_CONTEXTPOPUP:
        m_lastHelpId = data;
        return show(platform::HELP_CONTEXTPOPUP, data);
    case platform::HELP_CONTENTS:
        return show(platform::HELP_FINDER, 0);
    default:
        return show(command, data);
    }
}

void CKorvaneApp::BindHelpCommands(wxEvtHandler* window)
{
    const struct {
        int id;
        void (CKorvaneApp::*handler)();
    } commands[] = {
        {ID_HELP_CONTENTS, &CKorvaneApp::OnHelpContents}, {ID_HELP_TUTORIAL, &CKorvaneApp::OnHelpTutorial},
        {ID_TIP_OF_THE_DAY, &CKorvaneApp::OnTipOfTheDay}, {ID_APP_ABOUT, &CKorvaneApp::OnAppAbout},
        {ID_HOME_PAGE, &CKorvaneApp::OnHomePage},         {ID_TECHNICAL_SUPPORT, &CKorvaneApp::OnTechnicalSupport},
    };
    for (const auto& command : commands)
        window->Bind(wxEVT_MENU, [this, handler = command.handler](wxCommandEvent&) { (this->*handler)(); }, command.id);
    window->Bind(wxEVT_UPDATE_UI, &CKorvaneApp::OnUpdateHomePage, this, ID_HOME_PAGE);
    window->Bind(wxEVT_UPDATE_UI, &CKorvaneApp::OnUpdateTechnicalSupport, this, ID_TECHNICAL_SUPPORT);
}

void CKorvaneApp::OnHelpContents()
{
    WinHelp(0, platform::HELP_CONTENTS);
}

void CKorvaneApp::OnHelpTutorial()
{
    // The tutorial opens in the help's window of that name for this one call; the
    // tutorial topic is not a context id, so the last help id stays.
    const std::string helpFile = GetHelpFilePath();
    m_helpFilePath = helpFile + kTutorialWindow;
    const bool shown = m_helpViewer ? m_helpViewer(m_helpFilePath, platform::HELP_CONTEXT, kTutorialContext)
                                    : platform::WinHelp(m_helpFilePath, platform::HELP_CONTEXT, kTutorialContext);
    m_helpFilePath = helpFile;
    if (!shown)
        TellHelpNotShown(helpFile, kTutorialContext);
}

void CKorvaneApp::OnUpdateHelpId(wxUpdateUIEvent& event)
{
    event.SetText(m_lastHelpId ? wxString::Format("Help ID: %u", static_cast<unsigned>(m_lastHelpId)) : wxString());
}

const std::string& CKorvaneApp::GetHelpFilePath()
{
    if (m_helpFilePath.empty()) {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        if (!error)
            m_helpFilePath = fs::path(program).replace_extension(".htb").string();
    }
    return m_helpFilePath;
}

std::string CKorvaneApp::ReadWebLink(const std::string& section) const
{
    if (m_webLinksPath.empty())
        return std::string();
    const platform::Profile links(m_webLinksPath);
    std::string url = links.GetProfileString(section, kUrlValue);
    if (url.size() > kMaxUrl) {
        url.resize(kMaxUrl);
        // A character cut in two is left out whole.
        std::size_t start = url.size();
        while (start > 0 && (static_cast<unsigned char>(url[start - 1]) & 0xC0) == 0x80)
            --start;
        if (start > 0 && static_cast<unsigned char>(url[start - 1]) >= 0xC0) {
            const unsigned char lead = static_cast<unsigned char>(url[start - 1]);
            const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (url.size() - (start - 1) < length)
                url.resize(start - 1);
        }
    }
    return url;
}

void CKorvaneApp::OnUpdateHomePage(wxUpdateUIEvent& event)
{
    event.Enable(!ReadWebLink(kHomePageSection).empty());
}

void CKorvaneApp::OnUpdateTechnicalSupport(wxUpdateUIEvent& event)
{
    event.Enable(!ReadWebLink(kTechnicalSupportSection).empty());
}

void CKorvaneApp::OnHomePage()
{
    OpenWebLink(kHomePageSection);
}

void CKorvaneApp::OnTechnicalSupport()
{
    OpenWebLink(kTechnicalSupportSection);
}

void CKorvaneApp::OpenWebLink(const std::string& section)
{
    const std::string url = ReadWebLink(section);
    if (url.empty() || !IsWebAddress(url))
        return;

    // The browser is looked for through the readme document of the Documents folder
    // that the web links file lies in, in either spelling of its extension.
    const std::size_t slash = m_webLinksPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_webLinksPath.substr(0, slash);
    const bool found = !folder.empty() && (BrowserFor(folder + "/readme.htm") || BrowserFor(folder + "/readme.html"));
    const bool started = found && (m_browserLauncher ? m_browserLauncher(url)
                                                     : wxLaunchDefaultBrowser(wxString::FromUTF8(url)));
    if (!started)
        wxMessageBox(wxString::FromUTF8(LoadAppString(kNoBrowser)), wxString::FromUTF8(LoadAppString(kProgramName)),
                     wxOK, GetTopWindow());
}

void CKorvaneApp::OnAppAbout()
{
    CAboutDlg dialog(GetTopWindow());
    dialog.ShowModal();
}

void CKorvaneApp::OnTipOfTheDay()
{
    CTipOfDayDialog dialog(GetTopWindow());
    dialog.ShowModal();
}

void CKorvaneApp::ShowTipAtStartup()
{
    // With the tips turned off no dialog is made: making it reads the tips file and lays
    // out a window that would never show.
    if (!CCommandLineInfo(CommandLineArguments()).m_bShowSplash || !CTipOfDayDialog::IsShownAtStartup())
        return;
    CTipOfDayDialog dialog(GetTopWindow());
    dialog.ShowModal();
}
