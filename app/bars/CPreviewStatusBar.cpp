#include "bars/CPreviewStatusBar.h"

#include <iterator>

namespace {

// The message pane, then "RGB", "Index", "Frame", "W", "H", "Prev" and "Ani".
constexpr unsigned kIndicators[] = {0, 59155, 59156, 59159, 59151, 59152, 59153, 59157};

} // namespace

CPreviewStatusBar::CPreviewStatusBar() = default;

CPreviewStatusBar::~CPreviewStatusBar() = default;

bool CPreviewStatusBar::SetDefaultIndicators()
{
    return SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}
