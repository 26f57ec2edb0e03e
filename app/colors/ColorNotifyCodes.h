#pragma once
// The codes the colour controls report with (see ControlNotify.h), besides the click (0).
enum ColorNotifyCode : int {
    kNotifyDoubleClicked = 5,       // after a double-click was handled
    kNotifyGridChosen = 0x407,      // a grid cell holding a colour was clicked
    kNotifyGridReplaced = 0x408,    // a grid cell's colour is about to be replaced
    kNotifyGridAdded = 0x409,       // a colour is about to be appended to the grid's group
    kNotifySwatchReplaced = 0x40C,  // a swatch's colour was replaced (edited or dropped)
    kNotifySwatchFilled = 0x40D,    // a colour was put into an empty swatch
    kNotifySwatchDragEnded = 0x40E, // a drag from a swatch ended
    kNotifyPaletteDragEnded = 0x419, // a drag from a palette cell ended
    kNotifyPaletteDropped = 0x41A,  // a palette colour was dropped into a cell
    kNotifyWellChanged = 0x41E,     // a colour well's colour changed
};
