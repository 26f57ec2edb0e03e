#pragma once
// A docking bar that works like a modeless tabbed property sheet: a tab strip on top,
// the current page below it, and Apply and Help centred at the bottom. Pages are held in
// two lists, shown and hidden, so that a bar can change its tabs with the selection.
// Editing a control only marks its page modified; Apply is enabled while any shown page
// is modified, and its command (12321, Apply Now) goes as a wxEVT_MENU to the bar's
// owner, else its parent, where the apply protocol runs.
//
// The bar routes the keys of its pages and controls with one char-hook handler, which
// consumes what it handles: Alt+letter (or a plain letter where the focused control takes
// no characters) presses the control whose label carries that mnemonic, Ctrl+Tab and
// Ctrl+Shift+Tab change tabs, Tab and Shift+Tab move through the strip, the page's
// controls and the buttons, Enter clicks the focused button or runs the page's OnOK, and
// Esc runs the page's OnCancel. After each input the bar's controls are updated once the
// program is idle (Apply's enabling), and the focused push button takes the default look.
//
// Pages are not owned by the bar: the derived bar makes and deletes them, before the bar
// window goes.
#include "bars/CKVControlBar.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

class PropertyPage;
class TabControl;
class wxButton;

class PropertyBar : public CKVControlBar {
    wxDECLARE_CLASS(PropertyBar);

public:
    enum : int {
        kTabStripId = 12320,
        kApplyId = 12321,        // Apply Now
        kHelpCommand = 57670,    // the framework's Help command
    };

    // Loads the caption; the current page becomes `firstPage` once the bar is created.
    // A parent given here becomes the bar's owner.
    PropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~PropertyBar() override;

    // Makes the bar window in the frame with its strip, first page and buttons, lays it
    // out and keeps its size as the fixed size. False when a part cannot be made.
    bool Create(wxWindow* parentFrame, long style, int barId);
    // Destroys the bar window so that the keyboard focus is not left in it: a focus
    // inside the bar goes to the bar first, the bar hides, and the window it sat in
    // takes the focus back before the bar goes.
    bool Destroy() override;

    void AddPage(PropertyPage* page);
    // Takes a shown page off the strip; a current page first hands over to the next
    // shown page (or the first). Pages not shown are ignored.
    void HidePage(PropertyPage* page);
    void HidePage(int index);
    // Puts a hidden page back, its tab at the end of the strip. Pages not hidden are
    // ignored; the index counts the hidden pages.
    void ShowPage(PropertyPage* page);
    void ShowPage(int hiddenIndex);
    int GetPageIndex(const PropertyPage* page) const;
    int GetPageCount() const { return static_cast<int>(m_shown.size()); }
    PropertyPage* GetPage(int index) const;
    PropertyPage* GetActivePage() const { return GetPage(m_current); }
    int GetActiveIndex() const { return m_current; }
    const std::vector<PropertyPage*>& GetHiddenPages() const { return m_hidden; }

    // Makes a shown page current, making its window on first use. False when the page
    // refuses; the previous page stays.
    bool SetActivePage(int index);
    // Makes a shown page current, once the bar exists, and selects its tab. Pages not
    // shown are ignored.
    void ActivatePage(PropertyPage* page);
    // The current page's OnKillActive, then, when it succeeds, every shown page's OnOK;
    // false when the page refused.
    bool ApplyPages();
    // Enables Apply while any shown page is modified. Pages call it when their flag
    // changes.
    virtual void PageChanged();
    bool IsAnyPageModified() const;

    // The bar's size, fixed when it was created.
    wxSize CalcFixedLayout() const { return m_fixedSize; }
    wxSize CalcDynamicLayout(const wxSize& offered) const override;
    wxAuiPaneInfo PaneInfo() const override;
    // Places strip, page and buttons around the current page and sizes the bar to them.
    void RecalcLayout();

    TabControl* GetTabControl() const { return m_tabs; }
    wxButton* GetApplyButton() const { return m_apply; }
    wxButton* GetHelpButton() const { return m_help; }

    // The window Apply Now goes to instead of the parent.
    void SetOwner(wxWindow* owner) { m_owner = owner; }
    wxWindow* GetOwner() const { return m_owner; }

    // The current page's OnKillActive and, when it succeeds, its OnOK (the OK command).
    void OnPageOK();
    // The current page's OnCancel (the Cancel command).
    void OnPageCancel();

protected:
    // Makes Apply and Help; false when either cannot be made.
    bool CreateStandardButtons();
    // Command update of Apply: enabled while any shown page is modified.
    virtual void OnUpdateApply(wxUpdateUIEvent& event);
    // Sends Apply Now to the owner (else the parent).
    void SendApplyNow();

    std::string m_caption;

private:
    void OnTabNotify(wxNotifyEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnApplyClicked(wxCommandEvent& event);
    void OnHelpClicked(wxCommandEvent& event);
    // The keys the bar handles; true when consumed.
    bool HandleTab(wxWindow* focus, bool backward);
    bool HandleMnemonic(wxWindow* focus, wxChar letter);
    // The bar's tab items in order: strip, the current page's controls, the buttons.
    std::vector<wxWindow*> TabItems() const;
    void FocusItem(wxWindow* item);
    void UpdateDefaultButton();
    // A push button pressed by its mnemonic: drawn pressed now, clicked when the press
    // timer ends (a press still pending is clicked first).
    void PressButton(wxWindow* button);
    void OnPressTimer(wxTimerEvent& event);

    wxWindow* m_owner = nullptr;
    int m_current = 0;
    std::vector<PropertyPage*> m_shown;
    std::vector<PropertyPage*> m_hidden;
    TabControl* m_tabs = nullptr;
    wxButton* m_apply = nullptr;
    wxButton* m_help = nullptr;
    wxSize m_button;   // button width and height
    int m_gap = 0;     // between the buttons
    int m_marginX = 0;
    int m_marginY = 0;
    wxSize m_fixedSize;
    bool m_idleKick = false;
    wxWindow* m_lastFocus = nullptr;
    wxTimer m_pressTimer;
    wxWeakRef<wxWindow> m_pressed;
};
