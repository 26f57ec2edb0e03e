#pragma once
// The material gallery: the tool window that shows the material library, one tab per
// category, with a scrolling grid of the chosen category's materials to drag onto the
// objects of a scene or onto the Material page. The Drop Surfaces button chooses
// whether a dropped material covers every surface of an object or only the one under
// the cursor.
//
// The tabs and the grid's place on them are the galleries' own (CGalleryBar).
#include "library/CGalleryBar.h"

#include <string>
#include <vector>

class CImageButton;
class CMaterialGridWnd;

class CMaterialPaletteBar : public CGalleryBar {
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

    // Switches the drop mode between every surface (1) and the surface under the
    // cursor (2), and shows it on the button.
    void OnDropSurfaces();
    void OnUpdateDropSurfaces();

    CMaterialGridWnd* GetGrid() const { return m_grid; }
    CImageButton* GetDropSurfacesButton() const { return m_dropSurfaces; }

protected:
    std::vector<std::string> CategoryNames() const override;
    void ShowCategory(int index) override;

private:
    CImageButton* m_dropSurfaces = nullptr;
    CMaterialGridWnd* m_grid = nullptr;
};
