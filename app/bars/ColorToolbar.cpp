/*
 * Switches one bar between two views that share the same space: a list of colour groups over a
 * grid of colours, and a list of palettes over a palette button. m_paletteMode says which pair
 * ShowMode shows. The current choices live in the globals g_currentMaterialGroup and
 * g_currentPalette; the handlers write them when a list changes, and Create reads them for the
 * first state. A palette choice passes through SelectCurrentPalette, which corrects the index
 * before the button and the list take it.
 */
#include "bars/ColorToolbar.h"

#include "color/CNamedColorGroup.h"
#include "colors/CPaletteGridWnd.h"
#include "colors/ColorLibrary.h"
#include "colors/PaletteButton.h"
#include "controls/CImageButton.h"
#include "colors/CColorPalette.h"
#include "resources/AppStrings.h"
#include "program/ProgramGlobals.h"

#include <wx/choice.h>

#include <algorithm>

namespace {

constexpr unsigned kTitleString = 1108;
constexpr int kToggleKind = 2;

// A control's status text and tool tip.
void Describe(wxWindow* window, const char* status, const char* tip)
{
    window->SetHelpText(status);
    window->SetToolTip(tip);
}

} // namespace

ColorToolbar::ColorToolbar() : CKVControlBar(LoadAppString(kTitleString))
{
}

ColorToolbar::~ColorToolbar() = default;

bool ColorToolbar::Create(wxWindow* parent, int side, long style, int barId)
{
    const int s = std::max(side, kMinimumSide);
    m_side = s;
    m_minWidth = s + 12;
    m_minHeight = s + 12;
    if (!CKVControlBar::Create(parent, wxRect(0, 0, s + 12, s + 12), style, barId))
        return false;
    SetSize(s + 12, s + 12);

    // With s at 200 the list covers x 5 to 175 and the toggle x 181 to 204, inside a bar 212 wide.
    m_groupList = new wxChoice(this, wxID_ANY, wxPoint(5, 5), wxSize(s - 29, -1));
    if (g_lightBarFont.IsOk())
        m_groupList->SetFont(g_lightBarFont);
    Describe(m_groupList, "Select currently active color group", "Color Group List");

    m_toggle = new CImageButton;
    m_toggle->Create("PALETTE", kToggleKind, wxRect(s - 19, 5, 24, 22), this, kToggleCommand);
    m_toggle->AutoLoad();
    m_toggle->Move(s - 19, 5);
    Describe(m_toggle, "Toggles between the color ball palette and the color palette", "Color Palette Toggle");

    // The list's real height decides where the grid starts: 5 pixels above the list and 5 below,
    // so a list 24 high gives 34.
    const int top = m_groupList->GetSize().y + 10;
    m_grid = new CPaletteGridWnd;
    m_grid->Create("Color Balls", wxTAB_TRAVERSAL, wxRect(wxPoint(5, top), wxPoint(s + 4, s - 1)), this, kGridId, 3, 5);
    Describe(m_grid, "Color selction palette", "Color Ball Palette");

    m_paletteList = new wxChoice(this, wxID_ANY, wxPoint(5, 5), wxSize(s - 29, -1));
    if (g_lightBarFont.IsOk())
        m_paletteList->SetFont(g_lightBarFont);
    Describe(m_paletteList, "Select palette from list for standard colors", "Color Palette List");

    m_paletteButton = new PaletteButton;
    m_paletteButton->Create("Palette", wxTAB_TRAVERSAL, wxRect(wxPoint(5, top), wxPoint(s + 4, s - 1)), this,
                            kPaletteButtonId, 16, 16);
    Describe(m_paletteButton, "Shows the currently selected color palette for standard palette selection",
             "Color Palette");

    m_groupList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnGroupChange(); });
    m_paletteList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPaletteChange(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPaletteToggle(); }, kToggleCommand);

    m_paletteMode = 0;
    ShowMode();
    m_paletteIndex = g_currentPalette;
    SelectCurrentPalette();
    FillGroupCombo();
    // Setting a wxChoice selection sends no event, so the handler is called by hand to give the
    // grid its group. It reads the selection back from the list, which must be filled first.
    OnGroupChange();
    m_created = 1;
    return true;
}

int ColorToolbar::UpdatePalettes()
{
    // Before Create ends, the grid and the palette button may not exist yet.
    if (!m_created)
        return 0;
    m_grid->RefreshCells();
    SelectCurrentPalette();
    return 1;
}

void ColorToolbar::ShowMode()
{
    const bool palettes = m_paletteMode == 1;
    m_groupList->Show(!palettes);
    m_grid->Show(!palettes);
    m_paletteList->Show(palettes);
    m_paletteButton->Show(palettes);
    m_toggle->SetCheck(palettes ? 1 : 0);
}

void ColorToolbar::OnPaletteToggle()
{
    m_paletteMode = 1 - m_paletteMode;
    ShowMode();
}

void ColorToolbar::FillGroupCombo()
{
    // Entries follow the order of g_colorGroups, so a list position is also the group's index.
    m_groupList->Clear();
    for (const CNamedColorGroup* group : g_colorGroups)
        m_groupList->Append(wxString::FromUTF8(group->GetName()));
    m_groupList->SetSelection(g_currentMaterialGroup);
}

void ColorToolbar::OnGroupChange()
{
    g_currentMaterialGroup = m_groupList->GetSelection();
    m_group = ColorGroupAt(g_currentMaterialGroup);
    m_grid->SetColorArray(m_group);
    // Only the user's own colours take edits and drops.
    if (g_currentMaterialGroup == g_userColorGroupIndex) {
        m_grid->EnableCellEditing();
        m_grid->EnableCellDrop();
    } else {
        m_grid->DisableCellEditing();
        m_grid->DisableCellDrop();
    }
}

void ColorToolbar::OnPaletteChange()
{
    // Read before SelectCurrentPalette, which clears and refills this same list.
    m_paletteIndex = m_paletteList->GetSelection();
    g_currentPalette = m_paletteIndex;
    SelectCurrentPalette();
}

void ColorToolbar::SelectCurrentPalette()
{
    const int count = static_cast<int>(g_colorPalettes.size());
    // An index out of range falls back to the first palette, or to -1 when there are none: with 3
    // palettes, 5 becomes 0 and 2 stays.
    if (m_paletteIndex < 0 || m_paletteIndex > count - 1)
        m_paletteIndex = count == 0 ? -1 : 0;
    m_palette = PaletteAt(m_paletteIndex);
    m_paletteButton->SetPalette(m_palette);
    FillPaletteCombo();
}

void ColorToolbar::FillPaletteCombo()
{
    m_paletteList->Clear();
    for (const CColorPalette* palette : g_colorPalettes)
        m_paletteList->Append(wxString::FromUTF8(palette->GetName()));
    // Clear has dropped the selection, so it is set again from m_paletteIndex; -1 is wxNOT_FOUND
    // and selects nothing.
    m_paletteList->SetSelection(m_paletteIndex);
}
