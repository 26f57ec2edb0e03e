#pragma once
// How the effects open their parameter dialogs.
#include <cstdint>

class wxWindow;

// The window the parameter dialogs belong to: the program's main window, if any.
wxWindow* EffectDialogParent();

// A number from a dialog as a stored 16-bit parameter; numbers beyond its range take the
// nearest end instead of wrapping round.
std::int16_t ToParameter(int value);

// Runs the Range Value dialog on `value`; true with the result stored on OK.
bool EditRangeValue(std::int16_t& value, int minimum, int maximum, unsigned captionId, unsigned minimumLabelId,
                    unsigned maximumLabelId);
