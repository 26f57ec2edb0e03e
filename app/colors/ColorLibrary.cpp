/*
 * Range-checked access to the global lists of groups and palettes; testing for a negative index
 * first keeps the cast from turning -1 into a huge one.
 */
#include "colors/ColorLibrary.h"

#include "program/ProgramGlobals.h"

CNamedColorGroup* ColorGroupAt(int index)
{
    return index >= 0 && index < static_cast<int>(g_colorGroups.size()) ? g_colorGroups[static_cast<std::size_t>(index)]
                                                                        : nullptr;
}

CColorPalette* PaletteAt(int index)
{
    return index >= 0 && index < static_cast<int>(g_colorPalettes.size())
               ? g_colorPalettes[static_cast<std::size_t>(index)]
               : nullptr;
}
