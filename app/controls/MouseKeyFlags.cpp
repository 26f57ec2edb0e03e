/*
 * Sets an independent bit for each button or modifier that is down, so the left button with Shift
 * gives 0x05.
 */
#include "controls/MouseKeyFlags.h"

#include <wx/mousestate.h>

unsigned MouseKeyFlags(const wxMouseState& state)
{
    unsigned flags = 0;
    if (state.LeftIsDown())
        flags |= kMouseLeft;
    if (state.RightIsDown())
        flags |= kMouseRight;
    if (state.ShiftDown())
        flags |= kMouseShift;
    if (state.ControlDown())
        flags |= kMouseControl;
    if (state.MiddleIsDown())
        flags |= kMouseMiddle;
    return flags;
}
