/*
 * Edits six summary strings and shows the application name above them. The public string members
 * are the exchange area: the owner fills them, TransferDataToWindow puts them in the controls, and
 * the texts come back through TransferDataFromWindow, OnOK or OnKillActive. All of these run
 * through DoDataExchange, whose flag gives the direction. Only OnKillActive can refuse, and only
 * when a template name is required.
 */
#include "document/CSummaryPage.h"

#include "resources/AppStrings.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned IDS_TEMPLATE_NAME_REQUIRED = 337;
constexpr unsigned IDS_APP_TITLE = 128;

void Exchange(wxTextCtrl* edit, std::string& text, bool save)
{
    // Strings are UTF-8 in the members and wxString in the controls. ChangeValue, unlike SetValue,
    // sends no text event, so filling the page does not look like typing.
    if (save)
        text = edit->GetValue().utf8_string();
    else
        edit->ChangeValue(wxString::FromUTF8(text));
}

} // namespace

const char* const CSummaryPage::caption = "Summary";

CSummaryPage::CSummaryPage(wxWindow* parent)
    : wxPanel(parent, IDD)
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto row = [&](const char* label, wxWindow* value, bool grow = false) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, grow ? wxALIGN_TOP | wxTOP : wxALIGN_CENTER_VERTICAL, 3);
        grid->Add(value, 1, wxEXPAND);
        // Both cells are in the grid by now, so the last effective row is this one. For the
        // comments, eight cells in two columns make four rows and row index 3 grows.
        if (grow)
            grid->AddGrowableRow(grid->GetEffectiveRowsCount() - 1);
    };
    auto edit = [&](int id, long style = 0) {
        return new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(260, -1), style);
    };
    m_appNameText = new wxStaticText(this, IDC_APPNAME, wxEmptyString);
    row("Application:", m_appNameText);
    row("Author:", m_authorEdit = edit(IDC_AUTHOR));
    row("Keywords:", m_keywordsEdit = edit(IDC_KEYWORDS));
    m_commentsEdit = new wxTextCtrl(this, IDC_COMMENTS, wxEmptyString, wxDefaultPosition, wxSize(260, 80),
                                    wxTE_MULTILINE);
    row("Comments:", m_commentsEdit, true);
    row("Title:", m_titleEdit = edit(IDC_TITLE));
    row("Subject:", m_subjectEdit = edit(IDC_SUBJECT));
    row("Template:", m_templateEdit = edit(IDC_TEMPLATE));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizerAndFit(outer);
}

void CSummaryPage::DoDataExchange(bool save)
{
    // The application name is a static text, so it goes only from member to control.
    if (!save)
        m_appNameText->SetLabelText(wxString::FromUTF8(m_appName));
    Exchange(m_authorEdit, m_author, save);
    Exchange(m_keywordsEdit, m_keywords, save);
    Exchange(m_commentsEdit, m_comments, save);
    Exchange(m_titleEdit, m_title, save);
    Exchange(m_subjectEdit, m_subject, save);
    Exchange(m_templateEdit, m_template, save);
}

bool CSummaryPage::TransferDataToWindow()
{
    DoDataExchange(false);
    return true;
}

bool CSummaryPage::TransferDataFromWindow()
{
    DoDataExchange(true);
    return true;
}

void CSummaryPage::OnOK()
{
    DoDataExchange(true);
}

bool CSummaryPage::OnKillActive()
{
    // The members are taken before the check, so they hold the edited texts even when the page
    // refuses to be left.
    DoDataExchange(true);
    if (m_templateRequired && m_template.empty()) {
        wxMessageBox(wxString::FromUTF8(LoadAppString(IDS_TEMPLATE_NAME_REQUIRED)),
                     wxString::FromUTF8(LoadAppString(IDS_APP_TITLE)), wxOK | wxICON_INFORMATION, this);
        m_templateEdit->SetFocus();
        return false;
    }
    return true;
}
