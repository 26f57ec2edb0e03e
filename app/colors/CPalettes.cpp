/*
 * Lists the program's palettes, previews the selected one and lets the user add, edit and remove
 * palettes. The state is shared through g_colorPalettes, whose pointers are deleted here on
 * removal, and g_currentPalette, the selected index; m_current caches the palette at that index.
 * After a change the handlers rebuild the list with FillList and give the preview its palette
 * again. Adding and editing go through CEditPaletteDlg, which writes to the palette only on OK.
 */
#include "colors/CPalettes.h"

#include "colors/CEditPaletteDlg.h"
#include "colors/ColorLibrary.h"
#include "colors/PaletteButton.h"
#include "controls/CPickListBox.h"
#include "controls/CancelToClose.h"
#include "colors/CColorPalette.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr unsigned kRemovePaletteQuestion = 359;
constexpr int kCell = 12;

} // namespace

CPalettes::CPalettes(wxWindow* parent) : wxPanel(parent, kTemplateId)
{
    SetName(kCaption);
    auto* list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(220, 200));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kAddId, "Add ..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kEditId, "Edit ..."), 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, kRemoveId, "Remove"));
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, "Defined Palettes"), 0, wxBOTTOM, 2);
    left->Add(list, 1, wxEXPAND | wxBOTTOM, 8);
    left->Add(buttons);

    m_paletteButton = new PaletteButton;
    // The cells and the sunken frame of 2 pixels around them.
    m_paletteButton->Create("Preview", wxTAB_TRAVERSAL, wxRect(0, 0, 16 * kCell + 4, 16 * kCell + 4), this, kPaletteButtonId,
                            16, 16);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(new wxStaticText(this, wxID_ANY, "Preview"), 0, wxBOTTOM, 2);
    right->Add(m_paletteButton);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(left, 1, wxEXPAND | wxALL, 10);
    all->Add(right, 0, wxALL, 10);
    SetSizerAndFit(all);

    // This must precede FillList, which reaches the list box through m_list; the buttons must
    // exist by then too, because FillList enables or disables them.
    m_list = std::make_unique<CPickListBox>(this, kListId, 0, 0);
    m_current = PaletteAt(g_currentPalette);
    m_paletteButton->SetPalette(m_current);
    FillList();

    list->Bind(wxEVT_LISTBOX, &CPalettes::OnSelectionChange, this);
    Bind(wxEVT_BUTTON, &CPalettes::OnAdd, this, kAddId);
    Bind(wxEVT_BUTTON, &CPalettes::OnEdit, this, kEditId);
    Bind(wxEVT_BUTTON, &CPalettes::OnRemove, this, kRemoveId);
}

CPalettes::~CPalettes() = default;

wxListBox* CPalettes::GetList() const
{
    return m_list->GetList();
}

// Built-in palettes take the indexes up to g_lastBuiltInPalette, so this relies on user palettes
// being placed after them, as OnAdd does.
bool CPalettes::IsUserPalette(int index)
{
    return index > g_lastBuiltInPalette && PaletteAt(index) != nullptr;
}

void CPalettes::EnableEditing(bool enable)
{
    FindWindow(kEditId)->Enable(enable);
    FindWindow(kRemoveId)->Enable(enable);
}

void CPalettes::FillList()
{
    wxListBox* list = GetList();
    list->Clear();
    for (const CColorPalette* palette : g_colorPalettes)
        list->Append(wxString::FromUTF8(palette->GetName()));
    // SetSelection sends no selection event, so OnSelectionChange does not run and callers update
    // m_current and the preview themselves.
    if (PaletteAt(g_currentPalette))
        list->SetSelection(g_currentPalette);
    EnableEditing(IsUserPalette(g_currentPalette));
}

void CPalettes::OnSelectionChange(wxCommandEvent&)
{
    g_currentPalette = GetList()->GetSelection();
    m_current = PaletteAt(g_currentPalette);
    EnableEditing(IsUserPalette(g_currentPalette));
    m_paletteButton->SetPalette(m_current);
}

void CPalettes::OnAdd(wxCommandEvent&)
{
    // The 256 colours match the 16 by 16 cells of the dialog. Until OK the unique_ptr owns the
    // palette, so Cancel frees it and leaves the list untouched.
    auto palette = std::make_unique<CColorPalette>(256, "New Palette");
    palette->SetEditable(1);
    CEditPaletteDlg dialog(palette.get(), nullptr);
    if (dialog.ShowModal() != kIdOk)
        return;
    m_current = palette.release();
    g_colorPalettes.push_back(m_current);
    g_currentPalette = static_cast<int>(g_colorPalettes.size()) - 1;
    FillList();
    m_paletteButton->SetPalette(m_current);
    CancelToClose(this);
}

void CPalettes::OnEdit(wxCommandEvent&)
{
    if (!IsUserPalette(g_currentPalette))
        return;
    CEditPaletteDlg dialog(m_current, nullptr);
    if (dialog.ShowModal() != kIdOk)
        return;
    // The dialog changed the palette in place, so m_current and the stored pointer still hold; the
    // refill is needed to show a changed name.
    FillList();
    m_paletteButton->SetPalette(m_current);
    CancelToClose(this);
}

void CPalettes::OnRemove(wxCommandEvent&)
{
    // Only the user's palettes can go: the built-in ones come back at every start.
    if (!IsUserPalette(g_currentPalette) ||
        AppMessageBoxId(kRemovePaletteQuestion, wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The erase must follow before FillList, which reads the name of every stored palette.
    // m_current still points to the deleted palette until it is looked up again below.
    delete g_colorPalettes[static_cast<std::size_t>(g_currentPalette)];
    g_colorPalettes.erase(g_colorPalettes.begin() + g_currentPalette);
    const int last = static_cast<int>(g_colorPalettes.size()) - 1;
    // Removing the last of 5 palettes, index 4, moves the selection to 3; removing an earlier one
    // selects the palette that slides into its place.
    if (g_currentPalette > last)
        g_currentPalette = last;
    FillList();
    m_current = PaletteAt(g_currentPalette);
    m_paletteButton->SetPalette(m_current);
    CancelToClose(this);
}
