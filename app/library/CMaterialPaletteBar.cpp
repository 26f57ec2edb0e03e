/*
 * Ties the material library to the gallery's tabs and grid, and the drop mode to a button.
 * CategoryNames lists the categories in the order in which CategoryAt looks them up, so a tab's
 * index is also its category's index. Create makes the button, the tabs and the grid before
 * FinishCreate, which calls back into CategoryNames and ShowCategory.
 */
#include "library/CMaterialPaletteBar.h"

#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "library/CMaterialGridWnd.h"
#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "program/ApplicationServices.h"
#include "program/ProgramGlobals.h"

#include <wx/notebook.h>

wxIMPLEMENT_CLASS(CMaterialPaletteBar, CGalleryBar);

namespace {

// Returns null for no library, a negative index or one that is not found; SetCategory takes null
// as an empty category.
CMaterialList* CategoryAt(int index)
{
    if (!g_materialCategories || index < 0)
        return nullptr;
    const POSITION pos = g_materialCategories->FindIndex(index);
    return pos ? g_materialCategories->GetAt(pos) : nullptr;
}

} // namespace

CMaterialPaletteBar::CMaterialPaletteBar() : CGalleryBar("Material Gallery") {}

CMaterialPaletteBar::~CMaterialPaletteBar() = default;

bool CMaterialPaletteBar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    if (!CreateBar(parentFrame, size, style, barId))
        return false;

    m_dropSurfaces = new CImageButton;
    m_dropSurfaces->Create("DROPMATERIALSURFACES", 2, wxRect(5, 5, 24, 22), this, kDropSurfacesId);
    m_dropSurfaces->AutoLoad();
    m_dropSurfaces->SetOwner(this);
    m_dropSurfaces->SetToolTip("Drop on all surfaces");

    CreateTabs(kTabsId);
    m_grid = new CMaterialGridWnd;
    // The size of one pixel is a placeholder: FinishCreate moves the grid onto the selected page
    // and fits it there.
    m_grid->Create("Materials", 0, wxRect(kTabsLeft, kTabsMargin, 1, 1), this, WindowIdFor(kGridId));

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDropSurfaces(); }, kDropSurfacesId);
    // The drop mode is a global that can change without this button, so the check is brought up to
    // date at idle time.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        OnUpdateDropSurfaces();
    });

    // The first category shown takes the pictures made for it while the program started.
    m_grid->OfferPictures(TheApplication().TakeSwatchPicturesAhead());
    FinishCreate(m_grid);
    OnUpdateDropSurfaces();
    return true;
}

std::vector<std::string> CMaterialPaletteBar::CategoryNames() const
{
    std::vector<std::string> names;
    if (g_materialCategories)
        for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;)
            names.push_back(g_materialCategories->GetNext(pos)->GetName());
    return names;
}

void CMaterialPaletteBar::ShowCategory(int index)
{
    m_grid->SetCategory(CategoryAt(index));
}

void CMaterialPaletteBar::OnDropSurfaces()
{
    // Any mode other than 1 becomes 1, so one click always ends in a valid mode.
    g_materialDropMode = g_materialDropMode == 1 ? 2 : 1;
    OnUpdateDropSurfaces();
}

void CMaterialPaletteBar::OnUpdateDropSurfaces()
{
    // This runs at each idle event, so the button is touched only when its check differs. It is
    // checked for every mode except 2.
    if (m_dropSurfaces && m_dropSurfaces->GetCheck() != (g_materialDropMode != 2 ? 1 : 0))
        m_dropSurfaces->SetCheck(g_materialDropMode != 2 ? 1 : 0);
}
