#pragma once
// The "Colors" page of the Setup sheet: lists the user's own colours (the user-defined
// colour group) with a lit preview of the chosen one, and adds, edits and removes them.
// Every change goes into the library at once, and then the sheet's Cancel becomes Close.
#include "color/CNamedColor.h"

#include <wx/panel.h>

#include <memory>

class CColorSwatchWnd;
class CNamedColorGroup;
class CPickListBox;
class wxListBox;

class CColors : public wxPanel {
public:
    static constexpr int kTemplateId = 11000;
    static constexpr const char* kCaption = "Colors";
    enum : int { kListId = 101, kAddId = 122, kEditId = 152, kRemoveId = 1155, kPreviewId = 120 };

    explicit CColors(wxWindow* parent);
    ~CColors() override;

    // Lists the group's colour names, selects the current one and enables Edit and
    // Remove while the group has colours.
    void FillList();

    int GetCurrentIndex() const { return m_current; }
    const CNamedColor& GetWorkingColor() const { return m_working; }
    CColorSwatchWnd* GetPreview() const { return m_preview; }
    wxListBox* GetList() const;

private:
    void OnSelectionChange(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void EnableEditing(bool enable);
    bool InGroup(int index) const;
    void EmptyPreview();

    std::unique_ptr<CPickListBox> m_list;
    CColorSwatchWnd* m_preview = nullptr;
    CNamedColor m_working;
    CNamedColorGroup* m_group = nullptr;
    int m_current = -1;
};
