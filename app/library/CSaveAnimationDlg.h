#pragma once
// The "Save Animation" dialog: stores an animation set (the selected object's) as a new
// set of the animation library. The user picks a category or makes one, names the set,
// frames its playing preview with the camera buttons and saves; the camera chosen is
// stored with the set. The set given is never changed.
#include "library/PreviewPanButtons.h"

#include <wx/dialog.h>

#include <memory>

class CAnimationPreviewWnd;
class CAnimationSet;
class CDialogComboBox;
class CTextEdit;
class wxChoice;

class CSaveAnimationDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 600;
    enum : int {
        kNameLabelId = 100,
        kNameId = 101,
        kPreviewLabelId = 102,
        kPreviewPlaceId = 103,
        kCategoryLabelId = 110,
        kCategoryId = 111,
        kNewCategoryId = 112,
        kDisplayNameLabelId = 120,
        kDisplayNameId = 121,
        kPreviewId = 200,
    };

    CSaveAnimationDlg(const CAnimationSet* set, wxWindow* parent);
    ~CSaveAnimationDlg() override;

    // Save: writes the preview's set with its camera and the names into the chosen
    // category's folder and the library, then ends the dialog with OK.
    void OnOK();
    void OnNewCategory();

    int GetCategoryIndex() const { return m_categoryIndex; }
    CAnimationPreviewWnd* GetPreview() const { return m_preview; }
    PreviewPanButtons& GetPanButtons() { return m_panButtons; }
    wxChoice* GetCategoryBox() const;

private:
    void OnInitDialog();
    void FillCategories();
    // Save only while both names hold a character.
    void UpdateSave();

    const CAnimationSet* m_set;
    CAnimationPreviewWnd* m_preview = nullptr;
    PreviewPanButtons m_panButtons;
    std::unique_ptr<CDialogComboBox> m_category;
    std::unique_ptr<CTextEdit> m_name;
    std::unique_ptr<CTextEdit> m_displayName;
    int m_categoryIndex = -1;
};
