/*
 * Reads the picture file selected in the open dialog and shows its size, colour depth and a small
 * preview. A load first blanks the fields, then fills them and keeps a copy resized to the preview
 * area for the paint handler to draw. During update-UI events the panel compares the dialog's
 * selection with the last one and reports a change to the dialog rather than loading the file
 * itself. The controls must exist before a file is shown.
 */
#include "picture/CPictureStatisticsPanel.h"

#include "imaging/PictureFile.h"
#include "imaging/Transform.h"
#include "picture/CFileBitmaps.h"
#include "picture/FormatText.h"
#include "picture/PictureImage.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace {

constexpr int kPreviewWidth = 132;
constexpr int kPreviewHeight = 104;

// Joins two bytes, low one first as in BMP headers, whatever the machine's own byte order: 10 00
// in hex gives 16.
std::uint16_t Read16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

} // namespace

int StoredHighColorDepth(const std::string& path)
{
    unsigned char header[64] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    in.read(reinterpret_cast<char*>(header), sizeof header);
    const std::size_t size = std::size_t(in.gcount());
    switch (platform::DetectPictureFormat(header, size)) {
    // The bit count lies at 14 + 4 + 4 + 4 + 2 = 28 and takes two bytes, so fewer than 30 bytes
    // read cannot hold it and give 0.
    case platform::PictureFormat::Bmp:
        // The information header's bit count follows the 14-byte file header, the header
        // size, width, height and planes.
        return size >= 30 && Read16(header + 28) == 16 ? 16 : 0;
    // Byte 16 of the 18-byte TGA header is the pixel depth; 15 and 16 both count as 16, since
    // either takes two bytes per pixel.
    case platform::PictureFormat::Tga:
        return size >= 18 && (header[16] == 15 || header[16] == 16) ? 16 : 0;
    default:
        return 0;
    }
}

CPictureStatisticsPanel::CPictureStatisticsPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, CFileBitmaps::kStatisticsGroupId, " Statistics "),
                                       wxVERTICAL);
    auto* rows = new wxFlexGridSizer(2, wxSize(8, 4));
    const struct {
        int labelId;
        const char* label;
        int fieldId;
    } kRows[] = {
        {CFileBitmaps::kWidthLabelId, "Width:", CFileBitmaps::kWidthId},
        {CFileBitmaps::kHeightLabelId, "Height:", CFileBitmaps::kHeightId},
        {CFileBitmaps::kColorsLabelId, "Colors:", CFileBitmaps::kColorsId},
    };
    for (const auto& row : kRows) {
        rows->Add(new wxStaticText(group->GetStaticBox(), row.labelId, row.label));
        rows->Add(new wxStaticText(group->GetStaticBox(), row.fieldId, wxEmptyString, wxDefaultPosition,
                                   wxSize(150, -1), wxST_NO_AUTORESIZE));
    }
    group->Add(rows, 0, wxALL, 6);

    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(new wxStaticText(this, CFileBitmaps::kPreviewLabelId, "Preview"));
    m_previewWindow = new wxWindow(this, CFileBitmaps::kPreviewId, wxDefaultPosition,
                                   wxSize(kPreviewWidth, kPreviewHeight));
    // This style leaves the background to the paint handler, so OnPaintPreview has to cover the
    // whole area.
    m_previewWindow->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_previewWindow->Bind(wxEVT_PAINT, &CPictureStatisticsPanel::OnPaintPreview, this);
    preview->Add(m_previewWindow, 0, wxTOP, 2);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(group, 0, wxALL, 4);
    top->Add(preview, 0, wxALL, 4);
    SetSizerAndFit(top);
    Bind(wxEVT_UPDATE_UI, &CPictureStatisticsPanel::OnUpdateUI, this);
    // On opening the panel shows the chosen file; then it follows the selection.
    if (auto* dialog = dynamic_cast<CFileBitmaps*>(parent))
        ShowFile(dialog->GetFilePath());
}

std::string CPictureStatisticsPanel::GetFieldText(int id) const
{
    const wxWindow* field = FindWindow(id);
    return field ? field->GetLabel().utf8_string() : std::string();
}

void CPictureStatisticsPanel::Clear()
{
    m_preview.Free();
    for (int id : {CFileBitmaps::kWidthId, CFileBitmaps::kHeightId, CFileBitmaps::kColorsId})
        FindWindow(id)->SetLabel(wxEmptyString);
}

bool CPictureStatisticsPanel::ShowFile(const std::string& path)
{
    Clear();
    platform::Bitmap picture;
    const bool loaded = !path.empty() && platform::LoadPicture(path, picture, 0);
    if (loaded) {
        FindWindow(CFileBitmaps::kWidthId)->SetLabel(FormatText("%u pixels", unsigned(picture.Width())));
        FindWindow(CFileBitmaps::kHeightId)->SetLabel(FormatText("%u pixels", unsigned(picture.Height())));
        // A 16-bit file is loaded as a 24-bit picture, so the loaded depth would misstate the
        // file; the header's answer wins unless it is 0.
        const int stored = StoredHighColorDepth(path);
        FindWindow(CFileBitmaps::kColorsId)
            ->SetLabel(wxString::FromUTF8(CFileBitmaps::DepthText(stored ? stored : picture.BitsPerPixel())));
        // Fitted 2 pixels inside the edge, the aspect kept, centred the other way.
        const wxSize box = m_previewWindow->GetClientSize() - wxSize(4, 4);
        // With a 132 x 104 client area the box is 128 x 100. A 200 x 100 picture has aspect 2 and
        // becomes 128 x 64 at (2, 20); a 100 x 200 one has aspect 0.5 and becomes 50 x 100 at (41,
        // 2). The lower limit of 1 keeps a very thin picture from shrinking to nothing.
        const double aspect = double(picture.Width()) / double(picture.Height());
        wxSize drawn = box;
        if (aspect >= double(box.x) / double(box.y))
            drawn.y = std::max(int(box.x / aspect), 1);
        else
            drawn.x = std::max(int(aspect * box.y), 1);
        m_drawn = wxRect(wxPoint(2 + (box.x - drawn.x) / 2, 2 + (box.y - drawn.y) / 2), drawn);
        // If resizing fails, m_preview stays freed and the preview is empty, while the statistics
        // remain and the result is still true.
        if (platform::Resize(picture, drawn.x, drawn.y))
            m_preview = std::move(picture);
    }
    m_previewWindow->Refresh();
    return loaded;
}

void CPictureStatisticsPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    event.Skip();
    auto* dialog = dynamic_cast<CFileBitmaps*>(GetParent());
    if (!dialog)
        return;
    const std::string selected = dialog->GetCurrentlySelectedFilename().utf8_string();
    // Update-UI events come again and again, so only a change is passed on. The name is stored
    // before the call, so an event arriving during it finds nothing new.
    if (selected != m_lastSelection) {
        m_lastSelection = selected;
        dialog->SelectionChanged(selected);
    }
}

void CPictureStatisticsPanel::OnPaintPreview(wxPaintEvent&)
{
    wxPaintDC dc(m_previewWindow);
    const wxSize size = m_previewWindow->GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(wxPoint(0, 0), size);
    if (m_preview.IsAllocated())
        dc.DrawBitmap(wxBitmap(PictureToImage(m_preview)), m_drawn.GetTopLeft());
    // The sunken edge.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // DrawLine leaves out its end point, so the lines are chained round the corners to leave no
    // gap. The highlight takes the top right corner; the bottom left stays in shadow.
    dc.DrawLine(0, size.y - 1, 0, 0);
    dc.DrawLine(0, 0, size.x, 0);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y - 1);
    dc.DrawLine(size.x - 1, size.y - 1, 0, size.y - 1);
}
