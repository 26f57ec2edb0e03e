#pragma once
// The "Sizing" page: the selected text's overall size (width, height and extrusion
// depth) and the spacing between its characters and between its lines. Each value has a
// box with three decimals and a spin button that counts tenths.
#include "properties/StringPropertyPage.h"

class CDragSpinButton;
class CFloatEdit;
class wxCommandEvent;
class wxFocusEvent;
class wxSpinEvent;

class SizingSettingsPage : public StringPropertyPage {
    wxDECLARE_CLASS(SizingSettingsPage);

public:
    static constexpr int kTemplateId = 5000;
    enum : int {
        kWidthId = 101,
        kWidthSpinId = 102,
        kHeightId = 104,
        kHeightSpinId = 105,
        kDepthId = 107,
        kDepthSpinId = 108,
        kCharacterSpacingId = 110,
        kCharacterSpacingSpinId = 111,
        kLineSpacingId = 113,
        kLineSpacingSpinId = 114,
        kSizingBoxId = 1166,
        kSpacingBoxId = 1129,
    };
    // The spins count tenths.
    static constexpr int kSpinLimit = 10000;
    static constexpr int kValueCount = 5;

    SizingSettingsPage();
    ~SizingSettingsPage() override;

    int ClearControls() override;
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // Refuses a value beyond its spin button's reach, with a message at the field.
    bool OnKillActive() override;
    // Writes the controls into the working copy; the modified flag stays.
    void OnOK() override;

protected:
    std::string LayoutTitle() const override { return "Sizing"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    // One value of the page: its box, its spin and the spin's lower limit.
    struct Value {
        int boxId;
        int spinId;
        int spinMinimum;
        const char* label;
    };
    static const Value kValues[kValueCount];
    int IndexOfBox(int boxId) const;
    int IndexOfSpin(int spinId) const;
    // The values in the order of kValues, read from the working copy.
    static void WorkingValues(double values[kValueCount]);

    void OnBoxChanged(wxCommandEvent& event);
    void OnBoxKillFocus(wxFocusEvent& event);
    void OnSpin(wxSpinEvent& event);

    CFloatEdit* m_boxes[kValueCount] = {};
    CDragSpinButton* m_spins[kValueCount] = {};
};
