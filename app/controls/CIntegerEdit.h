#pragma once
// Edit fields for non-negative whole numbers, taken over from a dialog (see
// CDialogControl.h). The field holds at most 8 characters and takes only digits and
// Backspace; ranges and clamping belong to the page that owns it.
#include "controls/CTextEdit.h"

class wxKeyEvent;

class CIntegerEdit : public CTextEdit {
public:
    static constexpr int kMaxLength = 8;

    CIntegerEdit(wxWindow* parent, int id, int tabFlag);

    // The text read as the C library's atoi does; 0 for text that is no number.
    int GetValue() const;
    // Writes the value in decimal; 1.
    int SetValue(int value);

protected:
    void OnSubclassed() override;

private:
    void OnChar(wxKeyEvent& event);
};
