#pragma once
// The base of the program's dialog controls, and how they take over dialog items.
//
// Dialogs, property pages and tool bars are laid out by us (XRC or code) with ordinary
// wx controls that carry the system's control ids. Once the window and its items exist,
// a control object takes one item over: the object is a wxEvtHandler that
// SubclassControl pushes onto the item's handler stack. The item keeps its place,
// size, style and tab order, and every event sent to it reaches the object first. A
// handler of the object that calls Skip() lets the item's own processing run (the
// control's default processing); one that does not, replaces it. Destroying the object
// pops it off the item; the item stays with its dialog. An item destroyed before its
// object takes the object off itself first, and the object is left unbound.
//
// Usage, in the dialog's initialisation after its items exist:
//     m_name = new CTextEdit(this, 111, 0);   // takes over the item with id 111
// and `delete m_name` in the dialog's destructor (or a member object).
//
// Every member of the family forwards the Shift key (and, with the Tab flag, the Tab
// key) to its parent as key events. Notifications to the owner are the events of
// ControlNotify.h.
#include <wx/event.h>

#include <string>

class wxWindow;

class CDialogControl : public wxEvtHandler {
public:
    // Takes over the parent's item with this id when a parent is given. With the Tab
    // flag the item asks for the Tab key itself instead of leaving it to the dialog.
    CDialogControl(wxWindow* parent, int id, int tabFlag);
    ~CDialogControl() override;
    CDialogControl(const CDialogControl&) = delete;
    CDialogControl& operator=(const CDialogControl&) = delete;

    // The item taken over; none while unbound.
    wxWindow* GetWindow() const { return m_window; }
    wxWindow* GetParentWindow() const { return m_parent; }
    int GetControlId() const { return m_id; }
    int GetTabFlag() const { return m_tabFlag; }

    // The window notifications go to instead of the parent.
    void SetOwner(wxWindow* owner) { m_owner = owner; }
    wxWindow* GetOwner() const { return m_owner; }

    // Lets the item go: pops the object off its handler stack. Nothing when unbound.
    void Detach();

protected:
    // Called once the object is on the item's handler stack. The base constructor's
    // take-over calls only the base's: derived constructors call their own.
    virtual void OnSubclassed() {}

private:
    friend bool SubclassControl(CDialogControl* control, wxWindow* item);

    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnItemDestroyed(wxWindowDestroyEvent& event);
    // Sends a copy of a key event to the parent, from the item.
    void ForwardKeyToParent(const wxKeyEvent& event);

    wxWindow* m_parent = nullptr;
    int m_id = 0;
    int m_tabFlag = 0;
    wxWindow* m_window = nullptr;
    wxWindow* m_owner = nullptr;
};

// Attaches the object to the item: the object's handlers run before the item's own. A
// bound object lets its previous item go first. False for a missing object or item.
bool SubclassControl(CDialogControl* control, wxWindow* item);

// The text of an item: an edit field's contents, else its label.
std::string GetItemText(const wxWindow* item);
// Sets it; a missing item is ignored.
void SetItemText(wxWindow* item, const std::string& text);
// The same for the parent's item with this id.
void SetDlgItemText(wxWindow* parent, int id, const std::string& text);
// Empties an item's text; 1. Pages blank their numeric fields with it when nothing is
// selected.
int ClearWindowText(wxWindow* item);
