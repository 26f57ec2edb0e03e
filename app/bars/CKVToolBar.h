#pragma once
// The program's tool bar: a wxAuiToolBar that a frame docks as a tool-bar pane of its
// wxAuiManager and that raises g_dockLayoutChanged whenever it is sized. A derived bar
// that handles wxEVT_SIZE itself lets the event go on (Skip).
#include <wx/aui/auibar.h>
#include <wx/aui/framemanager.h>

class CKVToolBar : public wxAuiToolBar {
public:
    CKVToolBar();
    ~CKVToolBar() override;

    // Creates the tool bar with its bar id, which the bar keeps itself (the window takes
    // an id of wx's choosing, as the program's bar ids lie above wx's range).
    bool Create(wxWindow* parent, int barId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxAUI_TB_DEFAULT_STYLE);
    int GetBarId() const { return m_barId; }

    // The sides the tool bar may dock on (alignment bits of BarDocking.h).
    void EnableDocking(long alignment) { m_dockingAlignment = alignment; }
    // The tool-bar pane a frame docks this bar with: named after the bar id and docking
    // on the enabled sides.
    wxAuiPaneInfo PaneInfo() const;

private:
    void OnSize(wxSizeEvent& event);

    int m_barId = 0;
    long m_dockingAlignment = 0;
};
