// The application object's template library: the template files of the Templates
// folder that carry a preview picture and a template name.
#include "shell/CKorvaneApp.h"

#include "scene/SceneTemplateList.h"
#include "shell/ProgramGlobals.h"

int CKorvaneApp::FreeSceneTemplates()
{
    g_sceneTemplates.RemoveAll();
    return 1;
}
