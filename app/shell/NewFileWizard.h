#pragma once
// The New File wizard of a new document: a template (or none) from the template library,
// the texts of the template's template objects, the view port and the picture settings.
// The pages write straight into the document; what they wrote stays when the wizard is
// closed early.
#include "dialogs/WizardSheet.h"

class CKorvaneDoc;
class SceneTemplate;

class NewFileWizard : public WizardSheet {
public:
    NewFileWizard(wxWindow* parent, CKorvaneDoc* document);

    // The template chosen on the first page, for the next page's preview; none while
    // "No Template" is chosen.
    SceneTemplate* GetSelectedTemplate() const { return m_selectedTemplate; }
    void SetSelectedTemplate(SceneTemplate* entry) { m_selectedTemplate = entry; }

    // Loads the template library when it is empty; with templates, runs the wizard for
    // the document over the parent and returns 1; without any, shows nothing, leaves the
    // document as it is and returns 0.
    static int Run(wxWindow* parent, CKorvaneDoc* document);

private:
    SceneTemplate* m_selectedTemplate = nullptr;
};
