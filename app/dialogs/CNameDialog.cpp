/*
 * Lays out a label, a field and OK and Cancel, and moves one string between m_name and the field.
 * The caller sets m_name before showing the dialog, since the field is filled only when the init
 * event arrives. wxDialog calls TransferDataFromWindow on OK but not on Cancel, which therefore
 * leaves m_name as it was.
 */
#include "dialogs/CNameDialog.h"

#include "resources/AppStrings.h"
#include "dialogs/PageHelp.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CNameDialog::CNameDialog(unsigned captionId, wxWindow* parent)
    : wxDialog(parent, IDD, "Name"), m_caption(captionId > 0 ? LoadAppString(captionId) : std::string())
{
    auto* label = new wxStaticText(this, labelId, "Name");
    auto* field = new wxTextCtrl(this, nameId, wxString(), wxDefaultPosition,
                                 wxSize(ConvertDialogToPixels(wxSize(150, 0)).GetWidth(), -1));

    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    fields->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    fields->Add(field, 1, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, "OK");
    // Return presses OK.
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(fields, 0, wxEXPAND | wxALL, 12);
    all->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(all);
    Centre();

    Bind(wxEVT_INIT_DIALOG, &CNameDialog::OnInitDialog, this);
    BindPageHelp(this, [] { return int(IDD); });
}

// The event is not skipped, so wxWidgets' own init handler does not run; that one would fill the
// field, hence the explicit transfer here.
void CNameDialog::OnInitDialog(wxInitDialogEvent&)
{
    TransferDataToWindow();
    if (!m_caption.empty())
        SetTitle(wxString::FromUTF8(m_caption));
}

bool CNameDialog::TransferDataToWindow()
{
    DoDataExchange(false);
    return true;
}

bool CNameDialog::TransferDataFromWindow()
{
    DoDataExchange(true);
    return true;
}

void CNameDialog::DoDataExchange(bool saving)
{
    // The cast relies on the constructor having made nameId a wxTextCtrl. ChangeValue, unlike
    // SetValue, sends no text event.
    auto* field = static_cast<wxTextCtrl*>(FindWindow(nameId));
    if (saving)
        m_name = field->GetValue().utf8_string();
    else
        field->ChangeValue(wxString::FromUTF8(m_name));
}
