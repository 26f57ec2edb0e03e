/*
 * Puts the wizard's four pages together in the order they are walked through and runs them as a
 * modal sheet. Run returns 1 however the user closes the sheet, because the result of RunModal is
 * not passed on.
 */
#include "shell/NewFileWizard.h"

#include "picture/CPicturePage.h"
#include "document/CViewportPage.h"
#include "resources/AppStrings.h"
#include "scene/SceneTemplateList.h"
#include "shell/CKorvaneApp.h"
#include "shell/CNewFilePage.h"
#include "shell/CTemplateQueryPage.h"
#include "program/ProgramGlobals.h"

namespace {

constexpr unsigned IDS_NEW_FILE_WIZARD = 2250;

} // namespace

NewFileWizard::NewFileWizard(wxWindow* parent, CKorvaneDoc* document)
    : WizardSheet(parent, wxString::FromUTF8(LoadAppString(IDS_NEW_FILE_WIZARD)))
{
    wxWindow* pages = GetPageParent();
    AddPage(new CNewFilePage(pages, document, this, 0));
    AddPage(new CTemplateQueryPage(pages, document, this, 0));
    AddPage(new CViewportPage(pages, document, this, 0));
    AddPage(new CPicturePage(pages, document, this, 0));
}

int NewFileWizard::Run(wxWindow* parent, CKorvaneDoc* document)
{
    if (g_sceneTemplates.IsEmpty())
        theApp.LoadSceneTemplates();
    // Loading can leave the library empty, so it is asked again before a window is made.
    if (g_sceneTemplates.IsEmpty())
        return 0;
    NewFileWizard wizard(parent, document);
    wizard.RunModal();
    return 1;
}
