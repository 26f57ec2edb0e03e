/*
 * Turns alignment bits into a pane's docking permissions: 0x5000, left plus right, rules out top
 * and bottom.
 */
#include "bars/BarDocking.h"

#include <wx/aui/framemanager.h>

namespace bars {

void SetDockingSides(wxAuiPaneInfo& pane, long alignment)
{
    pane.LeftDockable((alignment & alignLeft) != 0)
        .TopDockable((alignment & alignTop) != 0)
        .RightDockable((alignment & alignRight) != 0)
        .BottomDockable((alignment & alignBottom) != 0);
}

} // namespace bars
