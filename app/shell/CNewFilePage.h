#pragma once
// The first page of the New File wizard: "No Template" or one of the template library's
// templates, with its stored preview, and whether the new file is a document or a
// template. Choosing a template loads it into the document when the page is left.
#include "dialogs/SheetPage.h"

class CImagePreviewButton;
class CKorvaneDoc;
class CPickListBox;
class CRadioGroupButton;
class NewFileWizard;
class SceneTemplate;

class CNewFilePage : public SheetPage {
public:
    enum : int { IDD = 13000, kQueryPage = 14000, kViewportPage = 19500 };
    enum ControlId : int { IDC_TEMPLATES = 1063, IDC_PREVIEW = 1064, IDC_DOCUMENT = 1060, IDC_TEMPLATE = 1062 };

    CNewFilePage(wxWindow* parent, CKorvaneDoc* document, NewFileWizard* sheet, int newImage);
    ~CNewFilePage() override;

    void OnSetActive() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;

    // The list's selection changed: preview and buttons follow.
    void OnSelectionChanged();
    // The library entry of the selected line; none for "No Template".
    SceneTemplate* GetSelectedEntry() const;
    CPickListBox* GetList() const { return m_list; }

private:
    // Loads the chosen template into the document and sets the template mode.
    void TakeTemplate();

    CKorvaneDoc* m_document;
    NewFileWizard* m_sheet;
    int m_newImage;
    CPickListBox* m_list = nullptr;
    CImagePreviewButton* m_preview = nullptr;
    CRadioGroupButton* m_fileType[3] = {};
};
