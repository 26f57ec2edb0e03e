#pragma once
// The status bar of the picture editor: the message pane and seven indicators for the
// colour and palette index under the cursor, the frame, the picture's width and height
// and the memory of the preview and of the animation.
#include "bars/CKVStatusBar.h"

class CPreviewStatusBar : public CKVStatusBar {
public:
    CPreviewStatusBar();
    ~CPreviewStatusBar() override;

    bool SetDefaultIndicators() override;
};
