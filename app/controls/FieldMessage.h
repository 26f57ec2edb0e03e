#pragma once
// Telling the user that a field holds a value out of its range: the message in a box over
// the field's window, then the focus back in the field with its text selected, so that
// the next keystroke replaces the value.
#include <string>

class wxTextCtrl;

void TellAtField(wxTextCtrl* field, const std::string& message);

// Whether `value`, read from the field, lies from `minimum` to `maximum`; when it does
// not, tells so at the field: "The <what> must be a number from <minimum> to
// <maximum><unit>.", the ends written with `decimals` decimals.
bool IsFieldInRange(wxTextCtrl* field, double value, double minimum, double maximum, int decimals,
                    const std::string& what, const std::string& unit = {});
