#pragma once
// The summary sheet of a document: a modal property sheet with the Summary and
// Statistics pages, filled from the document's summary information and written back
// to it when closed with OK.
#include <wx/propdlg.h>

class CDocSummaryInfo;
class CKorvaneDoc;
class CStatisticsPage;
class CSummaryPage;
class wxBookCtrlEvent;

class SummarySheet : public wxPropertySheetDialog {
public:
    // The document's "S&ummary Info ..." command.
    enum : int { ID_SUMMARY_INFO = 32916 };

    // Titled "Korvane Template Summary" in template mode, where the Summary page
    // requires a template name, else "Korvane Document Summary".
    SummarySheet(wxWindow* parent, bool templateMode);

    CSummaryPage* GetSummaryPage() const { return m_summaryPage; }
    CStatisticsPage* GetStatisticsPage() const { return m_statisticsPage; }

    // Fills both pages from the summary information's getters.
    void Fill(const CDocSummaryInfo& info);
    // Writes author, keywords, subject, comments, template and title back and marks
    // the summary information changed.
    void Apply(CDocSummaryInfo& info) const;

    // Fills the sheet, shows it modally and applies it on OK: 1 when the user chose
    // OK (the caller then marks its document modified), 0 when cancelled.
    static int Run(wxWindow* parent, CDocSummaryInfo& info, bool templateMode);
    // The document's command: refreshes the word count, runs the sheet on the document's
    // summary information and, on OK, marks the document modified with the picture stale.
    static int RunForDocument(wxWindow* parent, CKorvaneDoc* document);

private:
    void OnOK(wxCommandEvent& event);
    void OnPageChanging(wxBookCtrlEvent& event);

    CSummaryPage* m_summaryPage = nullptr;
    CStatisticsPage* m_statisticsPage = nullptr;
};

// Binds command 32916 on the document: it runs the sheet over the document's edit view.
void BindSummarySheetCommand(CKorvaneDoc* document);
