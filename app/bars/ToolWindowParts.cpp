#include "bars/ToolWindowParts.h"

#include "resources/AppStrings.h"

#include <wx/window.h>

#include <algorithm>

namespace {

// The tool windows' least width and height.
constexpr int kMinimumSide = 154;

} // namespace

int ToolWindowPictureSide(int width, int height, int strip)
{
    const int least = kMinimumSide - strip - 10;
    if (height <= kMinimumSide)
        return least;
    const int side = std::min(width, height - strip) - 10;
    return width <= kMinimumSide ? std::max(side, least) : side;
}

void DescribeCommandControl(wxWindow* window, int command)
{
    const std::string& text = LoadAppString(static_cast<unsigned>(command));
    const std::size_t lineBreak = text.find('\n');
    window->SetHelpText(wxString::FromUTF8(text.substr(0, lineBreak)));
    window->SetToolTip(wxString::FromUTF8(lineBreak == std::string::npos ? text : text.substr(lineBreak + 1)));
}
