/*
 * Defines the program-wide variables with their starting values. The library containers held by
 * value need their full types, hence the three library includes, while the material categories are
 * a pointer that starts null. The objects are constructed in the order written, but their order
 * against globals of other source files is not fixed, so another global's constructor must not
 * rely on them.
 */
#include "program/ProgramGlobals.h"

#include "animation/CAnimationSetCategoryList.h"
#include "path/CPath.h"
#include "scene/SceneTemplateList.h"

std::string g_programFolder;
std::string g_libraryRoot;
std::string g_templatesFolder;
std::string g_materialsFolder;
std::string g_compatibilityFolder;
std::string g_fontsFolder;
std::string g_documentsFolder;
std::string g_pathsFolder;
std::string g_animationsFolder;

std::string g_lastTextureImportFolder;
std::string g_lastBitmapsFolder;
std::string g_lastFilesFolder;
std::string g_lastImportFolder;
std::string g_lastTemplateImportFolder;

// A const at namespace scope is private to its source file by default; the header's extern
// declarations make these names visible elsewhere.
const std::string g_glWndClass = "KorvaneGLWindow";
const std::string g_pageLayoutWndClass = "KorvanePageLayout";
const std::string g_rulerWndClass = "KorvaneRuler";
const std::string g_timeLineWndClass = "KorvaneTimeLine";
const std::string g_paletteButtonWndClass = "KorvanePaletteButton";
const std::string g_colorWellWndClass = "KorvaneColorWell";
const std::string g_fontSampleWndClass = "KorvaneFontSample";
const std::string g_popupWndClass = "KorvanePopup";

wxPalette g_glPalette;
bool g_hasGLPalette = false;
wxFont g_lightBarFont;

int g_displayBitsPerPixel = 0;
int g_showFontLoadingText = 1;
wxWindow* g_startupStatusWnd = nullptr;

SceneTemplateList g_sceneTemplates(10);
CPathList g_pathLibrary(10);
CAnimationSetCategoryList g_animationCategories(10);
// The vector holds bare pointers, so its own destruction frees none of the groups.
std::vector<CNamedColorGroup*> g_colorGroups;
CMaterialCategoryList* g_materialCategories = nullptr;

int g_userColorGroupIndex = -1;
std::vector<CColorPalette*> g_colorPalettes;
int g_lastBuiltInPalette = -1;
std::uint32_t g_customColors[16] = {};
int g_currentMaterialGroup = 0;
int g_currentMaterialColor = -1;
int g_currentLightGroup = 0;
int g_currentLightColor = -1;
int g_currentUserColor = -1;
int g_currentPalette = -1;

// At start a material drops onto the surface under the cursor, and an animation set replaces what
// the whole string has.
int g_materialDropMode = 2;
int g_animationDropMode = 2;
int g_animationDropTarget = 1;
