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
class wxSpinCtrl;

namespace platform {

struct Compressor {
    std::string name;        // the encoder's name, as CompressionOptions::compressor takes it
    std::string description; // the name the user reads ("Motion JPEG", "Uncompressed")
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

// The dialog: a list of the compressors and "Key frame every N frames". The compressor of
// the options is selected, else the first of the list.
class CompressionDialog : public wxDialog {
public:
    enum { kListId = wxID_HIGHEST + 1, kKeyFrameCheckId, kKeyFrameCountId };

    CompressionDialog(wxWindow* parent, std::vector<Compressor> compressors, const CompressionOptions& options);
    // The choice made in the dialog, written into `options` (its format unchanged).
    void GetChoice(CompressionOptions& options) const;

private:
    void UpdateControls();

    std::vector<Compressor> m_compressors;
    wxListBox* m_list = nullptr;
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
