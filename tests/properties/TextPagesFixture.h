#pragma once
// A frame on the X display holding a property bar with the text pages, and the events a
// user's edits give the pages' controls.
#include "support/ControlInput.h"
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

using test::ChooseItem;
using test::Click;
using test::FieldText;
using test::LeaveField;
using test::SpinTo;
using test::TypeText;

} // namespace bars_test
