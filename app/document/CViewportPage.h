#pragma once
// The view port page: the picture's size in inches, centimetres or pixels, its four
// crop marks, and the document's pan increment, rotation increment and drawing mode
// while moving. It works on a copy of the document's extents and hands the copy back
// when confirmed (OK or Apply in the Document sheet, Next in the New File wizard).
// Only the spin buttons mark the page modified.
#include "render/ExtentObject.h"
#include "dialogs/SheetPage.h"

#include <string>

class CDialogComboBox;
class CDragSpinButton;
class CFloatEdit;
class CKorvaneDoc;
class CRadioGroupButton;
class WizardSheet;
class wxFocusEvent;
class wxSpinEvent;

class CViewportPage : public SheetPage {
public:
    enum : int { IDD = 19000, IDD_WIZARD = 19500, kTemplatePage = 13000 };
    enum ControlId : int {
        IDC_RENDER = 130,
        IDC_OUTLINE = 131,
        IDC_BOX = 132,
        IDC_UNITS = 103,
        IDC_WIDTH = 105,
        IDC_WIDTH_SPIN = 106,
        IDC_WIDTH_UNITS = 107,
        IDC_HEIGHT = 109,
        IDC_HEIGHT_SPIN = 110,
        IDC_HEIGHT_UNITS = 111,
        IDC_CROP_LEFT = 1280,
        IDC_CROP_RIGHT = 1281,
        IDC_CROP_TOP = 1282,
        IDC_CROP_BOTTOM = 1283,
        IDC_CROP_LEFT_SPIN = 205,
        IDC_CROP_RIGHT_SPIN = 206,
        IDC_CROP_TOP_SPIN = 207,
        IDC_CROP_BOTTOM_SPIN = 208,
        IDC_PAN = 116,
        IDC_PAN_SPIN = 1396,
        IDC_ROTATION = 120,
        IDC_ROTATION_SPIN = 122,
    };
    // Bits of the page flags.
    enum : unsigned { kControlsExist = 0x1, kLayoutEditable = 0x2 };

    // The page of the Document sheet.
    CViewportPage(wxWindow* parent, CKorvaneDoc* document);
    // The page of a new-document wizard.
    CViewportPage(wxWindow* parent, CKorvaneDoc* document, WizardSheet* sheet, int wizardFlag);
    ~CViewportPage() override;

    // Cleared before the controls are made for a document whose container rules its
    // size: units, size and crop controls are then disabled.
    void SetLayoutEditable(bool editable);
    unsigned GetPageFlags() const { return m_pageFlags; }

    void OnSetActive() override;
    // Refuses a width, height or increment outside its range, with a message at the field.
    bool OnKillActive() override;
    void OnOK() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    const ExtentObject& GetWorkingExtents() const { return m_extents; }
    // 1 in the New Image wizard, 0 in the New File wizard and outside wizards.
    int GetWizardFlag() const { return m_wizardFlag; }
    int GetDecimals() const { return m_decimals; }
    double GetSpinFactor() const { return m_spinFactor; }

    // What the controls' notifications do, callable without the X server.
    void OnUnitsChanged();
    void OnSizeEdited(int axis);
    void OnCropEdited(int mark);
    void OnSizeSpin(int axis, int position);
    void OnCropSpin(int mark, int position);
    void OnPanSpin(int position);
    void OnRotationSpin(int position);
    void OnPanEdited();
    void OnRotationEdited();

private:
    void BuildControls(bool wizard);
    void OnInitDialog();
    void RefreshLayout();
    // Shows a crop mark's value in its edit and spin.
    void ShowCrop(int mark, float value);
    void ShowSize(int axis, float value);
    static void SetSpin(CDragSpinButton* spin, double position);
    float SetCrop(int mark, float value);
    float GetCrop(int mark) const;
    float GetSize(int axis) const;
    // Whether a width (axis 0) or height (axis 1) of `value` in the page's units lies in
    // its range; when it does not, `message` tells the range.
    bool IsSizeInRange(int axis, double value, std::string* message) const;
    // The crop fraction of a mark: its value over the width (left, right) or height.
    void UpdateFraction(int mark, float value);
    void OnSpin(wxSpinEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);

    ExtentObject m_extents;
    CKorvaneDoc* m_document = nullptr;
    WizardSheet* m_sheet = nullptr;
    int m_wizardFlag = 0;
    unsigned m_pageFlags = kLayoutEditable;
    int m_decimals = 2;
    double m_spinFactor = 10.0;
    // Left, right, top and bottom crop marks over the width or height.
    double m_cropFractions[4] = {};

    CRadioGroupButton* m_modes[4] = {};
    CDialogComboBox* m_units = nullptr;
    CFloatEdit* m_sizeEdits[2] = {};
    CDragSpinButton* m_sizeSpins[2] = {};
    CFloatEdit* m_cropEdits[4] = {};
    CDragSpinButton* m_cropSpins[4] = {};
    CFloatEdit* m_panEdit = nullptr;
    CDragSpinButton* m_panSpin = nullptr;
    CFloatEdit* m_rotationEdit = nullptr;
    CDragSpinButton* m_rotationSpin = nullptr;
};
