/*
 * Builds the extra panel of the document chooser and keeps it in step with the selected file. The
 * panel polls: its update-UI handler asks the parent dialog for the current selection and, on a
 * change, calls the dialog's FileNameChanged, which comes back to ShowFile here. ShowFile loads
 * the preview first and the summary only if that worked, then fills both groups. The row table
 * serves both the layout and the filling, so its order matters in two places.
 */
#include "filedialogs/CDocumentFilePanel.h"

#include "controls/CImagePreviewButton.h"
#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "filedialogs/CFileManagement.h"
#include "drawnpictures/LoadSysColorBitmap.h"

#include "image/CMipmapImage.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

struct StatisticsRow {
    int fieldId;
    const char* label;
};

// Row i here receives values[i] in ShowFile, so a row added, removed or moved needs the same
// change there.
constexpr StatisticsRow kRows[] = {
    {CFileManagement::kSavedById, "Saved By:"},       {CFileManagement::kRevisionId, "Revision:"},
    {CFileManagement::kEditingTimeId, "Editing Time:"}, {CFileManagement::kCreatedId, "Created:"},
    {CFileManagement::kPageCountId, "Page Count:"},   {CFileManagement::kImageCountId, "Image Count:"},
};

} // namespace

CDocumentFilePanel::CDocumentFilePanel(wxWindow* parent, unsigned sidePicture) : wxPanel(parent, wxID_ANY)
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    const wxBitmap side = LoadSysColorBitmap(sidePicture);
    if (side.IsOk())
        top->Add(new wxStaticBitmap(this, CFileManagement::kSidePictureId, side), 0, wxALL, 4);

    auto* previewGroup = new wxStaticBoxSizer(
        new wxStaticBox(this, CFileManagement::kPreviewGroupId, " Preview "), wxVERTICAL);
    // A plain window only reserves the square; m_preview is made further down with the same id.
    previewGroup->Add(new wxWindow(previewGroup->GetStaticBox(), CFileManagement::kPreviewId, wxDefaultPosition,
                                   wxSize(kPreviewSide, kPreviewSide)),
                      0, wxALL | wxALIGN_CENTER, 4);
    top->Add(previewGroup, 0, wxALL, 4);

    auto* statisticsGroup = new wxStaticBoxSizer(
        new wxStaticBox(this, CFileManagement::kStatisticsGroupId, " Statistics "), wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, wxSize(8, 6));
    for (const StatisticsRow& row : kRows) {
        rows->Add(new wxStaticText(statisticsGroup->GetStaticBox(), wxID_ANY, row.label));
        // Without wxST_NO_AUTORESIZE a new label would resize the control; the sizers are not run
        // again after ShowFile, so the width stays at 170.
        rows->Add(new wxStaticText(statisticsGroup->GetStaticBox(), row.fieldId, wxEmptyString, wxDefaultPosition,
                                   wxSize(170, -1), wxST_NO_AUTORESIZE));
    }
    statisticsGroup->Add(rows, 0, wxALL, 6);
    top->Add(statisticsGroup, 0, wxALL, 4);
    SetSizerAndFit(top);

    m_preview = std::make_unique<CImagePreviewButton>(this, CFileManagement::kPreviewId);
    Bind(wxEVT_UPDATE_UI, &CDocumentFilePanel::OnUpdateUI, this);
}

// Defined here because the header only forward-declares CImagePreviewButton, and unique_ptr needs
// the complete type to delete it.
CDocumentFilePanel::~CDocumentFilePanel() = default;

std::string CDocumentFilePanel::GetFieldText(int id) const
{
    // FindWindow also searches nested children, so it reaches fields parented to the static box.
    // An id that is not found gives an empty string.
    const wxWindow* field = FindWindow(id);
    return field ? field->GetLabel().utf8_string() : std::string();
}

bool CDocumentFilePanel::ShowFile(const std::string& path)
{
    m_shownPath = path;
    // Read and freed at once: the dialog keeps nothing of the file open.
    const std::unique_ptr<CMipmapImage> preview(path.empty() ? nullptr : LoadDocumentPreviewImage(path));
    // Without a preview the summary is not even read, so info is null and each value below becomes
    // an empty string, which clears the previous file's text.
    const std::unique_ptr<CDocSummaryInfo> info(preview ? LoadDocumentSummaryInfo(path) : nullptr);
    m_preview->SetImageData(preview.get());
    const std::string values[] = {
        info ? info->GetLastAuthor() : std::string(), info ? info->GetRevisionNumber() : std::string(),
        info ? info->GetEditTime() : std::string(),   info ? info->GetCreateDate() : std::string(),
        info ? info->GetPageCount() : std::string(),  info ? info->GetWordCount() : std::string(),
    };
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        if (wxWindow* field = FindWindow(kRows[i].fieldId))
            field->SetLabel(wxString::FromUTF8(values[i]));
    return preview != nullptr;
}

// wxWidgets sends this event repeatedly in idle time, so the comparison with m_lastSelection keeps
// the file from being read again each time. Both start out empty, so nothing is loaded until
// something is selected.
void CDocumentFilePanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    auto* dialog = dynamic_cast<CFileManagement*>(GetParent());
    if (!dialog)
        return;
    const std::string selected = dialog->GetCurrentlySelectedFilename().utf8_string();
    if (selected != m_lastSelection) {
        // Stored before the call, so an update event arriving while the file loads finds no change
        // and does not start a second load.
        m_lastSelection = selected;
        dialog->FileNameChanged(selected);
    }
}
