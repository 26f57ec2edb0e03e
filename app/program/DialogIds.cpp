/*
 * Builds the button row and registers the same two ids with the dialog, so Enter presses OK and
 * Escape presses Cancel.
 */
#include "program/DialogIds.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

wxSizer* MakeOkCancelRow(wxDialog* dialog)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(dialog, kIdOk, "OK");
    ok->SetDefault();
    row->Add(ok, 0, wxALL, 4);
    row->Add(new wxButton(dialog, kIdCancel, "Cancel"), 0, wxALL, 4);
    dialog->SetAffirmativeId(kIdOk);
    dialog->SetEscapeId(kIdCancel);
    return row;
}
