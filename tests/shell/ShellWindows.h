#pragma once
// What the suites of the program's small windows share: a wx session under the X display,
// a fresh profile for each test, pressing buttons and catching modal boxes without
// showing them.
#include "support/ProfileInTempDir.h"
#include "support/ScreenCapture.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {

class ShellWindows : public test::WxSuiteTestOn<test::ProfileInTempDir, test::WxSpan::Process> {
protected:
    void SetUp() override
    {
        WxSuiteTestOn::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }

    static void Press(wxWindow* window, int id)
    {
        wxWindow* button = window->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

// Answers every modal dialog with OK without showing it and keeps its title and, for a
// message box, its text.
class ModalCatcher : public wxModalDialogHook {
public:
    ModalCatcher() { Register(); }
    ~ModalCatcher() override { Unregister(); }

    struct Caught {
        std::string title;
        std::string message;
    };
    std::vector<Caught> caught;

protected:
    int Enter(wxDialog* dialog) override
    {
        Caught entry{dialog->GetTitle().utf8_string(), {}};
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            entry.message = box->GetMessage().utf8_string();
        caught.push_back(entry);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace shelltest
