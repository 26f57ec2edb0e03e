#pragma once
// A list box of a dialog taken over by the program (see CDialogControl.h) that copies a
// double-clicked item into a companion control of the same parent.
#include "controls/CDialogControl.h"

class wxCommandEvent;
class wxListBox;

class CPickListBox : public CDialogControl {
public:
    // The longest text copied into the companion, in characters.
    static constexpr int kMaxPickedText = 119;

    // companionId 0: double-clicks copy nothing.
    CPickListBox(wxWindow* parent, int id, int tabFlag, int companionId);

    wxListBox* GetList() const;
    int GetCompanionId() const { return m_companionId; }

private:
    void OnDoubleClick(wxCommandEvent& event);

    int m_companionId = 0;
};
