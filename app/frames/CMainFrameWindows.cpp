// The Window menu of the main window: documents side by side in tab sets of their own
// or back in one, the list of open documents, and tab strips that bring a document
// forward while a drag hovers over its tab.
#include "frames/CMainFrame.h"

#include "document/CKorvaneDoc.h"
#include "frames/DocumentTabDropTarget.h"
#include "program/MenuCommandIds.h"

#include <wx/aui/auibook.h>
#include <wx/menu.h>

#include <vector>

namespace {

// The tab strips of a notebook: one per tab set.
std::vector<wxAuiTabCtrl*> TabStrips(const wxAuiNotebook* area)
{
    std::vector<wxAuiTabCtrl*> strips;
    for (wxWindow* child : area->GetChildren())
        if (auto* strip = dynamic_cast<wxAuiTabCtrl*>(child))
            strips.push_back(strip);
    return strips;
}

// The Window menu of a menu bar, found by its command "Next"; nullptr when it has none.
wxMenu* WindowMenuOf(wxMenuBar* bar)
{
    if (!bar)
        return nullptr;
    wxMenu* menu = nullptr;
    bar->FindItem(menuids::MenuIdOf(CMainFrame::ID_NEXT_WINDOW), &menu);
    return menu;
}

// The documents' frames take the sizes of their new places: each page and the frames in
// it are told of their size, so that a view fitted to its window fits it again.
void ResizeDocumentPages(wxAuiNotebook* area)
{
    for (size_t i = 0; i < area->GetPageCount(); ++i) {
        wxWindow* page = area->GetPage(i);
        page->SendSizeEvent();
        for (wxWindow* frame : page->GetChildren())
            frame->SendSizeEvent();
    }
}

} // namespace

void CMainFrame::BindWindowCommands()
{
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { TileDocumentsSideBySide(); }, ID_WINDOW_TILE_SIDE_BY_SIDE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { MergeDocumentTabs(); }, ID_WINDOW_MERGE_TABS);
    Bind(
        wxEVT_UPDATE_UI,
        [this](wxUpdateUIEvent& event) { event.Enable(m_documentArea && m_documentArea->GetPageCount() > 1); },
        ID_WINDOW_TILE_SIDE_BY_SIDE);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(CountDocumentTabSets() > 1); },
         ID_WINDOW_MERGE_TABS);
    for (size_t index = 0; index < size_t(kListedDocuments); ++index) {
        m_documentItems.push_back(NewControlId());
        Bind(
            wxEVT_MENU,
            [this, index](wxCommandEvent&) {
                if (m_documentArea && index < m_documentArea->GetPageCount())
                    m_documentArea->SetSelection(index);
            },
            m_documentItems.back());
    }
    // Strips made by a split, or by the first document, get their drop target, and the
    // Window menu its list, on the next idle pass: before the menu opens (a menu changed
    // while it opens is shown at its old size).
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        event.Skip();
        WatchDocumentTabs();
        UpdateWindowMenu();
    });
}

int CMainFrame::CountDocumentTabSets() const
{
    return m_documentArea ? int(TabStrips(m_documentArea).size()) : 0;
}

void CMainFrame::TileDocumentsSideBySide()
{
    if (!m_documentArea || m_documentArea->GetPageCount() < 2)
        return;
    MergeDocumentTabs();
    wxWindow* active = m_documentArea->GetCurrentPage();
    // Each split puts the page in a new tab set at the right edge: in tab order, every
    // page after the first ends in a column of its own, left to right.
    std::vector<wxWindow*> pages;
    for (size_t i = 0; i < m_documentArea->GetPageCount(); ++i)
        pages.push_back(m_documentArea->GetPage(i));
    for (size_t i = 1; i < pages.size(); ++i)
        m_documentArea->Split(size_t(m_documentArea->GetPageIndex(pages[i])), wxRIGHT);
    if (active)
        m_documentArea->SetSelection(size_t(m_documentArea->GetPageIndex(active)));
    ResizeDocumentPages(m_documentArea);
    WatchDocumentTabs();
}

void CMainFrame::MergeDocumentTabs()
{
    if (!m_documentArea || CountDocumentTabSets() < 2)
        return;
    wxWindow* active = m_documentArea->GetCurrentPage();
    // Taken out and put back in tab order, the pages land in the one tab set left.
    std::vector<std::pair<wxWindow*, wxString>> pages;
    while (m_documentArea->GetPageCount() > 0) {
        pages.emplace_back(m_documentArea->GetPage(0), m_documentArea->GetPageText(0));
        m_documentArea->RemovePage(0);
    }
    for (const auto& [page, title] : pages)
        m_documentArea->AddPage(page, title, page == active);
    ResizeDocumentPages(m_documentArea);
    WatchDocumentTabs();
}

void CMainFrame::UpdateWindowMenu()
{
    wxMenu* menu = WindowMenuOf(GetMenuBar());
    if (!menu || m_documentItems.empty())
        return;
    // The list as it should read: "&1 name" for each document, the active one checked.
    std::vector<wxString> titles;
    const size_t pages = m_documentArea ? m_documentArea->GetPageCount() : 0;
    for (size_t i = 0; i < pages && int(i) < kListedDocuments; ++i) {
        wxString title = m_documentArea->GetPageText(i);
        if (CKorvaneDoc* doc = DocumentOfPage(m_documentArea->GetPage(i)))
            title = doc->GetUserReadableName();
        title.Replace("&", "&&");
        titles.push_back(wxString::Format("&%zu %s", i + 1, title));
    }
    const int selected = pages > 0 ? m_documentArea->GetSelection() : -1;
    // Nothing to do when the menu reads so already.
    bool same = true;
    for (size_t i = 0; i < m_documentItems.size() && same; ++i) {
        const wxMenuItem* item = menu->FindItem(m_documentItems[i]);
        same = i < titles.size() ? item && item->GetItemLabel() == titles[i] && item->IsChecked() == (int(i) == selected)
                                 : !item;
    }
    if (same)
        return;
    for (wxWindowID id : m_documentItems)
        if (wxMenuItem* item = menu->FindItem(id))
            menu->Destroy(item);
    // The separator before the list goes with it.
    const size_t count = menu->GetMenuItemCount();
    if (count > 0 && menu->FindItemByPosition(count - 1)->IsSeparator())
        menu->Destroy(menu->FindItemByPosition(count - 1));
    if (titles.empty())
        return;
    menu->AppendSeparator();
    for (size_t i = 0; i < titles.size(); ++i)
        menu->AppendCheckItem(m_documentItems[i], titles[i])->Check(int(i) == selected);
}

void CMainFrame::WatchDocumentTabs()
{
    if (!m_documentArea)
        return;
    for (wxAuiTabCtrl* strip : TabStrips(m_documentArea))
        if (!strip->GetDropTarget())
            strip->SetDropTarget(new DocumentTabDropTarget(m_documentArea, strip));
}
