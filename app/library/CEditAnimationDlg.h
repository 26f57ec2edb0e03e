#pragma once
// The "Edit Animation" dialog: edits an animation set's name, display name and the
// camera through which its preview shows it. The user pans and zooms a playing preview;
// OK stores the preview's camera in the set with the names (the caller writes the set's
// file). A name that another set of the library has is refused (message 3042).
#include "library/PreviewPanButtons.h"

#include <wx/dialog.h>

#include <memory>

class CAnimationPreviewWnd;
class CAnimationSet;
class CTextEdit;

class CEditAnimationDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 510;
    enum : int {
        kNameLabelId = 100,
        kNameId = 101,
        kDisplayNameLabelId = 110,
        kDisplayNameId = 121,
        kPreviewLabelId = 102,
        kPreviewPlaceId = 103,
        kPreviewId = 200,
    };

    CEditAnimationDlg(CAnimationSet* set, wxWindow* parent);
    ~CEditAnimationDlg() override;

    // OK: checks the name and, when no other set has it, stores the preview's set with
    // the camera and the names into the edited set and ends the dialog.
    void OnOK();

    CAnimationPreviewWnd* GetPreview() const { return m_preview; }
    PreviewPanButtons& GetPanButtons() { return m_panButtons; }

private:
    void OnInitDialog();
    // OK only while both names hold a character.
    void UpdateOk();

    CAnimationSet* m_set;
    CAnimationPreviewWnd* m_preview = nullptr;
    PreviewPanButtons m_panButtons;
    std::unique_ptr<CTextEdit> m_name;
    std::unique_ptr<CTextEdit> m_displayName;
};
