#include "library/CMaterialPaletteBar.h"

#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>

wxIMPLEMENT_CLASS(CMaterialPaletteBar, CKVControlBar);

CMaterialPaletteBar::CMaterialPaletteBar() = default;

CMaterialPaletteBar::~CMaterialPaletteBar() = default;

bool CMaterialPaletteBar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, size, size), style, barId))
        return false;
    RefreshCategories();
    return true;
}

void CMaterialPaletteBar::RefreshCategories()
{
    m_categories.clear();
    if (g_materialCategories)
        for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;)
            m_categories.push_back(g_materialCategories->GetNext(pos)->GetName());
    m_selected = std::clamp(m_selected, 0, std::max(0, static_cast<int>(m_categories.size()) - 1));
    Refresh(false);
}
