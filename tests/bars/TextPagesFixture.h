#pragma once
// A frame on the X display holding a property bar with the text pages, and the events a
// user's edits give the pages' controls.
#include "support/WxSuiteTest.h"

#include <wx/frame.h>

#include <string>

class CFontData;
class CFontDataList;
class PropertyBar;
class PropertyPage;
class wxWindow;

namespace bars_test {

class TextPagesTest : public test::WxSuiteTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the frame and waits until it is on the screen.
    void ShowFrame();

    // The program's faces, listed once for the process.
    static CFontDataList* Fonts();
    // The installed face of this name; none when it is missing.
    static CFontData* Face(const char* name);

    wxFrame* m_frame = nullptr;
};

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

} // namespace bars_test
