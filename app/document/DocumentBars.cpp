#include "document/DocumentBars.h"

namespace {
// The newest main window's bars, from their making to their end.
DocumentBars* s_mainWindowBars = nullptr;
} // namespace

DocumentBars* DocumentBars::OfMainWindow()
{
    return s_mainWindowBars;
}

DocumentBars::DocumentBars()
{
    s_mainWindowBars = this;
}

DocumentBars::~DocumentBars()
{
    if (s_mainWindowBars == this)
        s_mainWindowBars = nullptr;
}
