#pragma once
// What the Materials and Animations pages of the Setup sheet share: the library's
// categories in one list, the chosen category's items in a second and a preview of the
// chosen item beside them, with a row of command buttons below. The current category and
// item follow the lists' selections and stay within the lists when the library changes.
#include <wx/panel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CPickListBox;
class wxListBox;

class CCategoryPage : public wxPanel {
public:
    ~CCategoryPage() override;

    // Lists the categories, keeping the current index within the list, then its items.
    void FillCategories();
    // Lists the current category's items, keeping the current index within the list.
    void FillItems();
    // The category list's selection becomes the current category.
    void OnCategoryChange();
    // The item list's selection becomes the current item: the preview and the buttons
    // follow it.
    virtual void OnItemChange() = 0;

    int GetCurrentCategoryIndex() const { return m_categoryIndex; }
    wxListBox* GetCategoryList() const;
    wxListBox* GetItemList() const;

protected:
    // The ids of the page's lists and labels.
    struct Ids {
        int categoriesLabel;
        int categoryList;
        int itemsLabel;
        int itemList;
        int previewLabel;
    };
    CCategoryPage(wxWindow* parent, int templateId, const char* caption);
    // Lays the page out: the two lists with their labels (the items' one reading
    // `itemsCaption`), `preview` under its label beside them, and the buttons in a row.
    void LayOut(const Ids& ids, const char* itemsCaption, wxWindow* preview,
                const std::vector<std::pair<int, const char*>>& buttons);

    // The library's category names in order.
    virtual std::vector<std::string> CategoryNames() const = 0;
    // The names of the current category's items in order.
    virtual std::vector<std::string> ItemNames() const = 0;
    // Makes the category at `index` current (none for an index out of the library);
    // true when there is one.
    virtual bool TakeCategory(int index) = 0;
    // The item list's selection as the current item index (-1 without a category).
    void TakeItemSelection();

    int m_categoryIndex = -1;
    int m_itemIndex = -1;

private:
    std::unique_ptr<CPickListBox> m_categories;
    std::unique_ptr<CPickListBox> m_items;
};
