#pragma once
// The lists that the picture-settings pages share: the export types, the colour depths
// each type offers with their dithering and palette, the resolutions and the
// anti-aliasing. Filling a list first makes the settings agree with their type, so only
// combinations that export and colour reduction support can be chosen.
#include "picturedata/CBitmapData.h"

#include <string>

class wxChoice;

namespace picturelists {

// The nine export types.
void FillTypes(wxChoice* list);

// Which of the dithering and palette lists apply to the settings' depth.
struct DepthChoices {
    bool dither = false;
    bool palette = false;
};
// The depths the settings' type offers, the stored one selected (a depth the type lacks
// is changed: 16 bits becomes 24 where 65K colours are not offered, GIF is always 8 bits,
// JPEG at 8 bits is grey). The dithering and palette lists are filled and, where they
// apply (256 colours), show the stored choice.
DepthChoices FillDepths(CBitmapData& data, wxChoice* depth, wxChoice* dither, wxChoice* palette);
// The depth and grey-scale flag an entry of the depth list names; false for a text
// that names no depth.
bool ReadDepth(const std::string& text, std::int32_t* depth, std::int32_t* grayScale);

// The typical resolutions (the first one the screen's) and the anti-aliasing methods,
// the stored ones selected. The typical list applies (true) only without a custom
// resolution; otherwise nothing of it is selected.
bool FillResolutions(const CBitmapData& data, wxChoice* typical, wxChoice* antiAliasing);

// The JPEG quality of a slider position (0 to 100), and the position of a quality.
int QualityFromSlider(int position);
int SliderFromQuality(int quality);

} // namespace picturelists
