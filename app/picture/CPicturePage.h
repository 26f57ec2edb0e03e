#pragma once
// The picture page of the new-document wizards: edits a copy of the document's picture
// settings (export type, colour depth, dithering and palette, resolution,
// anti-aliasing and the options of single types). The controls keep one another
// consistent, so only combinations that export and colour reduction support can be
// chosen. Disabling or clearing a control leaves the stored value behind it alone.
// Finishing hands the copy to the document.
#include "picturedata/CBitmapData.h"
#include "dialogs/SheetPage.h"

class CCheckButton;
class CDialogComboBox;
class CIntegerEdit;
class CKorvaneDoc;
class CNotifySlider;
class WizardSheet;
class wxChoice;

class CPicturePage : public SheetPage {
public:
    enum : int { IDD = 22000, IDD_WIZARD = 22500 };
    enum ControlId : int {
        IDC_EXPORT_TYPE = 1226,
        IDC_COLOR_DEPTH = 1193,
        IDC_DITHER = 1195,
        IDC_PALETTE = 1196,
        IDC_PREDEFINED_RESOLUTION = 1170,
        IDC_ANTIALIASING = 1198,
        IDC_CUSTOM_RESOLUTION = 1194,
        IDC_TRANSPARENT = 1110,
        IDC_PROGRESSIVE = 1213,
        IDC_SOLID_BACKGROUND = 1172,
        IDC_SPECIFIC_OPTIONS = 1109,
        IDC_JPEG_GROUP = 303,
        IDC_JPEG_SLIDER = 307,
    };

    // The wizard's page: the document's settings (gaps filled) as the working copy.
    CPicturePage(wxWindow* parent, CKorvaneDoc* document, WizardSheet* sheet, int wizardFlag);
    // The plain page on default settings.
    explicit CPicturePage(wxWindow* parent);
    ~CPicturePage() override;

    void OnSetActive() override;
    // Refuses a custom resolution out of its range, with a message at the field.
    bool OnKillActive() override;
    void OnOK() override;
    bool OnWizardFinish() override;

    const CBitmapData& GetWorkingData() const { return m_data; }
    // 1 in the New Image wizard, 0 in the New File wizard and outside wizards.
    int GetWizardFlag() const { return m_wizardFlag; }
    wxChoice* GetChoice(int id) const;

    // What the controls' notifications do, callable without the X server.
    void OnExportTypeChanged();
    void OnDepthChanged();
    void OnDitherChanged();
    void OnPaletteChanged();
    void OnPredefinedResolutionChanged();
    void OnAntiAliasingChanged();
    void OnCustomResolutionChanged();
    void OnCheckClicked(int id);
    void OnSliderScrolled(int position);

    // The JPEG quality of a slider position, and the slider position of a quality.
    static int QualityFromSlider(int position);
    static int SliderFromQuality(int quality);

private:
    void BuildControls(bool wizard);
    void OnInitDialog();
    void RefreshAll();
    void RefreshTypeList();
    void RefreshDepthList();
    void RefreshResolution(bool writeEdit);
    void RefreshSpecificOptions();
    void RefreshTransparency();
    // Enables a combo box with its label.
    void EnableChoice(int id, bool enable);
    void SetCheck(int id, bool enabled, bool checked);

    CBitmapData m_data;
    CKorvaneDoc* m_document = nullptr;
    WizardSheet* m_sheet = nullptr;
    int m_wizardFlag = 0;
    bool m_controlsExist = false;

    CDialogComboBox* m_exportType = nullptr;
    CDialogComboBox* m_depth = nullptr;
    CDialogComboBox* m_dither = nullptr;
    CDialogComboBox* m_palette = nullptr;
    CDialogComboBox* m_predefinedResolution = nullptr;
    CDialogComboBox* m_antiAliasing = nullptr;
    CIntegerEdit* m_customResolution = nullptr;
    CCheckButton* m_transparent = nullptr;
    CCheckButton* m_progressive = nullptr;
    CCheckButton* m_solidBackground = nullptr;
    CNotifySlider* m_slider = nullptr;
};
