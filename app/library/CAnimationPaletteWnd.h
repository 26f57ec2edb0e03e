#pragma once
// The animation gallery's grid: one playing preview per animation set of a category,
// labelled with the set's display name, laid out and scrolled as every gallery grid is.
// All previews draw into one 84 x 84 off-screen surface that the grid owns. Previews
// only grow in number: a smaller category hides the surplus ones.
#include "library/CGalleryGridWnd.h"

#include <string>
#include <vector>

class CAnimationPreviewWnd;
class CAnimationSetList;
class CGLMemoryDIB;

class CAnimationPaletteWnd : public CGalleryGridWnd {
public:
    static constexpr int kFirstPreviewId = 200;
    static constexpr const char* kNoAnimations = "No animations are available.";

    CAnimationPaletteWnd();
    ~CAnimationPaletteWnd() override;

    bool Create(const std::string& title, long style, const wxRect& rect, wxWindow* parent, int id);

    // Shows the sets of a category (none shows nothing), each through its stored preview
    // camera, still; 1.
    int SetCategory(CAnimationSetList* category);
    CAnimationSetList* GetCategory() const { return m_category; }
    int GetSetCount() const { return m_count; }
    // Places the previews; the layout of every gallery grid.
    void LayoutPreviews() { Layout(); }

    int GetCellCount() const override { return int(m_previews.size()); }
    wxWindow* GetCellWindow(int index) const override;
    CAnimationPreviewWnd* GetPreview(int index) const { return m_previews[std::size_t(index)]; }
    CGLMemoryDIB* GetSurface() const { return m_surface; }

protected:
    std::string GetCellLabel(int index) const override;

private:
    CGLMemoryDIB* m_surface = nullptr;
    std::vector<CAnimationPreviewWnd*> m_previews;
    CAnimationSetList* m_category = nullptr;
};
