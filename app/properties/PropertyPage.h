#pragma once
// The base of every page of a property bar. A page is a panel laid out by its own class
// with the system's control ids; its window is made as a child of its bar the first time
// the page is activated. It keeps a modified flag that drives the bar's Apply button.
// The bar routes the page's keys (PropertyBar.h).
#include <wx/panel.h>

#include <cstdint>
#include <string>

class PropertyBar;

class PropertyPage : public wxPanel {
    wxDECLARE_CLASS(PropertyPage);

public:
    // A caption id of 0 takes the layout's title as the caption.
    PropertyPage(int templateId, unsigned captionId);
    ~PropertyPage() override;

    int GetTemplateId() const { return m_templateId; }
    // The caption shown on the page's tab.
    std::string GetCaption() const;

    bool IsModified() const { return m_modified; }
    // Sets the flag and has the bar look at its Apply button again.
    void SetModified(bool modified = true);

    PropertyBar* GetOwningBar() const { return m_bar; }
    void SetOwningBar(PropertyBar* bar) { m_bar = bar; }

    // Makes the page's window as a child of its bar when it has none; whether the window
    // exists.
    virtual bool OnSetActive();
    // Takes the controls' values; whether that worked (the bar stays on a page that
    // refuses).
    virtual bool OnKillActive();
    // Enter in the page, and the bar's writing of every page before an apply. The base
    // clears the modified flag; pages write their controls into their working copy.
    virtual void OnOK();
    // Esc: clears the modified flag; the controls keep their values.
    virtual void OnCancel();
    // The bar's Help button: the page's help topic.
    virtual void OnHelp();
    // The help topic of a point of the page (screen coordinates): the page's topic plus
    // the id of the control under the point when that id lies in 1 to 200, else the
    // page's topic.
    std::uint32_t HelpHitTest(const wxPoint& screenPoint) const;

protected:
    // The page's title as its layout names it.
    virtual std::string LayoutTitle() const { return {}; }
    // Makes the page's controls as children of the page and gives the page its size.
    virtual void CreateLayout() {}
    // Runs once the controls exist: pages take their controls over here.
    virtual void OnInitDialog() {}
    // Keeps the modified flag without telling the bar.
    void ClearModifiedFlag() { m_modified = false; }

private:
    bool CreatePageWindow();

    int m_templateId = 0;
    unsigned m_captionId = 0;
    bool m_modified = false;
    PropertyBar* m_bar = nullptr;
};
