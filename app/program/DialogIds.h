#pragma once
// Ids shared by the program's dialogs: the OK and Cancel buttons keep the numbers that the
// dialogs' help contexts and callers know them by.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// The help context of a dialog's control: 0x8000 | the dialog's template id in the high
// word, the control id in the low word.
constexpr unsigned DialogHelpContext(int templateId, int controlId)
{
    return ((0x8000u | unsigned(templateId)) << 16) | (unsigned(controlId) & 0xFFFFu);
}

class wxDialog;
class wxSizer;

// A row with OK and Cancel (ids 1 and 2), OK the default; the dialog takes them as its
// affirmative and escape buttons.
wxSizer* MakeOkCancelRow(wxDialog* dialog);
