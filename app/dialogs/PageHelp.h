#pragma once
// Help of the dialogs whose topics are whole pages: the property sheets, the wizards and
// the dialogs without control pop-ups. F1 anywhere in such a dialog, or the help event
// of any of its controls, opens the topic of the page that shows (for a plain dialog,
// the dialog's own), numbered 0x20000 + the page's template id as the property bars'
// pages are.
#include <cstdint>
#include <functional>

class wxWindow;

// The help context of the page or dialog with this template id.
std::uint32_t PageHelpContext(int templateId);

// Binds F1 and the help event of the dialog and its controls to the topic of the page
// `shownTemplate` names at the time of the request.
void BindPageHelp(wxWindow* dialog, std::function<int()> shownTemplate);
