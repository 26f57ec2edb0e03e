/*
 * Two stateless lookups that lead from a toolkit paper id to a page size: PaperCodeOf turns the id
 * into a paper code, and PageSizeOfPaper turns the code into width and height. Both fall back to
 * letter, so a caller gets a usable size for any input; wxPAPER_A4, for example, gives 9 and then
 * 8267 x 11693.
 */
#include "printing/PaperSizes.h"

#include <utility>

namespace printing {

CSize PageSizeOfPaper(int paperCode)
{
    // The sizes are fixed entries, not computed from millimetres: 210 mm is 8267 as the width of
    // code 9 but 8268 as the height of code 11. Compare against these exact numbers.
    switch (paperCode) {
    case 3: case 17: return CSize(11000, 17000);
    // Wider than high, as are codes 35 and 39, so callers cannot take the width for the shorter
    // side.
    case 4: return CSize(17000, 11000);
    case 5: return CSize(8500, 14000);
    case 6: return CSize(5500, 8500);
    case 7: return CSize(7250, 10500);
    case 8: return CSize(11693, 16535);
    case 9: case 10: return CSize(8267, 11693);
    case 11: return CSize(5827, 8268);
    case 12: return CSize(9843, 13937);
    case 13: return CSize(7165, 10118);
    // Codes can share a size, so a size does not lead back to a single code.
    case 14: case 41: return CSize(8500, 13000);
    case 15: return CSize(8465, 10827);
    case 16: return CSize(10000, 14000);
    case 19: return CSize(3875, 8875);
    case 20: return CSize(4125, 9500);
    case 21: return CSize(4500, 10375);
    case 22: return CSize(4750, 11000);
    case 23: return CSize(5000, 11500);
    case 24: return CSize(17000, 22000);
    case 25: return CSize(22000, 34000);
    case 26: return CSize(34000, 44000);
    case 27: return CSize(4331, 8661);
    case 28: return CSize(6378, 9016);
    case 29: return CSize(12756, 18032);
    case 30: return CSize(9016, 12756);
    case 31: return CSize(4488, 6378);
    case 32: return CSize(4488, 9016);
    case 33: return CSize(9843, 13898);
    case 34: return CSize(6929, 9843);
    case 35: return CSize(6929, 4921);
    case 36: return CSize(4331, 9055);
    case 37: return CSize(3875, 7500);
    case 38: return CSize(3625, 6500);
    case 39: return CSize(14875, 11000);
    case 40: return CSize(8500, 12000);
    // Code 2 ends here too, along with 1 and 18. A code added to kCodes without a case above would
    // silently be letter.
    default: return CSize(8500, 11000);
    }
}

int PaperCodeOf(wxPaperSize paper)
{
    // The toolkit numbers its papers in another order up to the fanfolds; beyond them
    // the device-mode codes name no paper.
    static constexpr std::pair<wxPaperSize, int> kCodes[] = {
        {wxPAPER_LETTER, 1},          {wxPAPER_LETTERSMALL, 2},     {wxPAPER_TABLOID, 3},
        {wxPAPER_LEDGER, 4},          {wxPAPER_LEGAL, 5},           {wxPAPER_STATEMENT, 6},
        {wxPAPER_EXECUTIVE, 7},       {wxPAPER_A3, 8},              {wxPAPER_A4, 9},
        {wxPAPER_A4SMALL, 10},        {wxPAPER_A5, 11},             {wxPAPER_B4, 12},
        {wxPAPER_B5, 13},             {wxPAPER_FOLIO, 14},          {wxPAPER_QUARTO, 15},
        {wxPAPER_10X14, 16},          {wxPAPER_11X17, 17},          {wxPAPER_NOTE, 18},
        {wxPAPER_ENV_9, 19},          {wxPAPER_ENV_10, 20},         {wxPAPER_ENV_11, 21},
        {wxPAPER_ENV_12, 22},         {wxPAPER_ENV_14, 23},         {wxPAPER_CSHEET, 24},
        {wxPAPER_DSHEET, 25},         {wxPAPER_ESHEET, 26},         {wxPAPER_ENV_DL, 27},
        {wxPAPER_ENV_C5, 28},         {wxPAPER_ENV_C3, 29},         {wxPAPER_ENV_C4, 30},
        {wxPAPER_ENV_C6, 31},         {wxPAPER_ENV_C65, 32},        {wxPAPER_ENV_B4, 33},
        {wxPAPER_ENV_B5, 34},         {wxPAPER_ENV_B6, 35},         {wxPAPER_ENV_ITALY, 36},
        {wxPAPER_ENV_MONARCH, 37},    {wxPAPER_ENV_PERSONAL, 38},   {wxPAPER_FANFOLD_US, 39},
        {wxPAPER_FANFOLD_STD_GERMAN, 40}, {wxPAPER_FANFOLD_LGL_GERMAN, 41},
    };
    // Matching is by id, so the order of the entries does not matter as long as each id appears
    // once.
    for (const auto& [id, code] : kCodes)
        if (id == paper)
            return code;
    // The caller cannot tell this fallback from a real letter paper, since both give 1.
    return kPaperLetter;
}

} // namespace printing
