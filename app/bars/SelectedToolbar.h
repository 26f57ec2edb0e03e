#pragma once
// The selected tool window ("Selected Tools"): a preview of the selected object seen
// through the document's camera, turned by dragging it (which turns the object), and
// buttons that zoom to the object, clear its rotation, align objects with it, lock the
// preview's rotation, pan the object and turn it to show one of its six sides.
#include "bars/PreviewToolbar.h"

class C3DObject;
class CCameraObject;

class SelectedToolbar : public PreviewToolbar {
    wxDECLARE_CLASS(SelectedToolbar);

public:
    enum : int {
        ID_PREVIEW = 32794,
        ID_ZOOM_OBJECT_EXTENTS = 32809,
        ID_CLEAR_ROTATION = 32828,
        ID_ALIGN_SELECTED = 32826,
        ID_LOCK_HORIZONTAL = 32933,
        ID_LOCK_VERTICAL = 32934,
        ID_LOCK_SPIN = 32935,
    };

    SelectedToolbar();
    ~SelectedToolbar() override;

    // Makes the bar window for a requested side (at least 144) with the bar style and id.
    bool Create(wxWindow* parentFrame, int side, long style, int barId);

    // Keeps the camera later selections are seen through.
    void SetCamera(CCameraObject* camera) { m_camera = camera; }
    CCameraObject* GetCamera() const { return m_camera; }
    // An object enables the controls and, with a camera known, is shown in the preview;
    // without a camera the preview stays empty; none empties it and disables them.
    void SetSelection(C3DObject* object);
    C3DObject* GetSelection() const { return m_selection; }
    // The preview and every button but Align and Clear Rotation, which follow their
    // command updates.
    void EnableControls(bool enable);

private:
    C3DObject* m_selection = nullptr;
    CCameraObject* m_camera = nullptr;
};
