/*
 * Builds a page of two linked list boxes and keeps two current indexes in step with them. Control
 * runs downwards: a chosen category goes through the derived page's TakeCategory, FillItems then
 * lists what ItemNames returns, and OnItemChange lets the derived page follow. LayOut has to run
 * before a list is filled or asked for, since it creates the wrappers through which both lists are
 * reached.
 */
#include "library/CCategoryPage.h"

#include "controls/CPickListBox.h"
#include "library/ListIndex.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CCategoryPage::CCategoryPage(wxWindow* parent, int templateId, const char* caption) : wxPanel(parent, templateId)
{
    SetName(caption);
}

CCategoryPage::~CCategoryPage() = default;

void CCategoryPage::LayOut(const Ids& ids, const char* itemsCaption, wxWindow* preview,
                           const std::vector<std::pair<int, const char*>>& buttons)
{
    auto* categories = new wxBoxSizer(wxVERTICAL);
    categories->Add(new wxStaticText(this, ids.categoriesLabel, "Categories"), 0, wxBOTTOM, 2);
    categories->Add(new wxListBox(this, ids.categoryList, wxDefaultPosition, wxSize(160, 200)), 1, wxEXPAND);
    auto* items = new wxBoxSizer(wxVERTICAL);
    items->Add(new wxStaticText(this, ids.itemsLabel, itemsCaption), 0, wxBOTTOM, 2);
    items->Add(new wxListBox(this, ids.itemList, wxDefaultPosition, wxSize(180, 200)), 1, wxEXPAND);
    auto* shown = new wxBoxSizer(wxVERTICAL);
    shown->Add(new wxStaticText(this, ids.previewLabel, "Preview"), 0, wxBOTTOM, 2);
    shown->Add(preview);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(categories, 0, wxEXPAND | wxRIGHT, 8);
    lists->Add(items, 0, wxEXPAND | wxRIGHT, 8);
    lists->Add(shown);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& [id, caption] : buttons)
        row->Add(new wxButton(this, id, caption), 0, wxRIGHT, 4);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(lists, 1, wxEXPAND | wxALL, 10);
    all->Add(row, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(all);

    // The wrappers are given only the page and an id, so the list boxes above have to exist first.
    m_categories = std::make_unique<CPickListBox>(this, ids.categoryList, 0, 0);
    m_items = std::make_unique<CPickListBox>(this, ids.itemList, 0, 0);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnCategoryChange(); }, ids.categoryList);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnItemChange(); }, ids.itemList);
}

wxListBox* CCategoryPage::GetCategoryList() const
{
    return m_categories->GetList();
}

wxListBox* CCategoryPage::GetItemList() const
{
    return m_items->GetList();
}

void CCategoryPage::FillCategories()
{
    wxListBox* list = GetCategoryList();
    list->Clear();
    for (const std::string& name : CategoryNames())
        list->Append(wxString::FromUTF8(name));
    m_categoryIndex = ClampListIndex(m_categoryIndex, int(list->GetCount()));
    // Has to come before FillItems, because ItemNames answers for the category made current here.
    TakeCategory(m_categoryIndex);
    if (m_categoryIndex >= 0)
        list->SetSelection(m_categoryIndex);
    // SetSelection sends no wxEVT_LISTBOX, so the items are refilled by a direct call.
    FillItems();
}

void CCategoryPage::FillItems()
{
    wxListBox* list = GetItemList();
    list->Clear();
    if (m_categoryIndex >= 0) {
        for (const std::string& name : ItemNames())
            list->Append(wxString::FromUTF8(name));
        m_itemIndex = ClampListIndex(m_itemIndex, int(list->GetCount()));
        if (m_itemIndex >= 0)
            list->SetSelection(m_itemIndex);
    }
    // Runs for an emptied list too, so that the preview and buttons do not stay on an item that is
    // gone.
    OnItemChange();
}

void CCategoryPage::OnCategoryChange()
{
    m_categoryIndex = GetCategoryList()->GetSelection();
    // A refused category becomes -1, which makes FillItems leave the item list empty. The item
    // index is not reset: index 3 stays current if the new category has ten items.
    if (!TakeCategory(m_categoryIndex))
        m_categoryIndex = -1;
    FillItems();
}

void CCategoryPage::TakeItemSelection()
{
    m_itemIndex = GetItemList()->GetSelection();
    // GetSelection gives -1 when nothing is selected; this line adds the case of a selection
    // without a category.
    if (m_itemIndex >= 0 && m_categoryIndex < 0)
        m_itemIndex = -1;
}
