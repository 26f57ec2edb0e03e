#pragma once
// Small pieces the text pages share: laying controls out in dialog units, a number box
// with its spin button beside it, and the spin's way of showing its value in the box.
#include <wx/gdicmn.h>

class CDragSpinButton;
class CFloatEdit;
class wxWindow;

namespace textpage {

// A rectangle given in the page's dialog units, in pixels.
wxRect DialogRect(wxWindow* page, int x, int y, int width, int height);

// An edit field over `box` and a vertical spin button just right of it, vertically
// centred on it; the spin's right edge in pixels.
int AddBoxWithSpin(wxWindow* page, int boxId, int spinId, const wxRect& box);

// How a value becomes a spin position.
enum class SpinRounding { Nearest, TowardZero };

// The spin position for a value at `unitsPerValue` positions a unit, kept within the
// spin's range.
int SpinPosition(double value, double unitsPerValue, int minimum, int maximum, SpinRounding rounding);

// Sets the spin, when it exists, to the value's position within its own range.
void MoveSpinTo(CDragSpinButton* spin, double value, double unitsPerValue, SpinRounding rounding);

// What a spin step shows: the value with three decimals, all of the text selected and
// scrolled into view.
void ShowSpinValue(CFloatEdit* box, double value);

} // namespace textpage
