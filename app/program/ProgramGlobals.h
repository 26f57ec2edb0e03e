#pragma once
// The program-wide state that the program's windows, dialogs and library pages read:
// where the program and its libraries lie, the folders the file dialogs last used, the
// names its windows are made with, the display's colour depth and the library
// containers. All live from before the application object starts until the program ends.
#include <wx/font.h>
#include <wx/palette.h>

#include <cstdint>
#include <string>
#include <vector>

class CAnimationSetCategoryList;
class CColorPalette;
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

// The colour side of the libraries, made at start-up and freed at shut-down: the index
// of the user-defined group in g_colorGroups, the palettes (built-in first, then the
// user's) with the index of the last built-in one, the sixteen custom colours of the
// colour dialog (0x00BBGGRR), and the colour bars' current choices (-1: none).
extern int g_userColorGroupIndex;
extern std::vector<CColorPalette*> g_colorPalettes;
extern int g_lastBuiltInPalette;
extern std::uint32_t g_customColors[16];
extern int g_currentMaterialGroup;
extern int g_currentMaterialColor;
extern int g_currentLightGroup;
extern int g_currentLightColor;
extern int g_currentUserColor;
extern int g_currentPalette;

// How the galleries drop their items, not kept between runs: a material onto the whole
// object (1) or the surface under the cursor (2); an animation set added (1) or
// replacing (2), onto the whole string (1) or its characters (2).
extern int g_materialDropMode;
extern int g_animationDropMode;
extern int g_animationDropTarget;
