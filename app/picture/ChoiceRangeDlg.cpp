/*
 * Builds a dialog with a read-only combo box above a slider, edit and spin button for a number
 * from 0 to 100. A derived class supplies the texts, the list and the starting values through the
 * protected constructor, and after OK reads the answers with ChosenEntry and EditedNumber.
 */
#include "picture/ChoiceRangeDlg.h"

#include "dialogs/DialogHelp.h"
#include "program/DialogIds.h"

#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

ChoiceRangeDlg::ChoiceRangeDlg(wxWindow* parent, int templateId, const char* caption,
                               const std::vector<const char*>& choices, int choice, const char* choiceLabel,
                               const char* numberLabel, int number)
    : wxDialog(parent, templateId, caption)
{
    // Entries keep the order of the list, so a selection index is also an index into choices.
    wxArrayString entries;
    for (const char* entry : choices)
        entries.Add(entry);
    m_combo = new wxComboBox(this, kComboId, wxEmptyString, wxDefaultPosition, wxDefaultSize, entries,
                             wxCB_READONLY | wxCB_DROPDOWN);
    // A choice outside the list, such as -1, leaves the combo with nothing selected.
    if (choice >= 0 && choice < int(choices.size()))
        m_combo->SetSelection(choice);
    // These controls must exist before the layout below, which places their slider, edit and spin
    // by pointer.
    m_controls = std::make_unique<RangeControls>(this, kSliderId, kEditId, kSpinId, 0, 100, number, 10);

    auto* labels = new wxBoxSizer(wxHORIZONTAL);
    labels->Add(new wxStaticText(this, wxID_ANY, "Minimum"));
    labels->AddStretchSpacer();
    labels->Add(new wxStaticText(this, wxID_ANY, "Maximum"));
    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    edit->Add(m_controls->edit, 0, wxALIGN_CENTER_VERTICAL);
    edit->Add(m_controls->spin, 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, choiceLabel), 0, wxLEFT | wxTOP, 8);
    top->Add(m_combo, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(this, wxID_ANY, numberLabel), 0, wxLEFT | wxTOP, 8);
    top->Add(m_controls->slider, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(labels, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(edit, 0, wxALIGN_CENTER | wxALL, 8);
    top->Add(MakeOkCancelRow(this), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    SetSizerAndFit(top);
    Centre();
    // Made after the combo, which it is given by id; ChosenEntry reads the selection through it.
    m_comboControl = std::make_unique<CDialogComboBox>(this, kComboId, 0);
    BindDialogHelp(this);
}

int ChoiceRangeDlg::ChosenEntry() const
{
    return m_comboControl->GetItems()->GetSelection();
}
