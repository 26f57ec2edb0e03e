/*
 * Holds a sheet page's identity and modified flag, and sends an event upward at each SetModified
 * call.
 */
#include "dialogs/SheetPage.h"

wxDEFINE_EVENT(kPageModifiedEvent, wxCommandEvent);

SheetPage::SheetPage(wxWindow* parent, int templateId, const wxString& caption)
    : wxPanel(parent, wxID_ANY)
    , m_templateId(templateId)
    , m_caption(caption)
{
}

void SheetPage::SetModified(bool modified)
{
    // Stored before the event goes out, so handlers already read the new state.
    m_modified = modified;
    wxCommandEvent event(kPageModifiedEvent, GetId());
    event.SetEventObject(this);
    event.SetInt(modified ? 1 : 0);
    event.ResumePropagation(wxEVENT_PROPAGATE_MAX);
    ProcessWindowEvent(event);
}
