#pragma once
// One radio button of a group, taken over from a dialog (see CDialogControl.h). The
// group is a null-terminated array of the group's button objects, all of the same
// parent; the array belongs to the parent and outlives the buttons.
//
// A press checks the button and unchecks the other buttons of the group, and the parent
// hears of the newly checked button (wxEVT_RADIOBUTTON).
//
// The buttons of a group are laid out as one wx radio group (the first with
// wxRB_GROUP). GTK keeps one button of such a group checked at all times and cannot
// uncheck a button by itself: to uncheck them all, the group gains a hidden button of its
// own that takes the check.
#include "controls/CDialogControl.h"

class wxMouseEvent;
class wxRadioButton;

class CRadioGroupButton : public CDialogControl {
public:
    CRadioGroupButton(wxWindow* parent, int id, int tabFlag, CRadioGroupButton** group);

    wxRadioButton* GetButton() const;

    // The index in the group of the first checked button; -1 when none is checked.
    int GetCheckedIndex() const;
    // Checks button n and unchecks every other one; n outside the group unchecks all.
    void SetCheckedIndex(int n);
    // Enables or disables every button of the group.
    void EnableGroup(bool enable);

private:
    void OnLeftDown(wxMouseEvent& event);
    // The group's hidden button that holds the check while no button of the group may
    // show it; made on first use, kept by the group's first button.
    wxRadioButton* CheckHolder();

    wxRadioButton* m_checkHolder = nullptr;

    CRadioGroupButton** m_group = nullptr;
};
