#pragma once
// A slider, an integer edit and a spin button that show one number between two bounds and
// follow each other: moving the slider or the spin button writes the edit, and leaving
// the edit brings its number within the bounds and moves the slider and the spin button.
// The three items are the program's controls: a notifying slider, an integer edit and a
// drag spin button, taken over once the items exist.
#include "controls/CDragSpinButton.h"
#include "controls/CIntegerEdit.h"
#include "controls/CNotifySlider.h"

#include <wx/event.h>

#include <memory>

class wxSlider;
class wxSpinButton;
class wxSpinEvent;
class wxTextCtrl;
class wxWindow;

class RangeControls {
public:
    // Makes the three items as children of `parent` with the given ids, takes them over
    // and shows `value`; the slider pages by `pageSize`.
    RangeControls(wxWindow* parent, int sliderId, int editId, int spinId, int minimum, int maximum, int value,
                  int pageSize);
    ~RangeControls();
    RangeControls(const RangeControls&) = delete;
    RangeControls& operator=(const RangeControls&) = delete;

    // The number the edit holds now, bounds not applied (0 when it holds no number).
    int EditValue() const;
    // Whether the edit's number lies in the range; when not, says so at the edit.
    bool IsEditInRange() const;

    wxSlider* slider = nullptr;
    wxTextCtrl* edit = nullptr;
    wxSpinButton* spin = nullptr;

    CNotifySlider& NotifySlider() { return *m_slider; }
    CIntegerEdit& IntegerEdit() { return *m_edit; }
    CDragSpinButton& DragSpin() { return *m_spin; }

private:
    void OnSlider(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);

    wxWindow* m_parent;
    int m_spinId;
    int m_minimum;
    int m_maximum;
    std::unique_ptr<CNotifySlider> m_slider;
    std::unique_ptr<CIntegerEdit> m_edit;
    std::unique_ptr<CDragSpinButton> m_spin;
};
