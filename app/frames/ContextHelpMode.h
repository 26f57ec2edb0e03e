#pragma once
// Context help mode (Shift+F1): the pointer turns to the question arrow, and the next
// click on a window of the owner's shows that window's help instead of acting on it.
// Esc or a click with another button ends the mode without help. No loop of its own
// runs meanwhile: the mode watches the program's events.
#include <wx/event.h>
#include <wx/eventfilter.h>

#include <functional>

class wxWindow;

class ContextHelpMode : public wxEventFilter {
public:
    // `show` receives the clicked window and the click's screen point.
    using ShowHelp = std::function<void(wxWindow*, const wxPoint&)>;

    ContextHelpMode(wxWindow* owner, ShowHelp show);
    ~ContextHelpMode() override;
    ContextHelpMode(const ContextHelpMode&) = delete;
    ContextHelpMode& operator=(const ContextHelpMode&) = delete;

    // Starts the mode; a second start while it runs changes nothing.
    void Begin();
    // Ends the mode and gives the pointer its own shape back.
    void End();
    bool IsActive() const { return m_active; }

    int FilterEvent(wxEvent& event) override;

private:
    bool Owns(const wxWindow* window) const;

    wxWindow* m_owner;
    ShowHelp m_show;
    bool m_active = false;
};
