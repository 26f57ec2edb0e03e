#pragma once
// The base of the library galleries' tool windows: buttons down the left edge, and the
// rest a notebook with one tab per library category. The notebook's pages are empty: the
// one grid of the gallery is moved onto the selected page and fills it (over the tabs
// when there is no page). A derived bar names the categories and shows the one chosen.
#include "bars/CKVControlBar.h"

#include <string>
#include <vector>

class wxBookCtrlEvent;
class wxNotebook;

class CGalleryBar : public CKVControlBar {
    wxDECLARE_CLASS(CGalleryBar);

public:
    // The tabs leave room for the buttons on the left and a margin on the other sides.
    static constexpr int kTabsLeft = 34;
    static constexpr int kTabsMargin = 5;

    explicit CGalleryBar(std::string title);
    ~CGalleryBar() override;

    // Rebuilds the category tabs from the library, keeping the chosen tab when it still
    // exists (else the nearest one), and shows its category (none without tabs).
    void RefreshCategories();
    // Shows the category of the selected tab.
    void OnCategoryChange();

    std::vector<std::string> GetCategories() const;
    int GetSelectedCategory() const { return m_selected; }
    wxNotebook* GetTabs() const { return m_tabs; }

protected:
    // Makes the bar window (2n + 12 by n + 12 pixels, never smaller than n + 12 either
    // way) for cells of n pixels.
    bool CreateBar(wxWindow* parentFrame, int size, long style, int barId);
    // Makes the notebook; the grid is made next, as a child of the bar over the tabs.
    void CreateTabs(int tabsId);
    // Takes the grid, fills the tabs and shows the first category.
    void FinishCreate(wxWindow* grid);

    // The library's category names in library order.
    virtual std::vector<std::string> CategoryNames() const = 0;
    // Shows the category at the index of the library's list; -1 shows none.
    virtual void ShowCategory(int index) = 0;

private:
    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);
    void AddCategoryPages();
    // Puts the grid onto the selected page (or over the tabs without one) and fits it.
    void PlaceGrid();
    // Gives the grid this rectangle of its parent, never less than one cell either way.
    void FitGrid(const wxRect& room);

    wxNotebook* m_tabs = nullptr;
    wxWindow* m_grid = nullptr;
    int m_cellSize = 0;
    bool m_created = false;
    bool m_filling = false;
    int m_selected = 0;
};
