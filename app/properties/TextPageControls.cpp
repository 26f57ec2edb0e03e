/*
 * Places number boxes with their spin buttons and converts between a box's value and its spin's
 * whole-number position, for the pages that edit a text.
 */
#include "properties/TextPageControls.h"

#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>

namespace textpage {

wxRect DialogRect(wxWindow* page, int x, int y, int width, int height)
{
    return wxRect(page->ConvertDialogToPixels(wxPoint(x, y)), page->ConvertDialogToPixels(wxSize(width, height)));
}

int AddBoxWithSpin(wxWindow* page, int boxId, int spinId, const wxRect& box)
{
    new wxTextCtrl(page, boxId, "", box.GetPosition(), box.GetSize());
    // The toolkit's spin button takes its own size.
    auto* spin = new wxSpinButton(page, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // GetRight is the box's last pixel column: a box ending at 59 puts the spin at 62, leaving two
    // columns free.
    spin->Move(box.GetRight() + 3, box.GetTop() + (box.height - spin->GetSize().y) / 2);
    return spin->GetRect().GetRight();
}

int SpinPosition(double value, double unitsPerValue, int minimum, int maximum, SpinRounding rounding)
{
    const double units = value * unitsPerValue;
    // NaN would survive the clamp below, and converting it to int is undefined, so it counts as 0.
    if (std::isnan(units))
        return std::clamp(0, minimum, maximum);
    // With 10 units per value, 1.29 gives 12.9: Nearest makes it 13, TowardZero 12.
    const double whole = rounding == SpinRounding::Nearest ? std::round(units) : std::trunc(units);
    // Clamped while still a double, because a value too large for int could not be converted.
    return static_cast<int>(std::clamp(whole, double(minimum), double(maximum)));
}

void MoveSpinTo(CDragSpinButton* spin, double value, double unitsPerValue, SpinRounding rounding)
{
    wxSpinButton* button = spin ? spin->GetSpin() : nullptr;
    if (button)
        button->SetValue(SpinPosition(value, unitsPerValue, button->GetMin(), button->GetMax(), rounding));
}

void ShowSpinValue(CFloatEdit* box, double value)
{
    box->SetValue(static_cast<float>(value), 3);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(box->GetWindow())) {
        // Scrolled to its start first: placing the caret there would end the selection.
        edit->ShowPosition(0);
        edit->SelectAll();
    }
}

} // namespace textpage
