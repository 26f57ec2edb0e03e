#pragma once
// The Summary page of the summary sheet (dialog 10000 "Summary"): the application name
// shown, and author, keywords, comments, title, subject and template name edited.
// In template mode the page cannot be left with an empty template name.
#include <wx/panel.h>

#include <string>

class wxTextCtrl;
class wxStaticText;

class CSummaryPage : public wxPanel {
public:
    enum { IDD = 10000 };
    enum ControlId {
        IDC_APPNAME = 120,
        IDC_AUTHOR = 105,
        IDC_KEYWORDS = 106,
        IDC_COMMENTS = 107,
        IDC_TITLE = 108,
        IDC_SUBJECT = 109,
        IDC_TEMPLATE = 110,
    };
    static const char* const caption;

    explicit CSummaryPage(wxWindow* parent);

    // Members to controls (save false) or controls to members (save true).
    void DoDataExchange(bool save);
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // Takes the controls' texts when the sheet closes with OK.
    void OnOK();
    // Takes the controls' texts; false (after telling the user and putting the focus
    // on the template name) when a template name is required and empty.
    bool OnKillActive();

    std::string m_appName;
    std::string m_author;
    std::string m_keywords;
    std::string m_comments;
    std::string m_title;
    std::string m_subject;
    std::string m_template;
    bool m_templateRequired = false;

private:
    wxStaticText* m_appNameText = nullptr;
    wxTextCtrl* m_authorEdit = nullptr;
    wxTextCtrl* m_keywordsEdit = nullptr;
    wxTextCtrl* m_commentsEdit = nullptr;
    wxTextCtrl* m_titleEdit = nullptr;
    wxTextCtrl* m_subjectEdit = nullptr;
    wxTextCtrl* m_templateEdit = nullptr;
};
