#pragma once
// A page of one of the program's property sheets or wizard sheets. The sheet calls the
// page's hooks: activation, confirmation (OK or Apply), and in a wizard Back, Next and
// Finish. A page marks itself modified to enable the sheet's Apply button.
#include <wx/panel.h>

class SheetPage : public wxPanel {
public:
    // What OnWizardBack and OnWizardNext return besides a page's template id.
    static constexpr int kDefaultPage = 0; // the preceding or following page
    static constexpr int kStayOnPage = -1;

    SheetPage(wxWindow* parent, int templateId, const wxString& caption);

    int GetTemplateId() const { return m_templateId; }
    const wxString& GetCaption() const { return m_caption; }

    // The page has become the sheet's shown page.
    virtual void OnSetActive() {}
    // The page is about to be left or confirmed (OK, Apply, Next, Finish): false when a
    // value is out of its range, after telling the user at the field; the sheet then
    // stays on the page and nothing is confirmed.
    virtual bool OnKillActive() { return true; }
    // The sheet ends with OK, or Apply was pressed.
    virtual void OnOK() {}
    // Back and Next in a wizard: where to go (a template id, kDefaultPage or kStayOnPage).
    virtual int OnWizardBack() { return kDefaultPage; }
    virtual int OnWizardNext() { return kDefaultPage; }
    // Finish in a wizard: false keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

    bool IsModified() const { return m_modified; }
    // Marks the page modified and tells the sheet (an event of type kPageModifiedEvent).
    void SetModified(bool modified = true);

private:
    int m_templateId;
    wxString m_caption;
    bool m_modified = false;
};

// Sent up to the sheet when a page's modified state changes.
wxDECLARE_EVENT(kPageModifiedEvent, wxCommandEvent);
