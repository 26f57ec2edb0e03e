#include "controls/CancelToClose.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// The sheet's buttons: the toolkit's ids, or the dialog ids 1 and 2.
wxWindow* Button(wxWindow* sheet, int id, int dialogId)
{
    wxWindow* button = sheet->FindWindow(id);
    return button ? button : sheet->FindWindow(dialogId);
}

} // namespace

void CancelToClose(wxWindow* page)
{
    wxWindow* sheet = page ? wxGetTopLevelParent(page) : nullptr;
    if (!sheet || sheet == page)
        return;
    if (wxWindow* ok = Button(sheet, wxID_OK, 1))
        ok->SetLabel("Close");
    if (wxWindow* cancel = Button(sheet, wxID_CANCEL, 2))
        cancel->Enable(false);
}
