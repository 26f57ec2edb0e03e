/*
 * Builds a modal sheet around one view port page and binds document commands that run such sheets.
 * The page's modified event switches the Apply button. Apply and OK both ask the page through
 * OnKillActive first and call its OnOK only when it agrees.
 */
#include "document/DocumentSheet.h"

#include "document/CKorvaneDoc.h"
#include "document/CViewportPage.h"
#include "resources/AppStrings.h"
#include "dialogs/PageHelp.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/app.h>
#include <wx/docview.h>

namespace {

constexpr unsigned IDS_DOCUMENT = 182;

} // namespace

DocumentSheet::DocumentSheet(wxWindow* parent, CKorvaneDoc* document)
{
    Create(parent, wxID_ANY, wxString::FromUTF8(LoadAppString(IDS_DOCUMENT)));
    CreateButtons(wxOK | wxCANCEL | wxAPPLY);
    m_page = new CViewportPage(GetBookCtrl(), document);
    // A document whose container rules its size keeps its layout.
    if (document->IsEmbedded())
        m_page->SetLayoutEditable(false);
    GetBookCtrl()->AddPage(m_page, m_page->GetCaption(), true);
    LayoutDialog();
    BindPageHelp(this, [this] { return m_page->GetTemplateId(); });

    // The handler below keeps this pointer by value, so a dialog without an Apply button is looked
    // up once and then left alone.
    wxWindow* apply = FindWindow(wxID_APPLY);
    if (apply)
        apply->Enable(false);
    Bind(kPageModifiedEvent, [apply](wxCommandEvent& event) {
        if (apply)
            apply->Enable(event.GetInt() != 0);
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_page->OnKillActive())
            m_page->OnOK();
    }, wxID_APPLY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // A refusal leaves the sheet open, with nothing handed over.
        if (!m_page->OnKillActive())
            return;
        m_page->OnOK();
        EndModal(wxID_OK);
    }, wxID_OK);
}

int DocumentSheet::Run(wxWindow* parent, CKorvaneDoc* document)
{
    DocumentSheet sheet(parent, document);
    // Closing the sheet in some way other than OK counts as Cancel.
    return sheet.ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

void BindDocumentSheetCommand(CKorvaneDoc* document, int command, std::function<void(wxWindow* parent)> run)
{
    document->Bind(
        wxEVT_MENU,
        [document, run](wxCommandEvent&) {
            // The parent is looked up at each command, not when binding, because the edit view and
            // its frame can change in between.
            wxView* view = document->GetEditView();
            run(view && view->GetFrame() ? view->GetFrame() : wxTheApp->GetTopWindow());
        },
        command);
}

void BindDocumentSheetCommand(CKorvaneDoc* document)
{
    BindDocumentSheetCommand(document, DocumentSheet::ID_VIEW_PORT,
                             [document](wxWindow* parent) { DocumentSheet::Run(parent, document); });
}
