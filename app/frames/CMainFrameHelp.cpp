// The main window's help commands: the help finder, help on what is in front (F1) and
// help on what the user clicks next (Shift+F1).
#include "frames/CMainFrame.h"

#include "bars/CKVToolBar.h"
#include "properties/PropertyBar.h"
#include "properties/PropertyPage.h"
#include "frames/ContextHelpMode.h"
#include "program/ApplicationServices.h"
#include "program/MenuCommandIds.h"
#include "system/WinHelp.h"

#include <wx/accel.h>
#include <wx/aui/auibook.h>

namespace {

// Help topics of commands are numbered from here on by command id, those of windows by
// their resource id.
constexpr std::uint32_t kCommandHelpBase = 0x10000;
constexpr std::uint32_t kResourceHelpBase = 0x20000;

// The resources of the main window and of a document's frame in each editor mode.
constexpr unsigned kMainFrameResource = 128;
constexpr unsigned kModeResources[] = {129, 222, 223};

// The file commands carry wx's stock ids, which its document manager answers; their help
// topics keep the program's own command numbers.
std::uint32_t HelpCommandOf(int toolId)
{
    switch (toolId) {
    case wxID_NEW: return 57600;
    case wxID_OPEN: return 57601;
    case wxID_CLOSE: return 57602;
    case wxID_SAVE: return 57603;
    case wxID_SAVEAS: return 57604;
    case wxID_PRINT_SETUP: return 57606;
    case wxID_EXIT: return 57665;
    default: return static_cast<std::uint32_t>(menuids::CommandOf(toolId));
    }
}

// The property bar a window lies on, if any.
PropertyBar* BarOf(wxWindow* window)
{
    for (; window; window = window->GetParent()) {
        if (auto* bar = dynamic_cast<PropertyBar*>(window))
            return bar;
        if (window->IsTopLevel())
            break;
    }
    return nullptr;
}

} // namespace

void CMainFrame::BindHelpCommands()
{
    const auto finder = [](wxCommandEvent&) { TheApplication().WinHelp(0, platform::HELP_FINDER); };
    Bind(wxEVT_MENU, finder, ID_HELP_FINDER);
    Bind(wxEVT_MENU, finder, ID_DEFAULT_HELP);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ShowHelpFor(FindFocus()); }, ID_HELP);
    m_contextHelp = std::make_unique<ContextHelpMode>(
        this, [this](wxWindow* window, const wxPoint& at) { ShowHelpFor(window, at); });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_contextHelp->Begin(); }, ID_CONTEXT_HELP);
    wxAcceleratorEntry keys[] = {
        {wxACCEL_NORMAL, WXK_F1, menuids::MenuIdOf(ID_HELP)},
        {wxACCEL_SHIFT, WXK_F1, menuids::MenuIdOf(ID_CONTEXT_HELP)},
    };
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}

std::uint32_t CMainFrame::HelpContextOf(wxWindow* window, const wxPoint& screenPoint) const
{
    // A tool bar's button stands for its command.
    if (auto* toolBar = dynamic_cast<CKVToolBar*>(window); toolBar && screenPoint != wxDefaultPosition) {
        const wxPoint at = toolBar->ScreenToClient(screenPoint);
        if (wxAuiToolBarItem* tool = toolBar->FindToolByPosition(at.x, at.y); tool && tool->GetId() > 0)
            return kCommandHelpBase + HelpCommandOf(tool->GetId());
    }
    // Anything else inside the document area is the document's frame in the current mode.
    for (wxWindow* w = window; w && w != this; w = w->GetParent()) {
        if (w == m_documentArea && GetActiveKorvaneDocument())
            return kResourceHelpBase + kModeResources[m_editorMode];
    }
    return kResourceHelpBase + kMainFrameResource;
}

void CMainFrame::ShowHelpFor(wxWindow* window, const wxPoint& screenPoint)
{
    // On a property bar, help is the shown page's, as its Help button gives it; a click
    // on the page in context help gives the topic of the control under it.
    if (PropertyBar* bar = BarOf(window)) {
        if (PropertyPage* page = bar->GetActivePage()) {
            if (screenPoint != wxDefaultPosition && page->IsShown() && page->GetScreenRect().Contains(screenPoint))
                TheApplication().WinHelp(page->HelpHitTest(screenPoint), platform::HELP_CONTEXT);
            else
                page->OnHelp();
            return;
        }
    }
    TheApplication().WinHelp(HelpContextOf(window, screenPoint), platform::HELP_CONTEXT);
}
