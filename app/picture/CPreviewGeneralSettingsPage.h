#pragma once
// The "General" page of the picture editor's property bar: the export type, the colour
// depth with its dithering and palette, the typical or a custom resolution, and the
// anti-aliasing of the picture settings. The lists keep one another consistent as on the
// document's Picture page; choosing the value already stored changes nothing.
#include "picture/CPreviewPropertyPage.h"

class CDialogComboBox;
class CIntegerEdit;
class wxChoice;

class CPreviewGeneralSettingsPage : public CPreviewPropertyPage {
    wxDECLARE_CLASS(CPreviewGeneralSettingsPage);

public:
    static constexpr int kTemplateId = 24500;
    enum : int {
        kTypeGroupId = 101,
        kTypeId = 102,
        kDepthLabelId = 103,
        kDepthId = 104,
        kDitherLabelId = 105,
        kDitherId = 106,
        kPaletteLabelId = 107,
        kPaletteId = 108,
        kAntiAliasLabelId = 109,
        kAntiAliasId = 110,
        kColorGroupId = 111,
        kTypicalLabelId = 112,
        kTypicalId = 113,
        kCustomLabelId = 114,
        kCustomId = 115,
        kResolutionGroupId = 116,
    };

    CPreviewGeneralSettingsPage();
    ~CPreviewGeneralSettingsPage() override;

    int ClearControls() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Refuses a custom resolution out of its range, with a message at the field.
    bool OnKillActive() override;

    wxChoice* GetChoice(int id) const;

    // What the lists and the edit do when the user changes them.
    void OnTypeChanged();
    void OnDepthChanged();
    void OnDitherChanged();
    void OnPaletteChanged();
    void OnTypicalChanged();
    void OnAntiAliasChanged();
    void OnCustomChanged();

protected:
    std::string LayoutTitle() const override { return "General"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void RefreshTypeList();
    void RefreshDepthList();
    void RefreshResolution(bool writeEdit);
    // A list and its label together.
    void EnableChoice(int id, bool enable);
    // Marks the page modified unless it is loading.
    void Changed();

    CDialogComboBox* m_lists[6] = {};
    CIntegerEdit* m_custom = nullptr;
};
