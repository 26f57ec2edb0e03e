/*
 * Asks for a packed colour, either through the system dialog or through an answerer installed in
 * its place. The dialog shares its custom colours with the rest of the program through
 * g_customColors.
 */
#include "colors/SystemColorDialog.h"

#include "program/ProgramGlobals.h"

#include <wx/colordlg.h>
#include <wx/colour.h>

#include <iterator>

namespace {

ColorDialogAnswerer& Answerer()
{
    // Created on first use, so it can be set at any time during startup.
    static ColorDialogAnswerer answerer;
    return answerer;
}

wxColour ToColour(std::uint32_t color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

std::uint32_t FromColour(const wxColour& colour)
{
    return std::uint32_t(colour.Red()) | (std::uint32_t(colour.Green()) << 8) | (std::uint32_t(colour.Blue()) << 16);
}

} // namespace

void SetColorDialogAnswerer(ColorDialogAnswerer answerer)
{
    Answerer() = std::move(answerer);
}

bool ChooseSystemColor(wxWindow* parent, std::uint32_t initial, std::uint32_t* chosen)
{
    // Setting an empty answerer brings the dialog back.
    if (Answerer())
        return Answerer()(initial, chosen);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(ToColour(initial));
    for (int i = 0; i < static_cast<int>(std::size(g_customColors)); ++i)
        data.SetCustomColour(i, ToColour(g_customColors[i]));
    wxColourDialog dialog(parent, &data);
    // Cancel leaves both the result and the shared custom colours as they were.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColourData& result = dialog.GetColourData();
    for (int i = 0; i < static_cast<int>(std::size(g_customColors)); ++i) {
        const wxColour custom = result.GetCustomColour(i);
        // A slot without a valid colour keeps its old entry.
        if (custom.IsOk())
            g_customColors[i] = FromColour(custom);
    }
    *chosen = FromColour(result.GetColour());
    return true;
}
