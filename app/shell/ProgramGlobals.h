#pragma once
// The program-wide state that the program's windows, dialogs and library pages read:
// where the program and its libraries lie, the folders the file dialogs last used, the
// names its windows are made with, the display's colour depth and the library
// containers. All live from before the application object starts until the program ends.
#include <wx/font.h>
#include <wx/palette.h>

#include <string>
#include <vector>

class CAnimationSetCategoryList;
class CMaterialCategoryList;
class CNamedColorGroup;
class CPathList;
class SceneTemplateList;
class wxWindow;

// The folder of the program file, the library root and its library folders; none ends
// with a separator. Set by CKorvaneApp::InitializeFolders.
extern std::string g_programFolder;
extern std::string g_libraryRoot;
extern std::string g_templatesFolder;
extern std::string g_materialsFolder;
extern std::string g_compatibilityFolder;
extern std::string g_fontsFolder;
extern std::string g_documentsFolder;
extern std::string g_pathsFolder;
extern std::string g_animationsFolder;

// The folders the file dialogs last worked in, kept in the profile between runs.
extern std::string g_lastTextureImportFolder;
extern std::string g_lastBitmapsFolder;
extern std::string g_lastFilesFolder;
extern std::string g_lastImportFolder;
extern std::string g_lastTemplateImportFolder;

// The names the program's kinds of window are created with. X has no window classes to
// register, so these are fixed names that mark which kind a window is.
extern const std::string g_glWndClass;
extern const std::string g_pageLayoutWndClass;
extern const std::string g_rulerWndClass;
extern const std::string g_timeLineWndClass;
extern const std::string g_paletteButtonWndClass;
extern const std::string g_colorWellWndClass;
extern const std::string g_fontSampleWndClass;
extern const std::string g_popupWndClass;

// The palette of the OpenGL pixel format on palette displays. The X server's OpenGL
// visuals are true colour, so the flag stays clear and the palette is never selected.
extern wxPalette g_glPalette;
extern bool g_hasGLPalette;

// A light-weight copy of the property bar's font, made with the main frame.
extern wxFont g_lightBarFont;

// The program does not run on the Windows 95 family of systems; always false.
extern bool g_isWindows9x;
// Colour bits per pixel of the main window's display.
extern int g_displayBitsPerPixel;
// Whether the engine's font list shows its loading text (cleared by "/q").
extern int g_showFontLoadingText;
// The start-up status window handed to the engine's font list: none is ever created.
extern wxWindow* g_startupStatusWnd;

// The library containers, filled and emptied by the library store.
extern SceneTemplateList g_sceneTemplates;
extern CPathList g_pathLibrary;
extern CAnimationSetCategoryList g_animationCategories;
extern std::vector<CNamedColorGroup*> g_colorGroups;
extern CMaterialCategoryList* g_materialCategories;
