#include "dialogs/DialogHelp.h"

#include "program/ApplicationServices.h"
#include "program/DialogIds.h"
#include "system/WinHelp.h"

#include <wx/cshelp.h>
#include <wx/utils.h>
#include <wx/window.h>

namespace {

// Asks the help for the pop-up of the window the event is for.
void ShowHelpFor(wxHelpEvent& event, const DialogHelpContextOf& contextOf)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window)
        return;
    const wxWindow* dialog = wxGetTopLevelParent(window);
    // The dialog itself, or a window without an id of its own, has no topic.
    const int controlId = (window == dialog || window->GetId() < 0) ? 0 : window->GetId();
    const unsigned context = contextOf ? contextOf(controlId) : DialogHelpContext(dialog->GetId(), controlId);
    TheApplication().WinHelp(context, platform::HELP_CONTEXTPOPUP);
}

} // namespace

void BindDialogHelp(wxWindow* dialog, DialogHelpContextOf contextOf)
{
    if (!dialog)
        return;
    BindDialogHelpKey(dialog);
    dialog->Bind(wxEVT_HELP, [contextOf = std::move(contextOf)](wxHelpEvent& event) { ShowHelpFor(event, contextOf); });
}

void BindDialogHelpKey(wxWindow* dialog)
{
    dialog->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& key) {
        wxWindow* focus = wxWindow::FindFocus();
        if (key.GetKeyCode() != WXK_F1 || key.HasAnyModifiers() || !focus) {
            key.Skip();
            return;
        }
        wxHelpEvent help(wxEVT_HELP, focus->GetId(), wxGetMousePosition(), wxHelpEvent::Origin_Keyboard);
        help.SetEventObject(focus);
        focus->GetEventHandler()->ProcessEvent(help);
    });
}
