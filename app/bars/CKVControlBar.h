#pragma once
// The base of the program's docking tool windows and galleries: a panel that a frame docks
// as a pane of its wxAuiManager. The bar keeps a minimum size that every layout respects,
// offers only moving and closing (no maximise, minimise or pin buttons), raises
// g_dockLayoutChanged whenever it is sized, and lets the frame's command-update handlers
// drive its child controls, each found by the command it reports. A derived bar that handles wxEVT_SIZE itself lets the event
// go on (Skip), so that the bar's own sizing still raises the flag.
#include <wx/aui/framemanager.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <unordered_map>

class CKVControlBar : public wxPanel {
    wxDECLARE_CLASS(CKVControlBar);

public:
    explicit CKVControlBar(std::string title = {});
    ~CKVControlBar() override;

    // Creates the bar window as a child of `parent` with the title as its text, at the
    // rectangle, with the bar style (alignment bits of BarDocking.h and the bar's own)
    // and the bar id. The program's bar ids lie above the range of wx window ids, so
    // the bar keeps its id itself and the window takes an id of wx's choosing. The
    // rectangle's size becomes the bar's docked and floating sizes.
    // False when PreCreateWindow refuses or the window cannot be made; the kept sizes
    // stay unset then. Derived bars set m_minWidth and m_minHeight themselves.
    bool Create(wxWindow* parent, const wxRect& rect, long style, int barId);

    int GetBarId() const { return m_barId; }
    const std::string& GetTitle() const { return m_title; }
    long GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(long style) { m_barStyle = style; }
    // The sides the bar may dock on (alignment bits); none until enabled.
    void EnableDocking(long alignment) { m_dockingAlignment = alignment; }
    long GetDockingAlignment() const { return m_dockingAlignment; }
    wxSize GetDockedSize() const { return m_dockedSize; }
    wxSize GetFloatingSize() const { return m_floatingSize; }

    // The size the bar takes when a layout offers `offered`: the offered size with its
    // width raised to at least the minimum width and its height to the minimum height.
    virtual wxSize CalcDynamicLayout(const wxSize& offered) const;

    // The pane a frame docks this bar with: named after the bar id, captioned with the
    // window text, its docked, floating and minimum sizes from CalcDynamicLayout, docking on
    // the enabled sides, floatable and movable, with a close button only.
    virtual wxAuiPaneInfo PaneInfo() const;
    // The pane name of the bar with this bar id.
    static wxString PaneName(int barId);

    // Sends a command-update event for every child control with a command and lets the
    // control, else the bar's own handlers, else RouteCommandUpdate (`target`, the
    // frame) handle it; a handled update sets the control's state. With
    // `disableIfNoHandler`, a control that nobody handles is disabled.
    void OnUpdateCmdUI(wxEvtHandler* target, bool disableIfNoHandler);

    // Gives a child control (at any depth) the command it reports. Commands of 32767 and
    // above cannot be window ids, so such a control has an id of wx's choosing and the
    // bar keeps its command; the entry goes with the control.
    void SetControlCommand(wxWindow* control, int command);
    // The command a control reports: the one given to SetControlCommand, else its window
    // id when wx took the id as given (positive), else 0.
    int GetControlCommand(const wxWindow* control) const;

protected:
    // Where a command update goes that neither the control nor the bar handled: `target`
    // when given. True when handled.
    virtual bool RouteCommandUpdate(wxUpdateUIEvent& event, wxEvtHandler* target);

    // Last word on the bar style before the window is made; false refuses creation.
    virtual bool PreCreateWindow(long& style);

    std::string m_title;
    int m_minWidth = 0;
    int m_minHeight = 0;

private:
    using CommandMap = std::unordered_map<const wxWindow*, int>;

    void OnSize(wxSizeEvent& event);
    void UpdateControls(wxWindow* parent, wxEvtHandler* target, bool disableIfNoHandler);

    // Shared with the controls' destroy handlers, which may run after the bar has gone.
    std::shared_ptr<CommandMap> m_commands = std::make_shared<CommandMap>();

    int m_barId = 0;
    long m_barStyle = 0;
    long m_dockingAlignment = 0;
    wxSize m_dockedSize = wxDefaultSize;
    wxSize m_floatingSize = wxDefaultSize;
};
