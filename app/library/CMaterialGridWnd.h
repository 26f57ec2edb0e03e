#pragma once
// The material gallery's scrolling grid: every material of one category as a swatch
// with its display name in a sunken box below it, laid out and scrolled as every gallery
// grid is. The swatches only grow in number: a smaller category hides the surplus ones.
// The grid rebuilds its cells when one of them reports an edited material.
#include "library/CGalleryGridWnd.h"
#include "library/SwatchPicturesAhead.h"

#include <string>
#include <vector>

class CMaterialList;
class CMaterialSwatchWnd;

class CMaterialGridWnd : public CGalleryGridWnd {
public:
    static constexpr int kFirstCellId = 200;
    static constexpr int kLastCellId = 456;

    CMaterialGridWnd();
    ~CMaterialGridWnd() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);

    // Shows a category (none shows nothing) from the top.
    void SetCategory(CMaterialList* category);
    CMaterialList* GetCategory() const { return m_category; }
    // Makes cells enough for the category, lays them out and gives each its material.
    void RebuildCells();
    // Pictures made ahead for materials of the library: the next fill offers each to the
    // cell given the material of its file, and drops the rest.
    void OfferPictures(std::vector<SwatchPictureAhead> pictures);

    int GetMaterialCount() const { return m_count; }
    int GetCellCount() const override { return int(m_cells.size()); }
    wxWindow* GetCellWindow(int index) const override;
    CMaterialSwatchWnd* GetCell(int index) const { return m_cells[std::size_t(index)]; }

protected:
    std::string GetCellLabel(int index) const override;

private:
    void OnCellEdited(wxCommandEvent& event);

    CMaterialList* m_category = nullptr;
    std::vector<CMaterialSwatchWnd*> m_cells;
    std::vector<SwatchPictureAhead> m_offered;
};
