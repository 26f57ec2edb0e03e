#pragma once
// A slider, an integer edit and a spin button that show one number between two bounds and
// follow each other: moving the slider or the spin button writes the edit, and leaving
// the edit brings its number within the bounds and moves the slider and the spin button.
#include <wx/event.h>

class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;
class wxWindow;

class RangeControls {
public:
    // Makes the three controls as children of `parent` with the given ids, showing
    // `value`; the slider pages by `pageSize`.
    RangeControls(wxWindow* parent, int sliderId, int editId, int spinId, int minimum, int maximum, int value,
                  int pageSize);
    RangeControls(const RangeControls&) = delete;
    RangeControls& operator=(const RangeControls&) = delete;

    // The number the edit holds now, bounds not applied (0 when it holds no number).
    int EditValue() const;

    wxSlider* slider = nullptr;
    wxTextCtrl* edit = nullptr;
    wxSpinButton* spin = nullptr;

private:
    void OnSlider(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);
    void ShowInEdit(int value);

    int m_minimum;
    int m_maximum;
};
