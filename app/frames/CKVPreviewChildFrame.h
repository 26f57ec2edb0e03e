#pragma once
// The frame of a document in the export, print, preview and effects editor: the scene
// editor's frame with its own title and mode, whose picture view brings its picture up to
// date while idle.
#include "frames/CChildFrame.h"

class CKVPreviewChildFrame : public CChildFrame {
    wxDECLARE_DYNAMIC_CLASS(CKVPreviewChildFrame);

public:
    CKVPreviewChildFrame() = default;
    int GetEditorMode() const override { return 2; }
    // "%s - Export, Print, Preview and Effects Editor".
    unsigned GetTitleStringId() const override;
    void OnIdleUpdate() override;
};
