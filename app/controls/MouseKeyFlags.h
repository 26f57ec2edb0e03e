#pragma once
// The mouse buttons and modifier keys held during a mouse event, as one word of flags,
// the form in which the sliders and spins remember them for their owners.
class wxMouseState;

enum MouseKeyFlag : unsigned {
    kMouseLeft = 0x01,
    kMouseRight = 0x02,
    kMouseShift = 0x04,
    kMouseControl = 0x08,
    kMouseMiddle = 0x10,
};

unsigned MouseKeyFlags(const wxMouseState& state);
