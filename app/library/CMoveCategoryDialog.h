#pragma once
// The Move Category dialog: picks one of a list of named categories (the material
// library's, or any other list of named lists). It opens with the first category
// chosen; after OK the caller reads the chosen index.
#include <wx/dialog.h>

#include <memory>

class CNamedObjectList;
class CPickListBox;
class wxListBox;

class CMoveCategoryDialog : public wxDialog {
public:
    static constexpr int kTemplateId = 570;
    static constexpr int kListId = 101;

    // The current index is not used: the first category is chosen at the start.
    CMoveCategoryDialog(const CNamedObjectList* categories, int current, wxWindow* parent);
    ~CMoveCategoryDialog() override;

    int GetChosenIndex() const { return m_chosen; }
    wxListBox* GetList() const;

private:
    void OnSelectionChange(wxCommandEvent& event);

    const CNamedObjectList* m_categories;
    int m_chosen = -1;
    std::unique_ptr<CPickListBox> m_list;
};
