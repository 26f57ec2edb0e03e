#pragma once
// The shared form of the Add Noise and Emboss dialogs: a choice from a fixed list in a
// combo box and a whole number from 0 to 100 with a slider, an edit and a spin button.
#include "controls/CDialogComboBox.h"
#include "picture/RangeControls.h"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxComboBox;

class ChoiceRangeDlg : public wxDialog {
public:
    static constexpr int kComboId = 100;
    static constexpr int kSliderId = 101;
    static constexpr int kEditId = 102;
    static constexpr int kSpinId = 103;

    RangeControls& Controls() { return *m_controls; }
    wxComboBox* Combo() { return m_combo; }
    CDialogComboBox& ComboControl() { return *m_comboControl; }

protected:
    ChoiceRangeDlg(wxWindow* parent, int templateId, const char* caption, const std::vector<const char*>& choices,
                   int choice, const char* choiceLabel, const char* numberLabel, int number);
    // After OK: the chosen entry and the number in the edit.
    int ChosenEntry() const;
    int EditedNumber() const { return m_controls->EditValue(); }

private:
    wxComboBox* m_combo = nullptr;
    std::unique_ptr<CDialogComboBox> m_comboControl;
    std::unique_ptr<RangeControls> m_controls;
};
