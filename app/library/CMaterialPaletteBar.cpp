#include "library/CMaterialPaletteBar.h"

#include "controls/CImageButton.h"
#include "controls/ControlNotify.h"
#include "library/CMaterialGridWnd.h"
#include "material/CMaterialCategoryList.h"
#include "material/CMaterialList.h"
#include "shell/ProgramGlobals.h"

#include <wx/notebook.h>
#include <wx/panel.h>

wxIMPLEMENT_CLASS(CMaterialPaletteBar, CKVControlBar);

namespace {

// The tabs leave room for the button on the left and a margin on the other sides.
constexpr int kTabsLeft = 34;
constexpr int kTabsMargin = 5;

CMaterialList* CategoryAt(int index)
{
    if (!g_materialCategories || index < 0)
        return nullptr;
    const POSITION pos = g_materialCategories->FindIndex(index);
    return pos ? g_materialCategories->GetAt(pos) : nullptr;
}

} // namespace

CMaterialPaletteBar::CMaterialPaletteBar() : CKVControlBar("Material Gallery") {}

CMaterialPaletteBar::~CMaterialPaletteBar() = default;

bool CMaterialPaletteBar::Create(wxWindow* parentFrame, int size, long style, int barId)
{
    m_cellSize = size;
    m_minWidth = size + 12;
    m_minHeight = size + 12;
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, 2 * size + 12, size + 12), style, barId))
        return false;
    SetSize(2 * size + 12, size + 12);

    m_dropSurfaces = new CImageButton;
    m_dropSurfaces->Create("DROPMATERIALSURFACES", 2, wxRect(5, 5, 24, 22), this, kDropSurfacesId);
    m_dropSurfaces->AutoLoad();
    m_dropSurfaces->SetOwner(this);
    m_dropSurfaces->SetToolTip("Drop on all surfaces");

    const wxSize client = GetClientSize();
    m_tabs = new wxNotebook(this, WindowIdFor(kTabsId), wxPoint(kTabsLeft, kTabsMargin),
                            wxSize(std::max(1, client.x - kTabsLeft - kTabsMargin), std::max(1, client.y - 2 * kTabsMargin)));
    m_grid = new CMaterialGridWnd;
    m_grid->Create("Materials", 0, wxRect(kTabsLeft, kTabsMargin, 1, 1), this, WindowIdFor(kGridId));

    Bind(wxEVT_SIZE, &CMaterialPaletteBar::OnSize, this);
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CMaterialPaletteBar::OnTabChanged, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDropSurfaces(); }, kDropSurfacesId);
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        OnUpdateDropSurfaces();
    });

    m_created = true;
    m_selected = 0;
    m_filling = true;
    AddCategoryPages();
    if (m_tabs->GetPageCount() > 0)
        m_tabs->ChangeSelection(0);
    m_filling = false;
    OnCategoryChange();
    OnUpdateDropSurfaces();
    return true;
}

std::vector<std::string> CMaterialPaletteBar::GetCategories() const
{
    std::vector<std::string> names;
    if (m_tabs)
        for (std::size_t i = 0; i < m_tabs->GetPageCount(); ++i)
            names.push_back(m_tabs->GetPageText(i).utf8_string());
    return names;
}

void CMaterialPaletteBar::AddCategoryPages()
{
    if (!g_materialCategories)
        return;
    for (POSITION pos = g_materialCategories->GetHeadPosition(); pos;) {
        auto* page = new wxPanel(m_tabs);
        page->Bind(wxEVT_SIZE, [this, page](wxSizeEvent& event) {
            event.Skip();
            if (m_grid->GetParent() == page)
                m_grid->SetSize(page->GetClientSize());
        });
        m_tabs->AddPage(page, wxString::FromUTF8(g_materialCategories->GetNext(pos)->GetName()));
    }
}

void CMaterialPaletteBar::PlaceGrid()
{
    if (!m_grid)
        return;
    const int selected = m_tabs->GetSelection();
    wxWindow* page = selected >= 0 ? m_tabs->GetPage(std::size_t(selected)) : nullptr;
    if (page) {
        if (m_grid->GetParent() != page)
            m_grid->Reparent(page);
        m_grid->SetSize(page->GetClientSize());
    } else {
        if (m_grid->GetParent() != this)
            m_grid->Reparent(this);
        m_grid->SetSize(m_tabs->GetRect());
    }
    m_grid->Raise();
}

void CMaterialPaletteBar::OnCategoryChange()
{
    const int selected = m_tabs->GetSelection();
    m_selected = selected;
    PlaceGrid();
    if (selected >= 0)
        m_grid->SetCategory(CategoryAt(selected));
    else
        m_grid->SetCategory(nullptr);
}

void CMaterialPaletteBar::RefreshCategories()
{
    if (!m_created)
        return;
    m_filling = true;
    // The pages go with their children: the grid is taken off its page first.
    if (m_grid->GetParent() != this)
        m_grid->Reparent(this);
    m_tabs->DeleteAllPages();
    AddCategoryPages();
    const int count = int(m_tabs->GetPageCount());
    if (m_selected >= count)
        m_selected = count - 1;
    else if (m_selected < 0 && count > 0)
        m_selected = 0;
    if (m_selected >= 0)
        m_tabs->ChangeSelection(std::size_t(m_selected));
    m_filling = false;
    OnCategoryChange();
}

void CMaterialPaletteBar::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (!m_filling)
        OnCategoryChange();
}

void CMaterialPaletteBar::OnDropSurfaces()
{
    g_materialDropMode = g_materialDropMode == 1 ? 2 : 1;
    OnUpdateDropSurfaces();
}

void CMaterialPaletteBar::OnUpdateDropSurfaces()
{
    if (m_dropSurfaces && m_dropSurfaces->GetCheck() != (g_materialDropMode != 2 ? 1 : 0))
        m_dropSurfaces->SetCheck(g_materialDropMode != 2 ? 1 : 0);
}

void CMaterialPaletteBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_tabs)
        return;
    const wxSize size = GetClientSize();
    m_tabs->SetSize(std::max(1, size.x - kTabsLeft - kTabsMargin), std::max(1, size.y - 2 * kTabsMargin));
    PlaceGrid();
}
