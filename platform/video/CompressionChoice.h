#pragma once
// Choosing how a video is compressed: the compressors this FFmpeg can put into an AVI
// file, and a small dialog listing them with a key-frame option. A hook set by tests
// replaces the dialog, so that a choice can be made without a display.
#include "video/VideoFile.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>

class wxCheckBox;
class wxListBox;
class wxSlider;
class wxStaticText;
class wxSpinCtrl;

namespace platform {

struct Compressor {
    std::string name;        // the encoder's name, as CompressionOptions::compressor takes it
    std::string description; // the name the user reads ("Motion JPEG", "Uncompressed")
    bool keyFrames = false;  // it follows a key-frame spacing (it makes pictures between key frames)
    bool quality = false;    // it compresses at a quality it is given
};

// The compressors offered for AVI files: a short list of encoders that players read,
// each kept only when this FFmpeg has it, the AVI muxer takes its video and it opens for
// pictures of this size in `bitCount`-bit pixels (24, or 32; palette pictures are given
// as 24-bit). Motion JPEG, which takes any size at near full quality, comes first: it is
// the choice when none was made.
std::vector<Compressor> AviCompressors(int width, int height, int bitCount = 24);

// The name the user reads for an encoder: its description among the offered ones, else
// the encoder's own name.
std::string CompressorDescription(const std::string& encoder);

// The dialog: a list of the compressors, "Compression Quality" and "Key frame every N
// frames". The compressor of the options is selected, else the first of the list. A
// compressor that takes no quality, or no key-frame spacing (each of its pictures is a
// key frame), greys that option, and the choice then gives the compressor's own.
class CompressionDialog : public wxDialog {
public:
    enum { kListId = wxID_HIGHEST + 1, kKeyFrameCheckId, kKeyFrameCountId, kQualityId };

    CompressionDialog(wxWindow* parent, std::vector<Compressor> compressors, const CompressionOptions& options);
    // The choice made in the dialog, written into `options` (its format unchanged).
    void GetChoice(CompressionOptions& options) const;

    // The slider's place for a compressor's usual quality (its quantiser of 3).
    static constexpr int kUsualQuality = 93;

private:
    void UpdateControls();
    const Compressor* Selected() const;

    std::vector<Compressor> m_compressors;
    wxListBox* m_list = nullptr;
    wxSlider* m_quality = nullptr;
    wxStaticText* m_qualityLabel = nullptr;
    wxCheckBox* m_keyFrameCheck = nullptr;
    wxSpinCtrl* m_keyFrameCount = nullptr;
};

// Replaces the dialog: receives the compressors the dialog would list and the options,
// returns false to cancel. An empty hook brings the dialog back.
using CompressionChoiceHook = std::function<bool(const std::vector<Compressor>&, CompressionOptions&)>;
void SetCompressionChoiceHook(CompressionChoiceHook hook);

// Lets the user choose the compressor and key-frame spacing for pictures of the options'
// format (its DIB header gives the size). False when the user cancels or nothing can
// compress such pictures; `options` is then unchanged.
bool ChooseCompression(wxWindow* parent, CompressionOptions& options);

} // namespace platform
