#pragma once
// The Statistics page of the summary sheet (dialog 10500 "Statistics"): nine values of
// the summary information, shown only.
#include <wx/panel.h>

#include <string>

class wxStaticText;

class CStatisticsPage : public wxPanel {
public:
    enum { IDD = 10500 };
    enum ControlId {
        IDC_LASTAUTHOR = 111,
        IDC_REVNUMBER = 112,
        IDC_EDITTIME = 113,
        IDC_LASTPRINTED = 114,
        IDC_CREATED = 115,
        IDC_LASTSAVED = 116,
        IDC_PAGECOUNT = 117,
        IDC_WORDCOUNT = 118,
        IDC_SECURITY = 122,
    };
    static const char* const caption;

    explicit CStatisticsPage(wxWindow* parent);

    // Members to the static texts; the page edits nothing, so saving takes nothing.
    void DoDataExchange(bool save);
    bool TransferDataToWindow() override;

    std::string m_lastAuthor;
    std::string m_revision;
    std::string m_editTime;
    std::string m_lastPrinted;
    std::string m_created;
    std::string m_lastSaved;
    std::string m_pageCount;
    std::string m_wordCount;
    std::string m_security;

private:
    struct Field {
        wxStaticText* text;
        std::string* value;
    };
    Field m_fields[9] = {};
};
