#pragma once
// The events a user's edits give a page's controls, sent straight to the controls: typing
// into a field, leaving it, stepping a spin button, choosing from a drop-down list and
// clicking a check box or radio button.
#include <string>

class wxWindow;

namespace test {

// Types a whole new text into an edit field (its change event included).
void TypeText(wxWindow* edit, const std::string& text);
// The edit field loses the focus.
void LeaveField(wxWindow* edit);
// The spin button reports a step to this position.
void SpinTo(wxWindow* spin, int position);
// The user chooses an item of a drop-down list.
void ChooseItem(wxWindow* list, int index);
// A click on a check box (toggling it) or a radio button (checking it).
void Click(wxWindow* button);
// The text of an edit field.
std::string FieldText(const wxWindow* edit);

} // namespace test
