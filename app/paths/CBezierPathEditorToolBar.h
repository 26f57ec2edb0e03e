#pragma once
// The Path Editor's tool bar: the ten tools of the editor in rows of a chosen number of
// 23-pixel buttons, docked on the frame's left edge. The bar lays its columns out
// itself. A click on a button sends the button's command to the frame; a click on empty
// bar space does nothing. Hovering shows the button's tool tip and its fly-by text in the
// frame's message pane, except while the left button is down. The buttons' enabled and
// checked states come from the view's update handlers when the program is idle.
#include <wx/bmpbndl.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

class wxUpdateUIEvent;

class CBezierPathEditorToolBar : public wxWindow {
public:
    static constexpr int kButtonWidth = 23;
    static constexpr int kButtonHeight = 22;
    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 16;

    struct Button {
        int command;
        wxBitmapBundle image;
        bool enabled = true;
        bool checked = false;
    };

    CBezierPathEditorToolBar();
    // Creates the bar with its buttons; `columns` buttons make one row.
    bool Create(wxWindow* parent, int columns, const wxPoint& pos);
    // The bar's size for its columns and rows.
    wxSize BarSize() const;

    // Where the commands and fly-by texts go, and where update events are answered.
    void SetCommandSink(std::function<void(int)> sink) { m_commandSink = std::move(sink); }
    void SetMessageSink(std::function<void(const std::string&)> sink) { m_messageSink = std::move(sink); }
    void SetUpdateSource(std::function<bool(wxUpdateUIEvent&)> source) { m_updateSource = std::move(source); }

    // Asks the update source for every button's state and repaints what changed.
    void UpdateButtons();

    int GetColumns() const { return m_columns; }
    const std::vector<Button>& GetButtons() const { return m_buttons; }
    // The button under a point of the bar, -1 for none.
    int HitTest(const wxPoint& p) const;
    wxRect ButtonRect(int index) const;


private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void ShowFlyBy(int index);

    int m_columns = 2;
    std::vector<Button> m_buttons;
    int m_pressed = -1;
    int m_hover = -1;
    std::function<void(int)> m_commandSink;
    std::function<void(const std::string&)> m_messageSink;
    std::function<bool(wxUpdateUIEvent&)> m_updateSource;
};
