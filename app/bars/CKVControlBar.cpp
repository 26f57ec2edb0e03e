/*
 * Makes a panel that can be docked as a wxAuiManager pane and keeps its child controls' states up
 * to date. Create records the style, id and sizes from which PaneInfo later describes the pane.
 * OnUpdateCmdUI walks the child windows, finds each one's command in the shared map or from its
 * window id, and offers an update event to one handler after another.
 */
#include "bars/CKVControlBar.h"

#include "bars/BarDocking.h"
#include "bars/DockLayoutChanged.h"

#include <wx/settings.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CKVControlBar, wxPanel);

CKVControlBar::CKVControlBar(std::string title) : m_title(std::move(title))
{
    // Bound before Create makes the window, so the first sizing is seen too.
    Bind(wxEVT_SIZE, &CKVControlBar::OnSize, this);
}

CKVControlBar::~CKVControlBar() = default;

bool CKVControlBar::PreCreateWindow(long&)
{
    return true;
}

bool CKVControlBar::Create(wxWindow* parent, const wxRect& rect, long style, int barId)
{
    // Stored before the call so that an override of PreCreateWindow can read it, and again
    // afterwards because the override may change the style.
    m_barStyle = style;
    if (!PreCreateWindow(style))
        return false;
    m_barStyle = style;
    if (!wxPanel::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxTAB_TRAVERSAL | wxBORDER_NONE))
        return false;
    SetLabel(wxString::FromUTF8(m_title.c_str()));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_barId = barId;
    m_dockedSize = rect.GetSize();
    m_floatingSize = rect.GetSize();
    // Creating the window sizes it.
    g_dockLayoutChanged = 1;
    return true;
}

// Raises a size but never cuts it: with a minimum of 100 by 200, an offer of 50 by 300 gives 100
// by 300.
wxSize CKVControlBar::CalcDynamicLayout(const wxSize& offered) const
{
    return wxSize(std::max(offered.x, m_minWidth), std::max(offered.y, m_minHeight));
}

wxString CKVControlBar::PaneName(int barId)
{
    return wxString::Format("Bar%d", barId);
}

wxAuiPaneInfo CKVControlBar::PaneInfo() const
{
    wxAuiPaneInfo pane;
    pane.Name(PaneName(m_barId))
        .Caption(GetLabel())
        .BestSize(CalcDynamicLayout(m_dockedSize))
        .FloatingSize(CalcDynamicLayout(m_floatingSize))
        .MinSize(CalcDynamicLayout(wxSize(0, 0)))
        .Floatable(true)
        .Movable(true)
        .CloseButton(true)
        .MaximizeButton(false)
        .MinimizeButton(false)
        .PinButton(false)
        .DestroyOnClose(false);
    bars::SetDockingSides(pane, m_dockingAlignment);
    return pane;
}

// A control gets one destroy handler, at its first command; a later call just replaces the number.
void CKVControlBar::SetControlCommand(wxWindow* control, int command)
{
    const bool known = m_commands->count(control) != 0;
    (*m_commands)[control] = command;
    if (known)
        return;
    control->Bind(wxEVT_DESTROY, [commands = m_commands, control](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events travel up to parent windows, so without this test the end of a nested
        // child would erase its container's entry.
        if (event.GetEventObject() == control)
            commands->erase(control);
    });
}

int CKVControlBar::GetControlCommand(const wxWindow* control) const
{
    if (const auto found = m_commands->find(control); found != m_commands->end())
        return found->second;
    // Windows made without an id of their own (wxID_ANY) get negative ids; no command
    // names them.
    return control->GetId() > 0 ? control->GetId() : 0;
}

bool CKVControlBar::RouteCommandUpdate(wxUpdateUIEvent& event, wxEvtHandler* target)
{
    return target && target->ProcessEvent(event);
}

void CKVControlBar::OnUpdateCmdUI(wxEvtHandler* target, bool disableIfNoHandler)
{
    UpdateControls(this, target, disableIfNoHandler);
}

void CKVControlBar::UpdateControls(wxWindow* parent, wxEvtHandler* target, bool disableIfNoHandler)
{
    for (wxWindow* child : parent->GetChildren()) {
        // Skips the whole subtree: a dialog owned by a child of the bar is not part of the bar.
        if (child->IsTopLevel())
            continue;
        if (const int command = GetControlCommand(child)) {
            wxUpdateUIEvent event(command);
            event.SetEventObject(child);
            // ProcessEventLocally does not pass the event up to parent windows, so the order stays
            // control, bar, target.
            bool handled = child->GetEventHandler()->ProcessEventLocally(event);
            if (!handled)
                handled = GetEventHandler()->ProcessEventLocally(event);
            if (!handled)
                handled = RouteCommandUpdate(event, target);
            if (handled)
                child->DoUpdateWindowUI(event);
            else if (disableIfNoHandler)
                child->Enable(false);
        }
        // Runs for children without a command too, so controls inside plain containers are
        // reached.
        UpdateControls(child, target, disableIfNoHandler);
    }
}

void CKVControlBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    g_dockLayoutChanged = 1;
}
