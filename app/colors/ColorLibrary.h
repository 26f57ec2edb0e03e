#pragma once
// Look-ups in the library's colour groups and palettes by index, as the colour windows
// make them: none for an index outside the list.
class CColorPalette;
class CNamedColorGroup;

CNamedColorGroup* ColorGroupAt(int index);
CColorPalette* PaletteAt(int index);
