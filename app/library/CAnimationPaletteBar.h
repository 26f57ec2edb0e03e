#pragma once
// The animation gallery: the tool window that shows the animation-set library, one tab
// per category, for dragging animation sets onto objects. It keeps the category shown
// and rebuilds its tabs from the library on request.
#include "bars/CKVControlBar.h"

#include <string>
#include <vector>

class CAnimationPaletteBar : public CKVControlBar {
    wxDECLARE_CLASS(CAnimationPaletteBar);

public:
    CAnimationPaletteBar();
    ~CAnimationPaletteBar() override;

    // Makes the bar window, `size` pixels square, with the bar style and id, and its
    // category tabs.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // Rebuilds the category tabs from the animation library and keeps the selected tab
    // in range.
    void RefreshCategories();
    const std::vector<std::string>& GetCategories() const { return m_categories; }
    int GetSelectedCategory() const { return m_selected; }

private:
    std::vector<std::string> m_categories;
    int m_selected = 0;
};
