/*
 * Fills the choice lists of the picture settings from string resources and selects the entries
 * that match a CBitmapData. Depths and resolutions are matched by their visible text, while
 * dithering, palette and anti-aliasing use the stored number as the list index. FillDepths may
 * change the settings it is given before it selects anything, so callers should read the depth and
 * grey flag afterwards. ReadDepth goes the other way and takes the depth back out of an entry's
 * text.
 */
#include "picture/PictureSettingsLists.h"

#include "resources/AppStrings.h"

#include <wx/choice.h>
#include <wx/gdicmn.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace picturelists {

namespace {

// String ids of the lists' texts.
constexpr unsigned kTypeTexts = 470;
constexpr unsigned kDepth256 = 1200;
constexpr unsigned kDepth65K = 1201;
constexpr unsigned kDepth16M = 1202;
constexpr unsigned kDepthGray = 1203;
constexpr unsigned kDitherTexts = 1210;
constexpr unsigned kPaletteTexts = 1230;
constexpr unsigned kResolutionTexts = 1240;
constexpr int kResolutionCount = 12;
constexpr unsigned kAntiAliasingTexts = 1270;

// The single-precision factors of the JPEG slider.
constexpr float kSliderToQuality = 2.53f;
constexpr float kQualityToSlider = 0.0039525693f;

wxString Text(unsigned id)
{
    return wxString::FromUTF8(LoadAppString(id));
}

// The texts must have consecutive ids in list order: the four dithering texts are 1210 to 1213.
// Clearing also drops the selection, so callers select again afterwards.
void Reload(wxChoice* list, unsigned firstText, int count)
{
    list->Clear();
    for (int i = 0; i < count; ++i)
        list->Append(Text(firstText + unsigned(i)));
}

// Selects the entry with this text, else the first entry.
void SelectText(wxChoice* list, const wxString& text)
{
    const int index = list->FindString(text, true);
    list->SetSelection(index != wxNOT_FOUND ? index : (list->IsEmpty() ? wxNOT_FOUND : 0));
}

// The measured value is -1 until CBitmapData has found a main window; until then the display's own
// figure is used.
int ScreenResolution()
{
    if (CBitmapData::s_screenResolution > 0)
        return CBitmapData::s_screenResolution;
    return wxGetDisplayPPI().x;
}

} // namespace

void FillTypes(wxChoice* list)
{
    Reload(list, kTypeTexts, 9);
}

DepthChoices FillDepths(CBitmapData& data, wxChoice* depth, wxChoice* dither, wxChoice* palette)
{
    const int type = data.m_pictureType;
    if (data.m_colorDepth == 16
        && (type == CBitmapData::typeJpeg || type == CBitmapData::typePcx || type == CBitmapData::typePng
            || type == CBitmapData::typePsd))
        data.m_colorDepth = 24;

    depth->Clear();
    // Each type's list starts with the grey entry, which is therefore also what SelectText falls
    // back to.
    const auto offer = [depth](std::initializer_list<unsigned> ids) {
        for (unsigned id : ids)
            depth->Append(Text(id));
    };
    switch (type) {
    case CBitmapData::typeAvi:
    case CBitmapData::typeBmp:
    case CBitmapData::typeTga:
    case CBitmapData::typeTiff:
    case CBitmapData::typeOleImage:
        offer({kDepthGray, kDepth256, kDepth65K, kDepth16M});
        break;
    case CBitmapData::typeGif:
        offer({kDepthGray, kDepth256});
        // Set before the selection below, so a GIF stored at 24 bits shows as 256 colours or grey,
        // depending on its grey flag.
        data.m_colorDepth = 8;
        break;
    case CBitmapData::typeJpeg:
        offer({kDepthGray, kDepth16M});
        break;
    case CBitmapData::typePcx:
    case CBitmapData::typePng:
    case CBitmapData::typePsd:
        offer({kDepthGray, kDepth256, kDepth16M});
        break;
    default:
        break;
    }

    Reload(dither, kDitherTexts, 4);
    Reload(palette, kPaletteTexts, 4);
    DepthChoices choices;
    unsigned selected = 0;
    if (data.m_colorDepth == 8 && type == CBitmapData::typeJpeg)
        data.m_grayScale = 1;
    // Grey and 256 colours are both 8 bits deep; only the grey flag separates them. JPEG had to
    // get its flag first, or it would land here and look for a 256-colour entry that it does not
    // offer.
    if (data.m_colorDepth == 8 && !data.m_grayScale) {
        choices.dither = true;
        // A stored number outside 0 to 3 leaves the list without a selection rather than showing a
        // wrong choice.
        dither->SetSelection(data.m_dither >= 0 && data.m_dither < 4 ? data.m_dither : wxNOT_FOUND);
        choices.palette = data.m_dither != CBitmapData::ditherKorvane;
        palette->SetSelection(data.m_palette >= 0 && data.m_palette < 4 ? data.m_palette : wxNOT_FOUND);
        selected = kDepth256;
    } else if (data.m_colorDepth == 8) {
        selected = kDepthGray;
    } else if (data.m_colorDepth == 16) {
        selected = kDepth65K;
    } else if (data.m_colorDepth == 24) {
        selected = kDepth16M;
    }
    SelectText(depth, selected ? Text(selected) : wxString());
    return choices;
}

// Depends on the wording of the depth texts: the number must directly follow the first opening
// bracket, and grey is recognised by "Gray" in exactly that case. A text with "Gray" and "(8"
// gives 8 and 1. Without a bracket both outputs stay untouched.
bool ReadDepth(const std::string& text, std::int32_t* depth, std::int32_t* grayScale)
{
    const std::size_t open = text.find('(');
    if (open == std::string::npos)
        return false;
    *depth = std::atoi(text.c_str() + open + 1);
    *grayScale = *depth == 8 && text.find("Gray") != std::string::npos ? 1 : 0;
    return true;
}

bool FillResolutions(const CBitmapData& data, wxChoice* typical, wxChoice* antiAliasing)
{
    typical->Clear();
    char text[96];
    std::snprintf(text, sizeof text, "%s (%u ppi)", LoadAppString(kResolutionTexts).c_str(),
                  unsigned(ScreenResolution()));
    typical->Append(wxString::FromUTF8(text));
    for (int i = 1; i < kResolutionCount; ++i)
        typical->Append(Text(kResolutionTexts + unsigned(i)));
    const bool applies = data.m_customResolution == 0;
    if (applies) {
        // Must be spelled like the list's texts, since the whole entry is compared; a resolution
        // that is not listed selects the first entry, the screen's.
        std::snprintf(text, sizeof text, "%u ppi", unsigned(data.m_predefinedResolution));
        SelectText(typical, wxString::FromUTF8(text));
    } else {
        typical->SetSelection(wxNOT_FOUND);
    }

    Reload(antiAliasing, kAntiAliasingTexts, 4);
    const int n = data.m_antiAliasing;
    antiAliasing->SetSelection(n >= 0 && n < 4 ? n : wxNOT_FOUND);
    return applies;
}

// The fraction is cut off, not rounded: position 50 gives 2 + 126.5 = 128.5, hence 128.
int QualityFromSlider(int position)
{
    return int(2.0 + position * double(kSliderToQuality));
}

// Also cuts the fraction: quality 128 gives 126 * 0.39526 = 49.8, hence 49, so converting there
// and back can lose a step.
int SliderFromQuality(int quality)
{
    return int((quality - 2) * double(kQualityToSlider) * 100.0);
}

} // namespace picturelists
