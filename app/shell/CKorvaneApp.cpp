#include "shell/CKorvaneApp.h"

#include "font/FontList.h"
#include "frames/CMainFrame.h"
#include "library/StockMaterials.h"
#include "resources/AppStrings.h"
#include "shell/FatalError.h"
#include "shell/GLPalette.h"
#include "shell/ProgramGlobals.h"

#include <wx/display.h>
#include <wx/docview.h>
#include <wx/gdicmn.h>

#include <cfenv>
#include <new>

namespace {

// The main frame's resource id; its string is the window title.
constexpr unsigned kMainFrameResource = 128;
// The Documents folder and the web links file inside it.
constexpr unsigned kDocumentsFolderName = 5034;
constexpr unsigned kWebLinksFileName = 5025;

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

bool CKorvaneApp::InitApplication()
{
    // The window kinds need no registration on X (their names are fixed).
    fedisableexcept(FE_ALL_EXCEPT);
    return true;
}

bool CKorvaneApp::InitInstance()
{
    SetupGLPalette();
    InitializeFolders();
    if (!g_documentsFolder.empty())
        m_webLinksPath = g_libraryRoot + "/" + LoadAppString(kDocumentsFolderName) + "/" + LoadAppString(kWebLinksFileName);
    ReadVersion();
    InstallPrivateFonts();

    InitializeColors();
    LoadColors();
    GetFontDataList();
    LoadMaterials();
    LoadAnimationSets();
    // The stock-material and preview jobs of the command line run instead of the
    // program's windows.
    if (RunStockMaterialSwitches(CommandLineText())) {
        RemovePrivateFonts();
        return false;
    }

    // The document manager runs File New, Open, Close, Save and the recent files for the
    // two document templates.
    CreateDocumentTemplates();
    // The main window fills the screen (shown maximised).
    const wxRect screen = wxDisplay().GetClientArea();
    auto* frame = new CMainFrame;
    if (!frame->Create(m_docManager, wxString::FromUTF8(LoadAppString(kMainFrameResource)), screen.GetPosition(),
                       screen.GetSize())) {
        frame->Destroy();
        return false;
    }
    SetTopWindow(frame);
    g_displayBitsPerPixel = wxDisplayDepth();
    frame->Maximize();
    frame->Show();
    return true;
}

int CKorvaneApp::ExitInstance()
{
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

std::string CKorvaneApp::CommandLineText() const
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i].utf8_string();
    }
    return text;
}

CFontDataList* CKorvaneApp::GetFontDataList()
{
    if (!m_fontDataList)
        CreateFontList(g_showFontLoadingText, g_startupStatusWnd);
    m_fontDataList = ::GetFontDataList();
    return m_fontDataList;
}
