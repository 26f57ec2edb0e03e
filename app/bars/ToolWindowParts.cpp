#include "bars/ToolWindowParts.h"

#include "resources/AppStrings.h"

#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The tool windows' least width and height.
constexpr int kMinimumSide = 154;

// The frame whose status bar shows a control's status text: the outermost frame above
// it, which is the main window also while the control's bar floats in a frame of its own.
wxFrame* MessageFrame(wxWindow* window)
{
    wxFrame* outermost = nullptr;
    for (wxWindow* parent = window; parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(parent))
            outermost = frame;
    return outermost;
}

} // namespace

int ToolWindowPictureSide(int width, int height, int strip)
{
    const int least = kMinimumSide - strip - 10;
    if (height <= kMinimumSide)
        return least;
    const int side = std::min(width, height - strip) - 10;
    return width <= kMinimumSide ? std::max(side, least) : side;
}

void DescribeCommandControl(wxWindow* window, int command)
{
    const std::string& text = LoadAppString(static_cast<unsigned>(command));
    const std::size_t lineBreak = text.find('\n');
    const wxString status = wxString::FromUTF8(text.substr(0, lineBreak));
    window->SetHelpText(status);
    window->SetToolTip(wxString::FromUTF8(lineBreak == std::string::npos ? text : text.substr(lineBreak + 1)));
    // The status text shows in the main window's message pane while the pointer is over
    // the control, as a menu item's prompt does.
    window->Bind(wxEVT_ENTER_WINDOW, [window, status](wxMouseEvent& event) {
        event.Skip();
        if (wxFrame* frame = MessageFrame(window))
            frame->DoGiveHelp(status, true);
    });
    window->Bind(wxEVT_LEAVE_WINDOW, [window](wxMouseEvent& event) {
        event.Skip();
        ClearCommandPrompt(window);
    });
}

void ClearCommandPrompt(wxWindow* window)
{
    if (wxFrame* frame = MessageFrame(window))
        frame->DoGiveHelp(wxString(), false);
}
