#include "library/CGalleryBar.h"

#include "controls/ControlNotify.h"
#include "program/ProgramGlobals.h"

#include <wx/notebook.h>
#include <wx/panel.h>

#include <algorithm>
#include <utility>

wxIMPLEMENT_CLASS(CGalleryBar, CKVControlBar);

CGalleryBar::CGalleryBar(std::string title) : CKVControlBar(std::move(title)) {}

CGalleryBar::~CGalleryBar() = default;

bool CGalleryBar::CreateBar(wxWindow* parentFrame, int size, long style, int barId)
{
    m_cellSize = size;
    m_minWidth = size + 12;
    m_minHeight = size + 12;
    if (!CKVControlBar::Create(parentFrame, wxRect(0, 0, 2 * size + 12, size + 12), style, barId))
        return false;
    SetSize(2 * size + 12, size + 12);
    return true;
}

void CGalleryBar::CreateTabs(int tabsId)
{
    const wxSize client = GetClientSize();
    m_tabs = new wxNotebook(this, WindowIdFor(tabsId), wxPoint(kTabsLeft, kTabsMargin),
                            wxSize(std::max(1, client.x - kTabsLeft - kTabsMargin), std::max(1, client.y - 2 * kTabsMargin)));
}

void CGalleryBar::FinishCreate(wxWindow* grid)
{
    m_grid = grid;
    // The tabs and the grid's labels are written in the light font of the tool windows.
    if (g_lightBarFont.IsOk()) {
        m_tabs->SetFont(g_lightBarFont);
        m_grid->SetFont(g_lightBarFont);
    }
    Bind(wxEVT_SIZE, &CGalleryBar::OnSize, this);
    Bind(wxEVT_SHOW, &CGalleryBar::OnShow, this);
    m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CGalleryBar::OnTabChanged, this);
    m_created = true;
    m_selected = 0;
    m_filling = true;
    AddCategoryPages();
    if (m_tabs->GetPageCount() > 0)
        m_tabs->ChangeSelection(0);
    m_filling = false;
    OnCategoryChange();
}

std::vector<std::string> CGalleryBar::GetCategories() const
{
    std::vector<std::string> names;
    if (m_tabs)
        for (std::size_t i = 0; i < m_tabs->GetPageCount(); ++i)
            names.push_back(m_tabs->GetPageText(i).utf8_string());
    return names;
}

void CGalleryBar::AddCategoryPages()
{
    for (const std::string& name : CategoryNames()) {
        auto* page = new wxPanel(m_tabs);
        page->Bind(wxEVT_SIZE, [this, page](wxSizeEvent& event) {
            event.Skip();
            if (m_grid->GetParent() == page)
                FitGrid(wxRect(page->GetClientSize()));
        });
        m_tabs->AddPage(page, wxString::FromUTF8(name));
    }
}

void CGalleryBar::PlaceGrid()
{
    if (!m_grid)
        return;
    const int selected = m_tabs->GetSelection();
    wxWindow* page = selected >= 0 ? m_tabs->GetPage(std::size_t(selected)) : nullptr;
    if (page) {
        if (m_grid->GetParent() != page)
            m_grid->Reparent(page);
        FitGrid(wxRect(page->GetClientSize()));
    } else {
        if (m_grid->GetParent() != this)
            m_grid->Reparent(this);
        FitGrid(m_tabs->GetRect());
    }
    m_grid->Raise();
}

void CGalleryBar::FitGrid(const wxRect& room)
{
    // The grid's scroll bars cannot be laid out in less room than they need, which a page
    // not laid out yet (or a bar made very small) would give: the grid keeps at least a
    // cell's room either way, and its parent clips what does not fit.
    m_grid->SetSize(room.x, room.y, std::max(room.width, m_cellSize), std::max(room.height, m_cellSize));
}

void CGalleryBar::OnCategoryChange()
{
    const int selected = m_tabs->GetSelection();
    m_selected = selected;
    PlaceGrid();
    ShowCategory(selected);
}

void CGalleryBar::RefreshCategories()
{
    if (!m_created)
        return;
    // The same categories (an item saved into one of them): the pages stay, and the shown
    // category is read again. Pages made again here are drawn before the toolkit has given
    // their tabs a size, which it warns of on the terminal.
    if (CategoryNames() == GetCategories()) {
        OnCategoryChange();
        return;
    }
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

void CGalleryBar::OnShow(wxShowEvent& event)
{
    event.Skip();
    // Cells added to a page while the bar was hidden stay unmapped under GTK when the
    // bar shows again: they paint nothing and their clicks and drags go to the grid.
    // Pages made while the bar shows are mapped with their cells.
    if (!event.IsShown() || event.GetEventObject() != this || !m_created)
        return;
    if (CategoryNames() != GetCategories()) {
        // New tabs are made once the toolkit has laid the shown bar out: made while it
        // lays the bar out, they would be drawn before they have a size.
        CallAfter([this] { RefreshCategories(); });
        return;
    }
    // The same tabs: the grid alone goes off its page and back, which maps its cells.
    if (m_grid->GetParent() != this)
        m_grid->Reparent(this);
    OnCategoryChange();
}

void CGalleryBar::OnTabChanged(wxBookCtrlEvent& event)
{
    event.Skip();
    if (!m_filling)
        OnCategoryChange();
}

void CGalleryBar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (!m_tabs)
        return;
    const wxSize size = GetClientSize();
    m_tabs->SetSize(std::max(1, size.x - kTabsLeft - kTabsMargin), std::max(1, size.y - 2 * kTabsMargin));
    PlaceGrid();
}
