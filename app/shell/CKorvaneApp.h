#pragma once
// The program's application object: it starts and ends the program, finds the program's
// folders and version, installs the program's own fonts and holds the engine's font
// list. Exactly one exists, theApp; the entry point hands it to wx.
#include <wx/app.h>

#include <cstdint>
#include <string>
#include <vector>

class CFontDataList;

class CKorvaneApp : public wxApp {
public:
    // Clears the palette flag and the material library, and makes a failing memory
    // allocation end the program through OutOfMemoryHandler.
    CKorvaneApp();
    CKorvaneApp(const CKorvaneApp&) = delete;
    CKorvaneApp& operator=(const CKorvaneApp&) = delete;

    // wx's start and end of the program: InitApplication, then InitInstance; ExitInstance.
    bool OnInit() override;
    int OnExit() override;

    // Masks every floating-point exception, so that a bad value in the geometry
    // becomes an infinity or a NaN, not a signal. Always true.
    bool InitApplication();
    bool InitInstance();
    int ExitInstance();

    // The engine's font list, built on the first call only.
    CFontDataList* GetFontDataList();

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

    const std::string& GetWebLinksPath() const { return m_webLinksPath; }
    std::uint32_t GetLastHelpId() const { return m_lastHelpId; }
    // The full version text ("2.00.136"), the display version ("2.00"), the build ("136").
    const std::string& GetVersion() const { return m_version; }
    const std::string& GetDisplayVersion() const { return m_displayVersion; }
    const std::string& GetBuild() const { return m_build; }
    // The installed private fonts, relative to the Fonts folder.
    const std::vector<std::string>& GetPrivateFonts() const { return m_privateFonts; }

private:
    int ListFilesIn(const std::string& folder, const std::string& prefix, const std::string& extension,
                    std::vector<std::string>& list, std::vector<std::string>& visited);

    std::string m_webLinksPath;
    std::uint32_t m_lastHelpId = 0;
    CFontDataList* m_fontDataList = nullptr;
    std::string m_version;
    std::string m_displayVersion;
    std::string m_build;
    std::vector<std::string> m_privateFonts;
};

// The application. It lives on the heap because wx deletes its application object when
// the program ends.
extern CKorvaneApp& theApp;

// Deletes a section of the profile with everything below it. Always 1, also when the
// section does not exist.
int DeleteRegistryKeyTree(const std::string& section);
