// The program's entry point: a wx application with the main window.
#include <wx/wx.h>

class KorvaneApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Korvane", wxDefaultPosition, wxSize(1024, 768));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(KorvaneApp);
