#include "shell/CKorvaneApp.h"

#include "font/FontList.h"
#include "document/CKorvaneDoc.h"
#include "frames/CMainFrame.h"
#include "library/StockMaterials.h"
#include "shell/DirectPrint.h"
#include "shell/ProfileDamage.h"
#include "resources/AppStrings.h"
#include "dialogs/AppMessageBox.h"
#include "program/CCommandLineInfo.h"
#include "program/CSplashWindow.h"
#include "program/FatalError.h"
#include "program/GLPalette.h"
#include "drawnpictures/ProgramIcon.h"
#include "program/ProgramGlobals.h"
#include "program/StartupStatusProgress.h"
#include "system/Profile.h"
#include "system/WindowManager.h"

#include <wx/display.h>
#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cfenv>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>

namespace {

// The main frame's resource id; its string is the window title.
constexpr unsigned kMainFrameResource = 128;
// What a start to serve embedded objects or automation is told, and its exit status.
const char* const kNoEmbeddingText =
    "Korvane cannot serve embedded objects or automation on this system.\n\nStart Korvane on its own to open "
    "or make documents.";
constexpr int kEmbeddingExitCode = 2;

// What a start is told when the library folders cannot be made.
const char* const kNoLibraryFoldersText =
    "Korvane cannot create its library folders in %s.\n\nThe libraries will be empty, and nothing can be "
    "added to them until the folder can be written.";

std::string FormatMessage(const char* format, const std::string& value)
{
    const std::string text(format);
    const std::size_t at = text.find("%s");
    return at == std::string::npos ? text : text.substr(0, at) + value + text.substr(at + 2);
}

// The Documents folder and the web links file inside it.
constexpr unsigned kDocumentsFolderName = 5034;
constexpr unsigned kWebLinksFileName = 5025;

// Runs `offer` once the main window is up: at its first activation, which a window manager
// gives a window it has mapped and placed, or after a second where none activates windows.
// A dialog shown over the main window before the window manager has put that window up is
// stacked below it when the window manager then raises the window it mapped, and a modal
// dialog hidden behind the window it blocks leaves the program looking hung.
void OfferOnceTheWindowIsUp(wxFrame* frame, std::function<void()> offer)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(offer));
    auto run = [pending] {
        if (!*pending)
            return;
        std::function<void()> now = std::move(*pending);
        *pending = nullptr;
        wxTheApp->CallAfter(now);
    };
    // The frame's handler holds the timer, so the timer goes with the frame.
    auto timer = std::make_shared<wxTimer>();
    timer->Bind(wxEVT_TIMER, [run](wxTimerEvent&) { run(); });
    frame->Bind(wxEVT_ACTIVATE, [run, timer](wxActivateEvent& event) {
        event.Skip();
        if (event.GetActive()) {
            timer->Stop();
            run();
        }
    });
    timer->StartOnce(1000);
}

} // namespace

CKorvaneApp& theApp = *new CKorvaneApp;

CKorvaneApp::CKorvaneApp()
{
    // wx makes every application object the current one as it is built; this one becomes
    // current only when the entry point hands it to wx, so that code running before (and
    // the test suites, which bring their own) never take an unstarted wx for a running one.
    if (wxApp::GetInstance() == this)
        wxApp::SetInstance(nullptr);
    g_hasGLPalette = false;
    g_materialCategories = nullptr;
    std::set_new_handler(OutOfMemoryHandler);
}

bool CKorvaneApp::OnInit()
{
    if (!InitApplication())
        return false;
    if (InitInstance())
        return true;
    // Start-up ended early (a command-line job ran): the run still ends through the
    // main loop, so that shut-down (OnExit) saves the settings and frees the libraries
    // and the program ends normally.
    CallAfter([this] { ExitMainLoop(); });
    return true;
}

int CKorvaneApp::OnExit()
{
    return ExitInstance();
}

int CKorvaneApp::OnRun()
{
    const int code = wxApp::OnRun();
    return m_exitCode != 0 ? m_exitCode : code;
}

bool CKorvaneApp::InitApplication()
{
    // The window kinds need no registration on X (their names are fixed).
    fedisableexcept(FE_ALL_EXCEPT);
    // The toolkit's debug messages report its own bookkeeping (a focus change it did not
    // expect, say) and mean nothing to a user: none reaches the terminal.
    wxLog::SetLogLevel(wxLOG_Info);
    return true;
}

bool CKorvaneApp::InitInstance()
{
    // The shell command and file of the command line, and the program's own switches,
    // each a whole argument: a path that holds "/g" is a path.
    const CCommandLineInfo commandLine(CommandLineArguments());
    const bool showsWindows =
        !commandLine.m_bRunEmbedded && !commandLine.m_bRunAutomated && !IsStockMaterialRun(commandLine);
    // Setting OpenGL up on the display (loading the renderer, describing the display's
    // configurations) takes tens of milliseconds: a worker does it while the folders,
    // the libraries and the splash are made, and the first OpenGL window takes its answer.
    if (showsWindows)
        m_pixelFormats.AskAhead();
    InitializeFolders();
    // Without its folders the program still runs, with empty libraries; the user is told
    // why nothing is kept.
    std::error_code error;
    if (!g_libraryRoot.empty() && !std::filesystem::is_directory(g_materialsFolder, error))
        AppMessageBox(FormatMessage(kNoLibraryFoldersText, g_libraryRoot), wxOK | wxICON_EXCLAMATION);
    StartReadingMaterials();
    if (!g_documentsFolder.empty())
        m_webLinksPath = g_libraryRoot + "/" + LoadAppString(kDocumentsFolderName) + "/" + LoadAppString(kWebLinksFileName);
    ReadVersion();
    InstallPrivateFonts();

    if (commandLine.m_bRunEmbedded || commandLine.m_bRunAutomated) {
        // No other program can embed this one's pictures or drive it here.
        AppMessageBox(kNoEmbeddingText, wxOK | wxICON_ERROR);
        RemovePrivateFonts();
        m_exitCode = kEmbeddingExitCode;
        return false;
    }
    if (showsWindows) {
        if (commandLine.HasSwitch("q"))
            g_showFontLoadingText = 0;
        CSplashWindow::EnableSplashScreen(commandLine.m_bShowSplash);
        CSplashWindow::ShowSplashScreen(nullptr);
    }

    InitializeColors();
    LoadColors();
    GetFontDataList();
    LoadMaterials();
    LoadAnimationSets();
    // The stock-material and preview jobs of the command line run instead of the
    // program's windows.
    if (RunStockMaterialSwitches(commandLine)) {
        RemovePrivateFonts();
        return false;
    }
    StartSwatchPicturesAhead();

    // The document manager runs File New, Open, Close, Save and the recent files for the
    // two document templates.
    CreateDocumentTemplates();
    LoadRecentFiles();
    CSplashWindow::SetStatusText("Registering OLE Components...");
    CSplashWindow::SetStatusText("Creating Main Window...");
    // The palette of the OpenGL windows is set up before the first of them, once the
    // worker has set OpenGL up on the display.
    m_pixelFormats.AwaitSetUp();
    SetupGLPalette();
    // The main window fills the screen (shown maximised).
    const wxRect screen = wxDisplay().GetClientArea();
    auto* frame = new CMainFrame;
    if (!frame->Create(m_docManager, wxString::FromUTF8(LoadAppString(kMainFrameResource)), screen.GetPosition(),
                       screen.GetSize())) {
        frame->Destroy();
        CSplashWindow::HideSplashScreen();
        return false;
    }
    SetTopWindow(frame);
    SetProgramIcon(frame);
    g_displayBitsPerPixel = wxDisplayDepth();

    // No empty document is made at start: a start without a file offers the tip instead.
    const bool offerTip = commandLine.m_nShellCommand == CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(commandLine)) {
        CSplashWindow::HideSplashScreen();
        return false;
    }
    CSplashWindow::HideSplashScreen();
    // A window manager maximises the window and restores it to a size of its own; a bare
    // X server shows it at the size it was made with, the whole screen.
    if (platform::WindowManagerRuns())
        frame->SetRestoredSize(screen);
    frame->Maximize();
    frame->Show();
    frame->Update();
    // Settings the profile could not read are told once, over the window, before the tip.
    const std::string damage = ProfileDamageText(platform::Profile::Current());
    if (offerTip || !damage.empty())
        OfferOnceTheWindowIsUp(frame, [this, damage, frame, offerTip] {
            if (!damage.empty())
                AppMessageBox(damage, wxOK | wxICON_EXCLAMATION, frame);
            if (offerTip)
                ShowTipAtStartup();
        });
    return true;
}

bool CKorvaneApp::ProcessShellCommand(const CCommandLineInfo& commandLine)
{
    switch (commandLine.m_nShellCommand) {
    case CCommandLineInfo::FileOpen:
        // Every file named opens, each in its tab; one that cannot be opened has told the
        // user so, naming it, and the program goes on without it.
        for (const std::string& file : commandLine.m_fileNames)
            m_docManager->CreateDocument(wxString::FromUTF8(file), wxDOC_SILENT);
        return true;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing from the command line opens each file named, prints its picture
        // without a dialog (to the named queue, else the default one) and ends the program.
        for (const std::string& file : commandLine.m_fileNames)
            if (wxDocument* doc = m_docManager->CreateDocument(wxString::FromUTF8(file), wxDOC_SILENT))
                printing::PrintDocumentDirect(dynamic_cast<CKorvaneDoc*>(doc),
                                              commandLine.m_nShellCommand == CCommandLineInfo::FilePrintTo
                                                  ? commandLine.m_strPrinterName
                                                  : std::string());
        return false;
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
        // Each start is its own process: a DDE start has nothing to wait for.
        return true;
    }
    return true;
}

int CKorvaneApp::ExitInstance()
{
    SaveRecentFiles();
    DeleteDocumentTemplates();
    RemovePrivateFonts();
    SaveFolderSettings();
    SaveColors();
    FreeColors();
    FreeMaterials();
    FreeSceneTemplates();
    FreePaths();
    FreeAnimationSets();
    return wxApp::OnExit();
}

std::vector<std::string> CKorvaneApp::CommandLineArguments() const
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(argv[i].utf8_string());
    return arguments;
}

CFontDataList* CKorvaneApp::GetFontDataList()
{
    if (!m_fontDataList) {
        StartupStatusProgress status(g_startupStatusWnd);
        CreateFontList(g_showFontLoadingText, &status);
    }
    m_fontDataList = ::GetFontDataList();
    return m_fontDataList;
}
