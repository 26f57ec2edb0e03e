#pragma once
// The "Styles" page: how the selected text's edges are shaped (the style of the corner,
// its depth, whether it scales with the text, which faces it applies to), how smoothly
// curves are flattened, whether the text casts a shadow, and, in template documents,
// whether it is template text and scales to fit.
#include "properties/StringPropertyPage.h"
#include "controls/CStyleComboBox.h"

#include <array>

class CCheckButton;
class CDragSpinButton;
class CFloatEdit;
class CNotifySlider;
class CRadioGroupButton;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class StylesPropertyPage : public StringPropertyPage {
    wxDECLARE_CLASS(StylesPropertyPage);

public:
    static constexpr int kTemplateId = 1500;
    enum : int {
        kStyleId = 132,
        kDepthId = 107,
        kDepthSpinId = 120,
        kScaleWithTextId = 108,
        kFrontId = 103,
        kBackId = 104,
        kBothId = 105,
        kSmoothnessId = 122,
        kCastsShadowId = 131,
        kTemplateTextId = 123,
        kScaleToFitId = 114,
        kStyleLabelId = 130,
        kDepthLabelId = 106,
        kCoarseId = 124,
        kSmoothId = 125,
        kBevelBoxId = 1067,
        kFaceBoxId = 1070,
        kSmoothnessBoxId = 121,
        kOptionsBoxId = 1123,
    };
    // The depth spin counts hundredths.
    static constexpr int kDepthSpinMaximum = 10000;
    static constexpr int kSmoothnessMinimum = 1;
    static constexpr int kSmoothnessMaximum = 10;
    // The styles the list offers (the last entry, step up, is not offered).
    static constexpr int kOfferedStyles = 5;

    StylesPropertyPage();
    ~StylesPropertyPage() override;

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Writes the controls into the working copy; the modified flag stays.
    // Refuses a corner depth beyond the spin button's reach, with a message at the field.
    bool OnKillActive() override;
    void OnOK() override;

    // Whether the document being edited is a template: the template options show.
    static void SetTemplateMode(bool on);
    static bool IsTemplateMode();

    int GetChosenStyle() const { return m_chosenStyle; }
    const StyleEntry& GetEntry(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }

protected:
    std::string LayoutTitle() const override { return "Styles"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnStyleChanged(wxCommandEvent& event);
    void OnClicked(wxCommandEvent& event);
    void OnDepthChanged(wxCommandEvent& event);
    void OnDepthKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnSlider(wxCommandEvent& event);

    std::array<StyleEntry, 6> m_entries;
    int m_chosenStyle = 0;
    CStyleComboBox* m_style = nullptr;
    CFloatEdit* m_depth = nullptr;
    CDragSpinButton* m_depthSpin = nullptr;
    CCheckButton* m_scaleWithText = nullptr;
    CRadioGroupButton* m_faces[4] = {};
    CNotifySlider* m_smoothness = nullptr;
    CCheckButton* m_castsShadow = nullptr;
    CCheckButton* m_templateText = nullptr;
    CCheckButton* m_scaleToFit = nullptr;
};
