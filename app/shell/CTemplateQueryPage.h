#pragma once
// The New File wizard's page of template texts: each template object of the loaded
// template shows its text in turn, in its own font, for the user to change. Next and
// Back move between the objects; Finish stores the last text and rebuilds every
// template object (fitted into its old size when it carries the scale mark).
#include "scene/C3DObjectList.h"
#include "dialogs/SheetPage.h"

#include <memory>

class C3DObject;
class CImagePreviewButton;
class CKorvaneDoc;
class CTextEdit;
class NewFileWizard;
class wxFont;

class CTemplateQueryPage : public SheetPage {
public:
    enum : int { IDD = 14000 };
    enum ControlId : int { IDC_PREVIEW = 1064, IDC_TEXT = 1123 };
    static constexpr int kDisplayFontPoints = 20;

    CTemplateQueryPage(wxWindow* parent, CKorvaneDoc* document, NewFileWizard* sheet, int newImage);
    ~CTemplateQueryPage() override;

    void OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;

    int GetObjectCount() const { return m_count; }
    int GetShownIndex() const { return m_index; }
    C3DObject* GetShownObject() const { return m_shown; }

private:
    // Shows object i: its text in its font, with the focus, and the buttons for its place.
    void ShowObject(int index);
    // Stores the field's text as the shown object's name; false, after telling at the field, when
    // the text is too long.
    bool StoreText();

    CKorvaneDoc* m_document;
    NewFileWizard* m_sheet;
    int m_newImage;
    C3DObjectList m_objects;
    int m_count = 0;
    int m_index = 0;
    C3DObject* m_shown = nullptr;
    CImagePreviewButton* m_preview = nullptr;
    CTextEdit* m_text = nullptr;
    std::unique_ptr<wxFont> m_displayFont;
};
