#pragma once
// The small frame inside the Path Editor dialog: the tool bar on its left, the status
// bar along its bottom and the editing view in a square to the right. Commands from the
// tool bar and the dialog's menu reach the frame and then the view; the view's update
// handlers answer for the tool bar and the menu.
#include <wx/panel.h>

#include <string>

class CBezierPath;
class CBezierPathEditorStatusBar;
class CBezierPathEditorToolBar;
class CBezierPathEditorView;

class CBezierPathEditorFrame : public wxPanel {
public:
    static constexpr int kStatusBarHeight = 18;
    static constexpr int kViewId = 100;

    explicit CBezierPathEditorFrame(CBezierPath* path);

    // Creates the frame over the rectangle with its bars and view; false when any part
    // fails.
    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // Turns a copy of the edited path into path units (the dialog's OK); the edited path
    // stays in the view's units, so that the editing can go on.
    void ScaleToPathUnits(CBezierPath& path) const;

    // Runs a command of the editor (frame, then view); false when nobody handles it.
    bool RouteCommand(int command);
    // Answers an update event (frame, then view); false when nobody answers.
    bool RouteUpdate(wxUpdateUIEvent& event);
    // Shows a text in the message pane.
    void ShowMessage(const std::string& text);
    // Writes the view's pane texts into the status bar.
    void UpdateStatusPanes();

    CBezierPathEditorView* GetView() const { return m_view; }
    CBezierPathEditorToolBar* GetToolBar() const { return m_toolBar; }
    CBezierPathEditorStatusBar* GetStatusBar() const { return m_statusBar; }

    // The layout of a client area w x h: the buttons per row, and the view's square.
    struct Layout {
        int columns;
        wxRect view;
    };
    static Layout ComputeLayout(int w, int h);

private:
    void OnIdle(wxIdleEvent& event);

    CBezierPathEditorToolBar* m_toolBar = nullptr;
    CBezierPathEditorStatusBar* m_statusBar = nullptr;
    CBezierPathEditorView* m_view = nullptr;
    CBezierPath* m_path = nullptr;
};
