#pragma once
// The frame of a document in the animation editor: the scene editor's frame with its own
// title and mode, which warns in its view about an orthographic camera while idle.
#include "frames/CChildFrame.h"

class CKVAnimationChildFrame : public CChildFrame {
    wxDECLARE_DYNAMIC_CLASS(CKVAnimationChildFrame);

public:
    CKVAnimationChildFrame() = default;
    int GetEditorMode() const override { return 1; }
    // "%s - Animation Editor".
    unsigned GetTitleStringId() const override;
    void OnIdleUpdate() override;
};
