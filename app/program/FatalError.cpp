#include "program/FatalError.h"

#include "resources/AppStrings.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/thread.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The main frame's resource id; its string is the program's name.
constexpr unsigned kProgramTitle = 128;

[[noreturn]] void ShowAndAbort(const std::string& text, const std::string& title)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // Windows can only be made on the UI thread of a running wx; elsewhere (a worker
    // thread, or before wx started) the text on the error stream is all there is.
    if (wxApp::GetGUIInstance() && wxThread::IsMain()) {
        wxGenericMessageDialog box(nullptr, wxString::FromUTF8(text), wxString::FromUTF8(title),
                                   wxOK | wxICON_ERROR | wxSTAY_ON_TOP | wxCENTRE);
        box.ShowModal();
    }
    std::abort();
}

} // namespace

void FatalErrorBox(const std::string& text)
{
    ShowAndAbort(text, "Fatal Error");
}

void FatalErrorBoxId(unsigned stringId)
{
    ShowAndAbort(LoadAppString(stringId), LoadAppString(kProgramTitle));
}

void OutOfMemoryHandler()
{
    FatalErrorBox("Fatal Error: Out of memory.\n\n"
                  "Korvane is out of memory.  This error is probably\n"
                  "the result of running low on virtual page file space.\n"
                  "You may need to increase your virtual memory space\n"
                  "within the Control Panel System applet.\n\n"
                  "Korvane cannot continue and will exit at this time.\n"
                  "If you encounter problems when Korvane exits,\n"
                  "you may need to shut down and restart your computer.");
}
