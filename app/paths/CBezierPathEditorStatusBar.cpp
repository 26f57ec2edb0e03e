/*
 * Lists the panes in the order that kInsertPane and kPositionPane count on.
 */
#include "paths/CBezierPathEditorStatusBar.h"

#include "paths/PathEditorIds.h"

bool CBezierPathEditorStatusBar::SetDefaultIndicators()
{
    static const unsigned indicators[] = {0, IDS_PATH_INSERT_PANE, IDS_PATH_POSITION_PANE};
    return SetIndicators(indicators, 3);
}
