#pragma once
// The Edit Material dialog: edits a working copy of one library material (names,
// colours through the Edit Color dialog, texture and the way it is applied) and shows a
// freshly rendered preview after each change. OK checks the names and copies the
// working material into the material; the caller writes its file. Cancel leaves the
// material untouched.
#include "material/CMaterial.h"

#include <wx/dialog.h>

#include <memory>

class CCheckButton;
class CColorSwatchWnd;
class CDragSpinButton;
class CFloatEdit;
class CImagePreviewButton;
class CRadioGroupButton;
class CTextEdit;
class wxSpinEvent;

class CEditMaterialDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 520;
    enum : int {
        kNameId = 101,
        kTextureId = 103,
        kColorId = 105,
        kReplaceId = 107,
        kCombineId = 108,
        kRepeatRateId = 110,
        kScaleWithTextId = 111,
        kColorPlaceholderId = 113,
        kChangeColorId = 114,
        kPreviewId = 116,
        kSolidId = 117,
        kWrapId = 118,
        kSelectTextureId = 121,
        kRemoveTextureId = 122,
        kDisplayNameId = 124,
        kLowId = 131,
        kMediumId = 132,
        kHighId = 133,
        kRepeatSpinId = 1407,
    };

    // Edits a copy of `material`; the index is not used.
    CEditMaterialDlg(CMaterial* material, int index, wxWindow* parent);
    ~CEditMaterialDlg() override;

    // The working material's values into the controls.
    void FillControls();
    // Renders the working material's preview and shows it.
    void RegeneratePreview();

    CMaterial& GetWorkingMaterial() { return m_working; }
    CColorSwatchWnd* GetColorSwatch() const { return m_swatch; }
    CImagePreviewButton* GetTexturePreview() const { return m_texturePreview.get(); }
    CImagePreviewButton* GetMaterialPreview() const { return m_preview.get(); }

    // The texture of this picture file, as Select Texture does after its dialog's OK.
    void LoadTexture(const std::string& path);
    // The spin's step: its position as the repeat rate in the box, not yet taken.
    void ShowSpinPosition(int position);
    // The box's value becomes the repeat rate, as when the box loses the focus.
    void TakeRepeatRate();

private:
    void CreateLayout();
    void OnInitDialog();
    void OnOk(wxCommandEvent& event);
    void OnChangeColor(wxCommandEvent& event);
    void OnMethod(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnQuality(wxCommandEvent& event);
    void OnScaleWithText(wxCommandEvent& event);
    void OnRepeatRateKillFocus(wxFocusEvent& event);
    void OnSelectTexture(wxCommandEvent& event);
    void OnRemoveTexture(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void ShowTexture();
    // Refuses OK with a message and the focus on a control.
    void Refuse(unsigned messageId, int focusId);

    CMaterial* m_material;
    CMaterial m_working;
    CGLTextureParameters m_parameters;

    std::unique_ptr<CTextEdit> m_name;
    std::unique_ptr<CTextEdit> m_displayName;
    CColorSwatchWnd* m_swatch = nullptr;
    std::unique_ptr<CImagePreviewButton> m_texturePreview;
    std::unique_ptr<CImagePreviewButton> m_preview;
    CRadioGroupButton* m_method[3] = {};
    CRadioGroupButton* m_style[3] = {};
    CRadioGroupButton* m_quality[4] = {};
    std::unique_ptr<CFloatEdit> m_repeatRate;
    std::unique_ptr<CDragSpinButton> m_spin;
    std::unique_ptr<CCheckButton> m_scaleWithText;
};
