#include "bars/CKVToolBar.h"

#include "bars/BarDocking.h"
#include "bars/CKVControlBar.h"
#include "bars/DockLayoutChanged.h"

CKVToolBar::CKVToolBar()
{
    Bind(wxEVT_SIZE, &CKVToolBar::OnSize, this);
}

CKVToolBar::~CKVToolBar() = default;

bool CKVToolBar::Create(wxWindow* parent, int barId, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxAuiToolBar::Create(parent, wxID_ANY, pos, size, style))
        return false;
    m_barId = barId;
    // Creating the window sizes it.
    g_dockLayoutChanged = 1;
    return true;
}

wxAuiPaneInfo CKVToolBar::PaneInfo() const
{
    wxAuiPaneInfo pane;
    pane.Name(CKVControlBar::PaneName(m_barId)).Caption(GetLabel()).ToolbarPane();
    bars::SetDockingSides(pane, m_dockingAlignment);
    return pane;
}

void CKVToolBar::OnSize(wxSizeEvent& event)
{
    // The tool bar lays its tools out in its own sizing handler, which runs after this one.
    event.Skip();
    g_dockLayoutChanged = 1;
}
