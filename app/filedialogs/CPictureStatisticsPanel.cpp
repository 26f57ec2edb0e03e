/*
 * Shows size, colour depth and a preview of the picture selected in the picture chooser. An
 * update-UI handler polls the selection and reports a change to the dialog's SelectionChanged,
 * which calls ShowFile here. ShowFile decodes the picture under a pixel limit and falls back to
 * the stated size for one over it. The depth comes from the file's own header where that says high
 * colour, otherwise from the decoded bitmap.
 */
#include "filedialogs/CPictureStatisticsPanel.h"

#include "controls/CImagePreviewButton.h"
#include "image/CImage.h"
#include "texture/CGLTexture.h"
#include "imaging/PictureFile.h"
#include "filedialogs/CFileBitmaps.h"
#include "picturedata/FormatText.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kPreviewWidth = 132;
constexpr int kPreviewHeight = 104;

// Reads a little-endian value byte by byte, so neither the machine's byte order nor alignment
// matters: bytes 0x10 0x00 give 16.
std::uint16_t Read16(const unsigned char* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

} // namespace

// Returns 16 for a BMP or TGA whose header states high colour, and 0 for everything else,
// including files that cannot be read. ShowFile takes 0 as "use the decoded depth".
int StoredHighColorDepth(const std::string& path)
{
    unsigned char header[64] = {};
    // A named pipe would hold the read until another program writes to it.
    std::error_code error;
    // The overload with an error code reports a missing or unreachable file as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return 0;
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than 64 bytes makes the read fail, but gcount still tells how many bytes
    // arrived; the size checks below depend on it.
    const std::size_t size = std::size_t(in.gcount());
    switch (platform::DetectPictureFormat(header, size)) {
    case platform::PictureFormat::Bmp:
        // The information header's bit count follows the 14-byte file header, the header
        // size, width, height and planes.
        return size >= 30 && Read16(header + 28) == 16 ? 16 : 0;
    case platform::PictureFormat::Tga:
        // Byte 16 of the 18-byte TGA header is the pixel depth. 15 is reported as 16, so both get
        // the high colour text.
        return size >= 18 && (header[16] == 15 || header[16] == 16) ? 16 : 0;
    default:
        return 0;
    }
}

// The order matters: ShowFile uses the three fields and m_preview without testing them, so the
// call at the end must follow the creation of them all.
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
        // The fixed width holds texts set later, as the layout is not computed again.
        rows->Add(new wxStaticText(group->GetStaticBox(), row.fieldId, wxEmptyString, wxDefaultPosition,
                                   wxSize(150, -1), wxST_NO_AUTORESIZE));
    }
    group->Add(rows, 0, wxALL, 6);

    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(new wxStaticText(this, CFileBitmaps::kPreviewLabelId, "Preview"));
    // Only holds the place and size; m_preview is made with the same id once the layout is done.
    preview->Add(new wxWindow(this, CFileBitmaps::kPreviewId, wxDefaultPosition, wxSize(kPreviewWidth, kPreviewHeight)),
                 0, wxTOP, 2);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(group, 0, wxALL, 4);
    top->Add(preview, 0, wxALL, 4);
    SetSizerAndFit(top);
    m_preview = std::make_unique<CImagePreviewButton>(this, CFileBitmaps::kPreviewId);
    Bind(wxEVT_UPDATE_UI, &CPictureStatisticsPanel::OnUpdateUI, this);
    // On opening the panel shows the chosen file; then it follows the selection.
    if (auto* dialog = dynamic_cast<CFileBitmaps*>(parent))
        ShowFile(dialog->GetFilePath());
}

std::string CPictureStatisticsPanel::GetFieldText(int id) const
{
    // An id that belongs to no child gives an empty string, the same as an empty field.
    const wxWindow* field = FindWindow(id);
    return field ? field->GetLabel().utf8_string() : std::string();
}

// Placed where CImagePreviewButton is a complete type, which deleting m_preview requires.
CPictureStatisticsPanel::~CPictureStatisticsPanel() = default;

// There are three outcomes: a decoded picture fills everything and returns true; one over the
// pixel limit shows its stated size without colours and returns false; an empty path or any other
// failure clears everything and returns false.
bool CPictureStatisticsPanel::ShowFile(const std::string& path)
{
    CImage image;
    std::string width;
    std::string height;
    std::string colours;
    // A picture larger than any use of it is not decoded for its preview (that takes
    // minutes and gigabytes): its stated size is shown, without a preview.
    const bool loaded = !path.empty() && image.LoadFile(path.c_str(), 0, CGLTexture::kMostPicturePixels);
    std::size_t statedWidth = 0, statedHeight = 0;
    // Asked only after loading failed, to tell a picture over the limit from a file that is no
    // readable picture.
    if (!loaded && !path.empty() && CGLTexture::IsPictureTooLarge(path.c_str(), statedWidth, statedHeight)) {
        m_preview->SetDIB(nullptr, nullptr);
        FindWindow(CFileBitmaps::kWidthId)->SetLabel(wxString::FromUTF8(FormatText("%zu pixels", statedWidth)));
        FindWindow(CFileBitmaps::kHeightId)->SetLabel(wxString::FromUTF8(FormatText("%zu pixels", statedHeight)));
        FindWindow(CFileBitmaps::kColorsId)->SetLabel(wxString());
        return false;
    }
    // Refers into the local image, so it is valid only within this call; its values are read only
    // when loading succeeded.
    const platform::Bitmap& picture = image.GetBitmap().GetBitmap();
    if (loaded) {
        width = FormatText("%u pixels", unsigned(picture.Width()));
        height = FormatText("%u pixels", unsigned(picture.Height()));
        const int stored = StoredHighColorDepth(path);
        // The stored depth wins: a 16-bit file shows "64K - High Color" even if its decoded bitmap
        // has 24 bits per pixel.
        colours = CFileBitmaps::DepthText(stored ? stored : picture.BitsPerPixel());
        m_preview->SetImage(&image);
    } else {
        m_preview->SetDIB(nullptr, nullptr);
    }
    // After a failed load the three strings are still empty, so this wipes the previous picture's
    // figures.
    FindWindow(CFileBitmaps::kWidthId)->SetLabel(wxString::FromUTF8(width));
    FindWindow(CFileBitmaps::kHeightId)->SetLabel(wxString::FromUTF8(height));
    FindWindow(CFileBitmaps::kColorsId)->SetLabel(wxString::FromUTF8(colours));
    return loaded;
}

void CPictureStatisticsPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    // Skipping lets other handlers see the event too.
    event.Skip();
    auto* dialog = dynamic_cast<CFileBitmaps*>(GetParent());
    if (!dialog)
        return;
    const std::string selected = dialog->GetCurrentlySelectedFilename().utf8_string();
    // Decoding is costly and this event comes again and again, so only a changed selection goes
    // on. m_lastSelection starts empty, so while nothing is selected the file shown by the
    // constructor stays.
    if (selected != m_lastSelection) {
        // Updated first, so an event arriving during the load does not begin another.
        m_lastSelection = selected;
        dialog->SelectionChanged(selected);
    }
}
