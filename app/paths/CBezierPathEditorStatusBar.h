#pragma once
// The Path Editor's status bar: the message pane, the insertion pane and the pointer
// position pane, each indicator pane as wide as its string.
#include "bars/CKVStatusBar.h"

class CBezierPathEditorStatusBar : public CKVStatusBar {
public:
    // Panes: the message pane, then the insertion and position panes.
    static constexpr int kInsertPane = 1;
    static constexpr int kPositionPane = 2;

    bool SetDefaultIndicators() override;
};
