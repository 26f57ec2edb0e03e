/*
 * Shows the library pages as tabs of one modal property sheet and returns the answer that closed
 * it. RunSetupSheet adds the pages in a fixed order, opens the wanted one by its caption, and ties
 * the sheet's help to whichever page is showing. The pages are children of the book and go with
 * it.
 */
#include "frames/SetupSheet.h"

#include "colors/CColors.h"
#include "colors/CPalettes.h"
#include "library/CAnimationsDialog.h"
#include "library/CMaterials.h"
#include "library/CTemplatesPage.h"
#include "paths/CPathsDialog.h"
#include "dialogs/PageHelp.h"

#include <wx/bookctrl.h>
#include <wx/propdlg.h>

#include <iterator>

namespace {

// Indexed by SetupPage: 3, kSetupPalettes, is "Palettes".
const char* const kPageCaptions[] = {"Animations", "Colors", "Materials", "Palettes", "Paths", "Templates"};

} // namespace

int RunSetupSheet(wxWindow* parent, int page)
{
    wxPropertySheetDialog sheet(parent, wxID_ANY, "Drawing Components");
    sheet.CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    book->AddPage(new CAnimationsDialog(book), CAnimationsDialog::kCaption);
    book->AddPage(new CColors(book), CColors::kCaption);
    book->AddPage(new CMaterials(book), CMaterials::kCaption);
    book->AddPage(new CPalettes(book), CPalettes::kCaption);
    book->AddPage(new CPathsDialog(book), CPathsDialog::kCaption);
    book->AddPage(new CTemplatesPage(book), CTemplatesPage::kCaption);
    // A number outside 0 to 5, or a caption that no page bears, changes no selection.
    if (page >= 0 && page < static_cast<int>(std::size(kPageCaptions))) {
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == kPageCaptions[page])
                book->SetSelection(i);
    }
    sheet.LayoutDialog();
    // The pages' template ids, in page order.
    const int templates[] = {CAnimationsDialog::kTemplateId, CColors::kTemplateId, CMaterials::kTemplateId,
                             CPalettes::kTemplateId,         CPathsDialog::kTemplateId, CTemplatesPage::kTemplateId};
    BindPageHelp(&sheet, [book, templates] {
        // Read when help is asked for, so it follows tab changes; with no selection, -1, the id is
        // 0.
        const int shown = book->GetSelection();
        return shown >= 0 && shown < int(std::size(templates)) ? templates[shown] : 0;
    });
    return sheet.ShowModal();
}
