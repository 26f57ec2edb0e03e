#pragma once
// The Edit Effects List dialog: the document's effects, one line each, with Edit, Delete
// and Delete All. Every change is made on the list at once and stays whichever way the
// dialog is closed; the changed flag tells the caller whether anything changed.
#include <wx/dialog.h>

#include <vector>

class CBitmapEffectList;
class wxButton;
class wxListBox;

class CEditEffectsListDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 23300;
    static constexpr int kListId = 100;
    static constexpr int kEditId = 101;
    static constexpr int kDeleteId = 102;
    static constexpr int kDeleteAllId = 103;
    static constexpr int kDoneId = 1;

    CEditEffectsListDlg(CBitmapEffectList* list, wxWindow* parent);

    CBitmapEffectList* m_list;
    bool m_changed = false;
    int m_selectedCount = 0;
    std::vector<int> m_selected; // sized to the list's count when the dialog is made
    int m_count = 0;

    wxListBox* List() { return m_listBox; }

protected:
    // Asks whether to delete every effect; true for Yes.
    virtual bool ConfirmDeleteAll();

private:
    void FillList();
    void UpdateButtons();
    void OnSelect(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnDeleteAll(wxCommandEvent& event);
    void OnDone(wxCommandEvent& event);
    void ClearSelection();

    wxListBox* m_listBox = nullptr;
    wxButton* m_edit = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_deleteAll = nullptr;
};
