#pragma once
// The material gallery: the tool window that shows the material library, one tab per
// category, with a scrolling grid of the chosen category's materials to drag onto the
// objects of a scene or onto the Material page. The Drop Surfaces button chooses
// whether a dropped material covers every surface of an object or only the one under
// the cursor.
//
// The tabs are a notebook with one empty page per category; the one grid is moved onto
// the selected page and fills it.
#include "bars/CKVControlBar.h"

#include <string>
#include <vector>

class CImageButton;
class CMaterialGridWnd;
class wxBookCtrlEvent;
class wxNotebook;

class CMaterialPaletteBar : public CKVControlBar {
    wxDECLARE_CLASS(CMaterialPaletteBar);

public:
    static constexpr int kDropSurfacesId = 33135;
    static constexpr int kTabsId = 33082;
    static constexpr int kGridId = 33083;

    CMaterialPaletteBar();
    ~CMaterialPaletteBar() override;

    // Makes the bar (2n + 12 by n + 12 pixels, never smaller than n + 12 either way) with
    // its button, tabs and grid, and shows the first category.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // Rebuilds the category tabs from the material library, keeping the chosen tab when
    // it still exists (else the nearest one), and shows its category.
    void RefreshCategories();
    // Shows the category of the selected tab.
    void OnCategoryChange();
    // Switches the drop mode between every surface (1) and the surface under the
    // cursor (2), and shows it on the button.
    void OnDropSurfaces();
    void OnUpdateDropSurfaces();

    std::vector<std::string> GetCategories() const;
    int GetSelectedCategory() const { return m_selected; }
    wxNotebook* GetTabs() const { return m_tabs; }
    CMaterialGridWnd* GetGrid() const { return m_grid; }
    CImageButton* GetDropSurfacesButton() const { return m_dropSurfaces; }

private:
    void OnSize(wxSizeEvent& event);
    void OnTabChanged(wxBookCtrlEvent& event);
    // One empty page per category of the library, in library order.
    void AddCategoryPages();
    // Puts the grid onto the selected page (or over the tabs without one) and fits it.
    void PlaceGrid();

    CImageButton* m_dropSurfaces = nullptr;
    wxNotebook* m_tabs = nullptr;
    CMaterialGridWnd* m_grid = nullptr;
    int m_cellSize = 0;
    bool m_created = false;
    bool m_filling = false;
    int m_selected = 0;
};
