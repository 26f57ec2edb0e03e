// The program's entry point: a wx application with the main window. Closing the main
// window, the last top-level window, ends the program with exit code 0.
#include "resources/AppStrings.h"

#include <wx/wx.h>

namespace {
// The main frame's resource id; its string is the window title.
constexpr unsigned kMainFrameResource = 128;
} // namespace

class KorvaneApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(LoadAppString(kMainFrameResource)),
                                  wxDefaultPosition, wxSize(1024, 768));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(KorvaneApp);
