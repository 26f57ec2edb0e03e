#include "video/CompressionChoice.h"

#include "imaging/Dib.h"
#include "video/Encoders.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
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

// Pictures are offered as 24-bit, so every encoder is probed from 24-bit pixels.
bool Opens(const AVCodec* codec, int width, int height)
{
    AVCodecContext* context = video_detail::OpenVideoEncoder(codec, width, height, AV_PIX_FMT_BGR24, AVRational{25, 1},
        0, (video_detail::AviFormat()->flags & AVFMT_GLOBALHEADER) != 0);
    if (!context)
        return false;
    SwsContext* converter = video_detail::OpenConverter(context, AV_PIX_FMT_BGR24);
    const bool ok = converter != nullptr;
    Av().sws_freeContext(converter);
    Av().avcodec_free_context(&context);
    return ok;
}

} // namespace

std::vector<Compressor> AviCompressors(int width, int height)
{
    std::vector<Compressor> found;
    if (!video_detail::LoadAv())
        return found;
    // Encoders that refuse the size or miss their hardware say so at length; trying them
    // is no error worth printing.
    const int logLevel = Av().av_log_get_level();
    Av().av_log_set_level(AV_LOG_QUIET);
    void* iterator = nullptr;
    while (const AVCodec* codec = Av().av_codec_iterate(&iterator)) {
        // AV1 is not offered: SVT's AV1 encoder, opened for a picture of 64 pixels a side
        // or more, never returns from being closed or flushed without frames, which hung
        // the choice.
        if (codec->id == AV_CODEC_ID_AV1)
            continue;
        if (!video_detail::IsAviVideoEncoder(codec) || !Opens(codec, width, height))
            continue;
        found.push_back({codec->name, codec->long_name ? codec->long_name : codec->name});
    }
    Av().av_log_set_level(logLevel);
    return found;
}

CompressionDialog::CompressionDialog(wxWindow* parent, std::vector<Compressor> compressors,
    const CompressionOptions& options)
    : wxDialog(parent, wxID_ANY, "Video Compression")
    , m_compressors(std::move(compressors))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "&Compressor:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_list = new wxListBox(this, kListId, wxDefaultPosition, wxSize(360, 200));
    for (const Compressor& c : m_compressors)
        m_list->Append(wxString::FromUTF8(c.name + " - " + c.description));
    sizer->Add(m_list, 1, wxEXPAND | wxALL, 10);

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
    m_keyFrameCheck->SetValue(options.keyFrameEvery > 0);
    if (options.keyFrameEvery > 0)
        m_keyFrameCount->SetValue(static_cast<int>(std::min<std::uint32_t>(options.keyFrameEvery, 9999)));
    m_keyFrameCheck->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateControls(); });
    UpdateControls();
    CentreOnParent();
}

void CompressionDialog::UpdateControls()
{
    m_keyFrameCount->Enable(m_keyFrameCheck->GetValue());
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->Enable(m_list->GetSelection() != wxNOT_FOUND);
}

void CompressionDialog::GetChoice(CompressionOptions& options) const
{
    const int selected = m_list->GetSelection();
    if (selected != wxNOT_FOUND)
        options.compressor = m_compressors[static_cast<std::size_t>(selected)].name;
    options.keyFrameEvery = m_keyFrameCheck->GetValue() ? static_cast<std::uint32_t>(m_keyFrameCount->GetValue()) : 0;
}

void SetCompressionChoiceHook(CompressionChoiceHook hook)
{
    Hook() = std::move(hook);
}

bool ChooseCompression(wxWindow* parent, CompressionOptions& options)
{
    int width = 320;
    int height = 240;
    DibHeader dib;
    if (ReadDibHeader(options.format, dib)) {
        width = dib.width;
        height = dib.height < 0 ? -dib.height : dib.height;
    }
    std::vector<Compressor> compressors = AviCompressors(width, height);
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
