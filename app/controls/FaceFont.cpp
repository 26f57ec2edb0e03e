/*
 * Translates a font-list face's name, weight and styles into a wx font, scaling the requested cell
 * height to an em height first.
 */
#include "controls/FaceFont.h"

#include "font/CFontData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

wxFont FaceFont(const CFontData& face, int cellHeight)
{
    const platform::LOGFONTA& logFont = face.GetEnumLogFont()->elfLogFont;
    const platform::NEWTEXTMETRICA& metrics = *face.GetTextMetricsA();
    // Without usable metrics the cell height itself serves as the em height. With an em of 2048
    // and a cell of 2560 units, a cell height of 20 gives 16.
    int emHeight = cellHeight;
    if (metrics.ntmSizeEM > 0 && metrics.ntmCellHeight > 0)
        emHeight = static_cast<int>(
            std::lround(static_cast<double>(cellHeight) * metrics.ntmSizeEM / metrics.ntmCellHeight));
    wxFontInfo info(wxSize(0, std::max(1, emHeight)));
    // The bounded length copes with a name that fills the whole array and has no terminating zero.
    info.FaceName(wxString::FromUTF8(std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName))));
    if (logFont.lfWeight > 0)
        info.Weight(std::clamp(static_cast<int>(logFont.lfWeight), 1, 1000));
    info.Italic(logFont.lfItalic != 0);
    info.Underlined(logFont.lfUnderline != 0);
    info.Strikethrough(logFont.lfStrikeOut != 0);
    return wxFont(info);
}
