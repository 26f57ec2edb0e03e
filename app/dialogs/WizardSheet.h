#pragma once
// A modal wizard: pages shown one at a time with Back, Next, Finish and Cancel. The
// pages choose the buttons with SetWizardButtons, as wizard pages do: Back and Next are
// enabled by their flags; a Finish flag (enabled or disabled) shows Finish in place of
// Next, so Finish can end the wizard from any page. Next and Back ask the shown page
// where to go; Finish asks the shown page whether the wizard may end.
#include <wx/dialog.h>

#include <vector>

class SheetPage;
class wxButton;
class wxSimplebook;

class WizardSheet : public wxDialog {
public:
    enum : int { kBack = 1, kNext = 2, kFinish = 4, kDisabledFinish = 8 };

    WizardSheet(wxWindow* parent, const wxString& title);

    // The parent for pages; AddPage then takes them in order.
    wxWindow* GetPageParent() const;
    void AddPage(SheetPage* page);
    // Shows the first page and runs the wizard: wxID_OK after Finish, else wxID_CANCEL.
    int RunModal();

    void SetWizardButtons(int flags);
    int GetWizardButtons() const { return m_flags; }
    // Cancel becomes Close: the pages have already written what they changed.
    void CancelToClose();

    int GetPageCount() const { return int(m_pages.size()); }
    SheetPage* GetPage(int index) const;
    SheetPage* GetActivePage() const;
    int GetActiveIndex() const { return m_active; }
    // Shows the page at this index (activating it); false for no such page.
    bool SetActivePage(int index);

    wxButton* GetBackButton() const { return m_back; }
    wxButton* GetNextButton() const { return m_next; }
    wxButton* GetFinishButton() const { return m_finish; }
    wxButton* GetCancelButton() const { return m_cancel; }

    // What the buttons do, callable without clicks.
    void PressBack();
    void PressNext();
    void PressFinish();

private:
    // Moves to the page a hook named (template id) or the neighbour in `step`.
    void GoTo(int target, int step);
    int IndexOfTemplate(int templateId) const;

    wxSimplebook* m_book = nullptr;
    std::vector<SheetPage*> m_pages;
    int m_active = -1;
    int m_flags = 0;
    wxButton* m_back = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_finish = nullptr;
    wxButton* m_cancel = nullptr;
};
