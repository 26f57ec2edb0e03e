/*
 * Moves a document's summary information into a two-page sheet and back. Run fills the pages,
 * shows the sheet and calls Apply only after OK; RunForDocument adds the word count before and the
 * modified mark after. The Summary page must agree through OnKillActive before it is left, whether
 * by turning the page or by OK.
 */
#include "document/SummarySheet.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "document/DocumentSheet.h"
#include "document/CStatisticsPage.h"
#include "document/CSummaryPage.h"
#include "resources/AppStrings.h"
#include "dialogs/PageHelp.h"

#include <wx/bookctrl.h>

namespace {

constexpr unsigned IDS_TEMPLATE_SUMMARY = 344;
constexpr unsigned IDS_DOCUMENT_SUMMARY = 345;

} // namespace

SummarySheet::SummarySheet(wxWindow* parent, bool templateMode)
{
    const unsigned title = templateMode ? IDS_TEMPLATE_SUMMARY : IDS_DOCUMENT_SUMMARY;
    Create(parent, wxID_ANY, wxString::FromUTF8(LoadAppString(title)));
    CreateButtons(wxOK | wxCANCEL);
    m_summaryPage = new CSummaryPage(GetBookCtrl());
    m_summaryPage->m_templateRequired = templateMode;
    m_statisticsPage = new CStatisticsPage(GetBookCtrl());
    GetBookCtrl()->AddPage(m_summaryPage, CSummaryPage::caption, true);
    GetBookCtrl()->AddPage(m_statisticsPage, CStatisticsPage::caption);
    LayoutDialog();
    BindPageHelp(this, [this] {
        // Asked at each request for help, so the topic follows the page in front.
        return GetBookCtrl()->GetCurrentPage() == m_statisticsPage ? int(CStatisticsPage::IDD) : int(CSummaryPage::IDD);
    });
    Bind(wxEVT_BUTTON, &SummarySheet::OnOK, this, wxID_OK);
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, &SummarySheet::OnPageChanging, this);
}

void SummarySheet::Fill(const CDocSummaryInfo& info)
{
    CSummaryPage& summary = *m_summaryPage;
    summary.m_appName = info.GetAppName();
    summary.m_author = info.GetAuthor();
    summary.m_keywords = info.GetKeywords();
    summary.m_comments = info.GetComments();
    summary.m_title = info.GetTitle();
    summary.m_subject = info.GetSubject();
    summary.m_template = info.GetTemplate();
    // Copies the members into the controls, so the members have to be set first.
    summary.TransferDataToWindow();

    CStatisticsPage& statistics = *m_statisticsPage;
    statistics.m_lastAuthor = info.GetLastAuthor();
    statistics.m_revision = info.GetRevisionNumber();
    statistics.m_editTime = info.GetEditTime();
    statistics.m_lastPrinted = info.GetLastPrinted();
    statistics.m_created = info.GetCreateDate();
    statistics.m_lastSaved = info.GetLastSaved();
    statistics.m_pageCount = info.GetPageCount();
    statistics.m_wordCount = info.GetWordCount();
    statistics.m_security = info.GetSecurity();
    statistics.TransferDataToWindow();
}

// Reads the page's members, not its controls, so the page's OnOK comes first. The application name
// and the statistics are shown but not written back, and the changed mark is set even when the
// values are the same.
void SummarySheet::Apply(CDocSummaryInfo& info) const
{
    const CSummaryPage& summary = *m_summaryPage;
    info.SetAuthor(summary.m_author);
    info.SetKeywords(summary.m_keywords);
    info.SetSubject(summary.m_subject);
    info.SetComments(summary.m_comments);
    info.SetTemplate(summary.m_template);
    info.SetTitle(summary.m_title);
    info.SetChanged(true);
}

int SummarySheet::Run(wxWindow* parent, CDocSummaryInfo& info, bool templateMode)
{
    SummarySheet sheet(parent, templateMode);
    sheet.Fill(info);
    if (sheet.ShowModal() != wxID_OK)
        return 0;
    sheet.Apply(info);
    return 1;
}

int SummarySheet::RunForDocument(wxWindow* parent, CKorvaneDoc* document)
{
    CDocSummaryInfo* info = document->GetSummaryInfo();
    if (!info)
        return 0;
    // The word count holds the number of editable objects in the scene. It is set before Run
    // because Fill copies it to the page, and it stays set when the user cancels.
    info->SetWordCount(std::uint32_t(document->GetScene()->GetEditableDescendentCount()));
    if (!Run(parent, *info, document->IsTemplateMode()))
        return 0;
    // Reached only after OK, so a cancelled sheet does not mark the document modified.
    document->SetModified(true, true);
    return 1;
}

void BindSummarySheetCommand(CKorvaneDoc* document)
{
    BindDocumentSheetCommand(document, SummarySheet::ID_SUMMARY_INFO,
                             [document](wxWindow* parent) { SummarySheet::RunForDocument(parent, document); });
}

void SummarySheet::OnOK(wxCommandEvent&)
{
    // The page in front is left first, as when the user turns the page; it may refuse.
    if (GetBookCtrl()->GetCurrentPage() == m_summaryPage && !m_summaryPage->OnKillActive())
        return;
    // Runs whichever page is in front. With Statistics in front no check is made above, since
    // turning away from Summary already made it.
    m_summaryPage->OnOK();
    // EndModal is valid only while the dialog runs modally; a sheet shown otherwise is hidden with
    // the same return code.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void SummarySheet::OnPageChanging(wxBookCtrlEvent& event)
{
    // The old selection is -1 when no page was selected. That is ruled out before the cast, which
    // would turn it into a huge index.
    if (event.GetOldSelection() >= 0
        && GetBookCtrl()->GetPage(static_cast<std::size_t>(event.GetOldSelection())) == m_summaryPage
        && !m_summaryPage->OnKillActive()) {
        event.Veto();
        // GTK's notebook turns the page even past a veto when the turn comes from code
        // rather than a click; the page is then turned back at once.
        CallAfter([this] {
            // Summary was added first, so its index is 0. ChangeSelection sends no page-changing
            // event, so turning back does not enter this handler again.
            if (GetBookCtrl()->GetCurrentPage() != m_summaryPage)
                GetBookCtrl()->ChangeSelection(0);
        });
    }
}
