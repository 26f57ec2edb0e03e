#pragma once
// The status bar of the main window in the scene and animation editors: the message pane
// and twelve indicators (animation frame and time, the four crop marks, the picture's
// size, the zoom, the units, drag-drop, Caps Lock and Num Lock), which the views fill
// through command-update handlers. Long operations show their progress over it.
#include "bars/CKVStatusBar.h"

class CMainStatusBar : public CKVStatusBar {
public:
    // The panes' indicator ids, left to right.
    static constexpr unsigned kIndicators[] = {0,     59159, 59160, 59144, 59145, 59146, 59147,
                                               59150, 59148, 59149, 180,   59137, 59138};

    CMainStatusBar();
    ~CMainStatusBar() override;

    bool SetDefaultIndicators() override;
};
