/*
 * Shows nine summary strings as read-only text in a two-column grid. The constructor ties each
 * static text to one public string member, and DoDataExchange later copies the strings into the
 * texts, so the members must be filled before TransferDataToWindow is called.
 */
#include "document/CStatisticsPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

const char* const CStatisticsPage::caption = "Statistics";

CStatisticsPage::CStatisticsPage(wxWindow* parent)
    : wxPanel(parent, IDD)
{
    const struct {
        int id;
        const char* label;
        std::string* value;
    } rows[9] = {
        {IDC_LASTAUTHOR, "Last Saved By:", &m_lastAuthor},
        {IDC_REVNUMBER, "Revision number:", &m_revision},
        {IDC_EDITTIME, "Total Editing Time:", &m_editTime},
        {IDC_LASTPRINTED, "Last Printed:", &m_lastPrinted},
        {IDC_CREATED, "Created:", &m_created},
        {IDC_LASTSAVED, "Last Saved:", &m_lastSaved},
        {IDC_PAGECOUNT, "Page Count:", &m_pageCount},
        {IDC_WORDCOUNT, "Text Image Count:", &m_wordCount},
        {IDC_SECURITY, "Security Level:", &m_security},
    };
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 8));
    grid->AddGrowableCol(1);
    for (std::size_t i = 0; i < 9; ++i) {
        grid->Add(new wxStaticText(this, wxID_ANY, rows[i].label), 0, wxALIGN_CENTER_VERTICAL);
        // The text is still empty when the page is fitted to its contents, so the width of 200
        // reserves room for the value.
        auto* text = new wxStaticText(this, rows[i].id, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
        grid->Add(text, 1, wxEXPAND);
        // Keeps the member's address, not its text, so a string assigned after construction is
        // picked up by the next exchange.
        m_fields[i] = {text, rows[i].value};
    }
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 1, wxEXPAND | wxALL, 10);
    SetSizerAndFit(outer);
}

void CStatisticsPage::DoDataExchange(bool save)
{
    if (save)
        return;
    for (const Field& field : m_fields)
        field.text->SetLabelText(wxString::FromUTF8(*field.value));
}

bool CStatisticsPage::TransferDataToWindow()
{
    DoDataExchange(false);
    return true;
}
