#include "library/CAnimationPaletteBar.h"

#include "animation/CAnimationSetCategoryList.h"
#include "animation/CAnimationSetList.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>

wxIMPLEMENT_CLASS(CAnimationPaletteBar, CKVControlBar);

CAnimationPaletteBar::CAnimationPaletteBar() = default;

CAnimationPaletteBar::~CAnimationPaletteBar() = default;

bool CAnimationPaletteBar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId))
        return false;
    RefreshCategories();
    return true;
}

void CAnimationPaletteBar::RefreshCategories()
{
    m_categories.clear();
    for (POSITION pos = g_animationCategories.GetHeadPosition(); pos;)
        m_categories.push_back(g_animationCategories.GetNext(pos)->GetName());
    m_selected = std::clamp(m_selected, 0, std::max(0, static_cast<int>(m_categories.size()) - 1));
    Refresh(false);
}
