/*
 * Hands the fixed list of indicator ids, counted by std::size, to the base bar.
 */
#include "bars/CMainStatusBar.h"

#include <iterator>

CMainStatusBar::CMainStatusBar() = default;

CMainStatusBar::~CMainStatusBar() = default;

bool CMainStatusBar::SetDefaultIndicators()
{
    return SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}
