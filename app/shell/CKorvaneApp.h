#pragma once
// The program's application object: it starts and ends the program, finds the program's
// folders and version, installs the program's own fonts and holds the engine's font
// list. Exactly one exists, theApp; the entry point hands it to wx.
#include "program/ApplicationServices.h"
#include "controls/ControlContexts.h"
#include "controls/WindowPixelFormatCache.h"
#include "library/SwatchPicturesAhead.h"

#include <wx/app.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

class CCommandLineInfo;
class CFontDataList;
class CMaterialList;
struct MaterialFilesRead;
class wxDocManager;
class wxDocTemplate;
class wxEvtHandler;
class wxUpdateUIEvent;

class CKorvaneApp : public wxApp, public ApplicationServices {
public:
    // Commands and indicators of the Help menu and the status bar.
    enum : int {
        ID_TIP_OF_THE_DAY = 118,
        ID_HELP_CONTENTS = 32804,
        ID_HELP_TUTORIAL = 32908,
        ID_HOME_PAGE = 33121,
        ID_TECHNICAL_SUPPORT = 33131,
        ID_APP_ABOUT = 57664,
        ID_INDICATOR_HELP_ID = 59162,
    };

    // Clears the palette flag and the material library, and makes a failing memory
    // allocation end the program through OutOfMemoryHandler.
    CKorvaneApp();
    CKorvaneApp(const CKorvaneApp&) = delete;
    CKorvaneApp& operator=(const CKorvaneApp&) = delete;

    // wx's start and end of the program: InitApplication, then InitInstance; ExitInstance.
    bool OnInit() override;
    int OnExit() override;
    // The main loop; the program's exit status (non-zero after a start that could not
    // serve).
    int OnRun() override;

    // Masks every floating-point exception, so that a bad value in the geometry
    // becomes an infinity or a NaN, not a signal. Always true.
    bool InitApplication();
    bool InitInstance();
    int ExitInstance();

    // The arguments after the program's name.
    std::vector<std::string> CommandLineArguments() const;
    // Carries out the command line's shell command once the main window exists: opens
    // the named file (a file that cannot be opened leaves the program running without
    // it). False when the program is to end (a print start).
    bool ProcessShellCommand(const CCommandLineInfo& commandLine);

    // The engine's font list, built on the first call only.
    CFontDataList* GetFontDataList() override;
    // The pixel formats of the display the program's OpenGL windows are made on, asked
    // once a display connection; each window holds those it was made with.
    std::shared_ptr<const platform::WindowPixelFormats> GetWindowPixelFormats() override { return m_pixelFormats.Get(); }
    ControlContexts& GetControlContexts() override { return m_controlContexts; }
    std::vector<SwatchPictureAhead> TakeSwatchPicturesAhead() override
    {
        // Pictures not made yet are not waited for: the swatches fit their previews then.
        return m_swatchPictures.Take(std::chrono::milliseconds(0));
    }

    // The document manager with the program's two document templates, documents (.kvn)
    // first, then document templates (.kvt). File New and File Open go through it.
    void CreateDocumentTemplates();
    wxDocManager* GetDocManager() const { return m_docManager; }
    // Closes every document and deletes the manager with its templates.
    void DeleteDocumentTemplates();
    // The recent files of the document manager, kept in the profile's "Recent File List"
    // as "File1" (the latest) to "File8".
    void LoadRecentFiles();
    void SaveRecentFiles();

    // Reads the last-used folders from the profile, finds the program folder and the
    // library root, sets the library folders and creates them where they are missing.
    void InitializeFolders();
    // Writes the last-used folders to the profile.
    void SaveFolderSettings();
    // Takes the program's version text and derives the display version and build.
    void ReadVersion();

    // Adds a font file of the Fonts folder (a path relative to it) to the fonts this
    // process can use; true when it was added.
    bool AddPrivateFont(const std::string& fileName);
    // Removes a font file added with AddPrivateFont, when the file exists.
    void RemovePrivateFont(const std::string& fileName);
    // Adds every ".ttf" file (any case) of the Fonts folder and its sub-folders and keeps
    // the list of those that were added. Always 1.
    int InstallPrivateFonts();
    // Removes every font of the list; the list stays. Always 1.
    int RemovePrivateFonts();

    // Appends, as paths relative to `folder`, every file below folder/prefix (sub-folders
    // included) whose extension, without regard to case, is `extension`; "*" takes every
    // file. `prefix` is empty or ends with '/'. The number of files appended.
    int ListFiles(const std::string& folder, const std::string& prefix, const std::string& extension,
                  std::vector<std::string>& list);

    // Runs NewFileWizard for a new document.
    int RunNewFileWizard(wxWindow* parent, CKorvaneDoc* document) override;

    // The library store: the libraries of materials, animation sets, paths and templates
    // in the library folders. Lists stay in name order and refuse a name they hold.
    // Appends the names of the sub-folders of folder/prefix (prefix empty or ending with
    // '/'); with `recurse`, each folder's own sub-folders (as prefix/name) come before
    // it. The number of names appended.
    int ListSubfolders(const std::string& folder, const std::string& prefix, std::vector<std::string>& list,
                       int recurse);
    // Starts reading the files of the Materials folder's sub-folders on a worker thread,
    // so that start-up goes on meanwhile; LoadMaterials takes what was read.
    void StartReadingMaterials();
    // One category per sub-folder of the Materials folder with its materials, and the
    // category "Compatibility" with at least "KV Default Material"; then the material
    // previews are prepared. 1 when done; 0 when the library was already loaded.
    int LoadMaterials();
    // Starts making the swatch pictures of the first material category, which the
    // material gallery shows first, on workers.
    void StartSwatchPicturesAhead();
    // Loads the material files of one empty category; the category, or nullptr.
    CMaterialList* LoadMaterialCategory(const std::string& name);
    // Frees the material previews and deletes every category with its materials; 0 when
    // there is no library.
    int FreeMaterials();
    // One category per sub-folder of the Animations folder with its animation sets; 0
    // when the library already holds categories.
    int LoadAnimationSets();
    int FreeAnimationSets();
    // The paths of the Paths folder; 0 when the library already holds paths.
    int LoadPaths() override;
    int FreePaths();
    // Adds every template file of the Templates folder that has a preview and a
    // template name to the template list. Always 1.
    int LoadSceneTemplates() override;
    int FreeSceneTemplates();
    // A document saved as a template file into the Templates folder joins the listed
    // templates at once (replacing the entry of that file); 1 when it was listed.
    int SceneTemplateSaved(const std::string& path) override;
    // Saves the materials that came with a document of the older program version (the
    // temporary ones) as files of the Compatibility category. The number of materials
    // of the list; 0 for an empty list, or after a save failed (reported with a message).
    int AddDocumentMaterialsToLibrary(CMaterialList* materials) override;
    // Takes the temporary materials of the list out of the library and deletes them; 1
    // when the list held materials.
    int RemoveDocumentMaterialsFromLibrary(CMaterialList* materials) override;
    // The open documents' names, in the order they were opened.
    std::vector<std::string> DocumentsUsingMaterial(const CMaterial* material) override;

    // The colours: the built-in colour groups and palettes, the user's palettes and
    // colours, the custom colours and the current choices, kept in the profile.
    int InitializeColors();
    int CreateBuiltInColorGroups();
    int CreateBuiltInPalettes();
    int LoadColors();
    int SaveColors();
    int FreeColors();

    // Binds the Help menu's commands (and the web links' updates) on the window whose
    // menus show them, so that choosing an item runs this object's handler.
    void BindHelpCommands(wxEvtHandler* window) override;
    // Help: context ids show their topic as a pop-up and are remembered as the last help
    // id; the contents open the help window with its contents and index; every other
    // command goes to the help book as it is. True when the help could be shown.
    bool WinHelp(std::uint32_t data, unsigned command) override;
    // Help Contents and Start Tutorial (the tutorial topic in the help's tutorial window).
    void OnHelpContents();
    void OnHelpTutorial();
    // The status bar's help-id indicator: "Help ID: " and the last help id, or nothing
    // while there is none.
    void OnUpdateHelpId(wxUpdateUIEvent& event);
    // The help book: the program file's name with the extension ".htb".
    const std::string& GetHelpFilePath() override;

    // The web links, each enabled when the web links file gives it an address.
    void OnUpdateHomePage(wxUpdateUIEvent& event);
    void OnUpdateTechnicalSupport(wxUpdateUIEvent& event);
    void OnHomePage();
    void OnTechnicalSupport();
    // Opens the address of a section of the web links file in the user's web browser.
    // Only http and https addresses are opened, and the address goes to the browser as
    // one argument, never through a shell. Without a browser the user is told so.
    void OpenWebLink(const std::string& section);
    // The "URL" of a section of the web links file (at most 255 bytes); empty when the
    // file, the section or the value is missing.
    std::string ReadWebLink(const std::string& section) const;
    // What opens a web address; wx's default browser unless replaced (tests replace it,
    // so that no browser starts). Returns whether the browser was started.
    using BrowserLauncher = std::function<bool(const std::string& url)>;
    void SetBrowserLauncher(BrowserLauncher launcher) { m_browserLauncher = std::move(launcher); }
    // What shows help topics; the HTML help window unless replaced (tests replace it).
    using HelpViewer = std::function<bool(const std::string& helpFile, unsigned command, std::uint32_t data)>;
    void SetHelpViewer(HelpViewer viewer) { m_helpViewer = std::move(viewer); }

    // The open and save prompt for documents and templates: the document file dialog
    // titled by the string `titleId`, with the filters of `docTemplate` alone or else of
    // every template, then all files; it opens in the last files folder. On OK
    // `fileName` becomes the chosen path and its folder the last files folder. True
    // exactly when the user chose OK.
    bool PromptFileName(std::string& fileName, unsigned titleId, long flags, bool open, wxDocTemplate* docTemplate) override;
    // The filter and default extension PromptFileName builds: the toolkit's wildcard and
    // the first contributing template's extension without its dot.
    static std::string DocumentFilter(const std::vector<wxDocTemplate*>& templates, std::string* defaultExtension);

    // The About box.
    void OnAppAbout();
    // Tip of the Day from the Help menu: always shown.
    void OnTipOfTheDay();
    // Tip of the Day at the end of start-up: shown unless the program was started to
    // serve an embedded object or automation, or the user turned the tips off.
    void ShowTipAtStartup();

    const std::string& GetWebLinksPath() const { return m_webLinksPath; }
    void SetWebLinksPath(const std::string& path) { m_webLinksPath = path; }
    // The help id of the last context help shown, which the status bar's help-id indicator
    // shows; 0 before any.
    std::uint32_t GetLastHelpId() const { return m_lastHelpId; }
    void SetLastHelpId(std::uint32_t id) { m_lastHelpId = id; }
    // The full version text ("2.00.136"), the display version ("2.00"), the build ("136").
    const std::string& GetVersion() const { return m_version; }
    const std::string& GetDisplayVersion() const { return m_displayVersion; }
    const std::string& GetBuild() const { return m_build; }
    // The installed private fonts, relative to the Fonts folder.
    const std::vector<std::string>& GetPrivateFonts() const { return m_privateFonts; }

private:
    int ListFilesIn(const std::string& folder, const std::string& prefix, const std::string& extension,
                    std::vector<std::string>& list, std::vector<std::string>& visited);

    wxDocManager* m_docManager = nullptr;
    // The program's exit status: 0 unless the start could not serve.
    int m_exitCode = 0;
    std::string m_webLinksPath;
    std::uint32_t m_lastHelpId = 0;
    CFontDataList* m_fontDataList = nullptr;
    WindowPixelFormatCache m_pixelFormats;
    ControlContexts m_controlContexts;
    std::string m_version;
    std::string m_displayVersion;
    std::string m_build;
    std::vector<std::string> m_privateFonts;
    std::string m_helpFilePath;
    BrowserLauncher m_browserLauncher;
    HelpViewer m_helpViewer;
    // The material files being read since StartReadingMaterials, until LoadMaterials.
    std::future<std::shared_ptr<MaterialFilesRead>> m_materialsRead;
    SwatchPicturesAhead m_swatchPictures;
};

// The application. It lives on the heap because wx deletes its application object when
// the program ends.
extern CKorvaneApp& theApp;

// Deletes a section of the profile with everything below it. Always 1, also when the
// section does not exist.
int DeleteRegistryKeyTree(const std::string& section);
