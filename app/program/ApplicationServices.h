#pragma once
// What the program's windows, dialogs and libraries ask of the application object: the
// font list, help, the document prompt, the New File wizard and the library store's reloads. The application
// object sits above every window, so they reach it through this face of it, which it
// puts in place when it is made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFontDataList;
class CKorvaneDoc;
class CMaterial;
class CMaterialList;
class ControlContexts;
struct SwatchPictureAhead;
class wxDocTemplate;
class wxEvtHandler;
class wxWindow;
namespace platform {
class WindowPixelFormats;
}

class ApplicationServices {
public:
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    // The engine's font list, built on the first call only.
    virtual CFontDataList* GetFontDataList() = 0;

    // The pixel formats of the display the program's OpenGL windows are made on.
    virtual std::shared_ptr<const platform::WindowPixelFormats> GetWindowPixelFormats() = 0;
    // The contexts the small OpenGL controls share, one a pixel format.
    virtual ControlContexts& GetControlContexts() = 0;

    // Help: a context id shows its topic as a pop-up; true when the help could be shown.
    virtual bool WinHelp(std::uint32_t data, unsigned command) = 0;
    // The help book's file.
    virtual const std::string& GetHelpFilePath() = 0;
    // Binds the Help menu's commands on the window whose menus show them.
    virtual void BindHelpCommands(wxEvtHandler* window) = 0;

    // The open and save prompt for documents and templates; true exactly when the user
    // chose OK, with `fileName` the chosen path.
    virtual bool PromptFileName(std::string& fileName, unsigned titleId, long flags, bool open,
                                wxDocTemplate* docTemplate) = 0;

    // Sets up a new document the user asked for with the New File wizard over `parent`;
    // 1 when the wizard ran, 0 when there were no templates to offer.
    virtual int RunNewFileWizard(wxWindow* parent, CKorvaneDoc* document) = 0;

    // The swatch pictures of the material gallery's first category made while the
    // program started, as far as they are made, once; none later or when none were made.
    virtual std::vector<SwatchPictureAhead> TakeSwatchPicturesAhead() = 0;

    // The library store's loads and the materials that come with documents.
    virtual int LoadPaths() = 0;
    virtual int LoadSceneTemplates() = 0;
    virtual int SceneTemplateSaved(const std::string& path) = 0;
    virtual int AddDocumentMaterialsToLibrary(CMaterialList* materials) = 0;
    virtual int RemoveDocumentMaterialsFromLibrary(CMaterialList* materials) = 0;
    // The names of the open documents that have a surface bound to this very material.
    virtual std::vector<std::string> DocumentsUsingMaterial(const CMaterial* material) = 0;

protected:
    // The one application object registers itself here as it is made.
    ApplicationServices();
    ~ApplicationServices();
};

// The program's application object.
ApplicationServices& TheApplication();
