/*
 * Builds the template list, preview and file type choice, and turns the user's choice into the
 * state of the new document. A change of selection only updates the preview and the wizard
 * buttons; the document is loaded when the page is left by Next or Finish. The chosen entry is
 * then also handed to the sheet, where the page of template texts picks it up. The list lines hold
 * plain pointers to entries of the global template library, so those entries must outlive the
 * page's use of them.
 */
#include "shell/CNewFilePage.h"

#include "controls/CImagePreviewButton.h"
#include "controls/CPickListBox.h"
#include "controls/CRadioGroupButton.h"
#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "documentfile/DocumentFilePreview.h"
#include "resources/AppStrings.h"
#include "scene/SceneTemplateList.h"
#include "shell/NewFileWizard.h"
#include "program/ProgramGlobals.h"

#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>

namespace {

constexpr unsigned IDS_NO_TEMPLATE = 250;

// The wizard's buttons in the New File form.
constexpr int kNext = WizardSheet::kNext;
constexpr int kFinish = WizardSheet::kFinish;

} // namespace

CNewFilePage::CNewFilePage(wxWindow* parent, CKorvaneDoc* document, NewFileWizard* sheet, int newImage)
    : SheetPage(parent, IDD, "New File Wizard")
    , m_document(document)
    , m_sheet(sheet)
    , m_newImage(newImage)
{
    auto* intro = new wxStaticText(this, wxID_ANY,
                                   "Choose a template for the new file, or start with no template.");
    auto* list = new wxListBox(this, IDC_TEMPLATES, wxDefaultPosition, FromDIP(wxSize(220, 200)), 0, nullptr,
                               wxLB_SINGLE);
    auto* preview = new wxWindow(this, IDC_PREVIEW, wxDefaultPosition, FromDIP(wxSize(204, 204)));
    auto* type = new wxStaticBoxSizer(wxHORIZONTAL, this, " File Type ");
    // The group style starts a new radio group here; the button after it joins the same group, so
    // one excludes the other.
    type->Add(new wxRadioButton(type->GetStaticBox(), IDC_DOCUMENT, "Document", wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP),
              0, wxALL, 4);
    type->Add(new wxRadioButton(type->GetStaticBox(), IDC_TEMPLATE, "Template"), 0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(list, 1, wxEXPAND | wxBOTTOM, 6);
    left->Add(type, 0, wxEXPAND);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    row->Add(preview, 0, wxALIGN_TOP);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(intro, 0, wxALL, 6);
    all->Add(row, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(all);

    // The wrapper controls name their windows by id, so they are made after the windows with those
    // ids exist.
    m_list = new CPickListBox(this, IDC_TEMPLATES, 0, 0);
    m_preview = new CImagePreviewButton(this, IDC_PREVIEW);
    m_fileType[0] = new CRadioGroupButton(this, IDC_DOCUMENT, 0, m_fileType);
    m_fileType[1] = new CRadioGroupButton(this, IDC_TEMPLATE, 0, m_fileType);
    m_fileType[0]->SetCheckedIndex(0);

    if (!g_sceneTemplates.IsEmpty()) {
        // This line must stay first and carries no entry: GetSelectedEntry takes index 0 to mean
        // no template. With an empty library the list has no lines at all, which gives the same
        // result through wxNOT_FOUND.
        list->Append(wxString::FromUTF8(LoadAppString(IDS_NO_TEMPLATE)));
        for (POSITION pos = g_sceneTemplates.GetHeadPosition(); pos;) {
            SceneTemplate* entry = g_sceneTemplates.GetNext(pos);
            list->Append(wxString::FromUTF8(entry->GetName()), entry);
        }
        // Selecting from code sends no list box event, so this does not run OnSelectionChanged.
        list->SetSelection(0);
    }
    // A new image can't be saved as a template type here: the choice is disabled and TakeTemplate
    // ignores the radio buttons in this case too.
    if (m_newImage) {
        m_fileType[0]->EnableGroup(false);
        m_document->ClearTemplateMode();
    }
    m_sheet->CancelToClose();
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
}

CNewFilePage::~CNewFilePage()
{
    // Only the wrappers are deleted here; the windows are children of the page, and wxWidgets
    // destroys them afterwards.
    delete m_list;
    delete m_preview;
    delete m_fileType[0];
    delete m_fileType[1];
}

SceneTemplate* CNewFilePage::GetSelectedEntry() const
{
    wxListBox* list = m_list->GetList();
    const int index = list ? list->GetSelection() : wxNOT_FOUND;
    if (index == wxNOT_FOUND || index == 0)
        return nullptr;
    // The pointer was attached when the line was appended, so index 2 gives the second entry of
    // the library.
    return static_cast<SceneTemplate*>(list->GetClientData(unsigned(index)));
}

void CNewFilePage::OnSelectionChanged()
{
    SceneTemplate* entry = GetSelectedEntry();
    if (!entry) {
        m_preview->SetImageData(nullptr);
        m_sheet->SetWizardButtons(m_newImage ? WizardSheet::kBack | kFinish : kNext);
        return;
    }
    m_preview->SetImageData(entry->GetPreview());
    // A template whose texts can be changed has template objects, counted in its
    // summary's character count; one whose summary cannot be read is offered as it is.
    const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(entry->GetFilename()));
    // A count of 3 leads on to the texts with Next, while a count of 0 or an unreadable summary
    // offers Finish.
    const bool hasObjects = info && info->GetCharCount() > 0;
    const int buttons = hasObjects ? kNext : kFinish;
    m_sheet->SetWizardButtons(m_newImage ? WizardSheet::kBack | buttons : buttons);
}

void CNewFilePage::OnSetActive()
{
    m_sheet->SetWizardButtons(m_newImage ? WizardSheet::kBack | kNext : kNext);
}

// Runs on Next and on Finish, and sets every outcome anew: after going back and choosing no
// template, the sheet's earlier entry is replaced by null and the template mode is set or cleared
// again.
void CNewFilePage::TakeTemplate()
{
    SceneTemplate* entry = GetSelectedEntry();
    if (entry) {
        // A template that cannot be read leaves the document empty; the page says nothing.
        m_document->LoadFromTemplate(entry->GetFilename(), entry->GetName());
        m_sheet->SetSelectedTemplate(entry);
    } else {
        m_sheet->SetSelectedTemplate(nullptr);
    }
    if (!m_newImage && m_fileType[0]->GetCheckedIndex() == 1)
        m_document->SetTemplateMode();
    else
        m_document->ClearTemplateMode();
}

// The result is the id of the page to show. The template has to be loaded first, because the page
// of texts collects its objects from the document's scene as soon as it becomes active.
int CNewFilePage::OnWizardNext()
{
    TakeTemplate();
    return GetSelectedEntry() ? kQueryPage : kViewportPage;
}

bool CNewFilePage::OnWizardFinish()
{
    TakeTemplate();
    return true;
}
