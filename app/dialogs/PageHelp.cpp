#include "dialogs/PageHelp.h"

#include "dialogs/DialogHelp.h"
#include "program/ApplicationServices.h"
#include "system/WinHelp.h"

#include <wx/cshelp.h>
#include <wx/window.h>

namespace {
constexpr std::uint32_t kResourceHelpBase = 0x20000;
} // namespace

std::uint32_t PageHelpContext(int templateId)
{
    return kResourceHelpBase + static_cast<std::uint32_t>(templateId);
}

void BindPageHelp(wxWindow* dialog, std::function<int()> shownTemplate)
{
    if (!dialog || !shownTemplate)
        return;
    BindDialogHelpKey(dialog);
    // A control's help event rises to the dialog: every control of the page shares its
    // page's topic.
    dialog->Bind(wxEVT_HELP, [shownTemplate](wxHelpEvent&) {
        TheApplication().WinHelp(PageHelpContext(shownTemplate()), platform::HELP_CONTEXT);
    });
}
