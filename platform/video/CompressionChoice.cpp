#include "video/CompressionChoice.h"

#include "imaging/Dib.h"
#include "video/Encoders.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace platform {

using video_detail::Av;

namespace {

CompressionChoiceHook& Hook()
{
    static CompressionChoiceHook hook;
    return hook;
}

// The encoders offered, in the order offered, with the names the user reads. Each writes
// video that common players read from an AVI file; encoders that open for a size and then
// fail on its pictures (AMV below a height of a multiple of 16, Cirrus Logic's at odd
// widths) or take tens of seconds a picture (Cinepak) are not among them.
// Whether each follows a key-frame spacing: FFV1 carries its coding state from picture to
// picture until the next key frame, MPEG-4 and Microsoft Video 1 predict pictures from
// the one before; the others make every picture a key frame.
struct Offer {
    const char* encoder;
    const char* description;
    bool keyFrames;
};
constexpr Offer kOffers[] = {
    {"mjpeg", "Motion JPEG", false},
    {"rawvideo", "Uncompressed", false},
    {"huffyuv", "HuffYUV (lossless)", false},
    {"ffv1", "FFV1 (lossless)", true},
    {"zlib", "Zlib (lossless)", false},
    {"mpeg4", "MPEG-4 Part 2", true},
    {"msvideo1", "Microsoft Video 1", true},
};

// True when the encoder opens for pictures of this size in `source` pixels and swscale
// converts them to what it takes.
bool Opens(const AVCodec* codec, int width, int height, AVPixelFormat source)
{
    AVCodecContext* context = video_detail::OpenVideoEncoder(codec, width, height, source, AVRational{25, 1},
        0, (video_detail::AviFormat()->flags & AVFMT_GLOBALHEADER) != 0);
    if (!context)
        return false;
    SwsContext* converter = video_detail::OpenConverter(context, source);
    const bool ok = converter != nullptr;
    Av().sws_freeContext(converter);
    Av().avcodec_free_context(&context);
    return ok;
}

} // namespace

std::vector<Compressor> AviCompressors(int width, int height, int bitCount)
{
    std::vector<Compressor> found;
    if (!video_detail::LoadAv())
        return found;
    const AVPixelFormat source = bitCount == 32 ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_BGR24;
    // Encoders that refuse the size say so at length; trying them is no error worth
    // printing.
    const int logLevel = Av().av_log_get_level();
    Av().av_log_set_level(AV_LOG_QUIET);
    for (const Offer& offer : kOffers) {
        const AVCodec* codec = Av().avcodec_find_encoder_by_name(offer.encoder);
        if (video_detail::IsAviVideoEncoder(codec) && Opens(codec, width, height, source))
            found.push_back({offer.encoder, offer.description, offer.keyFrames, video_detail::TakesQuality(codec)});
    }
    Av().av_log_set_level(logLevel);
    return found;
}

std::string CompressorDescription(const std::string& encoder)
{
    for (const Offer& offer : kOffers)
        if (encoder == offer.encoder)
            return offer.description;
    return encoder;
}

CompressionDialog::CompressionDialog(wxWindow* parent, std::vector<Compressor> compressors,
    const CompressionOptions& options)
    : wxDialog(parent, wxID_ANY, "Video Compression")
    , m_compressors(std::move(compressors))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "&Compressor:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(280, 160));
    for (const Compressor& c : m_compressors)
        m_list->Append(wxString::FromUTF8(c.description));
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 10);

    auto* quality = new wxBoxSizer(wxHORIZONTAL);
    m_qualityLabel = new wxStaticText(this, wxID_ANY, "Compression &Quality:");
    m_quality = new wxSlider(this, kQualityId, 0, 0, 100, wxDefaultPosition, wxSize(140, -1),
        wxSL_HORIZONTAL | wxSL_VALUE_LABEL);
    quality->Add(m_qualityLabel, 0, wxALIGN_CENTER_VERTICAL);
    quality->Add(m_quality, 1, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(quality, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* keyFrames = new wxBoxSizer(wxHORIZONTAL);
    m_keyFrameCheck = new wxCheckBox(this, kKeyFrameCheckId, "&Key frame every");
    m_keyFrameCount = new wxSpinCtrl(this, kKeyFrameCountId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
        wxSP_ARROW_KEYS, 1, 9999, 1);
    keyFrames->Add(m_keyFrameCheck, 0, wxALIGN_CENTER_VERTICAL);
    keyFrames->Add(m_keyFrameCount, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    keyFrames->Add(new wxStaticText(this, wxID_ANY, "frames"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(keyFrames, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    const auto chosen = std::find_if(m_compressors.begin(), m_compressors.end(),
        [&](const Compressor& c) { return c.name == options.compressor; });
    if (!m_compressors.empty())
        m_list->SetSelection(chosen == m_compressors.end() ? 0 : static_cast<int>(chosen - m_compressors.begin()));
    m_quality->SetValue(options.quality >= 0 ? std::min(options.quality, 100) : kUsualQuality);
    m_keyFrameCheck->SetValue(options.keyFrameEvery > 0);
    if (options.keyFrameEvery > 0)
        m_keyFrameCount->SetValue(static_cast<int>(std::min<std::uint32_t>(options.keyFrameEvery, 9999)));
    m_keyFrameCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateControls(); });
    UpdateControls();
    CentreOnParent();
}

const Compressor* CompressionDialog::Selected() const
{
    const int selected = m_list->GetSelection();
    return selected == wxNOT_FOUND ? nullptr : &m_compressors[static_cast<std::size_t>(selected)];
}

void CompressionDialog::UpdateControls()
{
    const Compressor* chosen = Selected();
    const bool keyFrames = chosen && chosen->keyFrames;
    const bool quality = chosen && chosen->quality;
    m_qualityLabel->Enable(quality);
    m_quality->Enable(quality);
    m_keyFrameCheck->Enable(keyFrames);
    m_keyFrameCount->Enable(keyFrames && m_keyFrameCheck->GetValue());
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_list->GetSelection() != wxNOT_FOUND);
}

void CompressionDialog::GetChoice(CompressionOptions& options) const
{
    const Compressor* chosen = Selected();
    if (chosen)
        options.compressor = chosen->name;
    options.keyFrameEvery = chosen && chosen->keyFrames && m_keyFrameCheck->GetValue()
        ? static_cast<std::uint32_t>(m_keyFrameCount->GetValue())
        : 0;
    options.quality = chosen && chosen->quality ? m_quality->GetValue() : -1;
}

void SetCompressionChoiceHook(CompressionChoiceHook hook)
{
    Hook() = std::move(hook);
}

bool ChooseCompression(wxWindow* parent, CompressionOptions& options)
{
    int width = 320;
    int height = 240;
    int bitCount = 24;
    DibHeader dib;
    if (ReadDibHeader(options.format, dib)) {
        width = dib.width;
        height = dib.height < 0 ? -dib.height : dib.height;
        bitCount = dib.bitCount;
    }
    std::vector<Compressor> compressors = AviCompressors(width, height, bitCount);
    if (compressors.empty())
        return false;
    if (Hook()) {
        CompressionOptions chosen = options;
        if (!Hook()(compressors, chosen))
            return false;
        options = std::move(chosen);
        return true;
    }
    CompressionDialog dialog(parent, std::move(compressors), options);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.GetChoice(options);
    return true;
}

} // namespace platform
